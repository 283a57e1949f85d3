/*
 * Opens a VST 2 effect's editor in a window of its own, keeps it idle for a set time, optionally
 * saves one screenshot, and closes everything again. It checks the editor flag and the editor
 * rectangle first. It can install a callback override that prints automation and edit-bracket
 * calls. It then sizes the window to the rectangle, sets up and resumes the effect, and opens the
 * editor into the window's parent handle. After the idle loop, teardown runs in reverse. Writes to
 * out from the loop and from the callback share one mutex. Any failure is reported on err and
 * makes the result false.
 */
#include "hosts/vst2/EditorSession.h"

#include "interfaces/vst2/EffectRecord.h"
#include "interfaces/vst2/Opcodes.h"
#include "hosts/vst2/EditorWindow.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace vst2host {
namespace {

using Clock = std::chrono::steady_clock;

struct EditorSize
{
    int width = 0;
    int height = 0;
};

// The rectangle the editor asks for, or nothing when it has none or an empty one.
std::optional<EditorSize> editorSize(HostedEffect& effect)
{
    // The effect writes a pointer to its own rectangle into rect. A zero reply or a null pointer
    // both mean it has none.
    EditorRect* rect = nullptr;
    if (effect.dispatch(effEditGetRect, 0, 0, &rect) == 0 || rect == nullptr)
        return std::nullopt;
    // For example, left 10, right 410, top 0, bottom 300 gives 400 x 300. An inverted or flat
    // rectangle gives a width or height of zero or less, which is rejected below.
    const EditorSize size{rect->right - rect->left, rect->bottom - rect->top};
    if (size.width <= 0 || size.height <= 0)
        return std::nullopt;
    return size;
}

// Whole milliseconds since the given time point, truncated and narrowed to int32_t.
int32_t elapsedMs(Clock::time_point since)
{
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

}  // namespace

// Formats only the automate, begin-edit and end-edit calls; every other opcode gives an empty
// string, which the logging callback skips. For automate, index 3 with opt 0.5 gives "opcode 0
// index 3 value 0.500000". The edit brackets print their own opcode number and value as an
// integer. Text longer than the 96-byte buffer is truncated by snprintf.
std::string automationLine(const HostCall& call)
{
    char line[96];
    if (call.opcode == audioMasterAutomate) {
        std::snprintf(line, sizeof line, "opcode 0 index %d value %.6f", call.index, call.opt);
        return line;
    }
    if (call.opcode == audioMasterBeginEdit || call.opcode == audioMasterEndEdit) {
        std::snprintf(line, sizeof line, "opcode %d index %d value %lld", call.opcode, call.index,
                      static_cast<long long>(call.value));
        return line;
    }
    return {};
}

bool runEditorSession(HostedEffect& effect, const EditorSessionSettings& settings, std::ostream& out,
                      std::ostream& err)
{
    // Checked before any editor opcode is sent.
    if ((effect.record()->flags & kFlagHasEditor) == 0) {
        err << "vst2host: the effect has no editor\n";
        return false;
    }
    const std::optional<EditorSize> size = editorSize(effect);
    if (!size) {
        err << "vst2host: the effect gave no editor rectangle\n";
        return false;
    }

    std::mutex outMutex;
    if (settings.logAutomation) {
        // The effect may automate from any thread; lines must not interleave, and a reader of a pipe wants each
        // line as it happens.
        effect.setCallbackOverride([&out, &outMutex](const HostCall& call) -> std::optional<intptr_t> {
            const std::string line = automationLine(call);
            if (!line.empty()) {
                std::lock_guard<std::mutex> lock(outMutex);
                out << line << std::endl;
            }
            // Returning nothing lets the host's built-in answer still reply to the call after it
            // is printed.
            return std::nullopt;
        });
    }

    std::string error;
    // The title names the tool first, so scripts find the window (xdotool search --name '^vst2host').
    std::unique_ptr<EditorWindow> window =
        EditorWindow::create(size->width, size->height, "vst2host - " + effect.effectName(), error);
    if (!window) {
        // Every return after this point removes the override, because the lambda holds references
        // to out and to the local mutex.
        effect.setCallbackOverride(nullptr);
        err << "vst2host: " << error << '\n';
        return false;
    }
    // As a host does before showing an editor: the effect is set up and running (the meter reads its state).
    effect.setSampleRate(44100.0f);
    effect.setBlockSize(512);
    effect.resume();
    // A zero reply means the editor failed to open. The suspend undoes the resume just above.
    if (effect.dispatch(effEditOpen, 0, 0, window->parentHandle()) == 0) {
        effect.suspend();
        effect.setCallbackOverride(nullptr);
        err << "vst2host: the effect's editor did not open\n";
        return false;
    }
    {
        // Locked because the effect may already be automating from another thread.
        std::lock_guard<std::mutex> lock(outMutex);
        out << "editor open, " << size->width << " x " << size->height << std::endl;
    }

    bool ok = true;
    // Without a screenshot path, the screenshot counts as done, so the check after the loop
    // passes.
    bool screenshotDone = !settings.screenshotPath;
    const Clock::time_point start = Clock::now();
    // Ends when durationMs has passed, or earlier when pumpEvents reports false.
    while (elapsedMs(start) < settings.durationMs) {
        // Taken before the work, so the sleep below keeps a steady period of
        // kEditorIdleIntervalMs. When the work takes longer than that, sleep_until returns at
        // once.
        const Clock::time_point tick = Clock::now();
        if (!window->pumpEvents())
            break;
        effect.dispatch(effEditIdle);
        // Taken once, on the first pass at or after screenshotAfterMs. If that is not before
        // durationMs, or the loop ends early, no screenshot is taken and the check below fails the
        // session.
        if (!screenshotDone && elapsedMs(start) >= settings.screenshotAfterMs) {
            screenshotDone = true;
            window->pumpEvents();  // paint whatever the idle asked for first
            if (window->saveScreenshot(*settings.screenshotPath, error)) {
                std::lock_guard<std::mutex> lock(outMutex);
                out << "screenshot " << *settings.screenshotPath << std::endl;
            } else {
                err << "vst2host: " << error << '\n';
                ok = false;
            }
        }
        std::this_thread::sleep_until(tick + std::chrono::milliseconds(kEditorIdleIntervalMs));
    }
    if (!screenshotDone) {
        err << "vst2host: the editor closed before the screenshot was due\n";
        ok = false;
    }

    // The editor closes while its window still exists, and the pump handles what the close caused.
    // Only then is the window destroyed and the effect suspended. The override goes last, so
    // automation sent during the close is still printed.
    effect.dispatch(effEditClose);
    window->pumpEvents();
    window.reset();
    effect.suspend();
    effect.setCallbackOverride(nullptr);
    {
        std::lock_guard<std::mutex> lock(outMutex);
        out << "editor closed" << std::endl;
    }
    return ok;
}

}  // namespace vst2host
