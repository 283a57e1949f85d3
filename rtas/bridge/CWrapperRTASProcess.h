// The real-time instance: renders each host buffer in blocks of the host's quantum, the effect running whether
// bypassed or not, so that switching the bypass never interrupts its state.
#pragma once

#include "rtas/bridge/CWrapperProcess.h"

class CWrapperRTASProcess : public CWrapperProcess
{
public:
    using CWrapperProcess::CWrapperProcess;
    // Main thread. Stops the render and withdraws the engine's road to it before any part of the instance goes.
    ~CWrapperRTASProcess() override;

    // Main thread, under the context lock.
    int32_t SetViewPort(OpaqueGrafPtr port) override;

protected:
    // Audio thread (routine 105 or the engine's render callback through the adaptor plug-in). Without an effect it
    // is the pass-through: the dry input, delayed by the latency, to the outputs.
    //
    // The pass-through runs here only. Routine 104 reaches the instance from the host's main thread, under the
    // context lock, and a host may send it for the very block that 105 or the engine renders, or while a render is
    // inside: running the rings and rows from there would move the bypass delay twice for one block or race the
    // render. So 104 keeps the library's answer (0) and touches no audio state.
    int32_t Render(bool bypassed) override;

private:
    // The host buffer in blocks of the quantum: the rings always, the effect when asked; bypassed, the outputs get
    // the delayed dry input. The caller holds the render gate.
    int32_t RenderBlocks(bool bypassed, bool runEffect);
};
