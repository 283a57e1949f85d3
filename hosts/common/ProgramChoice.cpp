/*
 * Reads and rewrites the selected program of a chunk-form blob, the effect's chunk followed by an
 * 8-byte trailer. programNames drops the trailer and walks the records of the chunk's bank stream,
 * keeping the name records. chooseProgram resolves the text against those names with findProgram,
 * has setChunkCurrentProgram rewrite the chunk, then copies the chunk back over the front of the
 * blob.
 */
#include "hosts/common/ProgramChoice.h"

#include <algorithm>
#include <cstring>

#include "common/ByteReader.h"
#include "hosts/common/ProgramLookup.h"
#include "hosts/vst2/EffectChunk.h"

namespace hostcli {
namespace {

constexpr size_t kTrailerBytes = 8;
constexpr int32_t kNameRecord = 0;
constexpr size_t kNameBytes = 24;
constexpr size_t kRecordHeaderBytes = 12;
// More programs than any bank holds: a record claiming one is not read as a name.
constexpr int32_t kMostPrograms = 4096;

// The effect's chunk inside a chunk-form blob.
std::vector<uint8_t> chunkOf(const std::vector<uint8_t>& blob)
{
    if (blob.size() < kTrailerBytes)
        return {};
    return std::vector<uint8_t>(blob.begin(), blob.end() - kTrailerBytes);
}

}  // namespace

std::vector<std::string> programNames(const std::vector<uint8_t>& blob)
{
    const std::vector<uint8_t> chunk = chunkOf(blob);
    std::vector<std::string> names;
    // A chunk without a readable current program gives no names at all.
    if (!vst2host::chunkCurrentProgram(chunk))
        return names;
    // Records after the stream header: type, payload size and program, then the payload; a name record's payload
    // starts with the name.
    ByteReader reader(chunk.data(), chunk.size());
    if (!reader.seek(vst2host::kChunkStreamOffset + vst2host::kStreamHeaderSize))
        return names;
    while (reader.remaining() >= kRecordHeaderBytes)
    {
        int32_t type = 0, size = 0, program = 0;
        reader.readInt32(type);
        reader.readInt32(size);
        reader.readInt32(program);
        // A negative size, or one past the end, stops the walk, keeping the names found so far.
        if (size < 0 || static_cast<size_t>(size) > reader.remaining())
            break;
        const size_t next = reader.position() + static_cast<size_t>(size);
        char name[kNameBytes + 1] = {};
        // Name records with a payload under 24 bytes or an out-of-range program are skipped; the
        // extra zeroed byte ends a name that fills all 24.
        if (type == kNameRecord && static_cast<size_t>(size) >= kNameBytes && program >= 0 && program < kMostPrograms &&
            reader.readBytes(name, kNameBytes))
        {
            // Programs without a name record stay empty: a lone record for program 3 gives {"",
            // "", "", name}.
            if (names.size() <= static_cast<size_t>(program))
                names.resize(static_cast<size_t>(program) + 1);
            names[static_cast<size_t>(program)] = name;
        }
        // Jumps to the next record whatever this one was; from a name record only its first 24
        // bytes were read.
        reader.seek(next);
    }
    return names;
}

bool chooseProgram(std::vector<uint8_t>& blob, const std::string& nameOrNumber, std::string& error)
{
    const std::vector<std::string> names = programNames(blob);
    if (names.empty())
    {
        error = "the effect's saved state names no programs";
        return false;
    }
    int32_t program = 0;
    if (!findProgram(names, nameOrNumber, program, error))
        return false;
    std::vector<uint8_t> chunk = chunkOf(blob);
    if (!vst2host::setChunkCurrentProgram(chunk, program, error))
        return false;
    // Only the chunk part is overwritten; the 8-byte trailer after it keeps its bytes.
    std::copy(chunk.begin(), chunk.end(), blob.begin());
    return true;
}

}  // namespace hostcli
