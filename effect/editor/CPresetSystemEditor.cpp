#include "effect/editor/CPresetSystemEditor.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "effect/presets/CPresetSystemEffect.h"
#include "effect/vst2/EffectHold.h"

bool fitsPathBuffer(const char* text, size_t length)
{
    if (length >= kPathBufferSize)
        return false;
    size_t characters = 0;
    for (size_t i = 0; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u)
            ++characters;
    return characters <= kPathMaxChars;
}

CPresetSystemEditor::CPresetSystemEditor(CPresetSystemEffect* effect) : AEffGUIEditor(effect), presetEffect_(effect)
{
    // A working directory too long for the buffer is not cut (that could split a character); it stays empty.
    std::error_code error;
    const std::string directory = std::filesystem::current_path(error).u8string();
    if (!error && fitsPathBuffer(directory.data(), directory.size()))
        std::memcpy(currentDirectory_, directory.c_str(), directory.size() + 1);
}

// Storing the remembered locations allocates (the key's path, the texts, the store's file): a failure there is
// dropped like every other failure of the store, since an exception leaving a destructor ends the host.
CPresetSystemEditor::~CPresetSystemEditor()
{
    try {
        saveFileState();
    } catch (...) {
    }
}

bool CPresetSystemEditor::runModalLoop(const std::function<void()>& loop)
{
    const EffectHold hold(effect_);
    loop();
    return !hold.closed();
}
