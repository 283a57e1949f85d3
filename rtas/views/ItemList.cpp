/*
 * Walks the bytes of a dialog item list and yields one bounds-checked item record per call,
 * keeping a byte offset and a count of items read.
 */
#include "rtas/views/ItemList.h"

#include "rtas/framework/CDAEError.h"

#include <cstring>

namespace rtas::views {
namespace {

// The host delivers the list's integers in the processor's order; they may lie at any even or odd offset.
int16_t Read16(const uint8_t* p)
{
    int16_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

}  // namespace

ItemListReader::ItemListReader(const uint8_t* bytes, int32_t size) : fBytes(bytes), fSize(size)
{
    if (bytes == nullptr || size < 2)
        throw CDAEError(-7400);
    // The stored count is one less than the number of items, so a stored -1 means none. Anything
    // more negative is also clamped to none.
    fCount = Read16(bytes) + 1;
    if (fCount < 0)
        fCount = 0;
}

bool ItemListReader::Next(ItemRecord* item)
{
    if (fRead >= fCount)
        return false;
    if (fSize - fAt < int32_t(kItemRecordHeaderSize))
        throw CDAEError(-7400);
    const uint8_t* p = fBytes + fAt;
    const int32_t length = p[13];
    if (fSize - fAt - int32_t(kItemRecordHeaderSize) < length)
        throw CDAEError(-7400);
    std::memset(item, 0, sizeof *item);
    item->rect = Rect{Read16(p + 4), Read16(p + 6), Read16(p + 8), Read16(p + 10)};
    item->kind = p[12];
    item->length = uint8_t(length);
    std::memcpy(item->data, p + kItemRecordHeaderSize, size_t(length));
    // Data is padded to an even length, so an item with 5 data bytes advances the offset by the
    // header plus 6.
    fAt += int32_t(kItemRecordHeaderSize) + length + (length & 1);
    ++fRead;
    return true;
}

int16_t ItemResourceID(const ItemRecord& item)
{
    // The ID is read from the item's first two data bytes.
    return item.length >= 2 ? Read16(item.data) : int16_t(-1);
}

}  // namespace rtas::views
