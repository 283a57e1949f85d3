// The view tests' replacement of the global operator new and delete: plain malloc and free, with a switch that fails
// one allocation on demand. Every form a compiled delete may take is replaced with the new ones, so no allocation
// meets a delete of another allocator.
#include "AllocationFailure.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> gFailNext{false};

}  // namespace

namespace viewtests {

void FailNextAllocation() { gFailNext = true; }

}  // namespace viewtests

void* operator new(std::size_t size)
{
    if (gFailNext.exchange(false))
        throw std::bad_alloc();
    if (void* block = std::malloc(size != 0 ? size : 1))
        return block;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
