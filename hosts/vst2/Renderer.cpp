/*
 * Drives a hosted effect over audio in fixed-size blocks, either from an in-memory AudioBuffer or
 * from a streaming FrameSource into a FrameSink. The buffer overload wraps the buffers in
 * BufferSource and BufferSink and then calls the streaming overload. The streaming overload checks
 * the effect and settings, then sets the effect's rate, block size and speaker arrangement while
 * it is suspended. It resumes and starts the effect, runs renderBlocks at float or double
 * precision, and then stops and suspends the effect again. renderBlocks keeps one interleaved
 * buffer for the source and sink and splits it into per-pin rows for the effect.
 */
#include "hosts/vst2/Renderer.h"

#include <algorithm>
#include <vector>

namespace vst2host {
namespace {

// More pins than any effect this host renders asks for; a record claiming more is not believed.
constexpr int32_t kMaxPins = 64;

// The two overloads pick process or processDouble from the sample type, so renderBlocks can make
// one call for either precision.
void processBlock(HostedEffect& effect, float** inputs, float** outputs, int32_t frames)
{
    effect.process(inputs, outputs, frames);
}

void processBlock(HostedEffect& effect, double** inputs, double** outputs, int32_t frames)
{
    effect.processDouble(inputs, outputs, frames);
}

// Reads a block, splits it into per-channel rows, processes it, interleaves the output back into
// the same buffer and writes it. Returns false only when the sink fails. frames counts the frames
// that have been written.
template <typename Sample>
bool renderBlocks(HostedEffect& effect, int channels, FrameSource& source, FrameSink& sink, int32_t blockSize,
                  size_t& frames, std::string& error)
{
    // The effect may read more inputs than the file has channels (say side-chain rows): those get silence,
    // and any outputs beyond ours land in scratch rows that are dropped.
    const int pins = std::max({channels, 2, effect.record()->numInputs, effect.record()->numOutputs});
    // There are pins rows of blockSize zeroed samples. Only the first channels rows are filled
    // from the source, so extra input rows stay silent. For example, a stereo file with an effect
    // of 4 inputs and 2 outputs gives pins = max(2, 2, 4, 2) = 4, and rows 2 and 3 stay zero.
    std::vector<std::vector<Sample>> in(pins, std::vector<Sample>(blockSize, Sample(0)));
    std::vector<std::vector<Sample>> out(pins, std::vector<Sample>(blockSize, Sample(0)));
    std::vector<Sample*> inputs(pins);
    std::vector<Sample*> outputs(pins);
    for (int pin = 0; pin < pins; ++pin) {
        inputs[pin] = in[pin].data();
        outputs[pin] = out[pin].data();
    }
    // The 2 in the max above makes pins at least 2, so index 1 exists even for mono input.
    if (channels == 1) {
        inputs[1] = nullptr;
        outputs[1] = nullptr;
    }

    const auto block = static_cast<size_t>(blockSize);
    // A single block of interleaved doubles is used both for reading input and for writing output.
    std::vector<double> interleaved(block * static_cast<size_t>(channels));
    frames = 0;
    for (;;) {
        const size_t count = source.read(interleaved.data(), block);
        if (count == 0)
            break;
        // Frame f, channel c sits at f * channels + c. For example, the right sample of stereo
        // frame 3 is at index 7.
        for (size_t frame = 0; frame < count; ++frame)
            for (int channel = 0; channel < channels; ++channel)
                in[channel][frame] = static_cast<Sample>(interleaved[frame * channels + channel]);
        // Only count frames are passed, so the last block can be shorter than the block size set
        // on the effect.
        processBlock(effect, inputs.data(), outputs.data(), static_cast<int32_t>(count));
        for (size_t frame = 0; frame < count; ++frame)
            for (int channel = 0; channel < channels; ++channel)
                interleaved[frame * channels + channel] = static_cast<double>(out[channel][frame]);
        if (!sink.write(interleaved.data(), count, error))
            return false;
        frames += count;
        // Under the FrameSource contract, a short read means the end, so no further read is needed
        // to get 0. For example, 2500 frames in blocks of 1024 read 1024, 1024 and then 452, and
        // the loop stops.
        if (count < block)
            break;
    }
    return true;
}

// Serves the buffer's interleaved samples in order. next_ counts the frames already handed out,
// and take is clamped so that a read past the end returns 0.
class BufferSource : public FrameSource
{
public:
    explicit BufferSource(const AudioBuffer& buffer) : buffer_(buffer) {}
    size_t read(double* frames, size_t count) override
    {
        const size_t take = std::min(count, buffer_.frames() - next_);
        const auto channels = static_cast<size_t>(buffer_.channels);
        std::copy_n(buffer_.samples.begin() + static_cast<long>(next_ * channels), take * channels, frames);
        next_ += take;
        return take;
    }

private:
    const AudioBuffer& buffer_;
    size_t next_ = 0;
};

// Appends count * channels samples to the buffer and never reports failure.
class BufferSink : public FrameSink
{
public:
    explicit BufferSink(AudioBuffer& buffer) : buffer_(buffer) {}
    bool write(const double* frames, size_t count, std::string&) override
    {
        buffer_.samples.insert(buffer_.samples.end(), frames, frames + count * static_cast<size_t>(buffer_.channels));
        return true;
    }

private:
    AudioBuffer& buffer_;
};

}  // namespace

// The output takes the input's channel count and rate. Its samples are cleared and then reserved
// to the input's size, since the render gives one output frame per input frame.
bool render(HostedEffect& effect, const AudioBuffer& input, AudioBuffer& output, const RenderSettings& settings,
            std::string& error)
{
    BufferSource source(input);
    output.channels = input.channels;
    output.sampleRate = input.sampleRate;
    output.samples.clear();
    output.samples.reserve(input.samples.size());
    BufferSink sink(output);
    size_t frames = 0;
    return render(effect, input.channels, input.sampleRate, source, sink, settings, frames, error);
}

// Each check runs before the effect is touched, so a rejected call leaves the effect's state
// unchanged.
bool render(HostedEffect& effect, int channels, double inputRate, FrameSource& source, FrameSink& sink,
            const RenderSettings& settings, size_t& frames, std::string& error)
{
    frames = 0;
    if (!effect.isLoaded()) {
        error = "no effect is loaded";
        return false;
    }
    if (channels != 1 && channels != 2) {
        error = "only mono and stereo input can be rendered, not " + std::to_string(channels) + " channels";
        return false;
    }
    if (settings.blockSize < 1) {
        error = "the block size must be at least 1";
        return false;
    }
    // A positive settings rate overrides the input's rate. Otherwise the input's rate is used, and
    // if neither is positive the call fails.
    const double rate = settings.sampleRate > 0.0 ? settings.sampleRate : inputRate;
    if (rate <= 0.0) {
        error = "no sample rate to render at";
        return false;
    }
    // Limiting the counts here bounds the pins rows that renderBlocks allocates from them.
    if (effect.record()->numInputs > kMaxPins || effect.record()->numOutputs > kMaxPins) {
        error = "the effect claims more than " + std::to_string(kMaxPins) + " inputs or outputs";
        return false;
    }
    if (settings.doublePrecision ? !effect.canProcessDouble() : !effect.canProcessFloat()) {
        error = settings.doublePrecision ? "the effect cannot process in double precision"
                                         : "the effect cannot process in single precision";
        return false;
    }

    // Rate and block size are changed while the effect is suspended. If setSpeakerArrangement
    // refuses, the call returns with the effect still suspended.
    effect.suspend();
    effect.setSampleRate(static_cast<float>(rate));
    effect.setBlockSize(settings.blockSize);
    if (!effect.setSpeakerArrangement(channels, channels)) {
        error = "the effect refuses " + std::to_string(channels) + " in / " + std::to_string(channels) + " out";
        return false;
    }
    effect.resume();
    effect.startProcess();
    const bool rendered = settings.doublePrecision
                              ? renderBlocks<double>(effect, channels, source, sink, settings.blockSize, frames, error)
                              : renderBlocks<float>(effect, channels, source, sink, settings.blockSize, frames, error);
    // Stop and suspend run whether or not renderBlocks succeeded, so a failed sink write still
    // leaves the effect suspended.
    effect.stopProcess();
    effect.suspend();
    return rendered;
}

}  // namespace vst2host
