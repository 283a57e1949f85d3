// The host's editor window on Windows: an overlapped window of the host's own class. The effect's editor makes a
// child window inside it on this same thread, so pumping this thread's messages runs the editor's window too.
#include "hosts/vst2/EditorWindow.h"

#include "hosts/common/ReplacingFile.h"

#include <windows.h>
#include <gdiplus.h>

#include <vector>

namespace vst2host {
namespace {

const wchar_t kClassName[] = L"QorVst2HostEditorWindow";
// The style has no sizing frame or maximize box, so the fixed editor size cannot be changed from
// the frame. WS_CLIPCHILDREN keeps the parent's painting off the editor's child window.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// Converts in two passes. Passing -1 makes the first call's length include the terminating null,
// and the final resize drops that null. Empty input gives length 1 and so an empty result. A
// failed conversion gives length 0 and also an empty result.
std::wstring wide(const std::string& text)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring result(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, result.data(), length);
    result.resize(static_cast<size_t>(length - 1));
    return result;
}

// Returning 0 on WM_CLOSE keeps DefWindowProcW from destroying the window. The close only sets the
// flag whose address the constructor stored in GWLP_USERDATA. Before that, the user data is 0 and
// the close is ignored.
LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        // The session notices and closes the editor first; the window goes when the session ends.
        if (auto* closed = reinterpret_cast<bool*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
            *closed = true;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool registerClass(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kClassName;
    // An already-registered class counts as success, so a second editor window in the same process
    // can reuse it.
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The PNG encoder's class id, looked up among the encoders GDI+ lists.
bool pngEncoder(CLSID& encoder)
{
    // GDI+ reports a byte size separate from the count, because the ImageCodecInfo array and the
    // strings it points to share one buffer. The buffer is therefore sized in bytes, not by count
    // * sizeof.
    UINT count = 0;
    UINT bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0)
        return false;
    std::vector<unsigned char> buffer(bytes);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, bytes, encoders) != Gdiplus::Ok)
        return false;
    for (UINT at = 0; at < count; ++at) {
        if (lstrcmpiW(encoders[at].MimeType, L"image/png") == 0) {
            encoder = encoders[at].Clsid;
            return true;
        }
    }
    return false;
}

// GDI+ for the length of one screenshot.
class GdiplusSession
{
public:
    // GDI+ starts on construction and is shut down in the destructor only if startup succeeded.
    GdiplusSession()
    {
        Gdiplus::GdiplusStartupInput input;
        ok_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
    }
    ~GdiplusSession()
    {
        if (ok_)
            Gdiplus::GdiplusShutdown(token_);
    }
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    bool ok() const { return ok_; }

private:
    ULONG_PTR token_ = 0;
    bool ok_ = false;
};

class Win32EditorWindow final : public EditorWindow
{
public:
    // The window keeps a pointer to closed_, so this object must not move while the window lives.
    // create hands it out only inside a unique_ptr.
    Win32EditorWindow(HWND window, int width, int height) : window_(window), width_(width), height_(height)
    {
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&closed_));
    }

    // Pumping after DestroyWindow dispatches the messages that the destruction leaves queued.
    ~Win32EditorWindow() override
    {
        DestroyWindow(window_);
        pumpEvents();
    }

    void* parentHandle() const override { return window_; }

    bool pumpEvents() override
    {
        MSG message;
        // A null window handle takes every message of this thread, including those for the
        // editor's child windows. WM_QUIT is not dispatched and only marks the window closed.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                closed_ = true;
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        return !closed_;
    }

    bool saveScreenshot(const std::string& path, std::string& error) override
    {
        // Paint everything that is pending, then copy what the window shows (the editor's child included).
        RedrawWindow(window_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width_;
        // A negative height makes row 0 the top row, which is the layout the Gdiplus::Bitmap below
        // reads.
        info.bmiHeader.biHeight = -height_;  // top-down rows
        info.bmiHeader.biPlanes = 1;
        // With 32 bits per pixel a row is always width * 4 bytes and needs no padding, which is
        // why the stride given to Gdiplus::Bitmap matches.
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HDC windowDc = GetDC(window_);
        HDC memoryDc = CreateCompatibleDC(windowDc);
        HBITMAP bitmap = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bool copied = false;
        if (bitmap != nullptr) {
            HGDIOBJ old = SelectObject(memoryDc, bitmap);
            copied = BitBlt(memoryDc, 0, 0, width_, height_, windowDc, 0, 0, SRCCOPY) != FALSE;
            // GdiFlush makes sure BitBlt has finished writing into bits before they are read.
            GdiFlush();
            // The original bitmap is selected back in so that the DC is deleted without the DIB
            // still selected into it.
            SelectObject(memoryDc, old);
        }
        DeleteDC(memoryDc);
        ReleaseDC(window_, windowDc);
        if (!copied) {
            if (bitmap != nullptr)
                DeleteObject(bitmap);
            error = "cannot copy the editor window's pixels";
            return false;
        }

        // Beside the target first: a write that fails part way leaves what was there.
        hostcli::ReplacingFile file(path);
        bool saved = false;
        {
            // The inner scope destroys the Gdiplus::Bitmap before GdiplusSession shuts GDI+ down,
            // since the image is declared after the session.
            GdiplusSession gdiplus;
            CLSID encoder{};
            if (gdiplus.ok() && pngEncoder(encoder)) {
                // The Bitmap reads the DIB section's bits in place. The format ignores the fourth
                // byte, which BitBlt does not set.
                Gdiplus::Bitmap image(width_, height_, width_ * 4, PixelFormat32bppRGB, static_cast<BYTE*>(bits));
                saved = image.Save(wide(file.path()).c_str(), &encoder, nullptr) == Gdiplus::Ok;
            }
        }
        // The pixels belong to the DIB section, so it is freed only after the Bitmap that read
        // them is gone.
        DeleteObject(bitmap);
        if (!saved) {
            error = "cannot write '" + path + "' as PNG";
            return false;
        }
        // Only a successful save moves the file onto path.
        return file.commit(error);
    }

private:
    HWND window_;
    int width_;
    int height_;
    bool closed_ = false;
};

}  // namespace

std::unique_ptr<EditorWindow> EditorWindow::create(int width, int height, const std::string& title,
                                                   std::string& error)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!registerClass(instance)) {
        error = "cannot register the editor window class (error " + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    // AdjustWindowRectEx grows the rectangle by the caption and border, so the client area comes
    // out as exactly width by height for the editor.
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    HWND window = CreateWindowExW(0, kClassName, wide(title).c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                                  nullptr);
    if (window == nullptr) {
        error = "cannot create the editor window (error " + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return std::make_unique<Win32EditorWindow>(window, width, height);
}

}  // namespace vst2host
