/*
 * Moves audio a block at a time between files and per-channel float vectors, either through the
 * vst2host reader and writer or as raw little-endian 32-bit floats with channels interleaved. open
 * must come first, because read, write and seek branch on the raw_ and channels_ it sets. Each
 * block passes through a member buffer (bytes_ or interleaved_) that is resized on every call, so
 * its storage is reused. Raw output goes to the file ReplacingFile names and only replaces path
 * when finish commits it.
 */
#include "hosts/common/AudioStreams.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "hosts/common/HostFiles.h"

namespace hostcli {
namespace {

constexpr size_t kSampleBytes = 4;

float fromLittleEndian(const uint8_t* p)
{
    // The word is built from explicit byte shifts, so the result is the same on any host byte
    // order; memcpy then reinterprets its bits as a float. For example, bytes 00 00 80 3F give
    // 0x3F800000, which is 1.0f.
    const uint32_t u = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    float value = 0.0f;
    std::memcpy(&value, &u, sizeof value);
    return value;
}

void toLittleEndian(float value, uint8_t* p)
{
    uint32_t u = 0;
    // This reverses fromLittleEndian: the float's bits are copied into an integer and written
    // lowest byte first.
    std::memcpy(&u, &value, sizeof u);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(u >> (8 * i));
}

std::string notWholeFrames(const std::string& path, int channels)
{
    return "cannot read '" + path + "': it does not hold whole frames of " + std::to_string(channels) +
           " 32-bit floats";
}

}  // namespace

bool AudioInput::open(const std::string& path, bool raw, int rawChannels, double rawRate, std::string& error)
{
    path_ = path;
    raw_ = raw;
    if (!raw)
    {
        if (!file_.open(path, error))
            return false;
        channels_ = file_.channels();
        rate_ = file_.sampleRate();
        return true;
    }
    const std::filesystem::path file = hostcli::pathOf(path);
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(file, code);
    if (!std::filesystem::exists(status))
    {
        error = "cannot read '" + path + "': there is no such file";
        return false;
    }
    if (std::filesystem::is_directory(status))
    {
        error = "cannot read '" + path + "': it is a folder, not a file";
        return false;
    }
    const size_t frameBytes = static_cast<size_t>(rawChannels) * kSampleBytes;
    // A rawChannels below 1 is refused first, and the || stops before the modulo, which would
    // otherwise divide by zero. Only a regular file has a size to check: 3 channels make 12-byte
    // frames, so 1000 bytes are refused and 1200 hold 100 frames. A pipe is checked in read
    // instead.
    if (rawChannels < 1 ||
        (std::filesystem::is_regular_file(status) && std::filesystem::file_size(file, code) % frameBytes != 0))
    {
        error = notWholeFrames(path, rawChannels);
        return false;
    }
    rawFile_.open(file, std::ios::binary);
    if (!rawFile_)
    {
        error = "cannot read '" + path + "': " + std::strerror(errno);
        return false;
    }
    channels_ = rawChannels;
    rate_ = rawRate;
    return true;
}

bool AudioInput::read(Channels& block, size_t count, std::string& error)
{
    const auto channels = static_cast<size_t>(channels_);
    size_t frames = 0;
    if (raw_)
    {
        bytes_.resize(count * channels * kSampleBytes);
        rawFile_.read(reinterpret_cast<char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
        const auto got = static_cast<size_t>(rawFile_.gcount());
        // At the end of the file a short read sets failbit, not badbit, so it is no error; only a
        // tail that splits a frame is. With 2 channels, 4000 bytes give 500 frames, while 4004
        // bytes are refused.
        if (rawFile_.bad() || got % (channels * kSampleBytes) != 0)
        {
            error = rawFile_.bad() ? "cannot read all of '" + path_ + "'" : notWholeFrames(path_, channels_);
            return false;
        }
        frames = got / (channels * kSampleBytes);
        block.resize(channels);
        for (size_t c = 0; c < channels; ++c)
        {
            // Each channel's vector is cut to the frames actually read, so the last block can be
            // shorter. Sample f of channel c is at byte (f * channels + c) * 4.
            block[c].resize(frames);
            for (size_t f = 0; f < frames; ++f)
                block[c][f] = fromLittleEndian(bytes_.data() + (f * channels + c) * kSampleBytes);
        }
        return true;
    }
    interleaved_.resize(count * channels);
    frames = file_.read(interleaved_.data(), count);
    block.resize(channels);
    for (size_t c = 0; c < channels; ++c)
    {
        block[c].resize(frames);
        for (size_t f = 0; f < frames; ++f)
            block[c][f] = static_cast<float>(interleaved_[f * channels + c]);
    }
    return true;
}

bool AudioInput::seek(size_t frame, std::string& error)
{
    if (!raw_)
    {
        // Past the end libsndfile refuses to seek: there is nothing more to read.
        if (!file_.seek(frame))
            file_.seek(file_.framesClaimed());
        return true;
    }
    // The short read that ended the file left failbit set. Without clearing it, seekg would fail
    // and the input could never be read again.
    rawFile_.clear();
    rawFile_.seekg(static_cast<std::streamoff>(frame * static_cast<size_t>(channels_) * kSampleBytes));
    if (!rawFile_)
    {
        error = "cannot read '" + path_ + "' from frame " + std::to_string(frame);
        return false;
    }
    return true;
}

bool AudioOutput::open(const std::string& path, bool raw, int channels, double rate, std::string& error)
{
    path_ = path;
    raw_ = raw;
    channels_ = channels;
    if (!raw)
        return file_.open(path, channels, rate, vst2host::SampleFormat::Float32, error);
    // Writing goes to the path ReplacingFile gives rather than to path itself, so path keeps its
    // old contents until finish commits.
    replacing_ = std::make_unique<hostcli::ReplacingFile>(path);
    rawFile_.open(hostcli::pathOf(replacing_->path()), std::ios::binary | std::ios::trunc);
    if (!rawFile_)
    {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

bool AudioOutput::write(const Channels& block, size_t count, std::string& error)
{
    const auto channels = static_cast<size_t>(channels_);
    if (raw_)
    {
        // block must hold channels_ vectors of at least count samples each. Frame 3, channel 1 of
        // a stereo block lands at byte (3 * 2 + 1) * 4 = 28.
        bytes_.resize(count * channels * kSampleBytes);
        for (size_t f = 0; f < count; ++f)
            for (size_t c = 0; c < channels; ++c)
                toLittleEndian(block[c][f], bytes_.data() + (f * channels + c) * kSampleBytes);
        rawFile_.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
        if (!rawFile_)
        {
            error = "cannot write all of '" + path_ + "' (a full disk?); " + replacing_->leftAfterFailure();
            return false;
        }
        return true;
    }
    interleaved_.resize(count * channels);
    for (size_t f = 0; f < count; ++f)
        for (size_t c = 0; c < channels; ++c)
            interleaved_[f * channels + c] = block[c][f];
    return file_.write(interleaved_.data(), count, error);
}

bool AudioOutput::finish(std::string& error)
{
    if (!raw_)
        return file_.finish(error);
    // close flushes the buffer, so a write error that write did not see can show only here. commit
    // runs only when the whole file was written.
    rawFile_.close();
    if (!rawFile_)
    {
        error = "cannot write all of '" + path_ + "' (a full disk?); " + replacing_->leftAfterFailure();
        return false;
    }
    return replacing_->commit(error);
}

}  // namespace hostcli
