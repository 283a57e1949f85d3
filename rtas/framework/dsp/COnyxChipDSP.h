// The Onyx and Presto chips: their port is five 32-bit registers (control, status, command, transmit, receive) whose
// addresses the register block given at BindPort lists in that order. Waits give up after 30 ticks. Main thread.
#pragma once

#include "rtas/framework/dsp/CProcessDSP.h"

class COnyxChipDSP : public CGenericDSP
{
public:
    COnyxChipDSP();

    void BindPort(HostWord registerList) override;
    int32_t HostCommand(int32_t vector) override;
    int32_t HostCommandOnEmptyPort(int32_t vector) override;
    int32_t SendWord(int32_t word) override;
    int32_t ReceiveWord() override;
    int32_t SendWords(const int32_t* words, int32_t count) override;
    int32_t ReceiveWords(int32_t* words, int32_t count) override;
    bool TrySend(int32_t word) override;
    bool TryReceive(int32_t* word) override;

    // Control flags by mask (8, 16, 32 are host flags 0 to 2); the test is true when every masked flag is set.
    void SetControlFlags(uint32_t mask);
    void ClearControlFlags(uint32_t mask);
    bool TestControlFlags(uint32_t mask);
    // Status bits 3 to 5 (host flags 2 to 4, the DSI's host bits 7 to 9) and 6 (a further ready bit). The DSI has no
    // number for bit 6 and no register is bound in DSI mode, so there it reads clear; any other bit reads clear.
    bool ReadStatusBit(uint32_t bit);
    // Drops one word the DSP has sent, when there is one; never waits.
    void DiscardReceivedWord();
    // Bits of a word of X, Y or P memory (kinds 0, 1, 2) through the shell's change-bits calls, answering their
    // result; another kind answers -1 and changes nothing.
    int16_t SetMemoryBits(int32_t kind, HostWord address, HostWord bits);
    int16_t ClearMemoryBits(int32_t kind, HostWord address, HostWord bits);
    int16_t ReplaceMemoryWord(int32_t kind, HostWord address, HostWord word);
    // Operations of the chip's table that nothing in this library needs: three answer 0, three do nothing.
    virtual int32_t PortQueryA() { return 0; }
    virtual int32_t PortQueryB() { return 0; }
    virtual int32_t PortQueryC() { return 0; }
    virtual void PortHookA() {}
    virtual void PortHookB() {}
    virtual void PortHookC() {}

    // Register addresses bound at BindPort, control first.
    enum Register { kControl, kStatus, kCommand, kTransmit, kReceive, kRegisterCount };
    HostWord RegisterAddress(int index) const;

protected:
    COnyxChipDSP(int32_t commandBase, int32_t addressOffset, int32_t firstArea, int32_t secondArea);
    uint32_t ReadRegister(Register which);
    void WriteRegister(Register which, uint32_t value);
    // 0 once the status bit is set; -7218 after 30 ticks, -7201 without a DSP.
    int32_t WaitForStatus(uint32_t bit);
    // One change-bits call on memory of that kind: the mask's bits are cleared, then the given bits set.
    int16_t ChangeMemoryBits(int32_t kind, HostWord address, HostWord mask, HostWord bits);

private:
    volatile uint32_t* fPort[kRegisterCount] = {};
};

class CPrestoChipDSP : public COnyxChipDSP
{
public:
    CPrestoChipDSP();
};
