/*
 * Gathers what a plug-in says into one shared list, gCaught, which takePluginMessages hands over
 * whole and empties. On Windows the constructor hooks the window procedures of the thread that
 * makes it; each message box is read and ended with its default button once it has handled
 * WM_INITDIALOG. Elsewhere the constructor points QOR_MESSAGE_LOG at a fresh temporary file named
 * after the process, and each take reads that file and then empties it. The destructor removes the
 * hook, or the variable and the file, so messages are caught only while a PluginMessages lives.
 */
#include "hosts/common/PluginMessages.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace hostcli {
namespace {

// Filled by the hook or by collectLog, and swapped out whole by takePluginMessages, so each
// message is handed over once.
std::vector<std::string> gCaught;

#ifdef _WIN32
// The static control that holds a message box's text.
constexpr int kMessageTextControl = 0xFFFF;

std::string utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    // The first call only measures the UTF-8 length in bytes and the second fills result; with an
    // explicit length no terminating zero is written or counted.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

std::wstring windowText(HWND window)
{
    wchar_t text[4096] = {};
    // A longer text is cut to fit the buffer; a failure gives length 0 and so an empty string.
    const int length = GetWindowTextW(window, text, static_cast<int>(sizeof text / sizeof text[0]));
    return std::wstring(text, static_cast<size_t>(length > 0 ? length : 0));
}

bool isMessageBox(HWND window, HWND& textControl)
{
    wchar_t className[16] = {};
    GetClassNameW(window, className, static_cast<int>(sizeof className / sizeof className[0]));
    textControl = GetDlgItem(window, kMessageTextControl);
    // Besides the dialog class, the window must have a control with the text's ID, which narrows
    // the match to dialogs laid out like a message box.
    return std::wstring(className) == L"#32770" && textControl != nullptr;
}

// Runs after each message a window of this thread handled: a message box has its text once it has handled
// WM_INITDIALOG, and is ended there, before its modal loop waits for anyone.
LRESULT CALLBACK afterWindowMessage(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        HWND textControl = nullptr;
        if (message->message == WM_INITDIALOG && isMessageBox(message->hwnd, textControl)) {
            const std::string title = utf8(windowText(message->hwnd));
            std::string text = utf8(windowText(textControl));
            // Line breaks become spaces so that each message stays one line of the report.
            for (char& c : text)
                if (c == '\r' || c == '\n')
                    c = ' ';
            gCaught.push_back(title.empty() ? text : title + ": " + text);
            // When a default button exists, DM_GETDEFID puts DC_HASDEFID in the high word and the
            // button's ID in the low word, the answer Enter would give; otherwise the box ends
            // with IDOK.
            const LRESULT defaultButton = SendMessageW(message->hwnd, DM_GETDEFID, 0, 0);
            EndDialog(message->hwnd, HIWORD(defaultButton) == DC_HASDEFID ? LOWORD(defaultButton) : IDOK);
        }
    }
    // Passed on in every case, so other hooks in the chain still see each message.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

HHOOK gHook = nullptr;
#else
// The file the plug-in's platform layer logs to while QOR_MESSAGE_LOG names it; empty when the caller named one.
std::string gLog;

// Reads every line written so far, then empties the file so the next take sees only later lines.
// Example: "Error\tNo file" becomes "Error: No file"; a line without a tab is the text alone.
void collectLog()
{
    if (gLog.empty())
        return;
    std::ifstream in(gLog);
    std::string line;
    while (std::getline(in, line)) {
        // "title<TAB>text"
        const size_t tab = line.find('\t');
        const std::string title = tab == std::string::npos ? "" : line.substr(0, tab);
        const std::string text = tab == std::string::npos ? line : line.substr(tab + 1);
        gCaught.push_back(title.empty() ? text : title + ": " + text);
    }
    in.close();
    // Truncated rather than removed: the variable still names this file for the plug-in's next
    // message.
    std::ofstream(gLog, std::ios::trunc);
}
#endif

}  // namespace

PluginMessages::PluginMessages()
{
#ifdef _WIN32
    // Scoped to this thread's ID, so boxes shown on other threads are not caught; if the call
    // fails, gHook stays null and the destructor skips unhooking.
    gHook = SetWindowsHookExW(WH_CALLWNDPROCRET, &afterWindowMessage, nullptr, GetCurrentThreadId());
#else
    // A caller that collects the messages itself keeps them.
    if (std::getenv("QOR_MESSAGE_LOG") != nullptr)
        return;
    std::error_code code;
    // Without a temporary folder nothing is set up: gLog stays empty, so takes and the destructor
    // have no file to handle.
    const std::filesystem::path folder = std::filesystem::temp_directory_path(code);
    if (code)
        return;
    // The process ID in the name keeps hosts running at once from sharing one log.
    gLog = (folder / ("qor-host-messages-" + std::to_string(static_cast<long>(getpid())) + ".txt")).string();
    std::ofstream(gLog, std::ios::trunc);
    setenv("QOR_MESSAGE_LOG", gLog.c_str(), 1);
#endif
}

PluginMessages::~PluginMessages()
{
#ifdef _WIN32
    if (gHook != nullptr)
        UnhookWindowsHookEx(gHook);
    gHook = nullptr;
#else
    if (gLog.empty())
        return;
    // Only the run that set the variable clears it; a caller's own QOR_MESSAGE_LOG left gLog empty
    // and returned above.
    unsetenv("QOR_MESSAGE_LOG");
    std::error_code code;
    std::filesystem::remove(gLog, code);
    gLog.clear();
#endif
}

std::vector<std::string> takePluginMessages()
{
#ifndef _WIN32
    collectLog();
#endif
    std::vector<std::string> caught;
    caught.swap(gCaught);
    return caught;
}

void reportPluginMessages(const char* host, std::ostream& err)
{
    for (const std::string& message : takePluginMessages())
        err << host << ": the plug-in says: " << message << '\n';
}

// Joins every caught message with "; " and empties the list as takePluginMessages does; with none
// caught, the parenthesis is left out.
std::string missingEffectWarning(const std::string& effectPath)
{
    std::string said;
    for (const std::string& message : takePluginMessages())
        said += (said.empty() ? "" : "; ") + message;
    return "the plug-in could not load its effect '" + effectPath +
           "' and lives on without it: the audio passes through unprocessed" +
           (said.empty() ? std::string() : " (the plug-in said: \"" + said + "\")");
}

}  // namespace hostcli
