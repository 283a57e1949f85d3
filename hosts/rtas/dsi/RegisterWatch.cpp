// The hardware's view of a port register in direct mode: a register that is plain memory cannot tell its reads, so
// the stand-in asks the processor itself to count the accesses to the word (a debug-register watch on this thread).
// Where the system offers no such watch (Windows, or a Linux that refuses it) the kit answers "no watch".
#include "hosts/rtas/KitDspControl.h"

#if defined(__linux__)
#include <linux/hw_breakpoint.h>
#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#endif

extern "C" {

QOR_KIT_EXPORT HostWord QorKitDsiWatchRegister(HostWord address)
{
#if defined(__linux__)
    perf_event_attr attributes;
    std::memset(&attributes, 0, sizeof attributes);
    attributes.type = PERF_TYPE_BREAKPOINT;
    attributes.size = sizeof attributes;
    attributes.bp_type = HW_BREAKPOINT_RW;
    attributes.bp_addr = uint64_t(uintptr_t(address));
    attributes.bp_len = HW_BREAKPOINT_LEN_4;
    attributes.exclude_kernel = 1;
    attributes.exclude_hv = 1;
    const long watch = syscall(__NR_perf_event_open, &attributes, 0, -1, -1, 0);
    // A descriptor of 0 would read as "no watch"; a host process always has its standard streams open.
    if (watch <= 0)
        return 0;
    // A system can grant the watch and still not count through it (an emulated processor reads the word at an
    // address of its own): one read of the word must count as one, or the kit answers "no watch".
    long long before = 0;
    long long after = 0;
    const bool readBefore = read(int(watch), &before, sizeof before) == long(sizeof before);
    (void)*reinterpret_cast<const volatile uint32_t*>(uintptr_t(address));
    const bool readAfter = read(int(watch), &after, sizeof after) == long(sizeof after);
    if (!readBefore || !readAfter || after - before != 1) {
        close(int(watch));
        return 0;
    }
    return HostWord(watch);
#else
    (void)address;
    return 0;
#endif
}

QOR_KIT_EXPORT int32_t QorKitDsiRegisterAccesses(HostWord watch)
{
#if defined(__linux__)
    long long count = 0;
    if (watch <= 0 || read(int(watch), &count, sizeof count) != long(sizeof count))
        return -1;
    return int32_t(count);
#else
    (void)watch;
    return -1;
#endif
}

QOR_KIT_EXPORT void QorKitDsiEndWatch(HostWord watch)
{
#if defined(__linux__)
    if (watch > 0)
        close(int(watch));
#else
    (void)watch;
#endif
}

}  // extern "C"
