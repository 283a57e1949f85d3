// The default bank and preset, the memories and the remembered file locations, through the compressor as the
// plug-in makes it and the platform's own registry (a per-user store natively, the registry under Wine).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CompressorInstance.h"
#include "StreamTestSupport.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFileSelector.h"

using namespace storetest;
using platform::RegistryKey;

namespace {

using Operation = void (CPresetSystemEditor::*)();

// Everything a program holds apart from the power switch, which the compressor shares between all programs; with
// `templ`, the parameters presets do not carry are expected from it.
void expectSameApartFromPower(const ProgramRecord& actual, const ProgramRecord& expected, const std::string& what,
                              const ProgramRecord* templ = nullptr)
{
    EXPECT_EQ(std::memcmp(actual.name, expected.name, kProgramNameSize), 0) << what;
    // The whole name buffer is compared, bytes after the terminator included, so the padding must
    // match too. Index 0 is left out because it is the power switch. Where templ is given and
    // isExcluded(i) holds, the expected value comes from the template instead.
    for (int32_t i = 1; i < kProgramParams; ++i)
        EXPECT_EQ(actual.values[i], templ && isExcluded(i) ? templ->values[i] : expected.values[i])
            << what << ", parameter " << i;
}

// A program read from a preset: the stored name and values, the template's values where presets carry none.
void expectReadFromPreset(const ProgramRecord& actual, const ProgramRecord& stored, const ProgramRecord& templ)
{
    // Names are compared only up to their terminator, unlike the byte comparison in
    // expectSameApartFromPower.
    EXPECT_EQ(std::string(actual.name), std::string(stored.name));
    // Index 0 is included here, so the power value must also match the stored or template value.
    for (int32_t i = 0; i < kProgramParams; ++i)
        EXPECT_EQ(actual.values[i], isExcluded(i) ? templ.values[i] : stored.values[i]) << "parameter " << i;
}

// Gives the registry text `name` under the preset key, or "(missing)" when the key does not open
// or the read fails.
std::string storedText(const char* name)
{
    std::string text = "(missing)";
    // On a failed read, the text is set back to the marker so the result never depends on what
    // readString left in it.
    if (auto key = RegistryKey::open(presetregistry::keyPath(), RegistryKey::Access::QueryValue))
        if (!key->readString(name, text, 1024))
            text = "(missing)";
    return text;
}

// True when the key opens and valueSize reports the value. The size itself is not used.
bool valueExists(const char* name)
{
    auto key = RegistryKey::open(presetregistry::keyPath(), RegistryKey::Access::QueryValue);
    size_t size = 0;
    return key && key->valueSize(name, size);
}

using RegistryDefaults = StoreTest;

// For each memo, program 5 is stored, then edited, then the other memo is recalled to show it is
// empty. Recalling the memo must then restore program 5 and leave every other program as it was.
TEST_F(RegistryDefaults, MemoryRecallBringsBackNameAndStoredValues)
{
    struct Case
    {
        const char* memo;
        Operation store;
        Operation recall;
        Operation recallOther;
    };
    // Each case pairs one memo's store and recall with the other memo's recall, so a recall from
    // the wrong slot is caught.
    const Case cases[] = {
        {"A", &CPresetSystemEditor::storeMemoA, &CPresetSystemEditor::recallMemoA, &CPresetSystemEditor::recallMemoB},
        {"B", &CPresetSystemEditor::storeMemoB, &CPresetSystemEditor::recallMemoB, &CPresetSystemEditor::recallMemoA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memo);
        // Clearing the key per case keeps the other memo empty and stops the previous case leaking
        // in.
        removePresetKey();
        CompressorInstance instance;
        CPresetSystemEditor& editor = instance.editor();
        instance.customise(5, "Memo test", 0.0f);
        const ProgramRecord stored = instance.program(5);
        (editor.*c.store)();

        // Editing program 5 after storing means a recall that did nothing would show against
        // `stored`.
        instance.customise(5, "Edited since", 0.3f);
        const std::vector<uint8_t> edited = instance.bankBytes();
        (editor.*c.recallOther)();
        // Recalling an empty memory must leave the bank byte for byte as it was.
        EXPECT_EQ(instance.bankBytes(), edited) << "the other memory holds nothing";

        (editor.*c.recall)();
        EXPECT_EQ(instance.effect().getCurrentProgramIndex(), 5);
        expectReadFromPreset(instance.program(5), stored, instance.effect().templateProgram());
        // The effect's live parameters must follow the recalled program, not only its record.
        for (int32_t i = 0; i < kProgramParams; ++i)
            EXPECT_EQ(instance.effect().getParameter(i), instance.program(5).values[i]) << "parameter " << i;
        for (int32_t p = 0; p < kBankPrograms; ++p) {
            if (p == 5)
                continue;
            ProgramRecord before;
            // The bank bytes are consecutive ProgramRecord images, so program p starts at p *
            // sizeof(ProgramRecord). For example, program 3 begins at 3 * sizeof(ProgramRecord).
            std::memcpy(&before, edited.data() + sizeof(ProgramRecord) * size_t(p), sizeof before);
            // Power is skipped because it is shared and may follow the recalled program.
            expectSameApartFromPower(instance.program(p), before, "program " + std::to_string(p));
        }
    }
}

// Pins the literal key path and value name. It also shows that a value found there is recalled by
// an unrelated instance.
TEST_F(RegistryDefaults, MemoALivesUnderTheProductKey)
{
    CompressorInstance instance;
    instance.customise(2, "Exact key", 0.2f);
    instance.editor().storeMemoA();
    // The memo value must equal the preset stream the editor writes at this point.
    const std::vector<uint8_t> written = instance.editor().writePresetStream();
    {
        auto key = RegistryKey::open("SOFTWARE\\Qor-velmont\\QorKalvenop", RegistryKey::Access::QueryValue);
        ASSERT_TRUE(key);
        std::vector<uint8_t> value;
        ASSERT_TRUE(key->readBinary("MemoA", value));
        EXPECT_EQ(value, written);
    }

    // A value put there by anyone is what the recall reads.
    CompressorInstance other;
    // Selecting 9 while the source was program 2 shows that the recall fills the current program,
    // not the program the memo came from.
    other.effect().setCurrentProgram(9);
    other.editor().recallMemoA();
    expectReadFromPreset(other.program(9), instance.program(2), other.effect().templateProgram());
}

TEST_F(RegistryDefaults, StoredDefaultsComeBackInTheNextInstance)
{
    std::vector<uint8_t> storedBank;
    ProgramRecord storedPreset;
    {
        CompressorInstance first;
        first.customise(3, "Bank three", 0.1f);
        first.customise(10, "Bank ten", 0.2f);
        first.editor().storeDefaultBank();
        // The bank is captured before program 6 is edited, so that edit reaches the next instance
        // only through the default preset.
        storedBank = first.bankBytes();
        first.customise(6, "Default preset", 0.4f);
        storedPreset = first.program(6);
        first.editor().storeDefaultPreset();
    }

    CompressorInstance next;
    EXPECT_EQ(next.effect().getCurrentProgramIndex(), 0);
    // The default preset lands in program 0, not in program 6 where it was made.
    expectReadFromPreset(next.program(0), storedPreset, next.effect().templateProgram());
    // Program 0 is skipped because the preset replaced it. The rest come from the stored bank,
    // with template values for the excluded parameters.
    for (int32_t p = 1; p < kBankPrograms; ++p) {
        ProgramRecord expected;
        std::memcpy(&expected, storedBank.data() + sizeof(ProgramRecord) * size_t(p), sizeof expected);
        expectSameApartFromPower(next.program(p), expected, "program " + std::to_string(p),
                                 &next.effect().templateProgram());
    }
    // Parameter 8 spot-checks that program 0 is what the effect plays.
    EXPECT_EQ(next.effect().getParameter(8), next.program(0).values[8]) << "program 0 is what the effect plays";
}

TEST_F(RegistryDefaults, DeletedDefaultsNoLongerComeBack)
{
    std::vector<uint8_t> factory;
    {
        CompressorInstance fresh;
        // The bank a fresh instance starts with is the reference the final instance must match.
        factory = fresh.bankBytes();
        // Deleting where there is no key does nothing, not even make the key.
        removePresetKey();
        fresh.editor().deleteDefaultBank();
        fresh.editor().deleteDefaultPreset();
        EXPECT_FALSE(RegistryKey::open(presetregistry::keyPath(), RegistryKey::Access::QueryValue));

        fresh.customise(4, "Soon deleted", 0.25f);
        fresh.editor().storeDefaultBank();
        fresh.editor().storeDefaultPreset();
        // MemoA is stored as well so the checks below can show that each delete removes only its
        // own value.
        fresh.editor().storeMemoA();
        ASSERT_TRUE(valueExists("DefaultBank"));
        ASSERT_TRUE(valueExists("DefaultPreset"));
        fresh.editor().deleteDefaultBank();
        fresh.editor().deleteDefaultPreset();
        EXPECT_FALSE(valueExists("DefaultBank"));
        EXPECT_FALSE(valueExists("DefaultPreset"));
        EXPECT_TRUE(valueExists("MemoA")) << "only the named value goes";
    }
    CompressorInstance next;
    EXPECT_EQ(next.bankBytes(), factory);
}

TEST_F(RegistryDefaults, DeleteDefaultMidiRemovesOnlyThatValue)
{
    // Arbitrary bytes are enough, since the test only checks which values exist afterwards.
    storeValue("DefaultMidi", {1, 2, 3});
    storeValue("MemoB", {4, 5, 6});
    CompressorInstance instance;
    instance.editor().deleteDefaultMidi();
    EXPECT_FALSE(valueExists("DefaultMidi"));
    EXPECT_TRUE(valueExists("MemoB"));
}

// Streams from this machine are byte-swapped as a big-endian host would write them. Loading them
// must give the same bank as the same streams stored natively.
TEST_F(RegistryDefaults, ValuesWrittenInTheOtherByteOrderLoad)
{
    std::vector<uint8_t> bank, preset;
    std::vector<uint8_t> expectedBank;
    {
        CompressorInstance source;
        source.customise(12, "Big-endian bank", 0.15f);
        bank = source.editor().writeBankStream();
        source.customise(7, "Big-endian preset", 0.35f);
        preset = source.editor().writePresetStream();
    }
    {
        // The same values stored natively give the reference.
        storeValue("DefaultBank", bank);
        storeValue("DefaultPreset", preset);
        CompressorInstance reference;
        expectedBank = reference.bankBytes();
    }
    // Clearing the key means only the swapped values are present for the next instance.
    removePresetKey();
    // A big-endian machine writes the ID swapped too.
    auto bigEndian = [](const std::vector<uint8_t>& stream) {
        std::vector<uint8_t> swapped = streamtest::swappedStream(stream);
        // The word at offset 0 is swapped on top of what swappedStream does.
        streamtest::swapWordAt(swapped, 0);
        return swapped;
    };
    storeValue("DefaultBank", bigEndian(bank));
    storeValue("DefaultPreset", bigEndian(preset));
    CompressorInstance swapped;
    // Program 0's name comes from the default preset and program 12's from the default bank.
    EXPECT_EQ(swapped.name(0), "Big-endian preset");
    EXPECT_EQ(swapped.name(12), "Big-endian bank");
    EXPECT_EQ(swapped.bankBytes(), expectedBank);
}

// Each malformed value is stored as both defaults and as MemoA. Construction must keep the factory
// bank with program 0 current, and the recall must change neither the bank nor the selection.
TEST_F(RegistryDefaults, RefusedValuesLeaveTheBankUnchanged)
{
    std::vector<uint8_t> factory, bank, preset;
    {
        CompressorInstance source;
        factory = source.bankBytes();
        source.customise(1, "Never loaded", 0.2f);
        bank = source.editor().writeBankStream();
        preset = source.editor().writePresetStream();
    }
    // The vector is taken by value, so each case alters its own copy. at() throws if the offset is
    // past the end.
    auto changed = [](std::vector<uint8_t> bytes, size_t at, uint8_t value) {
        bytes.at(at) = value;
        return bytes;
    };
    auto cut = [](const std::vector<uint8_t>& bytes, size_t size) {
        // Keeps the first size bytes. The size must not exceed bytes.size().
        return std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(size));
    };
    struct Case
    {
        const char* label;
        std::vector<uint8_t> bankValue;
        std::vector<uint8_t> presetValue;
    };
    // The "older layout" case keeps the first four bytes of a real stream and adds only a few more
    // after them.
    const Case cases[] = {
        {"empty", {}, {}},
        {"4 bytes", cut(bank, 4), cut(preset, 4)},
        {"foreign ID", changed(bank, 0, 'X'), changed(preset, 0, 'X')},
        {"unknown format byte", changed(bank, 4, 'X'), changed(preset, 4, 'X')},
        {"the other kind's stream", preset, bank},
        {"header cut short", cut(bank, 30), cut(preset, 30)},
        {"records cut short", cut(bank, bank.size() - 10), cut(preset, preset.size() - 10)},
        {"older layout too short for its name", {bank[0], bank[1], bank[2], bank[3], '7', 'a'},
         {preset[0], preset[1], preset[2], preset[3], '!', 'a', 'b'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        removePresetKey();
        storeValue("DefaultBank", c.bankValue);
        storeValue("DefaultPreset", c.presetValue);
        // MemoA gets the preset value so the recall faces the same malformed data.
        storeValue("MemoA", c.presetValue);
        CompressorInstance instance;
        EXPECT_EQ(instance.bankBytes(), factory);
        EXPECT_EQ(instance.effect().getCurrentProgramIndex(), 0);
        // Program 8 is selected so a refused recall shows by the index staying at 8.
        instance.effect().setCurrentProgram(8);
        instance.editor().recallMemoA();
        EXPECT_EQ(instance.bankBytes(), factory);
        EXPECT_EQ(instance.effect().getCurrentProgramIndex(), 8);
    }

    // A text where a stream belongs is not read either.
    removePresetKey();
    {
        auto key = presetKey();
        ASSERT_TRUE(key);
        // A text is written where a binary stream is expected.
        ASSERT_TRUE(key->writeString("DefaultBank", "not a stream"));
        ASSERT_TRUE(key->writeString("MemoB", "not a stream"));
    }
    CompressorInstance instance;
    // The DefaultBank text was already met at construction, so a factory bank after this recall
    // shows both texts were ignored.
    instance.editor().recallMemoB();
    EXPECT_EQ(instance.bankBytes(), factory);
}

// Saving a bank and a preset through scripted file choices records the folder and both file names
// in the registry. A new instance reads them back, and non-ASCII characters must survive the round
// trip.
TEST_F(RegistryDefaults, RememberedLocationsComeBackInTheNextInstance)
{
    scratchtest::ScratchFolder folder;
    const std::string directory = folder.folderWithSeparator("Zoë's presets");
    {
        CompressorInstance first;
        selectortest::SelectorScript script;
        script.choose(directory + "Bänk.qrb");
        ASSERT_TRUE(first.editor().saveBankFile());
        script.choose(directory + "Lead.qor");
        ASSERT_TRUE(first.editor().savePresetFile());
        // The directory kept includes the trailing separator, as folderWithSeparator gives it.
        EXPECT_EQ(first.editor().currentDirectory(), directory);
    }
    // The registry holds the directory and the bare file names as separate texts.
    EXPECT_EQ(storedText("CurrDir"), directory);
    EXPECT_EQ(storedText("CurrBank"), "Bänk.qrb");
    EXPECT_EQ(storedText("CurrPreset"), "Lead.qor");

    CompressorInstance next;
    EXPECT_EQ(next.editor().currentDirectory(), directory);
    EXPECT_EQ(next.editor().bankFileName(), std::string("Bänk.qrb"));
    EXPECT_EQ(next.editor().presetFileName(), std::string("Lead.qor"));
}

// Each case first fills all three texts by saving files, then replaces the key with the case's
// values. loadFileState must set each text it finds and leave missing or over-long ones empty.
TEST_F(RegistryDefaults, MissingFileStateLeavesTheTextsEmpty)
{
    struct Case
    {
        const char* label;
        std::vector<std::pair<const char*, std::string>> stored;
        const char* directory;
        const char* bank;
        const char* preset;
    };
    std::string twoByte, fourByte;
    // The cases set a limit of 256 characters whatever their encoded width. Here 300 one-byte
    // characters are refused while 256 four-byte ones load, and 257 of either width are refused.
    for (int i = 0; i < 256; ++i) {
        twoByte += "é";
        fourByte += "\xF0\x9D\x84\x9E";  // beyond the Basic Multilingual Plane: two UTF-16 units in the registry
    }
    // An over-long text empties only its own field: in the 300-character case the preset name
    // still loads.
    const Case cases[] = {
        {"no key", {}, "", "", ""},
        {"only the bank name", {{"CurrBank", "b.qrb"}}, "", "b.qrb", ""},
        {"all but the directory", {{"CurrBank", "b.qrb"}, {"CurrPreset", "p.qor"}}, "", "b.qrb", "p.qor"},
        {"all three", {{"CurrDir", "/x/"}, {"CurrBank", "b.qrb"}, {"CurrPreset", "p.qor"}}, "/x/", "b.qrb", "p.qor"},
        {"a text longer than the buffer", {{"CurrDir", std::string(300, 'd')}, {"CurrPreset", "p.qor"}}, "", "",
         "p.qor"},
        {"256 characters of two bytes", {{"CurrDir", twoByte}}, twoByte.c_str(), "", ""},
        {"257 characters of two bytes", {{"CurrDir", twoByte + "é"}}, "", "", ""},
        {"256 characters of four bytes", {{"CurrBank", fourByte}}, "", fourByte.c_str(), ""},
        {"257 characters of four bytes", {{"CurrBank", fourByte + "\xF0\x9D\x84\x9E"}}, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CompressorInstance instance;
        CPresetSystemEditor& editor = instance.editor();
        {
            // Texts that were there before must not survive.
            scratchtest::ScratchFolder folder;
            selectortest::SelectorScript script;
            script.choose(folder.file("before.qor"));
            // These saves set all three texts, so an empty expectation proves loadFileState
            // cleared it.
            editor.savePresetFile();
            script.choose(folder.file("before.qrb"));
            editor.saveBankFile();
        }
        // The saves wrote their texts to the key, so removing it leaves only what the case writes.
        removePresetKey();
        if (!c.stored.empty()) {
            auto key = presetKey();
            ASSERT_TRUE(key);
            for (const auto& value : c.stored)
                ASSERT_TRUE(key->writeString(value.first, value.second));
        }
        // Called directly on the same editor, so the texts from the saves above are what must be
        // replaced.
        editor.loadFileState();
        EXPECT_EQ(std::string(editor.currentDirectory()), c.directory);
        EXPECT_EQ(std::string(editor.bankFileName()), c.bank);
        EXPECT_EQ(std::string(editor.presetFileName()), c.preset);
    }
}

}  // namespace
