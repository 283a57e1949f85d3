/*
 * Keeps two 48-slot tables of host connection records, one for inputs and one for outputs, and
 * answers the host's connection routines against them. A connection the instance answers for
 * itself is read or written directly at slot connection - 1, and any other goes to the shared rtas
 * connection helpers. Storing a bypass control value copies its on state into an atomic flag,
 * which the render routines pass to the derived Render and AnswerBeforeRender. The real-time
 * set-up makes and publishes an adaptor plug-in held by a unique_ptr, and withdrawal runs Shutdown
 * before releasing it.
 */
#include "rtas/framework/CEffectProcessAS.h"

#include "rtas/framework/CAdaptorPlugIn.h"
#include "rtas/framework/PascalStrings.h"
#include "rtas/framework/ResultCodes.h"

#include <algorithm>
#include <cstring>

using rtas::SConnectionRecord;

namespace {

// Connection numbers are 1-based, so 1..48 map to slots 0..47, and 0 or 49 falls outside.
bool InSlots(int32_t connection) { return connection >= 1 && connection <= CEffectProcessAS::kConnectionSlots; }

}  // namespace

CEffectProcessAS::CEffectProcessAS() = default;

CEffectProcessAS::~CEffectProcessAS() = default;

SConnectionRecord* CEffectProcessAS::GetInputConnection(int32_t i) const
{
    // Unlike the connection routines, this index is 0-based: GetInputConnection(0) reads the slot
    // of connection 1.
    return i >= 0 && i < kConnectionSlots ? fInputs[i] : nullptr;
}

SConnectionRecord* CEffectProcessAS::GetOutputConnection(int32_t i) const
{
    return i >= 0 && i < kConnectionSlots ? fOutputs[i] : nullptr;
}

int32_t CEffectProcessAS::UpdateControlValue(int32_t control, int32_t value)
{
    // Starts at 0 so the comparison has a defined value even if GetMasterBypassControl writes
    // none; IsValidControl keeps an invalid control from touching the flag.
    int32_t bypassControl = 0;
    GetMasterBypassControl(&bypassControl);
    if (control == bypassControl && IsValidControl(control))
        fBypassed.store(rtas::ControlValueIsOn(value), std::memory_order_relaxed);
    // The flag is stored before the base call and stays stored whatever code the base call
    // answers.
    return CEffectProcess::UpdateControlValue(control, value);
}

// ---- Connections ----

int32_t CEffectProcessAS::Routine27(int32_t connection, uint8_t* answer)
{
    // An own connection is answered with 1 at once, without looking at its output slot.
    if (IsOwnConnection(connection)) {
        if (answer != nullptr)
            *answer = 1;
        return 0;
    }
    return rtas::IsOutputFree(connection, fOutputs, kConnectionSlots, answer);
}

int32_t CEffectProcessAS::Routine28(int32_t connection, uint8_t* answer)
{
    return AnswerConnected(fInputs, connection, answer);
}

int32_t CEffectProcessAS::Routine29(int32_t connection, uint8_t* answer)
{
    return AnswerConnected(fOutputs, connection, answer);
}

int32_t CEffectProcessAS::Routine30(int32_t connection, void* record)
{
    // The side-chain hook runs before the slot changes, and a null record counts as disconnected
    // there.
    NoteSideChainChange(connection, record != nullptr);
    return SetSlot(fInputs, connection, static_cast<SConnectionRecord*>(record), true, false);
}

int32_t CEffectProcessAS::Routine31(int32_t connection)
{
    NoteSideChainChange(connection, false);
    return SetSlot(fInputs, connection, nullptr, true, true);
}

int32_t CEffectProcessAS::Routine32(int32_t connection, void* record)
{
    return SetSlot(fOutputs, connection, static_cast<SConnectionRecord*>(record), false, false);
}

int32_t CEffectProcessAS::Routine33(int32_t connection) { return SetSlot(fOutputs, connection, nullptr, false, true); }

void CEffectProcessAS::NoteSideChainChange(int32_t connection, bool connected)
{
    const int32_t sideChain = GetSideChainInput();
    // A negative side-chain input means none; the 0-based input plus 1 matches the 1-based
    // connection, so side-chain input 2 matches connection 3.
    if (sideChain >= 0 && connection == sideChain + 1)
        SideChainConnectionChanged(connection, connected);
}

// A connection the instance answers for itself is read and set in its slot directly; any other goes through the
// connection rules.
int32_t CEffectProcessAS::AnswerConnected(SConnectionRecord* const* slots, int32_t connection, uint8_t* answer) const
{
    // InSlots keeps slots[connection - 1] in bounds; an own connection outside 1..48 falls through
    // to rtas::IsConnected.
    if (IsOwnConnection(connection) && InSlots(connection)) {
        if (answer != nullptr)
            *answer = slots[connection - 1] != nullptr ? 1 : 0;
        return 0;
    }
    return rtas::IsConnected(connection, slots, kConnectionSlots, answer);
}

int32_t CEffectProcessAS::SetSlot(SConnectionRecord** slots, int32_t connection, SConnectionRecord* record,
                                  bool input, bool clear)
{
    // For an own connection, setting and clearing both just write the slot (null when clearing)
    // and answer 0, whether or not the slot held a record.
    if (IsOwnConnection(connection) && InSlots(connection)) {
        slots[connection - 1] = record;
        return 0;
    }
    // Clearing asks for a connection that exists; setting a null record is the host's way to disconnect quietly.
    if (clear)
        return rtas::Disconnect(connection, slots, kConnectionSlots);
    return input ? rtas::ConnectInput(connection, record, slots, kConnectionSlots)
                 : rtas::ConnectOutput(connection, record, slots, kConnectionSlots);
}

int32_t CEffectProcessAS::PropagateConnectionInfo(HostWord record)
{
    // Clamping keeps the count within the table: a negative output count gives 0, and 60 outputs
    // give 48.
    const int32_t outputs = std::clamp<int32_t>(GetNumOutputs(), 0, kConnectionSlots);
    return rtas::PropagateConnectionInfo(reinterpret_cast<const SConnectionRecord*>(record), fOutputs, outputs);
}

// ---- Render ----

int32_t CEffectProcessAS::Routine104(int32_t* runningSum)
{
    // A null sum pointer is refused with kMissingObject and nothing is asked of the instance.
    if (runningSum == nullptr)
        return rtas::kMissingObject;
    *runningSum += AnswerBeforeRender(IsBypassed());
    return 0;
}

int32_t CEffectProcessAS::Routine105(int32_t* runningSum)
{
    if (runningSum == nullptr)
        return rtas::kMissingObject;
    *runningSum += Render(IsBypassed());
    // Fresh meter data exists only after a render; the meter set fetches once per render for a real-time owner.
    SetMeterDataReady(true);
    return 0;
}

namespace {

rtas::SAudioSuiteFormat* FormatRecord(HostWord word)
{
    return reinterpret_cast<rtas::SAudioSuiteFormat*>(word);
}

}  // namespace

int32_t CEffectProcessAS::Routine94(HostWord format)
{
    if (FormatRecord(format) == nullptr)
        return rtas::kMissingObject;
    return rtas::GetDefaultAudioSuiteFormat(FormatRecord(format));
}

int32_t CEffectProcessAS::Routine95(HostWord format)
{
    // Only a null record is refused here; its contents are judged by the rtas helper.
    if (FormatRecord(format) == nullptr)
        return rtas::kMissingObject;
    return rtas::CheckAudioSuiteFormat(FormatRecord(format));
}

int32_t CEffectProcessAS::GetStemName(int32_t kind, int32_t maxLength, unsigned char* name)
{
    if (name == nullptr)
        return rtas::kMissingObject;
    // A Pascal length byte holds at most 255, so maxLength 300 gives 255 and a negative one gives
    // 0.
    const int32_t capacity = std::clamp<int32_t>(maxLength, 0, 255);
    if (kind == 5) {
        char text[256] = {};
        // Copies at most capacity characters of the current Pascal name into a zero-filled buffer,
        // so NameStem sees terminated text; a 10-character name with capacity 4 gives four
        // characters.
        std::memcpy(text, name + 1, std::min<size_t>(name[0], size_t(capacity)));
        // NameStem gets capacity + 1 bytes, room for the terminator; forcing text[capacity] to
        // zero afterwards cuts whatever it wrote to capacity characters.
        NameStem(text, capacity + 1);
        text[capacity] = '\0';
        rtas::SetPascalString(capacity, text, name);
        return 0;
    }
    // The first entry with a matching kind wins, so later duplicates of that kind are never read.
    for (const auto& entry : fStemNames)
        if (entry.first == kind) {
            rtas::SetPascalString(capacity, entry.second.c_str(), name);
            return 0;
        }
    // Nothing named: a refusal, so that the group can answer its own name for the kind.
    return rtas::kNotImplemented;
}

void CEffectProcessAS::ReleaseAdaptorPlugIn() { fAdaptor.reset(); }

void CEffectProcessAS::WithdrawFromEngine()
{
    Shutdown();
    ReleaseAdaptorPlugIn();
}

int32_t CEffectProcessAS::SetUpForRealTime(const SProcessIdentity& identity, HostWord groupWord, int32_t index)
{
    // The identity record passed to Create packs the three identity words with the group word and
    // the instance index.
    const SPlugInIdentity words{identity.manufacturerID, identity.productID, identity.typeID, groupWord, index};
    CAdaptorPlugIn* adaptor = nullptr;
    const int32_t result = CAdaptorPlugIn::Create(words, GetProcessType(), this, fInputs, fOutputs, GetNumInputs(),
                                                  GetNumOutputs(), &adaptor);
    // A non-zero code from Create is answered as it is, and fAdaptor keeps what it held.
    if (result != 0)
        return result;
    // Ownership passes to fAdaptor before publishing, so after a failed publish the adaptor is
    // still held until ReleaseAdaptorPlugIn resets it.
    fAdaptor.reset(adaptor);
    // Publishing fails as making does: its code is the set-up's answer.
    return CAdaptorPlugIn::RunSetUpStep([this] { return fAdaptor->PublishPlugIn(); });
}
