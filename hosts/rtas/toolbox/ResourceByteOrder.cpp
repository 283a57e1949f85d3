/*
 * Rewrites the big-endian integer fields of dialog, item-list and string-list resources in place,
 * in the processor's order. bringIntoProcessorOrder picks a converter by type. Each converter
 * reads two or four stored bytes at a known offset, assembles them most significant byte first and
 * stores the value back with memcpy. A field is touched only when it lies wholly within size.
 */
#include "hosts/rtas/toolbox/ResourceByteOrder.h"

#include <cstring>

namespace qorkit {
namespace {

constexpr uint32_t kDialog = 0x444C4F47;      // 'DLOG'
constexpr uint32_t kItemList = 0x4449544C;    // 'DITL'
constexpr uint32_t kStringList = 0x53545223;  // 'STR#'

// The stored big-endian field at p, rewritten in the processor's order; answers its value.
int16_t native16(uint8_t* p)
{
    // Bytes 0x01 0x02 give 258.
    const auto value = int16_t(uint16_t((uint16_t(p[0]) << 8) | p[1]));
    std::memcpy(p, &value, sizeof value);
    return value;
}

void native32(uint8_t* p)
{
    const uint32_t value = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    std::memcpy(p, &value, sizeof value);
}

void dialog(uint8_t* data, int32_t size)
{
    // Four 16-bit fields at offsets 0, 2, 4 and 6, or fewer if size ends first.
    for (int32_t at = 0; at + 2 <= 8 && at + 2 <= size; at += 2)
        native16(data + at);  // bounds
    if (size >= 10)
        native16(data + 8);  // definition ID
    if (size >= 18)
        native32(data + 14);  // reference constant
    if (size >= 20)
        native16(data + 18);  // item list ID
}

void itemList(uint8_t* data, int32_t size)
{
    if (size < 2)
        return;
    // The stored count is one less than the number of items: bytes 0x00 0x02 mean 3 items.
    const int32_t items = int32_t(native16(data)) + 1;
    constexpr int32_t kHeader = 14;
    int32_t at = 2;
    for (int32_t i = 0; i < items && size - at >= kHeader; ++i) {
        uint8_t* item = data + at;
        for (int32_t field = 4; field < 12; field += 2)
            native16(item + field);  // rectangle
        const uint8_t kind = item[12];
        const int32_t length = item[13];
        if (size - at - kHeader < length)
            return;
        const uint8_t itemKind = kind & 0x7C;
        const bool carriesID = itemKind == 32 || itemKind == 64 || (itemKind == 4 && (kind & 3) == 3);
        if (carriesID && length >= 2)
            native16(item + kHeader);
        // Item data is padded to an even length: a length of 5 advances 14 + 5 + 1 = 20 bytes.
        at += kHeader + length + (length & 1);
    }
}

}  // namespace

bool bringIntoProcessorOrder(uint32_t type, uint8_t* data, int32_t size)
{
    // Without data, the type is only classified and nothing is converted.
    if (data == nullptr || size < 0)
        return type == kDialog || type == kItemList || type == kStringList;
    switch (type) {
    case kDialog:
        dialog(data, size);
        return true;
    case kItemList:
        itemList(data, size);
        return true;
    case kStringList:
        if (size >= 2)
            native16(data);
        return true;
    default:
        return false;
    }
}

}  // namespace qorkit
