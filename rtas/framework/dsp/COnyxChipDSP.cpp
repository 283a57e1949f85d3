/*
 * Drives an Onyx-family DSP chip, and the Presto variant, which differs only in its constructor
 * numbers, through a list of memory-mapped port registers or, in DSI mode, through the DSI's entry
 * points. Every register access goes through ReadRegister and WriteRegister, which bracket it with
 * SyncPort. Blocking sends and receives poll the status register through WaitForStatus, while
 * TrySend and TryReceive check once and return. BindPort must supply the register list before
 * port-mode calls reach the chip; until then reads answer 0 and writes do nothing.
 */
#include "rtas/framework/dsp/COnyxChipDSP.h"

#include "rtas/framework/dsp/DsiEntryPoints.h"
#include "rtas/framework/host/ToolboxServices.h"

namespace {

constexpr uint32_t kWaitTicks = 30;
constexpr int32_t kPortTimedOut = -7218;
constexpr int32_t kNoDSP = -7201;
constexpr uint32_t kTransmitReady = 0;
constexpr uint32_t kTransmitEmpty = 1;
constexpr uint32_t kReceiveReady = 2;
constexpr HostWord kPortTimeout = 1000000000;
constexpr uint32_t kFirstStatusFlagBit = 3;
constexpr uint32_t kFurtherReadyBit = 6;
// The DSI numbers status bits 3 to 5 from 7.
constexpr HostWord kDsiStatusFlagBase = 7;
constexpr HostWord kAllBits = -1;
enum MemoryKind { kXMemory, kYMemory, kPMemory };

HostWord addressOf(const void* p)
{
    return HostWord(reinterpret_cast<uintptr_t>(p));
}

// DSI host bits of control masks 8, 16 and 32.
HostWord dsiBitOfMask(uint32_t mask)
{
    return mask == 8 ? 4 : mask == 16 ? 5 : 6;
}

}  // namespace

COnyxChipDSP::COnyxChipDSP() : COnyxChipDSP(58, 0x8001C0, 63, 63) {}

COnyxChipDSP::COnyxChipDSP(int32_t commandBase, int32_t addressOffset, int32_t firstArea, int32_t secondArea)
    : CGenericDSP(commandBase, addressOffset, firstArea, secondArea)
{
}

CPrestoChipDSP::CPrestoChipDSP() : COnyxChipDSP(74, 0x801800, 511, 510) {}

void COnyxChipDSP::BindPort(HostWord registerList)
{
    // The base class's register block is left unbound; this chip reaches its registers only
    // through fPort, and a null list clears every entry.
    CDSP::BindPort(0);
    const auto* list = reinterpret_cast<const DspRecordWord*>(registerList);
    for (int i = 0; i < kRegisterCount; ++i)
        fPort[i] = list != nullptr ? reinterpret_cast<volatile uint32_t*>(uintptr_t(list[i])) : nullptr;
}

HostWord COnyxChipDSP::RegisterAddress(int index) const
{
    return index >= 0 && index < kRegisterCount ? addressOf(const_cast<const uint32_t*>(fPort[index])) : 0;
}

uint32_t COnyxChipDSP::ReadRegister(Register which)
{
    if (fPort[which] == nullptr)
        return 0;
    // SyncPort before and after orders this access with the accesses around it.
    SyncPort();
    const uint32_t value = *fPort[which];
    SyncPort();
    return value;
}

void COnyxChipDSP::WriteRegister(Register which, uint32_t value)
{
    if (fPort[which] == nullptr)
        return;
    SyncPort();
    *fPort[which] = value;
    SyncPort();
}

int32_t COnyxChipDSP::WaitForStatus(uint32_t bit)
{
    if (fDSP == 0)
        return kNoDSP;
    // Polls until the bit is set or more than kWaitTicks ticks of TickCount have passed; answers
    // -7201 without a DSP and -7218 on timeout.
    const uint32_t start = TickCount();
    while ((ReadRegister(kStatus) >> bit & 1u) == 0)
        if (TickCount() - start > kWaitTicks)
            return kPortTimedOut;
    return 0;
}

int32_t COnyxChipDSP::HostCommand(int32_t vector)
{
    if (fDSP == 0)
        return kNoDSP;
    if (fDSIMode)
        return int32_t(rtas::dsi::DoHostCommand(fDSP, (vector + fCommandBase) << 1, kPortTimeout));
    auto waitForCommandClear = [this] {
        const uint32_t start = TickCount();
        while ((ReadRegister(kCommand) & 1u) != 0 && TickCount() - start <= kWaitTicks)
        {
        }
    };
    waitForCommandClear();
    // Bit 0 requests the command. Example: vector 2 with command base 58 writes (60 << 1) + 1 =
    // 121. A command bit still set after the wait limit is not reported, and the call answers 0.
    WriteRegister(kCommand, (uint32_t(vector + fCommandBase) << 1) + 1);
    waitForCommandClear();
    return 0;
}

int32_t COnyxChipDSP::HostCommandOnEmptyPort(int32_t vector)
{
    if (fDSP == 0)
        return kNoDSP;
    if (fDSIMode)
        return int32_t(rtas::dsi::DoHostCommandOnEmptyHostPort(fDSP, (vector + fCommandBase) << 1, kPortTimeout));
    const int32_t waited = WaitForStatus(kTransmitReady);
    if (waited != 0)
        return waited;
    return HostCommand(vector);
}

int32_t COnyxChipDSP::SendWord(int32_t word)
{
    if (fDSIMode)
        return CDSP::SendWord(word);
    int32_t result = WaitForStatus(kTransmitReady);
    if (result != 0)
        return result;
    // Only bits 23..0 are written, and the call waits for transmit-ready again, so the next send
    // finds the port ready.
    WriteRegister(kTransmit, uint32_t(word) & 0xFFFFFF);
    return WaitForStatus(kTransmitReady);
}

int32_t COnyxChipDSP::ReceiveWord()
{
    if (fDSIMode)
        return CDSP::ReceiveWord();
    // A timeout or a missing DSP answers -1, which is also what a received 0xFFFFFF sign-extends
    // to.
    if (WaitForStatus(kReceiveReady) != 0)
        return -1;
    return SignExtend24(ReadRegister(kReceive) & 0xFFFFFF);
}

int32_t COnyxChipDSP::SendWords(const int32_t* words, int32_t count)
{
    // DSI mode, a negative count or a null buffer is handed to the base class.
    if (fDSIMode || count < 0 || (count > 0 && words == nullptr))
        return CDSP::SendWords(words, count);
    for (int32_t i = 0; i < count; ++i)
    {
        // The third word and every sixth after it, and the last, wait for the port; the others go straight in
        // while the transmitter is empty and are dropped while it is not.
        const bool waits = i == count - 1 || (i >= 2 && (i - 2) % 6 == 0);
        if (waits)
        {
            const int32_t result = SendWord(words[i]);
            if (result != 0)
                return result;
        }
        else if ((ReadRegister(kStatus) >> kTransmitEmpty & 1u) != 0)
        {
            WriteRegister(kTransmit, uint32_t(words[i]) & 0xFFFFFF);
        }
    }
    return 0;
}

int32_t COnyxChipDSP::ReceiveWords(int32_t* words, int32_t count)
{
    if (fDSIMode || count < 0 || (count > 0 && words == nullptr))
        return CDSP::ReceiveWords(words, count);
    for (int32_t i = 0; i < count; ++i)
        words[i] = ReceiveWord();
    return 0;
}

bool COnyxChipDSP::TrySend(int32_t word)
{
    if (fDSP == 0)
        return false;
    if (fDSIMode)
        return rtas::dsi::SendLo24of32(fDSP, word, 0) == 0;
    if ((ReadRegister(kStatus) >> kTransmitEmpty & 1u) == 0)
        return false;
    WriteRegister(kTransmit, uint32_t(word) & 0xFFFFFF);
    return true;
}

// word may be null, which receives the word and drops it; DiscardReceivedWord relies on this.
bool COnyxChipDSP::TryReceive(int32_t* word)
{
    if (fDSP == 0)
        return false;
    if (fDSIMode)
    {
        int32_t received = 0;
        const bool ok = rtas::dsi::GetLo24ofS32(fDSP, addressOf(&received), 0) == 0;
        if (ok && word != nullptr)
            *word = received;
        return ok;
    }
    if ((ReadRegister(kStatus) >> kReceiveReady & 1u) == 0)
        return false;
    const int32_t received = SignExtend24(ReadRegister(kReceive) & 0xFFFFFF);
    if (word != nullptr)
        *word = received;
    return true;
}

void COnyxChipDSP::SetControlFlags(uint32_t mask)
{
    if (fDSIMode)
    {
        // Only control bits 8, 16 and 32 are used. In DSI mode they become host bits 4, 5 and 6,
        // and in port mode mask & 56 keeps them. So mask 24 sets DSI bits 4 and 5, or control bits
        // 3 and 4.
        for (uint32_t m : {8u, 16u, 32u})
            if ((mask & m) != 0 && fDSP != 0)
                rtas::dsi::SetHostBit(fDSP, dsiBitOfMask(m), 1);
        return;
    }
    WriteRegister(kControl, ReadRegister(kControl) | (mask & 56u));
}

void COnyxChipDSP::ClearControlFlags(uint32_t mask)
{
    if (fDSIMode)
    {
        for (uint32_t m : {8u, 16u, 32u})
            if ((mask & m) != 0 && fDSP != 0)
                rtas::dsi::SetHostBit(fDSP, dsiBitOfMask(m), 0);
        return;
    }
    WriteRegister(kControl, ReadRegister(kControl) & ~(mask & 56u));
}

bool COnyxChipDSP::TestControlFlags(uint32_t mask)
{
    if (fDSIMode)
    {
        for (uint32_t m : {8u, 16u, 32u})
        {
            if ((mask & m) == 0)
                continue;
            HostWord value = 0;
            // Every requested bit must read set. A failing DSI call or a missing DSP reads false,
            // and a mask with none of the three bits answers true.
            if (fDSP == 0 || rtas::dsi::GetHostBit(fDSP, dsiBitOfMask(m), addressOf(&value)) != 0 || value == 0)
                return false;
        }
        return true;
    }
    return (ReadRegister(kControl) & (mask & 56u)) == (mask & 56u);
}

bool COnyxChipDSP::ReadStatusBit(uint32_t bit)
{
    // Only status bits 3 to 6 are read. In DSI mode bits 3 to 5 become DSI bits 7 to 9, while bit
    // 6 is always read from the status register.
    if (bit < kFirstStatusFlagBit || bit > kFurtherReadyBit || fDSP == 0)
        return false;
    if (fDSIMode && bit != kFurtherReadyBit)
    {
        HostWord value = 0;
        return rtas::dsi::GetHostBit(fDSP, kDsiStatusFlagBase + HostWord(bit - kFirstStatusFlagBit),
                                     addressOf(&value)) == 0 &&
               value != 0;
    }
    return (ReadRegister(kStatus) >> bit & 1u) != 0;
}

void COnyxChipDSP::DiscardReceivedWord()
{
    TryReceive(nullptr);
}

int16_t COnyxChipDSP::ChangeMemoryBits(int32_t kind, HostWord address, HostWord mask, HostWord bits)
{
    // Kinds 0, 1 and 2 pick X, Y and P memory; any other kind answers -1 without a call.
    switch (kind)
    {
    case kXMemory:
        return ChangeXBits(address, mask, bits);
    case kYMemory:
        return ChangeYBits(address, mask, bits);
    case kPMemory:
        return ChangePBits(address, mask, bits);
    default:
        return -1;
    }
}

int16_t COnyxChipDSP::SetMemoryBits(int32_t kind, HostWord address, HostWord bits)
{
    // Set passes mask 0 with the bits, Clear passes the bits as the mask with bits 0, and Replace
    // passes an all-ones mask with the new word.
    return ChangeMemoryBits(kind, address, 0, bits);
}

int16_t COnyxChipDSP::ClearMemoryBits(int32_t kind, HostWord address, HostWord bits)
{
    return ChangeMemoryBits(kind, address, bits, 0);
}

int16_t COnyxChipDSP::ReplaceMemoryWord(int32_t kind, HostWord address, HostWord word)
{
    return ChangeMemoryBits(kind, address, kAllBits, word);
}
