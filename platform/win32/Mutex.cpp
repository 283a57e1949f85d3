#include "platform/Mutex.h"

#include <windows.h>

#include <atomic>

namespace platform {

struct Mutex::Impl
{
    HANDLE handle = nullptr;
    std::atomic<unsigned> foreignUnlocks{0};
};

Mutex::Mutex() : impl_(new Impl)
{
    impl_->handle = CreateMutexA(nullptr, FALSE, nullptr);
}

Mutex::~Mutex()
{
    if (impl_->handle)
        CloseHandle(impl_->handle);
}

bool Mutex::valid() const { return impl_->handle != nullptr; }

bool Mutex::lockFor(uint32_t timeoutMs)
{
    if (!impl_->handle)
        return false;
    // An abandoned mutex (its owner thread ended holding it) still passes to the caller.
    const DWORD result = WaitForSingleObject(impl_->handle, timeoutMs);
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

bool Mutex::lock() { return lockFor(INFINITE); }

void Mutex::unlock()
{
    // Windows refuses the release of a mutex the calling thread does not own.
    if (impl_->handle && !ReleaseMutex(impl_->handle))
        ++impl_->foreignUnlocks;
}

unsigned Mutex::foreignUnlocks() const { return impl_->foreignUnlocks.load(); }

}  // namespace platform
