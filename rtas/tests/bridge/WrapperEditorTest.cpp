// The effect's editor in its child window: sizes, placement in the host's window, the requests in their order,
// closing from the window, and the window class shared by the live wrappers.
#include "rtas/tests/bridge/WrapperFixture.h"

#include "interfaces/vst2/Opcodes.h"

namespace {

// Adds an 800 x 600 host window for the tests; it is made as each test's fixture is built, before
// any wrapper loads.
class WrapperEditor : public WrapperFixture
{
protected:
    void TearDown() override
    {
        // The wrapper goes first, so the editor's child window is torn down while its parent
        // window still exists.
        wrapper.reset();
        if (parent != nullptr)
            platform::destroyWindow(parent);
        WrapperFixture::TearDown();
    }
    void* parent = platform::createTestParentWindow(800, 600);
};

TEST_F(WrapperEditor, AnEffectWithoutAnEditorGetsRowsOfSixParameters)
{
    struct Case
    {
        int32_t parameters;
        int width, height;
    };
    // Heights come in rows of six parameters at 60 pixels each, with at least one row: 16 gives 3
    // rows (180), 7 gives 2 (120), and 1 or 0 give 60. The width is 480 in every case.
    for (const Case c : {Case{16, 480, 180}, Case{6, 480, 60}, Case{7, 480, 120}, Case{1, 480, 60},
                         Case{0, 480, 60}}) {
        RecordingEffectConfig config;
        config.flags = kFlagCanReplacing;
        config.numParams = c.parameters;
        int width = 0, height = 0;
        load(config).GetEditorSize(&width, &height);
        EXPECT_EQ(width, c.width) << c.parameters << " parameters";
        EXPECT_EQ(height, c.height) << c.parameters << " parameters";
        EXPECT_EQ(wrapper->editorRect().bottom, c.height);
        // Without an editor, the effect receives no request at all for these sizes.
        EXPECT_TRUE(opcodes().empty());
    }
}

TEST_F(WrapperEditor, SizeIsAskedInATemporaryWindowBeforeTheEditorIsOpen)
{
    CPluginWrapper& w = load();  // editor 300 x 200
    int width = 0, height = 0;
    w.GetEditorSize(&width, &height);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 200);
    // With no editor open, the size comes from opening the editor in a temporary window, asking
    // its rectangle, then closing it again.
    EXPECT_EQ(opcodes(), (std::vector<int32_t>{effEditOpen, effEditGetRect, effEditClose}));
    EXPECT_NE(effect()->editorParent, nullptr);
    EXPECT_EQ(w.childWindow(), nullptr);

    w.OpenEditorWindow(parent);
    // Clears the recorded requests, so the check that follows sees only what came after this
    // point.
    log().callCount = 0;
    w.GetEditorSize(&width, &height);
    EXPECT_EQ(opcodes(), std::vector<int32_t>{effEditGetRect}) << "with the editor open, only its size is asked";
}

TEST_F(WrapperEditor, OpensCentredAtTheBottomOfTheHostsWindow)
{
    CPluginWrapper& w = load();
    w.OpenEditorWindow(parent);
    ASSERT_TRUE(w.isEditorOpen());
    // Opening asks the size, then idles once; unlike the size query, no close follows.
    EXPECT_EQ(opcodes(), (std::vector<int32_t>{effEditOpen, effEditGetRect, effEditIdle}));
    EXPECT_EQ(effect()->editorParent, w.childWindow());
    EXPECT_TRUE(platform::isWindowVisible(w.childWindow()));
    // x = (800 - 300) / 2, y = 600 - 200; the window is w + x wide, as the placement has always made it.
    const platform::WindowRect placed = platform::windowRectInParent(w.childWindow());
    EXPECT_EQ(placed.left, 250);
    EXPECT_EQ(placed.top, 400);
    EXPECT_EQ(placed.right - placed.left, 550);
    EXPECT_EQ(placed.bottom - placed.top, 200);

    log().callCount = 0;
    // The editor is already open, so this second open sends nothing to the effect.
    w.OpenEditorWindow(parent);
    EXPECT_TRUE(opcodes().empty()) << "a second open while open does nothing";
    w.Idle();
    EXPECT_EQ(opcodes(), std::vector<int32_t>{effEditIdle});
}

TEST_F(WrapperEditor, AnOfflineInstancesEditorSits32PixelsHigherEachTime)
{
    // Marks the owner as an AudioSuite (offline) instance, which shifts the editor upward.
    owner.audioSuite = true;
    RecordingEffectConfig wide;
    wide.editorRect = EditorRect{0, 0, 200, 900};  // wider than the parent: x = 0
    CPluginWrapper& w = load(wide);
    for (int time = 0; time < 2; ++time) {
        w.OpenEditorWindow(parent);
        const platform::WindowRect placed = platform::windowRectInParent(w.childWindow());
        EXPECT_EQ(placed.left, 0);
        // 600 - 200 - 32 = 368 on both opens, so the 32-pixel lift does not accumulate across
        // reopenings.
        EXPECT_EQ(placed.top, 600 - 232) << "open number " << time + 1;
        EXPECT_EQ(placed.bottom - placed.top, 200);
        EXPECT_EQ(w.editorRect().bottom, 200) << "the kept rectangle is the effect's own";
        EXPECT_TRUE(w.CloseEditorWindow());
    }
}

TEST_F(WrapperEditor, ClosingFromTheWindowClosesTheEditor)
{
    CPluginWrapper& w = load();
    w.OpenEditorWindow(parent);
    void* child = w.childWindow();
    log().callCount = 0;
    // Acts as a user closing the child window; the wrapper answers with a single effEditClose and
    // marks its editor closed.
    platform::requestWindowClose(child);
    EXPECT_FALSE(w.isEditorOpen());
    EXPECT_EQ(opcodes(), std::vector<int32_t>{effEditClose});
    EXPECT_FALSE(effect()->editorOpen);
    log().callCount = 0;
    w.Idle();
    // CloseEditorWindow returns false when no editor is open, and sends no further close.
    EXPECT_FALSE(w.CloseEditorWindow());
    EXPECT_TRUE(opcodes().empty()) << "no idle and no second close once closed";
}

TEST_F(WrapperEditor, WithoutAnEffectOnlyTheParentIsKept)
{
    // No effect library is loaded, so the open keeps only the parent and makes no child window.
    CPluginWrapper w(&owner);
    w.OpenEditorWindow(parent);
    EXPECT_FALSE(w.isEditorOpen());
    EXPECT_EQ(w.childWindow(), nullptr);
}

TEST_F(WrapperEditor, TheFirstLiveWrapperRegistersTheWindowClassAndTheLastRemovesIt)
{
    // The fixture's own wrapper is not loaded yet, so no wrapper is live here; the class follows
    // the live count, registered at one and removed at zero.
    ASSERT_EQ(CPluginWrapper::liveCount(), 0);
    EXPECT_FALSE(platform::isChildWindowClassRegistered(kWrapperWindowClass));
    auto first = std::make_unique<CPluginWrapper>(&owner);
    EXPECT_TRUE(platform::isChildWindowClassRegistered(kWrapperWindowClass));
    auto second = std::make_unique<CPluginWrapper>(&owner);
    first.reset();
    EXPECT_TRUE(platform::isChildWindowClassRegistered(kWrapperWindowClass));
    second.reset();
    EXPECT_FALSE(platform::isChildWindowClassRegistered(kWrapperWindowClass));
}

}  // namespace
