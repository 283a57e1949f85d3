// Busy-waits n units of the host's free-running counter; never sleeps. Nothing calls it at present: every wait of
// the DSP layer reads the host's tick count instead and gives up after a limit.
#pragma once

#include <cstdint>

namespace rtas {

void SpinWait(uint32_t n);

}  // namespace rtas
