#include "hosts/rtas/rtashost/Render.h"

#include "rtas/framework/AudioSuiteSupport.h"

#include <algorithm>
#include <cstdint>

namespace rtashost {

size_t renderAudioSuite(Instance& instance, hostcli::AudioInput& input, int inputChannels,
                        hostcli::AudioOutput& output, int outputChannels, int buffer)
{
    const PlugInSession& session = instance.session();
    const uint32_t type = instance.type().number;
    const int32_t index = instance.index();

    const auto inputCount = static_cast<size_t>(inputChannels);
    const auto outputCount = static_cast<size_t>(outputChannels);
    const auto bufferLength = static_cast<size_t>(buffer);
    std::vector<rtas::SConnectionRecord> inputs(inputCount);
    std::vector<rtas::SConnectionRecord> outputs(outputCount);
    Channels inputBuffers(inputCount, std::vector<float>(bufferLength));
    Channels outputBuffers(outputCount, std::vector<float>(bufferLength));
    for (int c = 0; c < inputChannels; ++c)
        check(session.routine<30>()(type, index, c + 1, &inputs[size_t(c)]), "connecting an input");
    for (int c = 0; c < outputChannels; ++c)
        check(session.routine<32>()(type, index, c + 1, &outputs[size_t(c)]), "connecting an output");
    // A new render: the instance starts its priming again.
    rtas::SConnectionRecord shared{};
    check(session.routine<101>()(type, index, reinterpret_cast<HostWord>(&shared)), "resetting the connections");

    // The frames the input holds are known only once its end is read: until then the render goes on.
    size_t frames = SIZE_MAX;
    size_t next = 0;  // the input frame the next read gives
    size_t written = 0;
    Channels read;
    std::string error;
    // Priming may take buffers that give no output; more of them than the plug-in's rows hold means it never will.
    int idleRenders = 0;
    const int mostIdleRenders = 65536 / buffer + 2;
    while (written < frames) {
        // Where the instance wants its input from for this output position.
        int32_t position[2] = {1, int32_t(written)};
        check(session.routine<103>()(type, index, reinterpret_cast<HostWord>(position)), "asking the input position");
        const size_t from = size_t(std::max<int32_t>(position[1], 0));
        if (from != next && !input.seek(from, error))
            throw HostError(error);
        if (!input.read(read, bufferLength, error))
            throw HostError(error);
        const size_t got = read.empty() ? 0 : read[0].size();
        next = from + got;
        if (got < bufferLength)
            frames = std::min(frames, from + got);
        for (size_t c = 0; c < inputCount; ++c) {
            std::vector<float>& in = inputBuffers[c];
            const std::vector<float>& source = read[std::min(c, read.size() - 1)];
            // Past the end of the file the input is silence, so the effect's tail is rendered too.
            for (size_t i = 0; i < in.size(); ++i)
                in[i] = i < got ? source[i] : 0.0f;
            inputs[c].buffer = in.data();
            inputs[c].sampleCount = buffer;
        }
        for (size_t c = 0; c < outputCount; ++c) {
            outputs[c].buffer = outputBuffers[c].data();
            outputs[c].sampleCount = 0;
        }
        int32_t produced = 0;
        check(session.routine<105>()(type, index, &produced), "rendering");
        produced = std::clamp<int32_t>(produced, 0, buffer);
        if (produced == 0 && ++idleRenders > mostIdleRenders)
            throw HostError("the plug-in renders no output");
        const size_t take = std::min(size_t(produced), frames - written);
        if (take > 0 && !output.write(outputBuffers, take, error))
            throw HostError(error);
        written += take;
    }
    for (int c = 0; c < inputChannels; ++c)
        session.routine<31>()(type, index, c + 1);
    for (int c = 0; c < outputChannels; ++c)
        session.routine<33>()(type, index, c + 1);
    return written;
}

}  // namespace rtashost
