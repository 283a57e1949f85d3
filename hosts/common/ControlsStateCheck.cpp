#include "hosts/common/ControlsStateCheck.h"

#include "common/ByteReader.h"

namespace hostcli {
namespace {

constexpr uint32_t kMagic = 0x01010101;
// Names and text values end with a zero byte and are padded with zeros to the next multiple of 4.
constexpr size_t kAlignment = 4;

// Steps the reader over a zero-ended text and its padding; false when either runs past the end.
bool skipText(ByteReader& reader)
{
    size_t count = 0;
    uint8_t byte = 0;
    do {
        if (!reader.readUInt8(byte))
            return false;
        ++count;
    } while (byte != 0);
    return reader.skip((kAlignment - count % kAlignment) % kAlignment);
}

}  // namespace

const char* const kControlsStateCutShort = "it is cut short: its last entry runs past the end of the file";

bool controlsStateIsCutShort(const uint8_t* body, size_t size)
{
    ByteReader reader(body, size, /*big-endian*/ true);
    uint32_t magic = 0;
    if (!reader.readUInt32(magic) || magic != kMagic)
        return false;  // no controls state at all: another refusal names it
    while (reader.remaining() > 0) {
        ByteReader name = reader;
        uint8_t type = 0;
        name.readUInt8(type);
        if (!skipText(reader))
            return true;
        switch (type) {
        case 'd':
            if (!reader.skip(8))
                return true;
            break;
        case 'f':
        case 'l':
        case 's':  // a 16-bit value in a 4-byte slot
            if (!reader.skip(4))
                return true;
            break;
        case 'r':
            if (!skipText(reader))
                return true;
            break;
        default:
            return false;
        }
    }
    return false;
}

}  // namespace hostcli
