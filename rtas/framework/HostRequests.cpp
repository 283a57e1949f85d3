/*
 * Sends numbered requests to the host through its component callback. Each request goes in a
 * freshly allocated, zero-filled handle that holds its words. The four wrappers differ only in
 * request number, block size and word count.
 */
#include "rtas/framework/HostRequests.h"

#include "rtas/framework/ResultCodes.h"
#include "rtas/framework/host/ToolboxServices.h"

#include <algorithm>
#include <cstring>

namespace rtas {

int32_t SendHostRequest(HostComponentCallback callback, int16_t request, int32_t size, const int32_t* words,
                        int32_t count)
{
    if (callback == nullptr)
        return kNoHostCallback;
    HostHandle block = NewHandle(size);
    if (block == nullptr)
        return kNoHostMemory;
    // Locked so *block stays at one address while it is filled and while the callback reads it; it
    // is unlocked and disposed afterwards, so nothing outlives the call.
    HLock(block);
    std::memset(*block, 0, size_t(size));
    // A negative count sends no words, and words past size bytes are cut off.
    const size_t bytes = std::min(size_t(std::max(count, 0)) * sizeof(int32_t), size_t(size));
    if (bytes > 0)
        std::memcpy(*block, words, bytes);
    const int16_t result = callback(request, nullptr, block);
    HUnlock(block);
    DisposeHandle(block);
    return result;
}

int32_t SendHostThreeArgumentRequest(HostComponentCallback callback, int32_t a, int32_t b, int32_t c)
{
    const int32_t words[] = {a, b, c};
    return SendHostRequest(callback, kHostRequestThreeArguments, 16, words, 3);
}

int32_t SendHostTwoArgumentRequest(HostComponentCallback callback, int32_t a, int32_t b)
{
    const int32_t words[] = {a, b};
    return SendHostRequest(callback, kHostRequestTwoArguments, 16, words, 2);
}

int32_t SendHostQuery(HostComponentCallback callback, int32_t a, int32_t* result)
{
    // The result's address travels as one word, as pointers do on the plug-in's platform.
    const int32_t words[] = {a, int32_t(intptr_t(result))};
    return SendHostRequest(callback, kHostQueryWithResult, 8, words, 2);
}

int32_t SendHostDSPGroupRequest(HostComponentCallback callback, int32_t a, int32_t b, int32_t c)
{
    const int32_t words[] = {a, b, c};
    return SendHostRequest(callback, kHostRequestDSPGroup, 12, words, 3);
}

}  // namespace rtas
