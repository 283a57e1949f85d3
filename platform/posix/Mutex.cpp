/*
 * Builds a recursive mutex with a timed wait from a std::mutex that guards an owner id and a depth
 * count, plus a condition variable that is signalled when the depth returns to zero. lock and
 * lockFor both call takeIfFree under the guard and wait on the condition variable between tries.
 * unlock counts a release by a thread that does not own the mutex and leaves the mutex as it was.
 */
#include "platform/Mutex.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

// A recursive mutex with a timed wait, built from a plain mutex and a condition variable: the standard's
// recursive_timed_mutex waits through a call the thread sanitizer cannot see.
struct Mutex::Impl
{
    std::mutex guard;
    std::condition_variable released;
    std::thread::id owner;
    // The number of takes the owner still holds; 0 means the mutex is free and owner is the
    // default id.
    unsigned depth = 0;
    unsigned foreignUnlocks = 0;

    bool takeIfFree()
    {
        if (depth != 0 && owner != std::this_thread::get_id())
            return false;
        owner = std::this_thread::get_id();
        ++depth;
        return true;
    }
};

Mutex::Mutex() : impl_(new Impl) {}
Mutex::~Mutex() = default;

bool Mutex::valid() const { return impl_ != nullptr; }

bool Mutex::lockFor(uint32_t timeoutMs)
{
    std::unique_lock<std::mutex> lock(impl_->guard);
    if (impl_->takeIfFree())
        return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!impl_->takeIfFree())
        if (impl_->released.wait_until(lock, deadline) == std::cv_status::timeout)
            return impl_->takeIfFree();
    return true;
}

bool Mutex::lock()
{
    std::unique_lock<std::mutex> lock(impl_->guard);
    while (!impl_->takeIfFree())
        impl_->released.wait(lock);
    return true;
}

void Mutex::unlock()
{
    std::lock_guard<std::mutex> lock(impl_->guard);
    if (impl_->depth == 0 || impl_->owner != std::this_thread::get_id()) {
        ++impl_->foreignUnlocks;
        return;
    }
    if (--impl_->depth == 0) {
        impl_->owner = std::thread::id();
        // Only one waiter can take the freed mutex, so waking one is enough.
        impl_->released.notify_one();
    }
}

unsigned Mutex::foreignUnlocks() const
{
    std::lock_guard<std::mutex> lock(impl_->guard);
    return impl_->foreignUnlocks;
}

}  // namespace platform
