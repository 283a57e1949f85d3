// The streams of the compressor itself, through its own editor.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "StreamTestSupport.h"
#include "effect/QorFETcomp.h"

using namespace streamtest;

TEST(CompressorStreams, HaveTheirFixedSizes)
{
    QorFETcomp effect(nullptr);
    CPresetSystemEditor* editor = effect.presetEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->writeBankStream().size(), 26537u);
    EXPECT_EQ(editor->writePresetStream().size(), 593u);
    EXPECT_EQ(editor->writeAuxStream().size(), 425u);
}

TEST(CompressorStreams, BankWrittenByOneInstanceReadsIntoAnother)
{
    QorFETcomp source(nullptr);
    ProgramRecord* records = source.bank();
    ASSERT_NE(records, nullptr);
    for (int32_t p = 0; p < kBankPrograms; ++p) {
        ProgramRecord& program = records[p];
        // Names are NUL-padded in the bank, as every road in leaves them.
        std::memset(program.name, 0, sizeof program.name);
        std::snprintf(program.name, sizeof program.name, "Edited %02d", p);
        for (int32_t i = 1; i < kProgramParams; ++i)  // power is common to all programs, so left alone
            program.values[i] = float((p * 7 + i) % 11) / 10.0f;
    }
    source.setCurrentProgram(13);
    const std::vector<uint8_t> stream = source.presetEditor()->writeBankStream();

    QorFETcomp target(nullptr);
    ASSERT_TRUE(readStream(*target.presetEditor(), Stream::Bank, stream));
    EXPECT_EQ(target.getCurrentProgramIndex(), 13);
    EXPECT_EQ(target.presetEditor()->writeBankStream(), stream);
}

// Parameters 3, 7, 14 and 15 are never saved, but a stream from elsewhere that carries them is read as it stands:
// the values land in the program (and, for the current one, in the parameters); the next save leaves them out again.
TEST(CompressorStreams, ValuesForUnsavedParametersAreTakenWhenAStreamCarriesThem)
{
    struct Case
    {
        const char* label;
        Stream kind;
        uint8_t format;
    };
    for (const Case& c : {Case{"bank stream", Stream::Bank, '8'}, Case{"preset stream", Stream::Preset, 0x22},
                          Case{"chunk", Stream::Bank, '8'}}) {
        SCOPED_TRACE(c.label);
        QorFETcomp effect(nullptr);
        RecordBuilder records;
        records.name(0, "Carrier").parameter(0, 1, 0.25f);
        for (int32_t index : {3, 7, 14, 15})
            records.parameter(0, index, 0.875f);
        records.parameter(0, 3, 0.9f);
        const std::vector<uint8_t> stream = records.stream(c.format);
        if (std::strcmp(c.label, "chunk") == 0) {
            std::vector<uint8_t> chunk = {0x00, 0x00, 0x00, 0x02, 'p', 'v', 'K', 'Q'};
            chunk.insert(chunk.end(), stream.begin(), stream.end());
            ASSERT_EQ(effect.setChunk(chunk.data(), static_cast<int32_t>(chunk.size()), false), 0);
        } else {
            ASSERT_TRUE(readStream(*effect.presetEditor(), c.kind, stream));
        }

        const ProgramRecord& loaded = *effect.program(0);
        EXPECT_EQ(loaded.values[1], 0.25f);
        EXPECT_EQ(loaded.values[3], 0.9f) << "the last record of a parameter wins";
        EXPECT_EQ(effect.getParameter(3), 0.9f);
        for (int32_t index : {7, 14, 15}) {
            EXPECT_EQ(loaded.values[index], 0.875f) << "parameter " << index;
            EXPECT_EQ(effect.getParameter(index), 0.875f) << "parameter " << index;
        }

        // Saved again, they are left out: a fresh instance reading that gets the template's values for them.
        const std::vector<uint8_t> saved = c.kind == Stream::Bank ? effect.presetEditor()->writeBankStream()
                                                                  : effect.presetEditor()->writePresetStream();
        EXPECT_EQ(saved.size(), c.kind == Stream::Bank ? 26537u : 593u);
        QorFETcomp fresh(nullptr);
        ASSERT_TRUE(readStream(*fresh.presetEditor(), c.kind, saved));
        for (int32_t index : {3, 7, 14, 15})
            EXPECT_EQ(fresh.program(0)->values[index], fresh.templateProgram().values[index]) << "parameter " << index;
        EXPECT_EQ(fresh.program(0)->values[1], 0.25f);
    }
}
