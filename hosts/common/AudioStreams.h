// Audio in and out of the bridges' hosts (aaxhost, rtashost), a block at a time so that a render holds no more than
// one block of it: audio files through the libsndfile reader and writer of hosts/vst2, or raw little-endian 32-bit
// float files with interleaved channels. Compiled into the hosts that link libsndfile, not into qor_hostcli.
#pragma once

#include <cstddef>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "hosts/common/ReplacingFile.h"
#include "hosts/vst2/AudioFile.h"

namespace hostcli {

// One vector per channel.
using Channels = std::vector<std::vector<float>>;

class AudioInput
{
public:
    // raw: the file holds rawChannels interleaved channels at rawRate. An audio file keeps its own channels and rate.
    // False with error, which names the file.
    bool open(const std::string& path, bool raw, int rawChannels, double rawRate, std::string& error);
    int channels() const { return channels_; }
    double rate() const { return rate_; }
    // Up to count frames into block (one vector per channel, each resized to the frames read); fewer only at the
    // end. False with error.
    bool read(Channels& block, size_t count, std::string& error);
    // Moves to a frame, for a plug-in that asks for its input from elsewhere; reads past the end find nothing.
    // False with error.
    bool seek(size_t frame, std::string& error);
    // Once the end is reached: non-empty when an audio file ended before the length its header gives (it is read as
    // far as it goes).
    std::string warning() const { return raw_ ? "" : file_.cutShortWarning(); }

private:
    std::string path_;
    bool raw_ = false;
    int channels_ = 0;
    double rate_ = 0.0;
    vst2host::AudioFileReader file_;
    std::ifstream rawFile_;
    std::vector<uint8_t> bytes_;
    std::vector<double> interleaved_;
};

class AudioOutput
{
public:
    // An audio file is written in the format its extension names, with 32-bit float samples where it has them; either
    // kind to a new file beside path, put in its place by finish().
    bool open(const std::string& path, bool raw, int channels, double rate, std::string& error);
    bool write(const Channels& block, size_t count, std::string& error);
    bool finish(std::string& error);
    // Non-empty when samples above full scale were clipped (an integer format).
    std::string warning() const { return raw_ ? "" : file_.clippingWarning(); }

private:
    std::string path_;
    bool raw_ = false;
    int channels_ = 0;
    vst2host::AudioFileWriter file_;
    std::unique_ptr<hostcli::ReplacingFile> replacing_;
    std::ofstream rawFile_;
    std::vector<uint8_t> bytes_;
    std::vector<double> interleaved_;
};

}  // namespace hostcli
