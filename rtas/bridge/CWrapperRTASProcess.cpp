/*
 * Renders the real-time instance: each render holds the render gate, then splits the host buffer
 * into quantum-sized blocks. Each block goes through the rows, the bypass-delay rings and, when an
 * effect is loaded, the effect.
 */
#include "rtas/bridge/CWrapperRTASProcess.h"

#include <algorithm>
#include <cstdio>

CWrapperRTASProcess::~CWrapperRTASProcess() { Shutdown(); }

int32_t CWrapperRTASProcess::SetViewPort(OpaqueGrafPtr port)
{
    std::fprintf(stderr, "CWrapperRTASProcess::SetViewPort\n");
    return CWrapperProcess::SetViewPort(port);
}

int32_t CWrapperRTASProcess::Render(bool bypassed)
{
    RenderGateEntry entry(fGate);
    if (!entry.Entered())
        return RenderStopped();
    // An instance whose effect did not load passes its input (its latency is 0).
    return HasEffect() ? RenderBlocks(bypassed, true) : RenderBlocks(true, false);
}

int32_t CWrapperRTASProcess::RenderBlocks(bool bypassed, bool runEffect)
{
    const Buffers buffers = GatherBuffers();
    // For example, 100 samples with a quantum of 32 give blocks of 32, 32, 32 and 4.
    for (int32_t from = 0; from < buffers.samples; from += fQuantum) {
        const int32_t count = std::min(fQuantum, buffers.samples - from);
        CopyToRows(buffers, from, count);
        DelayThroughRings(buffers, from, count, bypassed);
        if (runEffect) {
            ProcessRows(buffers, count);
            if (!bypassed)
                CopyFromRows(buffers, from, count);
        }
    }
    SettleCounts(buffers.samples);
    return buffers.samples;
}
