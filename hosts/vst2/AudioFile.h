// Audio files through libsndfile. Paths are UTF-8 text; on Windows they are opened by their wide form, so names
// outside the ANSI code page open too.
#pragma once

#include "hosts/vst2/AudioBuffer.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace vst2host {

enum class SampleFormat
{
    Float32,
    Float64,  // keeps every bit of a double-precision render
};

// An audio file read a block at a time, so that a render holds no more of it than one block.
class AudioFileReader
{
public:
    AudioFileReader();
    ~AudioFileReader();
    AudioFileReader(const AudioFileReader&) = delete;
    AudioFileReader& operator=(const AudioFileReader&) = delete;

    // Any file libsndfile knows. False with error, which names the file and what is wrong with it.
    bool open(const std::string& path, std::string& error);
    int channels() const { return channels_; }
    double sampleRate() const { return sampleRate_; }
    // The frames the header gives (a cut-short file holds fewer).
    size_t framesClaimed() const { return claimed_; }
    // Up to count frames, interleaved, integer formats scaled to -1..1; the frames read (0 at the end).
    size_t read(double* frames, size_t count);
    // Moves to a frame, for a reader that wants its input from elsewhere. False past the end.
    bool seek(size_t frame);
    // Once the end is reached: non-empty when the file ended before the length its header gives.
    std::string cutShortWarning() const;

private:
    struct File;
    std::unique_ptr<File> file_;
    std::string path_;
    int channels_ = 0;
    double sampleRate_ = 0.0;
    size_t claimed_ = 0;
    size_t read_ = 0;
    bool headerClaimsMore_ = false;
};

// An audio file written a block at a time to a new file beside the path, and put in place of it by finish(): a
// write that fails part way leaves what was there before.
class AudioFileWriter
{
public:
    AudioFileWriter();
    ~AudioFileWriter();
    AudioFileWriter(const AudioFileWriter&) = delete;
    AudioFileWriter& operator=(const AudioFileWriter&) = delete;

    // In the format the path's extension names, with samples of the given format where that format has them, else
    // with the most exact samples it has. False with error.
    bool open(const std::string& path, int channels, double sampleRate, SampleFormat format, std::string& error);
    // Interleaved frames. An integer format holds nothing above full scale: such samples are clipped to it, and
    // counted (a NaN becomes silence and counts too). False with error.
    bool write(const double* frames, size_t count, std::string& error);
    // Finishes the file and puts it in place. False with error, an old file left as it was.
    bool finish(std::string& error);
    // The samples clipped to full scale so far, and what the format holds (e.g. "16-bit WAV").
    size_t clippedSamples() const { return clipped_; }
    std::string formatName() const;
    // The warning a host prints when samples were clipped; empty when none were.
    std::string clippingWarning() const;

private:
    struct File;
    std::unique_ptr<File> file_;
    std::string path_;
    int channels_ = 0;
    int format_ = 0;
    bool integer_ = false;
    size_t clipped_ = 0;
    std::vector<double> scratch_;
};

// Reads any file libsndfile knows; integer formats come back scaled to -1..1. False with error on failure. A file
// that ends before the length its header gives is read as far as it goes, and warning (when given) says so.
bool readAudioFile(const std::string& path, AudioBuffer& buffer, std::string& error, std::string* warning = nullptr);
// True when the path's extension names a format libsndfile writes (".wav", ".flac", ".aiff", ...); false with
// error otherwise.
bool checkAudioFileName(const std::string& path, std::string& error);
// Writes the file as AudioFileWriter does; warning (when given) says how many samples were clipped. False with
// error on failure.
bool writeAudioFile(const std::string& path, const AudioBuffer& buffer, SampleFormat format, std::string& error,
                    std::string* warning = nullptr);

}  // namespace vst2host
