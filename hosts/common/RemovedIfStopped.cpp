#include "hosts/common/RemovedIfStopped.h"

#include <atomic>
#include <cstring>

#ifndef _WIN32
#include <csignal>
#include <climits>
#include <unistd.h>
#endif

namespace hostcli {

#ifdef _WIN32

// A console's Ctrl-C runs on a thread of its own while the output is still open, and Windows removes no open file:
// the unfinished output stays there.
RemovedIfStopped::RemovedIfStopped(const std::string&) {}
RemovedIfStopped::~RemovedIfStopped() = default;

#else

namespace {

// A render writes one output at a time, a save one more; a few spare places cost nothing.
constexpr int kSlots = 8;
constexpr int kFree = 0;
constexpr int kFilling = 1;
constexpr int kWatched = 2;

// The handler reads these while the program runs on: plain character arrays and lock-free flags, nothing it could
// find half-built.
struct Slot
{
    std::atomic<int> state{kFree};
    char path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots' states");

Slot slots[kSlots];

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Whichever thread the signal reaches, the program stopped there; takes no lock and makes only async-signal-safe
// calls (unlink, sigaction, raise).
extern "C" void removeAndStop(int signalNumber)
{
    for (Slot& slot : slots)
        if (slot.state.load() == kWatched)
            unlink(slot.path);
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(signalNumber, &plain, nullptr);
    // Blocked while this handler runs, the signal is taken as soon as it returns, with its default action.
    raise(signalNumber);
}

void installHandlers()
{
    static std::atomic<bool> installed{false};
    if (installed.exchange(true))
        return;
    for (const int signalNumber : kStopSignals) {
        struct sigaction current {};
        if (sigaction(signalNumber, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        struct sigaction handler {};
        handler.sa_handler = removeAndStop;
        sigemptyset(&handler.sa_mask);
        // A second stop signal during the clean-up waits for it rather than ending the program half-way.
        for (const int other : kStopSignals)
            sigaddset(&handler.sa_mask, other);
        sigaction(signalNumber, &handler, nullptr);
    }
}

}  // namespace

RemovedIfStopped::RemovedIfStopped(const std::string& path)
{
    installHandlers();
    if (path.empty() || path.size() >= sizeof slots[0].path)
        return;
    for (int at = 0; at < kSlots; ++at) {
        int expected = kFree;
        if (!slots[at].state.compare_exchange_strong(expected, kFilling))
            continue;
        std::memcpy(slots[at].path, path.c_str(), path.size() + 1);
        slots[at].state.store(kWatched);
        slot_ = at;
        return;
    }
}

RemovedIfStopped::~RemovedIfStopped()
{
    if (slot_ >= 0)
        slots[slot_].state.store(kFree);
}

#endif

}  // namespace hostcli
