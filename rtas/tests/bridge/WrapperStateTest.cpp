// The effect's state through the wrapper: its size, the bridge state blob in both forms, and restores that the
// wrapper must refuse or bound.
#include "rtas/tests/bridge/WrapperFixture.h"

#include "interfaces/vst2/Opcodes.h"

#include <cstring>
#include <vector>

namespace {

using WrapperState = WrapperFixture;

// A record without kFlagProgramChunks, so its state is saved in the bank form: one part per
// program and a trailer.
RecordingEffectConfig bankEffect()
{
    RecordingEffectConfig config;
    config.flags = kFlagCanReplacing;  // no chunks: the bank form
    return config;                     // 4 parameters, 3 programs
}

// A record with kFlagProgramChunks and a 24-byte chunk, so its state is saved as the chunk
// followed by an 8-byte trailer.
RecordingEffectConfig chunkEffect()
{
    RecordingEffectConfig config;
    config.flags = kFlagCanReplacing | kFlagProgramChunks;
    config.chunkSize = 24;
    return config;
}

// Reads four bytes starting at the given index, most significant first. For example, bytes 00 00
// 30 00 give 0x3000.
uint32_t bigEndianWord(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

// Asks the wrapper for the state size, allocates that many bytes, then shrinks the vector to what
// SaveEffectState says it wrote. A negative size gives an empty buffer, and a refused save gives
// an empty blob.
std::vector<uint8_t> save(CPluginWrapper& w)
{
    int size = 0;
    w.GetStateSize(&size);
    std::vector<uint8_t> blob(size_t(size > 0 ? size : 0));
    blob.resize(w.SaveEffectState(blob.data(), blob.size()));
    return blob;
}

// The bank form holds 4 parameter words plus 16 more words for each of the 3 programs, at 4 bytes
// a word, plus a 16-byte tail: 20 × 3 × 4 + 16 = 256. The chunk form is 24 + 8 = 32. A wrapper
// without an effect reports 8.
TEST_F(WrapperState, SizeOfEachForm)
{
    int size = 0;
    load(bankEffect()).GetStateSize(&size);
    EXPECT_EQ(size, (4 + 16) * 3 * 4 + 16);
    load(chunkEffect()).GetStateSize(&size);
    EXPECT_EQ(size, 24 + 8);
    CPluginWrapper without(&owner);
    without.GetStateSize(&size);
    EXPECT_EQ(size, 8);
}

// The blob is the effect's 24 chunk bytes, which this effect fills with 1 to 24. They are followed
// by two big-endian trailer words, both 0x3000.
TEST_F(WrapperState, ChunkFormIsTheChunkAndItsTrailer)
{
    CPluginWrapper& w = load(chunkEffect());
    const std::vector<uint8_t> blob = save(w);
    ASSERT_EQ(blob.size(), 32u);
    for (size_t i = 0; i < 24; ++i)
        ASSERT_EQ(blob[i], uint8_t(i + 1));
    EXPECT_EQ(bigEndianWord(blob, 24), 0x3000u);
    EXPECT_EQ(bigEndianWord(blob, 28), 0x3000u);

    // A restore of that blob sends one effSetChunk carrying only the 24 chunk bytes, with the
    // trailer taken off.
    log().callCount = 0;
    w.RestoreEffectState(blob.data(), int(blob.size()));
    EXPECT_EQ(countOf(effSetChunk), 1);
    EXPECT_EQ(effect()->chunkSetSize, 24);
}

// Each program gets its own values, 0.1 × (program + 1) + 0.01 × parameter; program 2, parameter
// 3, for example, is 0.33. A fresh effect that takes the saved blob must end with the same values,
// the same names and program 1 current.
TEST_F(WrapperState, BankFormRoundTripRestoresValuesNamesAndTheCurrentProgram)
{
    CPluginWrapper& w = load(bankEffect());
    for (int program = 0; program < 3; ++program) {
        w.Dispatch(effSetProgram, 0, program, nullptr, 0.0f);
        for (int p = 0; p < 4; ++p)
            w.SetParameter(p, 0.1f * float(program + 1) + 0.01f * float(p));
    }
    // The save starts with the effect on program 1, so the trailer can be checked for that program
    // number.
    w.Dispatch(effSetProgram, 0, 1, nullptr, 0.0f);
    const std::vector<uint8_t> blob = save(w);
    ASSERT_EQ(blob.size(), size_t((4 + 16) * 3 * 4 + 16));
    // The bank trailer is the word 0x2001 followed by the current program number.
    EXPECT_EQ(bigEndianWord(blob, blob.size() - 8), 0x2001u);
    EXPECT_EQ(bigEndianWord(blob, blob.size() - 4), 1u);
    // Saving walks through the programs, yet the effect is left on the program it was on.
    EXPECT_EQ(effect()->currentProgram, 1) << "saving leaves the effect on its program";

    // A second wrapper with its own effect. The effect() checks below read the record of the
    // effect this restore acts on.
    CPluginWrapper& other = load(bankEffect());
    other.RestoreEffectState(blob.data(), int(blob.size()));
    EXPECT_EQ(effect()->currentProgram, 1);
    EXPECT_EQ(other.currentProgram(), 1);
    for (int program = 0; program < 3; ++program)
        for (int p = 0; p < 4; ++p)
            EXPECT_FLOAT_EQ(effect()->values[program][p], 0.1f * float(program + 1) + 0.01f * float(p));
    EXPECT_STREQ(effect()->programNames[2], "Program 2");
}

// The state is restored from four bad inputs: a blob whose trailer marker is altered, an 11-byte
// blob, a negative size and a null pointer. Each is refused before any request is sent.
TEST_F(WrapperState, RestoresThatChangeNothing)
{
    CPluginWrapper& w = load(chunkEffect());
    std::vector<uint8_t> blob = save(w);
    std::vector<uint8_t> unknownMarker = blob;
    // Only the low two bytes of the marker word change, and that alone is enough for the restore
    // to be refused.
    unknownMarker[blob.size() - 8 + 2] = 0x12;
    unknownMarker[blob.size() - 8 + 3] = 0x34;
    const std::vector<uint8_t> elevenBytes(blob.begin(), blob.begin() + 11);
    const std::vector<uint8_t>* const refused[] = {&unknownMarker, &elevenBytes};
    for (const std::vector<uint8_t>* bytes : refused) {
        log().callCount = 0;
        w.RestoreEffectState(bytes->data(), int(bytes->size()));
        EXPECT_EQ(log().callCount, 0) << bytes->size() << " bytes";
    }
    log().callCount = 0;
    // A negative size and a null pointer are refused the same way, again with no request sent.
    w.RestoreEffectState(blob.data(), -1);
    w.RestoreEffectState(nullptr, 32);
    EXPECT_EQ(log().callCount, 0);
}

// The stored current program is the blob's word; one outside the effect's programs is not taken, and the effect
// ends on the program the wrapper holds, not on the last program the restore walked through.
TEST_F(WrapperState, AStoredCurrentProgramOutOfRangeLeavesTheEffectOnTheWrappersProgram)
{
    // The effect has 3 programs, numbered 0 to 2. A stored program of 3, 0xFFFFFFFF or 0x7FFFFFFF
    // is out of range, so both the effect and the wrapper stay on program 1.
    CPluginWrapper& w = load(bankEffect());
    w.Dispatch(effSetProgram, 0, 1, nullptr, 0.0f);
    std::vector<uint8_t> blob = save(w);
    ASSERT_EQ(w.currentProgram(), 1);
    for (uint32_t stored : {3u, 0xFFFFFFFFu, 0x7FFFFFFFu}) {
        // Writes the stored value big-endian into the blob's last four bytes, where the current
        // program word sits.
        for (int b = 0; b < 4; ++b)
            blob[blob.size() - 4 + size_t(b)] = uint8_t(stored >> (24 - 8 * b));
        w.RestoreEffectState(blob.data(), int(blob.size()));
        EXPECT_EQ(effect()->currentProgram, 1) << "stored program " << stored;
        EXPECT_EQ(w.currentProgram(), 1) << "stored program " << stored;
    }
}

// The chunk form needs 32 bytes. A 31-byte buffer gets a return of 0, and every byte keeps its
// 0xAB filler.
TEST_F(WrapperState, SavingIntoATooSmallBufferWritesNothing)
{
    CPluginWrapper& w = load(chunkEffect());
    std::vector<uint8_t> buffer(31, 0xAB);
    EXPECT_EQ(w.SaveEffectState(buffer.data(), buffer.size()), 0u);
    EXPECT_EQ(buffer, std::vector<uint8_t>(31, 0xAB));
}

}  // namespace
