// A host that keeps its own windows usable while the editor's file dialog or message box runs can close the instance
// from inside that modal loop. The effect and its editor must then live until the loop and the event around it are
// over, call the host no more, read or write no file, and be freed after (AddressSanitizer checks both).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effect/QorFETcomp.h"
#include "effect/editor/Qor245Editor.h"
#include "gui/CFrame.h"
#include "gui/CNewFileSelector.h"
#include "platform/MessageBox.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestHost.h"

namespace {

// The compressor as the plug-in makes it; its destructor tells the test when it is freed.
class WatchedCompressor : public QorFETcomp
{
public:
    explicit WatchedCompressor(bool* freed) : QorFETcomp(&TestHost::callback), freed_(freed) {}
    ~WatchedCompressor() override { *freed_ = true; }

private:
    bool* freed_;
};

// What the host does from inside the loop, and what the test sees there.
struct HostInsideLoop
{
    EffectRecord* record = nullptr;
    bool closeEditorFirst = true;
    const bool* freed = nullptr;
    int loops = 0;
    bool freedInsideLoop = false;
    size_t hostCallsAtClose = 0;

    void closeInstance()
    {
        ++loops;
        if (closeEditorFirst)
            record->dispatcher(record, 15, 0, 0, nullptr, 0.0f);
        record->dispatcher(record, 1, 0, 0, nullptr, 0.0f);
        freedInsideLoop = *freed;
        hostCallsAtClose = TestHost::instance().calls().size();
    }
};

HostInsideLoop* gHost = nullptr;

// A file dialog whose modal loop lets the host close the instance, then chooses a file as the user would.
class ClosingSelector : public CNewFileSelector
{
public:
    ClosingSelector(Style style, std::string chosen) : CNewFileSelector(style), chosen_(std::move(chosen)) {}

protected:
    bool runModalInternal(std::vector<std::string>& selected) override
    {
        gHost->closeInstance();
        selected.push_back(chosen_);
        return true;
    }

private:
    std::string chosen_;
};

// The manual's message box, with the same host inside its loop.
void closeInsideMessageBox(const char*, const char*) { gHost->closeInstance(); }

TEST(CloseUnderDialog, EffectIsFreedWhenTheEventEndsAndTouchesNothingAfterTheClose)
{
    struct Case
    {
        const char* label;
        CPoint button;  // where the user presses in the strip
        bool closeEditorFirst;
    };
    const Case cases[] = {
        {"load bank", {76, 276}, true},
        {"save bank", {26, 276}, true},
        {"load preset", {156, 276}, true},
        {"save preset", {97, 276}, true},
        // No manual is stored: the opener fails and the message box tells the user.
        {"manual", {794, 276}, true},
        {"load bank, editor left open", {76, 276}, false},
        {"save preset, editor left open", {97, 276}, false},
        {"manual, editor left open", {794, 276}, false},
    };
    editortest::HeadlessWindows windows;
    scratchtest::ScratchFolder folder;
    const std::string bankFile = folder.file("Закрытый банк.qrb");
    const std::string presetFile = folder.file("Закрытый пресет.qor");
    {
        bool freed = false;
        WatchedCompressor source(&freed);
        scratchtest::writeBytes(bankFile, source.presetEditor()->writeBankStream());
        scratchtest::writeBytes(presetFile, source.presetEditor()->writePresetStream());
    }
    const std::string unwritten = folder.file("never written.qor");
    CNewFileSelector::setFactory([&](CNewFileSelector::Style style) {
        const bool save = style == CNewFileSelector::kSelectSaveFile;
        return std::unique_ptr<CNewFileSelector>(new ClosingSelector(style, save ? unwritten : bankFile));
    });
    platform::setMessageHook(closeInsideMessageBox);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestHost::instance().reset();
        bool freed = false;
        auto* effect = new WatchedCompressor(&freed);
        HostInsideLoop host;
        host.record = effect->getRecord();
        host.closeEditorFirst = c.closeEditorFirst;
        host.freed = &freed;
        gHost = &host;
        auto* editor = static_cast<Qor245Editor*>(effect->getEditor());
        ASSERT_TRUE(editor->open(editortest::fakeParent()));
        CFrame* frame = editor->getFrame();

        // The press as the window system delivers it. Nothing of the effect is touched after it.
        CPoint where = c.button;
        frame->platformOnMouseDown(where, CButtonState(kLButton));

        EXPECT_EQ(host.loops, 1);
        EXPECT_FALSE(host.freedInsideLoop) << "the close waits for the loop";
        EXPECT_TRUE(freed) << "and frees the effect once the press is handled";
        EXPECT_EQ(TestHost::instance().calls().size(), host.hostCallsAtClose) << "no host call after the close";
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(unwritten))) << "nothing saved";
        gHost = nullptr;
    }
    platform::setMessageHook(nullptr);
    CNewFileSelector::setFactory(nullptr);
}

// A command run straight, without an event around it: the dialog's own hold frees the effect as the loop returns.
TEST(CloseUnderDialog, CommandCalledDirectlyFreesTheEffectAsItsLoopReturns)
{
    using Command = std::function<bool(CPresetSystemEditor&)>;
    const Command commands[] = {
        [](CPresetSystemEditor& editor) { return editor.loadBankFile(false); },
        [](CPresetSystemEditor& editor) { return editor.savePresetFile(); },
    };
    scratchtest::ScratchFolder folder;
    const std::string file = folder.file("direct.qor");
    CNewFileSelector::setFactory([&](CNewFileSelector::Style style) {
        return std::unique_ptr<CNewFileSelector>(new ClosingSelector(style, file));
    });
    for (const Command& command : commands) {
        TestHost::instance().reset();
        bool freed = false;
        auto* effect = new WatchedCompressor(&freed);
        HostInsideLoop host;
        host.record = effect->getRecord();
        host.closeEditorFirst = false;
        host.freed = &freed;
        gHost = &host;
        EXPECT_FALSE(command(*effect->presetEditor()));
        EXPECT_FALSE(host.freedInsideLoop);
        EXPECT_TRUE(freed);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(file)));
        gHost = nullptr;
    }
    CNewFileSelector::setFactory(nullptr);
}

}  // namespace
