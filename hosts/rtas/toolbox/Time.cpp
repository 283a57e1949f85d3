// The host's counters and its idle call in the stand-in DigiExt.dll.
#include "hosts/rtas/KitControl.h"
#include "hosts/rtas/KitExport.h"
#include "hosts/rtas/KitLog.h"
#include "rtas/framework/host/ToolboxServices.h"

#include <chrono>

namespace {

// Fixes its start point on the first call, so the first reading is near 0 and every later one
// counts from it.
uint64_t microsecondsSinceStart()
{
    static const auto start = std::chrono::steady_clock::now();
    return uint64_t(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
}

int32_t gTickReadings = 0;

}  // namespace

extern "C" {

QOR_KIT_EXPORT void QOR_HOST_CALL Microseconds(HostWide* counter)
{
    if (counter == nullptr)
        return;
    const uint64_t now = microsecondsSinceStart();
    // The 64-bit count is split into halves: 5,000,000,000 µs gives hi 1 and lo 705,032,704.
    counter->hi = uint32_t(now >> 32);
    counter->lo = uint32_t(now);
}

QOR_KIT_EXPORT int32_t QorKitTickReadings(void) { return gTickReadings; }

QOR_KIT_EXPORT uint32_t QOR_HOST_CALL TickCount(void)
{
    // Counted on every call, including calls answered by QorKitManualTick; QorKitTickReadings
    // reports the count.
    ++gTickReadings;
    uint32_t manual = 0;
    // When QorKitManualTick returns nonzero, the value it wrote is returned instead of the clock.
    if (QorKitManualTick(&manual) != 0)
        return manual;
    // Ticks of a sixtieth of a second: 2,500,000 µs gives 150.
    return uint32_t(microsecondsSinceStart() * 60 / 1000000);
}

QOR_KIT_EXPORT void QOR_HOST_CALL SystemTask(void)
{
    qorkit::record("SystemTask");
}

// The kit's graphics port is the native window itself.
QOR_KIT_EXPORT void* QOR_HOST_CALL GetWindowFromPort(void* port)
{
    qorkit::record("GetWindowFromPort");
    return port;
}

}  // extern "C"
