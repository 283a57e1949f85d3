/*
 * Turns an effect's state into one byte blob and back. write picks the chunk form when the
 * effect's flags include program chunks: the effect's own chunk bytes, then two kChunkMarker
 * words. Otherwise it picks the bank form: big-endian parameter and program counts, then for each
 * program a name field and its parameter floats, then kBankMarker and the current program. read
 * identifies the form from the two trailer words at the blob's end. Both bank paths walk the
 * programs by selecting each one in turn, bracketed by beginBankWork and endBankWork.
 */
#include "common/EffectStateBlob.h"

#include "common/ByteReader.h"
#include "interfaces/vst2/EffectRecord.h"
#include "interfaces/vst2/Opcodes.h"

#include <algorithm>
#include <cstring>

namespace stateblob {
namespace {

// Most significant byte first: 0x01020304 appends 01 02 03 04.
void appendBigEndian(std::vector<uint8_t>& out, uint32_t v)
{
    const uint8_t b[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    out.insert(out.end(), b, b + 4);
}

// The float's bit pattern is copied unchanged into a word with memcpy rather than converted, which
// also avoids reading the float through an integer pointer.
void appendBigEndianFloat(std::vector<uint8_t>& out, float v)
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    appendBigEndian(out, u);
}

bool keepsChunk(const EffectStateTarget& target)
{
    return (target.effectFlags() & kFlagProgramChunks) != 0;
}

// A stored count is never negative for us; anything above the effect's own is cut to it.
int32_t limitCount(uint32_t stored, int32_t own)
{
    // Stored 20 against an own count of 16 gives 16; a negative own count gives 0.
    return static_cast<int32_t>(std::min<uint32_t>(stored, static_cast<uint32_t>(std::max(own, 0))));
}

void writeChunkForm(EffectStateTarget& target, std::vector<uint8_t>& out)
{
    // One request only: an effect may answer another size on a second call, and the bytes copied must be the
    // ones the answer describes.
    void* chunk = nullptr;
    const intptr_t size = target.dispatch(effGetChunk, 0, 0, &chunk, 0.0f);
    if (chunk != nullptr && size > 0)
    {
        const auto* bytes = static_cast<const uint8_t*>(chunk);
        out.insert(out.end(), bytes, bytes + size);
    }
    // The trailer is written even when the effect gave no chunk, so read still finds the marker;
    // the second word fills the slot where the bank form keeps its program.
    appendBigEndian(out, kChunkMarker);
    appendBigEndian(out, kChunkMarker);
}

void writeBankForm(EffectStateTarget& target, std::vector<uint8_t>& out)
{
    const int32_t params = std::max(target.parameterCount(), 0);
    const int32_t programs = std::max(target.programCount(), 0);
    // The selected program is remembered because the loop below selects every program in turn; it
    // is selected again after the loop and written into the trailer.
    const auto current = static_cast<int32_t>(target.dispatch(effGetProgram, 0, 0, nullptr, 0.0f));
    // This is only a capacity guess of 4 * (params + 16) bytes per program plus 16; a low guess
    // costs a reallocation, not correctness.
    out.reserve((static_cast<size_t>(params) + 16) * static_cast<size_t>(programs) * 4 + 16);

    target.beginBankWork();
    appendBigEndian(out, static_cast<uint32_t>(params));
    appendBigEndian(out, static_cast<uint32_t>(programs));
    for (int32_t k = 0; k < programs; ++k)
    {
        target.dispatch(effSetProgram, 0, k, nullptr, 0.0f);
        // The name request may write up to the field's end; the field is always stored whole and zero-filled.
        char name[kProgramNameField + 1] = {};
        target.dispatch(effGetProgramName, 0, 0, name, 0.0f);
        // Restores the terminator in case the effect wrote into the extra byte; only the first
        // kProgramNameField bytes are stored.
        name[kProgramNameField] = 0;
        out.insert(out.end(), name, name + kProgramNameField);
        for (int32_t j = 0; j < params; ++j)
            appendBigEndianFloat(out, target.getParameter(j));
    }
    target.dispatch(effSetProgram, 0, current, nullptr, 0.0f);
    appendBigEndian(out, kBankMarker);
    appendBigEndian(out, static_cast<uint32_t>(current));
    target.endBankWork();
}

void readBankForm(EffectStateTarget& target, const uint8_t* data, size_t size)
{
    ByteReader reader(data, size, /*swap=*/true);  // the bridges store their own words big-endian
    uint32_t storedParams = 0, storedPrograms = 0;
    if (!reader.readUInt32(storedParams) || !reader.readUInt32(storedPrograms))
        return;
    // Only counts both the blob and the effect have are applied: 20 stored parameters on a
    // 16-parameter effect set 16 per program.
    const int32_t params = limitCount(storedParams, target.parameterCount());
    const int32_t programs = limitCount(storedPrograms, target.programCount());
    // The stored layout's stride, whatever part of it the effect takes.
    const uint64_t stride = kProgramNameField + 4ull * storedParams;

    target.beginBankWork();
    for (int32_t k = 0; k < programs; ++k)
    {
        // Each program is found by seeking, not by reading on, so stored parameters beyond the
        // applied count are passed over; with 20 stored and 16 applied, the last 4 floats of each
        // record are skipped. The 8 is the two header words.
        const uint64_t start = 8 + stride * static_cast<uint64_t>(k);
        // Comparing in 64 bits before the cast keeps a huge offset from wrapping into a valid
        // position where size_t is 32 bits; running out of data ends the load.
        if (start > size || !reader.seek(static_cast<size_t>(start)))
            break;
        char name[kProgramNameField + 1] = {};
        if (!reader.readBytes(name, kProgramNameField))
            break;
        name[kProgramNameField] = 0;  // a stored name need not be terminated
        // The program is selected before its name and values are set, so they land in that
        // program.
        target.dispatch(effSetProgram, 0, k, nullptr, 0.0f);
        target.dispatch(effSetProgramName, 0, 0, name, 0.0f);
        for (int32_t j = 0; j < params; ++j)
        {
            float value = 0.0f;
            if (!reader.readFloat(value))
                break;
            target.setParameter(j, value);
        }
    }
    target.endBankWork();
}

}  // namespace

std::vector<uint8_t> write(EffectStateTarget* target)
{
    std::vector<uint8_t> out;
    // With no effect, the blob is kTrailerSize zero bytes.
    if (target == nullptr)
    {
        out.assign(kTrailerSize, 0);
        return out;
    }
    if (keepsChunk(*target))
        writeChunkForm(*target, out);
    else
        writeBankForm(*target, out);
    return out;
}

ReadResult read(EffectStateTarget* target, const uint8_t* data, size_t size)
{
    ReadResult result;
    // For null input, a blob shorter than kMinimumReadSize or an unknown marker, the result is
    // returned as constructed and the effect is untouched.
    if (target == nullptr || data == nullptr || size < kMinimumReadSize)
        return result;

    ByteReader trailer(data + size - kTrailerSize, kTrailerSize, /*swap=*/true);
    uint32_t marker = 0, storedProgram = 0;
    trailer.readUInt32(marker);
    trailer.readUInt32(storedProgram);
    if (marker != kChunkMarker && marker != kBankMarker && marker != kOldBankMarker)
        return result;

    // A chunk blob goes to an effect that keeps chunks as all bytes before the trailer; the
    // const_cast is there because dispatch takes a non-const pointer. A chunk blob given to an
    // effect without the flag is parsed as a bank, like both bank markers.
    if (marker == kChunkMarker && keepsChunk(*target))
    {
        target->dispatch(effSetChunk, 0, static_cast<intptr_t>(size - kTrailerSize), const_cast<uint8_t*>(data),
                         0.0f);
        result.form = ReadForm::Chunk;
        return result;
    }
    // readBankForm gets the whole blob, trailer included; its offsets count from the blob's start.
    readBankForm(*target, data, size);
    result.form = ReadForm::Bank;
    // The stored program is reported, not selected. Callers should check currentProgramInRange,
    // which is false when the effect lacks that index; a word written from -1 reads back as -1.
    result.currentProgram = static_cast<int32_t>(storedProgram);
    result.currentProgramInRange = result.currentProgram >= 0 && result.currentProgram < target->programCount();
    return result;
}

}  // namespace stateblob
