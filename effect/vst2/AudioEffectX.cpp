/*
 * Extends the base effect's opcode handling for opcodes 25 and above, turning each into a virtual
 * call and its answer into the integer the dispatcher returns (bools become 1 or 0). Opcodes below
 * 25 go straight to AudioEffect::dispatch, and unlisted ones answer 0. Speaker arrangements are
 * single calloc blocks whose speaker entries run on past the declared array, so they must be made
 * by allocateArrangement and released only by deallocateArrangement; copyArrangement builds on
 * both.
 */
#include "effect/vst2/AudioEffectX.h"

#include "effect/editor/AEffEditor.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

AudioEffectX::AudioEffectX(HostCallback hostCallback, int32_t numPrograms, int32_t numParams)
    : AudioEffect(hostCallback, numPrograms, numParams)
{
}

intptr_t AudioEffectX::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    // Every lower opcode, including open, close and chunks, keeps the base behaviour, so an
    // override of this dispatch still reaches it.
    if (opcode < 25)
        return AudioEffect::dispatch(opcode, index, value, ptr, opt);

    char* text = static_cast<char*>(ptr);
    switch (opcode) {
    case 25:
        return processEvents(ptr);
    case 26:
        return canParameterBeAutomated(index) ? 1 : 0;
    case 27:
        // A null text pointer answers 0 without calling the virtual, so overrides may assume a
        // buffer.
        return text && string2parameter(index, text) ? 1 : 0;
    case 29:
        return text && getProgramNameIndexed(static_cast<int32_t>(value), index, text) ? 1 : 0;
    case 33:
        return ptr && getInputProperties(index, static_cast<PinProperties*>(ptr)) ? 1 : 0;
    case 34:
        return ptr && getOutputProperties(index, static_cast<PinProperties*>(ptr)) ? 1 : 0;
    case 35:
        return getPlugCategory();
    case 38:
        return offlineNotify(ptr, static_cast<int32_t>(value), index != 0) ? 1 : 0;
    case 39:
        return offlinePrepare(ptr, static_cast<int32_t>(value)) ? 1 : 0;
    case 40:
        return offlineRun(ptr, static_cast<int32_t>(value)) ? 1 : 0;
    case 41:
        return processVariableIo(ptr) ? 1 : 0;
    case 42:
        // The input arrangement arrives through the integer value argument and the output through
        // ptr; either may be null and is passed on as it came.
        return setSpeakerArrangement(reinterpret_cast<SpeakerArrangement*>(value),
                                     static_cast<SpeakerArrangement*>(ptr))
                   ? 1
                   : 0;
    case 44:
        return setBypass(value != 0) ? 1 : 0;
    case 45:
        return text && getEffectName(text) ? 1 : 0;
    case 47:
        return text && getVendorString(text) ? 1 : 0;
    case 48:
        return text && getProductString(text) ? 1 : 0;
    case 49:
        return getVendorVersion();
    case 50:
        return vendorSpecific(index, value, ptr, opt);
    case 51:
        return text ? canDo(text) : 0;
    case 52:
        return getGetTailSize();
    case 56:
        return ptr && getParameterProperties(index, static_cast<ParameterProperties*>(ptr)) ? 1 : 0;
    case 58:
        return getVstVersion();
    case 59:
    case 60:
        if (editor_) {
            // The editor's key record takes index, value narrowed to a byte, and opt converted
            // through int and then to a byte, so 3.0f becomes 3.
            KeyRecord key{index, static_cast<uint8_t>(value), static_cast<uint8_t>(static_cast<int32_t>(opt))};
            bool handled = opcode == 59 ? editor_->onKeyDown(key) : editor_->onKeyUp(key);
            return handled ? 1 : 0;
        }
        return 0;
    case 61:
        return editor_ && editor_->setKnobMode(value) ? 1 : 0;
    case 67:
        return beginSetProgram();
    case 68:
        return endSetProgram();
    case 69: {
        SpeakerArrangement** input = reinterpret_cast<SpeakerArrangement**>(value);
        SpeakerArrangement** output = static_cast<SpeakerArrangement**>(ptr);
        SpeakerArrangement* ignoredIn = nullptr;
        SpeakerArrangement* ignoredOut = nullptr;
        // Null out-pointers from the host are swapped for locals, so getSpeakerArrangement may
        // always write both; whatever it writes to a local is dropped.
        return getSpeakerArrangement(input ? input : &ignoredIn, output ? output : &ignoredOut) ? 1 : 0;
    }
    case 71:
        return startProcess();
    case 72:
        return stopProcess();
    case 73:
        return setTotalSampleToProcess(static_cast<int32_t>(value));
    case 74:
        return setPanLaw(static_cast<int32_t>(value), opt) ? 1 : 0;
    case 75:
        return beginLoadBank(ptr);
    case 76:
        return beginLoadProgram(ptr);
    case 77:
        return setProcessPrecision(static_cast<int32_t>(value)) ? 1 : 0;
    case 78:
        return getNumMidiInputChannels();
    case 79:
        return getNumMidiOutputChannels();
    default:
        return 0;
    }
}

SpeakerArrangement* AudioEffectX::allocateArrangement(int32_t numChannels)
{
    // A count whose size does not fit a size_t (112 bytes a channel passes it on 32-bit processors) would wrap to a
    // small block that the entries then run past.
    constexpr size_t kHeader = offsetof(SpeakerArrangement, speakers);
    // Negative counts are refused too; a null return is the only failure signal to callers.
    if (numChannels < 0 ||
        static_cast<size_t>(numChannels) > (std::numeric_limits<size_t>::max() - kHeader) / sizeof(SpeakerProperties))
        return nullptr;
    size_t size = kHeader + sizeof(SpeakerProperties) * static_cast<size_t>(numChannels);
    // A count of 0 gives just the header, so the block is raised to the full record size, keeping
    // the declared array in bounds.
    if (size < sizeof(SpeakerArrangement))
        size = sizeof(SpeakerArrangement);
    // calloc zeroes the block, so type and every speaker entry start at 0 until set.
    auto* arrangement = static_cast<SpeakerArrangement*>(std::calloc(1, size));
    if (arrangement)
        arrangement->numChannels = numChannels;
    return arrangement;
}

// Pairs only with allocateArrangement's calloc; free on null does nothing.
void AudioEffectX::deallocateArrangement(SpeakerArrangement* arrangement) { std::free(arrangement); }

void AudioEffectX::copySpeaker(SpeakerProperties* to, const SpeakerProperties* from)
{
    std::memset(to->name, 0, sizeof to->name);
    // At most sizeof name minus one bytes are copied after the clear, so the copy is always
    // terminated even when the source name is not.
    std::memcpy(to->name, from->name, strnlen(from->name, sizeof to->name - 1));
    to->azimuth = from->azimuth;
    to->elevation = from->elevation;
    to->radius = from->radius;
    to->reserved = from->reserved;
    to->type = from->type;
    std::memcpy(to->future, from->future, sizeof to->future);
}

SpeakerArrangement* AudioEffectX::copyArrangement(SpeakerArrangement* to, const SpeakerArrangement* from)
{
    // The old target is freed first, so it must be null or come from allocateArrangement, and
    // callers must keep the returned pointer: on a null source or failed allocation the result is
    // null and the old block is already gone.
    deallocateArrangement(to);
    if (!from)
        return nullptr;
    SpeakerArrangement* copy = allocateArrangement(from->numChannels);
    if (!copy)
        return nullptr;
    copy->type = from->type;
    // Entries run past the declared array in an arrangement allocated for more channels.
    auto* target = reinterpret_cast<SpeakerProperties*>(reinterpret_cast<char*>(copy) + offsetof(SpeakerArrangement, speakers));
    auto* source = reinterpret_cast<const SpeakerProperties*>(reinterpret_cast<const char*>(from) +
                                                               offsetof(SpeakerArrangement, speakers));
    // The count comes from the source, which matches the copy's own count set by
    // allocateArrangement.
    for (int32_t i = 0; i < from->numChannels; ++i)
        copySpeaker(target + i, source + i);
    return copy;
}
