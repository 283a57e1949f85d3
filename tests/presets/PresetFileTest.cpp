// Preset and bank files through the compressor's editor, driven by a scripted file selector.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CompressorInstance.h"
#include "StreamTestSupport.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFileSelector.h"

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace storetest;
using scratchtest::ScratchFolder;
using selectortest::SelectorScript;

namespace {

using FileOperation = std::function<bool(CPresetSystemEditor&)>;

// The six file entries in the FileOperation shape, so that cases can hold them; true picks the
// endian-reversed load.
bool loadPreset(CPresetSystemEditor& editor) { return editor.loadPresetFile(false); }
bool loadPresetReversed(CPresetSystemEditor& editor) { return editor.loadPresetFile(true); }
bool savePreset(CPresetSystemEditor& editor) { return editor.savePresetFile(); }
bool loadBank(CPresetSystemEditor& editor) { return editor.loadBankFile(false); }
bool loadBankReversed(CPresetSystemEditor& editor) { return editor.loadBankFile(true); }
bool saveBank(CPresetSystemEditor& editor) { return editor.saveBankFile(); }

// Keeps the first size bytes only; cut(bank, 4) leaves the four bytes that the byte-order test
// swaps as the ID.
std::vector<uint8_t> cut(const std::vector<uint8_t>& bytes, size_t size)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(size));
}

// A copy with one byte replaced; at() throws on an index past the end.
std::vector<uint8_t> changed(std::vector<uint8_t> bytes, size_t at, uint8_t value)
{
    bytes.at(at) = value;
    return bytes;
}

// A bank stream and a preset stream of a customised compressor; the bank's header names program 12 as current.
struct SourceStreams
{
    std::vector<uint8_t> bank;
    std::vector<uint8_t> preset;
};

// The preset is written before the second customise, so it holds program 20 named "Preset in a
// file" and none of the bank's changes.
SourceStreams sourceStreams()
{
    CompressorInstance source;
    source.customise(20, "Preset in a file", 0.22f);
    SourceStreams streams;
    streams.preset = source.editor().writePresetStream();
    source.customise(12, "Bank in a file", 0.12f);
    streams.bank = source.editor().writeBankStream();
    return streams;
}

using PresetFiles = StoreTest;

TEST_F(PresetFiles, SelectorIsSetUpForEachOperation)
{
    struct Case
    {
        const char* label;
        FileOperation run;
        CNewFileSelector::Style style;
        const char* title;
        const char* fileType;
        const char* defaultExtension;
    };
    // Loads offer no default extension, while saves offer their own file type as one; the reversed
    // loads differ from the plain ones only in their titles.
    const Case cases[] = {
        {"load preset", loadPreset, CNewFileSelector::kSelectFile, "Load preset", "Qor Preset|qor", ""},
        {"load preset, endian-reversed", loadPresetReversed, CNewFileSelector::kSelectFile,
         "Load preset (endian-reversed)", "Qor Preset|qor", ""},
        {"save preset", savePreset, CNewFileSelector::kSelectSaveFile, "Save preset", "Qor Preset|qor",
         "Qor Preset|qor"},
        {"load bank", loadBank, CNewFileSelector::kSelectFile, "Load bank", "Qor Bank|qrb", ""},
        {"load bank, endian-reversed", loadBankReversed, CNewFileSelector::kSelectFile, "Load bank (endian-reversed)",
         "Qor Bank|qrb", ""},
        {"save bank", saveBank, CNewFileSelector::kSelectSaveFile, "Save bank", "Qor Bank|qrb", "Qor Bank|qrb"},
    };
    ScratchFolder folder;
    CompressorInstance instance;
    SelectorScript script;
    // A first choice makes the remembered directory the scratch folder.
    script.choose(folder.file("first.qrb"));
    // This save uses up the one choice, so every later run gets none.
    ASSERT_TRUE(instance.editor().saveBankFile());
    ASSERT_EQ(instance.editor().currentDirectory(), folder.folderWithSeparator());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const size_t before = script.runs().size();
        // With no choice left, each operation returns false, but its selector run is still logged.
        EXPECT_FALSE(c.run(instance.editor())) << "nothing chosen";
        ASSERT_EQ(script.runs().size(), before + 1);
        const selectortest::SelectorRun& run = script.runs().back();
        EXPECT_EQ(run.style, c.style);
        EXPECT_EQ(run.title, c.title);
        // Every run opens in the folder that the first save remembered.
        EXPECT_EQ(run.initialDirectory, folder.folderWithSeparator());
        EXPECT_EQ(run.fileTypes, std::vector<std::string>{c.fileType});
        EXPECT_EQ(run.defaultExtension, c.defaultExtension);
    }
}

TEST_F(PresetFiles, SavedBankLoadsIntoAFreshInstanceOnProgramZero)
{
    ScratchFolder folder;
    const std::string file = folder.file("Session bank.qrb");
    std::vector<uint8_t> saved;
    {
        CompressorInstance first;
        first.customise(4, "Saved four", 0.3f);
        first.customise(12, "Saved twelve", 0.45f);
        SelectorScript script;
        script.choose(file);
        ASSERT_TRUE(first.editor().saveBankFile());
        EXPECT_EQ(scratchtest::readBytes(file), first.editor().writeBankStream()) << "the file is the bank stream";
        EXPECT_EQ(first.editor().currentDirectory(), folder.folderWithSeparator());
        EXPECT_EQ(first.editor().bankFileName(), std::string("Session bank.qrb"));
        saved = first.bankBytes();
    }

    // The stored file state is removed, so the fresh instance starts from defaults and not from
    // what the first one saved.
    removePresetKey();
    CompressorInstance fresh;
    // The fresh bank must differ, or the load would prove nothing.
    ASSERT_NE(fresh.bankBytes(), saved);
    SelectorScript script;
    script.choose(file);
    ASSERT_TRUE(fresh.editor().loadBankFile(false));
    EXPECT_EQ(fresh.effect().getCurrentProgramIndex(), 0) << "whatever the header named (12)";
    EXPECT_EQ(fresh.name(12), "Saved twelve");
    EXPECT_EQ(fresh.name(4), "Saved four");
    // Program 12 was current when the bank was saved, so every program carries its power setting there; what
    // presets do not carry comes from the template.
    const ProgramRecord& templ = fresh.effect().templateProgram();
    // Each program's expected record is the saved one with its excluded parameters taken from the
    // template.
    for (int32_t p = 0; p < kBankPrograms; ++p) {
        ProgramRecord expected;
        // Program p's record starts p records into the saved bytes.
        std::memcpy(&expected, saved.data() + sizeof(ProgramRecord) * size_t(p), sizeof expected);
        for (int32_t i : kExcluded)
            expected.values[i] = templ.values[i];
        EXPECT_EQ(std::memcmp(&fresh.program(p), &expected, sizeof expected), 0) << "program " << p;
    }
    EXPECT_EQ(fresh.editor().bankFileName(), std::string("Session bank.qrb"));
}

TEST_F(PresetFiles, SavedPresetLoadsIntoTheCurrentProgram)
{
    ScratchFolder folder;
    const std::string file = folder.file("Lead.qor");
    ProgramRecord saved;
    {
        CompressorInstance first;
        first.customise(20, "Saved preset", 0.3f);
        saved = first.program(20);
        SelectorScript script;
        script.choose(file);
        ASSERT_TRUE(first.editor().savePresetFile());
        EXPECT_EQ(scratchtest::readBytes(file), first.editor().writePresetStream());
    }
    CompressorInstance second;
    // Program 2 is made current, so the preset must land there and nowhere else.
    second.effect().setCurrentProgram(2);
    const std::vector<uint8_t> before = second.bankBytes();
    SelectorScript script;
    script.choose(file);
    ASSERT_TRUE(second.editor().loadPresetFile(false));
    EXPECT_EQ(second.effect().getCurrentProgramIndex(), 2);
    EXPECT_EQ(second.name(2), "Saved preset");
    // Excluded parameters come from the template, and all others from the saved program 20.
    for (int32_t i = 0; i < kProgramParams; ++i)
        EXPECT_EQ(second.program(2).values[i], isExcluded(i) ? second.effect().templateProgram().values[i]
                                                              : saved.values[i])
            << "parameter " << i;
    // Program 3's name, read from the start of its record in the earlier bytes, must be unchanged.
    EXPECT_EQ(second.name(3), std::string(reinterpret_cast<const char*>(before.data()) + 3 * sizeof(ProgramRecord)));
}

// Files of either byte order, through the plain and the endian-reversed entries.
TEST_F(PresetFiles, ByteOrderAndEndianReversedEntries)
{
    struct Case
    {
        const char* label;
        bool swapRecords;
        bool swapId;
        bool reversedEntry;
        bool loads;
    };
    // The plain entry loads where the ID and the records share a byte order; the endian-reversed
    // entry loads only where they differ, and it refuses the other two files.
    const Case cases[] = {
        {"native file", false, false, false, true},
        {"file of a big-endian machine", true, true, false, true},
        {"swapped records behind a native ID, endian-reversed entry", true, false, true, true},
        {"native records behind a swapped ID, endian-reversed entry", false, true, true, true},
        {"native file, endian-reversed entry", false, false, true, false},
        {"file of a big-endian machine, endian-reversed entry", true, true, true, false},
    };
    // One set of source streams serves all cases, so every file holds the same programs.
    const SourceStreams streams = sourceStreams();
    for (bool bank : {true, false}) {
        const std::vector<uint8_t>& native = bank ? streams.bank : streams.preset;
        ScratchFolder folder;
        const std::string nativeFile = folder.file("native");
        scratchtest::writeBytes(nativeFile, native);

        // The reference is what a plain load of the native file gives; each successful load must
        // match it byte for byte.
        CompressorInstance reference;
        // Program 9 is current here and in each target, so a preset load lands on 9 in both.
        reference.effect().setCurrentProgram(9);
        {
            SelectorScript script;
            script.choose(nativeFile);
            ASSERT_TRUE(bank ? reference.editor().loadBankFile(false) : reference.editor().loadPresetFile(false));
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(bank ? "bank: " : "preset: ") + c.label);
            // swappedStream flips the byte order of the records; swapping the word at 0 then flips
            // only the ID.
            std::vector<uint8_t> bytes = c.swapRecords ? streamtest::swappedStream(native) : native;
            if (c.swapId)
                streamtest::swapWordAt(bytes, 0);
            const std::string file = folder.file(c.label);
            scratchtest::writeBytes(file, bytes);

            CompressorInstance target;
            target.effect().setCurrentProgram(9);
            const std::vector<uint8_t> before = target.bankBytes();
            SelectorScript script;
            script.choose(file);
            const bool loaded = bank ? target.editor().loadBankFile(c.reversedEntry)
                                     : target.editor().loadPresetFile(c.reversedEntry);
            EXPECT_EQ(loaded, c.loads);
            // A refused load leaves the bank as it was.
            EXPECT_EQ(target.bankBytes(), c.loads ? reference.bankBytes() : before);
            // A bank load makes program 0 current; a preset load, or a refusal, keeps 9.
            EXPECT_EQ(target.effect().getCurrentProgramIndex(), c.loads && bank ? 0 : 9);
        }
    }
}

TEST_F(PresetFiles, RefusedFilesLeaveTheBankUnchanged)
{
    const SourceStreams streams = sourceStreams();
    struct Case
    {
        const char* label;
        std::vector<uint8_t> bankFile;
        std::vector<uint8_t> presetFile;
    };
    const Case cases[] = {
        {"empty", {}, {}},
        {"4 bytes", cut(streams.bank, 4), cut(streams.preset, 4)},
        {"foreign ID", changed(streams.bank, 1, 'x'), changed(streams.preset, 1, 'x')},
        {"unknown format byte", changed(streams.bank, 4, 'X'), changed(streams.preset, 4, 'X')},
        {"the other kind's file", streams.preset, streams.bank},
        {"header cut short", cut(streams.bank, 40), cut(streams.preset, 40)},
        {"records cut short", cut(streams.bank, streams.bank.size() - 1), cut(streams.preset, 100)},
        {"payload size beyond the file", changed(streams.bank, 23, 0x7F), changed(streams.preset, 23, 0x7F)},
    };
    ScratchFolder folder;
    CompressorInstance instance;
    instance.effect().setCurrentProgram(5);
    const std::vector<uint8_t> before = instance.bankBytes();
    // One script serves all cases; each choose queues the next answer.
    SelectorScript script;
    for (bool bank : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(bank ? "bank: " : "preset: ") + c.label);
            const std::string name = std::string(c.label) + (bank ? ".qrb" : ".qor");
            // Each case writes its own file, named after its label and kind.
            scratchtest::writeBytes(folder.file(name), bank ? c.bankFile : c.presetFile);
            script.choose(folder.file(name));
            EXPECT_FALSE(bank ? instance.editor().loadBankFile(false) : instance.editor().loadPresetFile(false));
            EXPECT_EQ(instance.bankBytes(), before);
            EXPECT_EQ(instance.effect().getCurrentProgramIndex(), 5);
            // The choice itself was made, so it is remembered.
            EXPECT_EQ(bank ? instance.editor().bankFileName() : instance.editor().presetFileName(), name);
        }
        // A missing file, and a path ending in a separator that names a folder and no file.
        for (const std::string& path : {folder.file("missing.qrb"), folder.folderWithSeparator("a folder.qrb")}) {
            SCOPED_TRACE(path);
            script.choose(path);
            EXPECT_FALSE(bank ? instance.editor().loadBankFile(false) : instance.editor().loadPresetFile(false));
            EXPECT_EQ(instance.bankBytes(), before);
        }
    }
}

TEST_F(PresetFiles, NothingHappensWithoutExactlyOneChoice)
{
    struct Case
    {
        const char* label;
        bool scripted;
        std::vector<std::string> answer;
    };
    ScratchFolder folder;
    // Without a script there is no selector; the scripted cases answer with no path or with two
    // paths, and every operation needs exactly one.
    const Case cases[] = {
        {"no selector without a frame", false, {}},
        {"cancelled", true, {}},
        {"two files", true, {folder.file("one.qrb"), folder.file("two.qrb")}},
    };
    const FileOperation operations[] = {loadPreset, savePreset, loadBank, saveBank};
    for (const Case& c : cases) {
        for (const FileOperation& operation : operations) {
            SCOPED_TRACE(c.label);
            CompressorInstance instance;
            const std::vector<uint8_t> before = instance.bankBytes();
            // Created only for the scripted cases, and freed at the end of each iteration.
            std::unique_ptr<SelectorScript> script;
            if (c.scripted) {
                script.reset(new SelectorScript);
                script->answer(c.answer);
            }
            EXPECT_FALSE(operation(instance.editor()));
            EXPECT_EQ(instance.bankBytes(), before);
            // The folder stays empty because no save got a path.
            EXPECT_TRUE(folder.entries().empty()) << "nothing written";
            EXPECT_EQ(std::string(instance.editor().currentDirectory()), "");
            EXPECT_EQ(std::string(instance.editor().bankFileName()), "");
            EXPECT_EQ(std::string(instance.editor().presetFileName()), "");
        }
    }
}

TEST_F(PresetFiles, PathWithoutSeparatorKeepsTheRememberedTexts)
{
    ScratchFolder folder;
    CompressorInstance instance;
    SelectorScript script;
    script.choose(folder.file("kept.qor"));
    ASSERT_TRUE(instance.editor().savePresetFile());
    // A bare file name has no separator, so splitPath refuses it, as the split test shows, and the
    // remembered folder and name are kept.
    script.choose("no-such-preset-file-here.qor");
    EXPECT_FALSE(instance.editor().loadPresetFile(false));
    EXPECT_EQ(instance.editor().currentDirectory(), folder.folderWithSeparator());
    EXPECT_EQ(instance.editor().presetFileName(), std::string("kept.qor"));
}

// Returns text repeated times times; 0 or fewer gives an empty string.
std::string repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// A folder of 150 Cyrillic or 90 Chinese characters (two levels deep: one level of a Linux folder holds 255 bytes)
// is remembered through saving, the stored value and loading, with the file names in the same script.
TEST_F(PresetFiles, FoldersAndNamesInOtherScriptsAreRemembered)
{
    struct Case
    {
        const char* label;
        std::string subfolder;
        std::string bankName;
        std::string presetName;
    };
    // The folder has two levels: 75 "ж" of 2 bytes each make 150 bytes and 74 "ф" make 148; 45 "压"
    // of 3 bytes each make 135 and 44 "缩" make 132, so each level stays under 255 bytes.
    const Case cases[] = {
        {"150 Cyrillic characters", repeated("ж", 75) + "/" + repeated("ф", 74), "Банк " + repeated("б", 100) + ".qrb",
         "Пресет.qor"},
        {"90 Chinese characters", repeated("压", 45) + "/" + repeated("缩", 44), "库.qrb", repeated("预", 80) + ".qor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Cleared for each case, so the stored folder comes from this case's save.
        removePresetKey();
        ScratchFolder folder;
        const std::string directory = folder.folderWithSeparator(c.subfolder);
        SourceStreams streams = sourceStreams();
        {
            CompressorInstance first;
            SelectorScript script;
            script.choose(directory + c.bankName);
            ASSERT_TRUE(first.editor().saveBankFile());
            EXPECT_EQ(first.editor().currentDirectory(), directory);
            EXPECT_EQ(first.editor().bankFileName(), c.bankName);
            script.choose(directory + c.presetName);
            ASSERT_TRUE(first.editor().savePresetFile());
            EXPECT_EQ(first.editor().presetFileName(), c.presetName);
        }
        std::string stored;
        {
            // The stored folder is read straight from the registry key, with room for 4096 bytes.
            auto key = platform::RegistryKey::open(presetregistry::keyPath(),
                                                   platform::RegistryKey::Access::QueryValue);
            ASSERT_TRUE(key);
            ASSERT_TRUE(key->readString(presetregistry::kCurrentDirectory, stored, 4096));
        }
        // The stored value is the folder with its separator, with its bytes as given.
        EXPECT_EQ(stored, directory);

        // The next instance offers the remembered folder and loads from it.
        scratchtest::writeBytes(directory + c.presetName, streams.preset);
        CompressorInstance next;
        // A new instance reads the stored state on its own: the folder and the bank name are there
        // before any file is touched.
        EXPECT_EQ(next.editor().currentDirectory(), directory);
        EXPECT_EQ(next.editor().bankFileName(), c.bankName);
        SelectorScript script;
        script.choose(directory + c.presetName);
        ASSERT_TRUE(next.editor().loadPresetFile(false));
        // The load offers the remembered folder in the selector.
        EXPECT_EQ(script.runs().back().initialDirectory, directory);
        EXPECT_EQ(next.name(next.effect().getCurrentProgramIndex()), "Preset in a file");
        EXPECT_EQ(next.editor().presetFileName(), c.presetName);
        EXPECT_EQ(next.editor().currentDirectory(), directory);
    }
}

TEST_F(PresetFiles, ProposedSaveNameIsCutAtTheFirstDot)
{
    struct Case
    {
        bool bank;
        const char* remembered;
        const char* proposed;
    };
    // Preset names are cut at the first dot after the first character: ".hidden.qor" keeps
    // ".hidden", "..x" keeps ".", and "." has no later dot, so it stays whole; bank names are
    // never cut.
    const Case cases[] = {
        {false, "", ""},
        {false, "lead.qor", "lead"},
        {false, "two.dots.qor", "two"},
        {false, ".hidden.qor", ".hidden"},
        {false, "noext", "noext"},
        {false, ".", "."},
        {false, "..x", "."},
        {true, "two.dots.qrb", "two.dots.qrb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remembered);
        CompressorInstance instance;
        {
            auto key = presetKey();
            ASSERT_TRUE(key);
            // The remembered name is written under the key's "CurrBank" or "CurrPreset" value,
            // then read in by loadFileState.
            ASSERT_TRUE(key->writeString(c.bank ? "CurrBank" : "CurrPreset", c.remembered));
        }
        instance.editor().loadFileState();
        // No choice is queued, so the save runs its selector and stops there.
        SelectorScript script;
        EXPECT_FALSE(c.bank ? instance.editor().saveBankFile() : instance.editor().savePresetFile());
        ASSERT_EQ(script.runs().size(), 1u);
        EXPECT_EQ(script.runs()[0].defaultSaveName, c.proposed);
        // The cut stays in the remembered name even though nothing was saved.
        EXPECT_EQ(std::string(c.bank ? instance.editor().bankFileName() : instance.editor().presetFileName()),
                  c.proposed);
    }
}

TEST_F(PresetFiles, SavingOverAFileReplacesItWhole)
{
    ScratchFolder folder;
    const std::string file = folder.file("Over.qor");
    // 100000 bytes, far more than a preset stream, so any tail left from the old file would show.
    scratchtest::writeBytes(file, std::vector<uint8_t>(100000, 0xAB));
    CompressorInstance instance;
    SelectorScript script;
    script.choose(file);
    ASSERT_TRUE(instance.editor().savePresetFile());
    EXPECT_EQ(scratchtest::readBytes(file), instance.editor().writePresetStream());
    // The only entry is the saved file, so no temporary file was left.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"Over.qor"});
}

// A save that cannot finish leaves the old file as it was, and no temporary file behind.
TEST_F(PresetFiles, FailedSaveLeavesTheOldFileIntact)
{
    const std::vector<uint8_t> old = {'o', 'l', 'd', ' ', 'b', 'a', 'n', 'k'};
    {
        // The target is a folder: the new file can be written but cannot take its name.
        ScratchFolder folder;
        const std::string target = folder.file("Taken.qrb");
        // Makes a folder under the target's name; the file inside lets the test check that the
        // folder's content survives.
        folder.folderWithSeparator("Taken.qrb");
        scratchtest::writeBytes(folder.file("Taken.qrb/inside"), old);
        CompressorInstance instance;
        SelectorScript script;
        script.choose(target);
        EXPECT_FALSE(instance.editor().saveBankFile());
        EXPECT_EQ(scratchtest::readBytes(folder.file("Taken.qrb/inside")), old);
        // Still one entry: the folder, and no temporary file.
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"Taken.qrb"});
    }
#ifndef _WIN32
    {
        // The disk fills half-way: writes beyond 4096 bytes fail, as on a full disk (and for root too).
        ScratchFolder folder;
        const std::string target = folder.file("Old.qrb");
        scratchtest::writeBytes(target, old);
        CompressorInstance instance;
        SelectorScript script;
        script.choose(target);
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process.
        void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        // 4096 bytes is far below the bank stream's 26537, so the save fails part way.
        limited.rlim_cur = 4096;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        // The limit and the signal handler are put back straight after the save, before anything
        // is checked.
        const bool savedOk = instance.editor().saveBankFile();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(savedOk);
        // The old file's 8 bytes are still there, whole.
        EXPECT_EQ(scratchtest::readBytes(target), old);
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"Old.qrb"});
    }
    if (::geteuid() != 0) {
        // A folder that may not be written (root may write anywhere, so only for other users).
        ScratchFolder folder;
        const std::string target = folder.file("Locked.qrb");
        scratchtest::writeBytes(target, old);
        // Read and search only: the file in the folder can be read, but no file can be made or
        // renamed there.
        std::filesystem::permissions(folder.path(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        CompressorInstance instance;
        SelectorScript script;
        script.choose(target);
        EXPECT_FALSE(instance.editor().saveBankFile());
        // Write permission comes back before the old file is read back.
        std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
        EXPECT_EQ(scratchtest::readBytes(target), old);
    }
#endif
}

TEST(SplitPath, SplitsAtTheLastSeparator)
{
    struct Case
    {
        std::string path;
        bool split;
        const char* fileName;
        const char* directory;
    };
    // A file name may hold 256 characters, and so may the folder part with its separator; one more
    // refuses the split. A multi-byte character counts once, so 256 "ж" (512 bytes) fit, as do 255
    // four-byte characters before "/x", while bytes that are not UTF-8 count one each, up to 1024.
    const Case cases[] = {
        {"C:\\Presets\\lead.qor", true, "lead.qor", "C:\\Presets\\"},
        {"/home/anna/presets/lead.qor", true, "lead.qor", "/home/anna/presets/"},
        {"\\\\server\\share\\bank.qrb", true, "bank.qrb", "\\\\server\\share\\"},
        {"/a.qor", true, "a.qor", "/"},
        {"C:\\Presets\\", true, "", "C:\\Presets\\"},
        {"mixed/dir\\x.qor", true, "x.qor", "mixed/dir\\"},
        {"mixed\\dir/x.qor", true, "x.qor", "mixed\\dir/"},
        {"/Zoë/Bänk.qrb", true, "Bänk.qrb", "/Zoë/"},
        {"lead.qor", false, "", ""},
        {"", false, "", ""},
        {"/" + std::string(256, 'n'), true, nullptr, "/"},
        {"/" + std::string(257, 'n'), false, "", ""},
        {std::string(255, 'd') + "/x", true, "x", nullptr},
        {std::string(256, 'd') + "/x", false, "", ""},
        // 256 characters of any script, up to 4 bytes each; bytes that are not UTF-8 count one character each, and
        // never more than the buffer's bytes.
        {"/" + repeated("ж", 256), true, nullptr, "/"},
        {"/" + repeated("ж", 257), false, "", ""},
        {repeated("\xF0\x9D\x84\x9E", 255) + "/x", true, "x", nullptr},
        {repeated("\xF0\x9D\x84\x9E", 256) + "/x", false, "", ""},
        {"/" + std::string(1024, '\x80'), true, nullptr, "/"},
        {"/" + std::string(1025, '\x80'), false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.substr(0, 40));
        // Both buffers start with known text, so a refused split can be shown to write nothing.
        char fileName[kPathBufferSize];
        char directory[kPathBufferSize];
        std::strcpy(fileName, "untouched name");
        std::strcpy(directory, "untouched folder");
        EXPECT_EQ(CPresetSystemEditor::splitPath(c.path.c_str(), fileName, directory), c.split);
        if (!c.split) {
            EXPECT_STREQ(fileName, "untouched name");
            EXPECT_STREQ(directory, "untouched folder");
            continue;
        }
        // A null expectation in a case means that part is taken from the path at its last
        // separator.
        const size_t separator = c.path.find_last_of("\\/");
        EXPECT_EQ(std::string(fileName), c.fileName ? c.fileName : c.path.substr(separator + 1));
        EXPECT_EQ(std::string(directory), c.directory ? c.directory : c.path.substr(0, separator + 1));
    }
}

}  // namespace
