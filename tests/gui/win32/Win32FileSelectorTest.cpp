// The Windows file dialogs made for a frame belong to the host's window the frame stands in: the dialog is owned by
// that top-level window, which takes no input until the dialog ends (the host's other windows still do).
// Windows need a display under Wine: without one these tests are skipped (CTest runs the program once more under
// Xvfb).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <memory>
#include <string>

#include "gui/CFrame.h"
#include "gui/CNewFileSelector.h"

namespace
{

const wchar_t kHostClass[] = L"QorFileSelectorTestHost";

// What the running dialog showed, read from inside its own message loop.
struct SeenDialog
{
    HWND dialog = nullptr;
    HWND owner = nullptr;
    bool hostEnabled = true;
    std::wstring title;
};

HWND gHost = nullptr;
SeenDialog gSeen;

BOOL CALLBACK findDialog(HWND window, LPARAM)
{
    if (window == gHost || !IsWindowVisible(window))
        return TRUE;
    gSeen.dialog = window;
    return FALSE;
}

// A thread timer: the dialog's modal loop dispatches it while the dialog runs. It looks until the dialog shows (a
// dialog that never shows ends the run at once, and the test then kills the timer).
VOID CALLBACK inspectDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (gSeen.dialog)
        return;
    EnumThreadWindows(GetCurrentThreadId(), findDialog, 0);
    if (!gSeen.dialog)
        return;
    KillTimer(nullptr, timer);
    gSeen.owner = GetWindow(gSeen.dialog, GW_OWNER);
    gSeen.hostEnabled = IsWindowEnabled(gHost) != FALSE;
    wchar_t title[128] = {};
    GetWindowTextW(gSeen.dialog, title, 128);
    gSeen.title = title;
    PostMessageW(gSeen.dialog, WM_COMMAND, IDCANCEL, 0);
}

void pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

class Win32FileSelectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WNDCLASSEXW hostClass{};
        hostClass.cbSize = sizeof hostClass;
        hostClass.lpfnWndProc = DefWindowProcW;
        hostClass.hInstance = GetModuleHandleW(nullptr);
        hostClass.lpszClassName = kHostClass;
        RegisterClassExW(&hostClass);
        gHost = CreateWindowExW(0, kHostClass, L"host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 400, 300,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!gHost)
            GTEST_SKIP() << "no windows without a display (error " << GetLastError() << ")";
        ShowWindow(gHost, SW_SHOW);
        frame_ = new CFrame(CRect(0, 0, 200, 100), nullptr);
        ASSERT_TRUE(frame_->open(gHost));
        pump();
    }

    void TearDown() override
    {
        if (frame_)
            frame_->forget();
        if (gHost)
            DestroyWindow(gHost);
        gHost = nullptr;
        pump();
    }

    CFrame* frame_ = nullptr;
};

TEST_F(Win32FileSelectorTest, DialogIsOwnedByTheHostWindowTheFrameStandsIn)
{
    for (const CNewFileSelector::Style style : {CNewFileSelector::kSelectFile, CNewFileSelector::kSelectSaveFile})
    {
        const char* title = style == CNewFileSelector::kSelectFile ? "Load preset" : "Save preset";
        SCOPED_TRACE(title);
        std::unique_ptr<CNewFileSelector> selector = CNewFileSelector::create(frame_, style);
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(selector->getOwnerWindow(), frame_->getSystemWindow());
        selector->setTitle(title);
        selector->addFileExtension(CFileExtension("Qor Preset", "qor"));

        gSeen = SeenDialog();
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, inspectDialog);
        ASSERT_NE(timer, 0u);
        EXPECT_FALSE(selector->runModal()) << "cancelled";
        KillTimer(nullptr, timer);
        ASSERT_NE(gSeen.dialog, nullptr) << "no dialog ran";
        EXPECT_EQ(gSeen.title, std::wstring(title, title + std::strlen(title)));
        // A child window cannot own a dialog: its top-level window, the host's, does.
        EXPECT_EQ(gSeen.owner, gHost);
        EXPECT_FALSE(gSeen.hostEnabled) << "the host's window takes input under the dialog";
        EXPECT_TRUE(IsWindowEnabled(gHost)) << "the host's window is given back its input";
        pump();
    }
}

} // namespace
