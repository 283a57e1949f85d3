// The host clipboard of the stand-in DigiExt.dll: one piece of data of one type at a time, as a desktop clipboard
// holds it. Main thread; a mutex keeps a test's own threads from tearing it.
#include "hosts/rtas/KitExport.h"
#include "hosts/rtas/KitLog.h"
#include "rtas/framework/host/ToolboxServices.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace {

constexpr int32_t kNoTypeOnClipboard = -102;
constexpr int32_t kNoMemory = -108;

std::mutex clipboardMutex;
uint32_t clipboardType = 0;
bool clipboardHolds = false;
std::vector<uint8_t> clipboardData;

}  // namespace

extern "C" {

QOR_KIT_EXPORT int32_t QOR_HOST_CALL GetScrap(uint32_t type, void* data, int32_t capacity)
{
    qorkit::record("GetScrap");
    std::lock_guard<std::mutex> guard(clipboardMutex);
    if (!clipboardHolds || clipboardType != type)
        return kNoTypeOnClipboard;
    if (data != nullptr && capacity > 0)
        std::memcpy(data, clipboardData.data(), std::min(size_t(capacity), clipboardData.size()));
    return int32_t(clipboardData.size());
}

QOR_KIT_EXPORT int32_t QOR_HOST_CALL PutScrap(uint32_t type, const void* data, int32_t length)
{
    qorkit::record("PutScrap");
    std::lock_guard<std::mutex> guard(clipboardMutex);
    try {
        const auto* bytes = static_cast<const uint8_t*>(data);
        if (bytes != nullptr && length > 0)
            clipboardData.assign(bytes, bytes + length);
        else
            clipboardData.clear();
    } catch (const std::bad_alloc&) {
        clipboardHolds = false;
        clipboardData.clear();
        return kNoMemory;
    }
    clipboardType = type;
    clipboardHolds = true;
    return 0;
}

}  // extern "C"
