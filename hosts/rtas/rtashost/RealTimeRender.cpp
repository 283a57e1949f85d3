#include "hosts/rtas/rtashost/Render.h"

#include "hosts/rtas/KitControl.h"
#include "rtas/framework/AudioSuiteSupport.h"

#include <algorithm>

namespace rtashost {
namespace {

// A type that answers gestalt 5 gives its instances a key (side-chain) input port after the audio inputs.
constexpr int32_t kKeyInputGestalt = 5;

}  // namespace

size_t renderRealTime(Instance& instance, hostcli::AudioInput& input, int inputChannels,
                      hostcli::AudioOutput& output, int outputChannels, int buffer)
{
    const PlugInSession& session = instance.session();
    const PlugInType& type = instance.type();
    const int32_t index = instance.index();
    const auto inputCount = static_cast<size_t>(inputChannels);
    const auto outputCount = static_cast<size_t>(outputChannels);
    const auto bufferLength = static_cast<size_t>(buffer);

    void* plugIn = QorKitFindPlugIn(type.typeID, index);
    if (plugIn == nullptr)
        throw HostError("the instance published no plug-in object to the engine");
    int32_t keyInput = 0;
    check(session.routine<93>()(type.number, kKeyInputGestalt, &keyInput), "asking the type's key input");

    // The host wires the instance's connections once; the engine's render points them at each buffer.
    std::vector<rtas::SConnectionRecord> inputRecords(inputCount);
    std::vector<rtas::SConnectionRecord> outputRecords(outputCount);
    for (size_t c = 0; c < inputCount; ++c)
        check(session.routine<30>()(type.number, index, int32_t(c + 1), &inputRecords[c]), "connecting an input");
    for (size_t c = 0; c < outputCount; ++c)
        check(session.routine<32>()(type.number, index, int32_t(c + 1), &outputRecords[c]), "connecting an output");

    Channels read;
    Channels in(inputCount);
    Channels rendered(outputCount, std::vector<float>(bufferLength));
    size_t frames = 0;
    std::string error;
    for (;;) {
        if (!input.read(read, bufferLength, error))
            throw HostError(error);
        // The host's current quantum is this buffer's length; the last one may be short.
        const size_t length = read.empty() ? 0 : read[0].size();
        if (length == 0)
            break;
        // A mono file feeds every input.
        for (size_t c = 0; c < inputCount; ++c)
            in[c] = read[std::min(c, read.size() - 1)];
        std::vector<float*> slots;
        for (size_t c = 0; c < inputCount; ++c)
            slots.push_back(in[c].data());
        // The key input's port, with nothing connected.
        if (keyInput != 0)
            slots.push_back(nullptr);
        for (size_t c = 0; c < outputCount; ++c)
            slots.push_back(rendered[c].data());
        int32_t answer = -1;
        if (QorKitRenderOnce(plugIn, slots.data(), int32_t(slots.size()), nullptr, 0, int32_t(length), &answer) != 0)
            throw HostError("the engine cannot render the instance's plug-in object");
        if (answer != 0)
            throw HostError("the instance's render answered " + std::to_string(answer));
        if (!output.write(rendered, length, error))
            throw HostError(error);
        frames += length;
        if (length < bufferLength)
            break;
    }
    for (size_t c = 0; c < inputCount; ++c)
        session.routine<31>()(type.number, index, int32_t(c + 1));
    for (size_t c = 0; c < outputCount; ++c)
        session.routine<33>()(type.number, index, int32_t(c + 1));
    return frames;
}

}  // namespace rtashost
