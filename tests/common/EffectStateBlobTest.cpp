// The bridges' saved state: both forms byte for byte, and a reader that never reads past the blob it is given.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/EffectStateBlob.h"
#include "effect/QorFETcomp.h"
#include "interfaces/vst2/EffectRecord.h"
#include "interfaces/vst2/Opcodes.h"
#include "tests/support/TestHost.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A small effect of the tests' own: a bank of named programs of plain values, or a chunk of given bytes.
class FakeEffect : public EffectStateTarget
{
public:
    // Program k is named "Program k" and sets every parameter to 0.1·k. So program 0 is all zeros
    // and program 1 all 0.1, which are the values the read tests look for.
    FakeEffect(int32_t params, int32_t programs, bool chunks) : params_(params), chunks_(chunks)
    {
        for (int32_t k = 0; k < programs; ++k)
            programs_.push_back({"Program " + std::to_string(k), std::vector<float>(params, 0.1f * k)});
    }

    // With chunks on, the effect offers the chunk form to stateblob::write; with chunks off, it
    // offers only its bank of programs.
    int32_t effectFlags() const override { return chunks_ ? kFlagProgramChunks : 0; }
    int32_t parameterCount() const override { return params_; }
    int32_t programCount() const override { return static_cast<int32_t>(programs_.size()); }
    intptr_t dispatch(int32_t opcode, int32_t, intptr_t value, void* ptr, float) override
    {
        switch (opcode)
        {
        // The current program is plain state that the name opcodes, getParameter and setParameter
        // all act on. A bank reader or writer must therefore select each program before touching
        // its name or values.
        case effSetProgram: current = static_cast<int32_t>(value); return 0;
        case effGetProgram: return current;
        case effSetProgramName: programs_[current].name = static_cast<const char*>(ptr); return 0;
        case effGetProgramName: std::strcpy(static_cast<char*>(ptr), programs_[current].name.c_str()); return 0;
        // The effect hands out a pointer into chunk (null when chunk is empty) together with its
        // length. chunkRequests counts how often a writer asked.
        case effGetChunk:
            ++chunkRequests;
            *static_cast<void**>(ptr) = chunk.empty() ? nullptr : chunk.data();
            return static_cast<intptr_t>(chunk.size());
        case effSetChunk:
            // Exactly value bytes from ptr are copied, so a test sees precisely what a reader
            // passed on.
            received.assign(static_cast<const uint8_t*>(ptr), static_cast<const uint8_t*>(ptr) + value);
            return 1;
        }
        return 0;
    }
    float getParameter(int32_t index) override { return programs_[current].values[index]; }
    void setParameter(int32_t index, float value) override { programs_[current].values[index] = value; }
    // The paired counter returns to 0 only when every beginBankWork met an endBankWork.
    void beginBankWork() override { ++bankWork; }
    void endBankWork() override { --bankWork; }

    struct Program
    {
        std::string name;
        std::vector<float> values;
    };
    const Program& program(int32_t k) const { return programs_[k]; }

    int32_t current = 0;
    int bankWork = 0;
    int chunkRequests = 0;
    Bytes chunk;
    Bytes received;

private:
    int32_t params_;
    bool chunks_;
    std::vector<Program> programs_;
};

// The compressor itself, reached only through its record as a bridge reaches it.
class RecordTarget : public EffectStateTarget
{
public:
    // The target does not own the record; the test closes it through effClose.
    explicit RecordTarget(EffectRecord* record) : record_(record) {}
    int32_t effectFlags() const override { return record_->flags; }
    int32_t parameterCount() const override { return record_->numParams; }
    int32_t programCount() const override { return record_->numPrograms; }
    intptr_t dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override
    {
        return record_->dispatcher(record_, opcode, index, value, ptr, opt);
    }
    float getParameter(int32_t index) override { return record_->getParameter(record_, index); }
    void setParameter(int32_t index, float value) override { record_->setParameter(record_, index, value); }

private:
    EffectRecord* record_;
};

// Reads the big-endian 32-bit word at byte at; at + 3 must lie inside b.
uint32_t bigEndianAt(const Bytes& b, size_t at)
{
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Writes a bank blob from a FakeEffect, then overwrites the low 16 bits of the trailer's first
// word with marker.
Bytes bankBlob(uint32_t params, uint32_t programs, uint32_t marker, uint32_t current)
{
    FakeEffect source(static_cast<int32_t>(params), static_cast<int32_t>(programs), false);
    source.current = static_cast<int32_t>(current);
    Bytes blob = stateblob::write(&source);
    // The trailer is the last 8 bytes. In a 168-byte blob, its bytes 2 and 3 are blob[162] and
    // blob[163].
    blob[blob.size() - 8 + 2] = uint8_t(marker >> 8);
    blob[blob.size() - 8 + 3] = uint8_t(marker);
    return blob;
}

}  // namespace

TEST(EffectStateBlob, WrittenFormsAndLengths)
{
    // Without an effect, only the 8-byte trailer is written.
    EXPECT_EQ(stateblob::write(nullptr).size(), 8u);

    FakeEffect chunked(16, 48, true);
    for (int i = 0; i < 20; ++i)
        chunked.chunk.push_back(uint8_t(i + 1));
    const Bytes chunkBlob = stateblob::write(&chunked);
    // The blob is the 20 chunk bytes, unchanged and first, followed by the 8-byte trailer: 28
    // bytes.
    ASSERT_EQ(chunkBlob.size(), 28u);
    EXPECT_EQ(Bytes(chunkBlob.begin(), chunkBlob.begin() + 20), chunked.chunk);
    EXPECT_EQ(Bytes(chunkBlob.begin() + 20, chunkBlob.end()), (Bytes{0, 0, 0x30, 0, 0, 0, 0x30, 0}));
    EXPECT_EQ(chunked.chunkRequests, 1);

    FakeEffect empty(16, 48, true);
    // An empty chunk (a null pointer with length 0) yields the trailer alone.
    EXPECT_EQ(stateblob::write(&empty), (Bytes{0, 0, 0x30, 0, 0, 0, 0x30, 0}));

    FakeEffect banked(3, 2, false);
    banked.current = 1;
    const Bytes bank = stateblob::write(&banked);
    // Each stored program takes 16 words plus one word per parameter: (3 + 16) · 4 = 76 bytes. Two
    // programs take 152 bytes, and the 8-byte header and 8-byte trailer bring the total to 168.
    ASSERT_EQ(bank.size(), (3u + 16u) * 2u * 4u + 16u);
    // The header holds the parameter count and then the program count, both big-endian.
    EXPECT_EQ(bigEndianAt(bank, 0), 3u);
    EXPECT_EQ(bigEndianAt(bank, 4), 2u);
    // Program 1 starts at 8 + 76 with its NUL-terminated name.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bank[8 + 76])), "Program 1");
    float value;
    // This word lies past program 1's 64 name bytes; its big-endian bits, copied into a float,
    // give that program's 0.1.
    const uint32_t bits = bigEndianAt(bank, 8 + 76 + 64 + 4);
    std::memcpy(&value, &bits, 4);
    EXPECT_FLOAT_EQ(value, 0.1f);
    // The trailer's second word holds the current program, 1.
    EXPECT_EQ(Bytes(bank.end() - 8, bank.end()), (Bytes{0, 0, 0x20, 0x01, 0, 0, 0, 1}));
    // The writer selects every program in turn to read it, then selects the remembered one again.
    EXPECT_EQ(banked.current, 1) << "the remembered program is selected again";
    EXPECT_EQ(banked.bankWork, 0);
}

TEST(EffectStateBlob, ShortUnknownAndEffectlessBlobsChangeNothing)
{
    FakeEffect effect(3, 2, false);
    const Bytes good = bankBlob(3, 2, stateblob::kBankMarker, 1);
    EXPECT_EQ(stateblob::read(nullptr, good.data(), good.size()).form, stateblob::ReadForm::Ignored);
    // Eleven bytes are ignored, while the twelve-byte chunk blob below is read.
    EXPECT_EQ(stateblob::read(&effect, good.data(), 11).form, stateblob::ReadForm::Ignored);

    Bytes unknown = good;
    // The marker bytes are overwritten with a value that is no known form. The reader must then
    // ignore the blob and leave program 1's name and values as they were.
    unknown[unknown.size() - 6] = 0x12;
    unknown[unknown.size() - 5] = 0x34;
    EXPECT_EQ(stateblob::read(&effect, unknown.data(), unknown.size()).form, stateblob::ReadForm::Ignored);
    EXPECT_EQ(effect.program(1).name, "Program 1");
    EXPECT_FLOAT_EQ(effect.program(1).values[0], 0.1f);
}

TEST(EffectStateBlob, TwelveByteChunkBlobHandsOverFourBytes)
{
    FakeEffect effect(16, 48, true);
    // The last 8 bytes are the chunk trailer, and the 4 bytes before them are all that effSetChunk
    // receives.
    const Bytes blob{9, 8, 7, 6, 0, 0, 0x30, 0, 0, 0, 0x30, 0};
    EXPECT_EQ(stateblob::read(&effect, blob.data(), blob.size()).form, stateblob::ReadForm::Chunk);
    EXPECT_EQ(effect.received, (Bytes{9, 8, 7, 6}));
}

TEST(EffectStateBlob, BankFormIsReadWhateverTheMarkerSays)
{
    struct Case
    {
        uint32_t marker;
        bool targetKeepsChunks;
    };
    // The bank layout is read whether the marker is the current bank marker, the old one or even
    // the chunk marker, and also when the target itself keeps chunks.
    for (const Case c : {Case{stateblob::kBankMarker, false}, Case{stateblob::kOldBankMarker, false},
                         Case{stateblob::kChunkMarker, false}, Case{stateblob::kBankMarker, true}})
    {
        SCOPED_TRACE(c.marker);
        const Bytes blob = bankBlob(3, 2, c.marker, 1);
        FakeEffect target(3, 2, c.targetKeepsChunks);
        // The 0.9 must give way to program 0's stored 0, which shows the reader wrote values
        // rather than skipping them.
        target.setParameter(0, 0.9f);
        const auto result = stateblob::read(&target, blob.data(), blob.size());
        EXPECT_EQ(result.form, stateblob::ReadForm::Bank);
        EXPECT_EQ(result.currentProgram, 1);
        EXPECT_TRUE(result.currentProgramInRange);
        EXPECT_FLOAT_EQ(target.program(0).values[0], 0.0f);
        EXPECT_FLOAT_EQ(target.program(1).values[2], 0.1f);
        EXPECT_EQ(target.bankWork, 0);
        // No effSetChunk reaches the target, even one that keeps chunks.
        EXPECT_TRUE(target.received.empty());
    }
}

TEST(EffectStateBlob, StoredCountsAreCutToTheEffectsAndNamesStayAligned)
{
    // Written for 20 parameters and 3 programs, read by an effect of 16 and 2.
    const Bytes wide = bankBlob(20, 3, stateblob::kBankMarker, 2);
    FakeEffect narrow(16, 2, false);
    const auto result = stateblob::read(&narrow, wide.data(), wide.size());
    // Program 1 keeps its own name and values only if the reader stepped over the 4 values that
    // program 0 stored beyond the effect's 16.
    EXPECT_EQ(narrow.program(1).name, "Program 1");
    EXPECT_FLOAT_EQ(narrow.program(1).values[15], 0.1f);
    // The stored current program is 2, but the effect only has programs 0 and 1.
    EXPECT_FALSE(result.currentProgramInRange) << "program 2 is not one of the effect's";

    // Written for 2 parameters: only those are set.
    const Bytes small = bankBlob(2, 2, stateblob::kBankMarker, 0);
    FakeEffect full(3, 2, false);
    full.setParameter(2, 0.7f);
    stateblob::read(&full, small.data(), small.size());
    EXPECT_FLOAT_EQ(full.program(0).values[1], 0.0f);
    // Parameter 2 is absent from a two-parameter blob, so it keeps its 0.7.
    EXPECT_FLOAT_EQ(full.program(0).values[2], 0.7f);
}

TEST(EffectStateBlob, EveryTruncationAndEveryAnnouncedCountStaysInsideTheBlob)
{
    const Bytes blob = bankBlob(3, 2, stateblob::kBankMarker, 1);
    for (size_t size = 0; size <= blob.size(); ++size)
    {
        // A copy of exactly size bytes, so that a read past its end is caught by the address sanitizer.
        std::vector<uint8_t> cut(blob.begin(), blob.begin() + static_cast<std::ptrdiff_t>(size));
        // From 8 bytes on, the last 8 get the bank trailer's first word. Every cut is then taken
        // for a bank blob and walked, not rejected for its marker.
        if (size >= 8)
        {
            cut[size - 8] = 0;
            cut[size - 7] = 0;
            cut[size - 6] = 0x20;
            cut[size - 5] = 0x01;
        }
        FakeEffect target(3, 2, false);
        stateblob::read(&target, cut.data(), cut.size());
        // The bank-work counter must be back at 0 for every length, whether the reader walked the
        // blob or gave up.
        EXPECT_EQ(target.bankWork, 0);
    }
    Bytes huge = blob;
    // Both counts now start with 0xFFFF, so they announce far more programs and parameters than
    // the 168 bytes hold. The address sanitizer is the check that reading stops at the end.
    huge[0] = huge[1] = huge[4] = huge[5] = 0xFF;  // counts far beyond the bytes given
    FakeEffect target(3, 2, false);
    stateblob::read(&target, huge.data(), huge.size());
}

TEST(EffectStateBlob, TheCompressorsStateComesBackWhole)
{
    TestHost::instance().reset();
    auto* first = new QorFETcomp(&TestHost::callback);
    EffectRecord* a = first->getRecord();
    // Parameter 8 gets a value to find again after the round trip.
    a->setParameter(a, 8, 0.25f);
    RecordTarget sourceTarget(a);
    const Bytes blob = stateblob::write(&sourceTarget);
    ASSERT_GT(blob.size(), 8u);
    // The compressor writes the chunk form, so its trailer matches the chunked FakeEffect's.
    EXPECT_EQ(Bytes(blob.end() - 8, blob.end()), (Bytes{0, 0, 0x30, 0, 0, 0, 0x30, 0}));

    auto* second = new QorFETcomp(&TestHost::callback);
    EffectRecord* b = second->getRecord();
    RecordTarget restoredTarget(b);
    EXPECT_EQ(stateblob::read(&restoredTarget, blob.data(), blob.size()).form, stateblob::ReadForm::Chunk);
    // Writing the restored effect yields the same bytes, so nothing was lost in the round trip.
    EXPECT_EQ(stateblob::write(&restoredTarget), blob);
    EXPECT_FLOAT_EQ(b->getParameter(b, 8), 0.25f);

    a->dispatcher(a, effClose, 0, 0, nullptr, 0.0f);
    b->dispatcher(b, effClose, 0, 0, nullptr, 0.0f);
}
