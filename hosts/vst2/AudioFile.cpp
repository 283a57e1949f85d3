/*
 * Reads and writes audio files through libsndfile, and turns its error numbers, parse log and
 * format tables into messages a user can act on. AudioFileReader keeps the channels, rate and
 * frame count from the header and counts the frames read, so that cutShortWarning can compare the
 * two. AudioFileWriter takes the major format from the path's extension and a subtype in order of
 * preference, and writes to a ReplacingFile's path. It clips samples for integer subtypes, and
 * closes and commits the file only in finish. readAudioFile and writeAudioFile run each sequence
 * on one whole buffer.
 */
#include "hosts/vst2/AudioFile.h"

#include "hosts/common/HostFiles.h"
#include "hosts/common/ReplacingFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <system_error>

#ifdef _WIN32
// Must be set before sndfile.h is included, or the sf_wchar_open used below is not declared.
#define ENABLE_SNDFILE_WINDOWS_PROTOTYPES 1
#include <windows.h>
#endif
#include <sndfile.h>

namespace vst2host {
namespace {

// libsndfile's error numbers that say something a user can act on.
constexpr int kUnrecognisedFormat = SF_ERR_UNRECOGNISED_FORMAT;
constexpr int kSystemError = SF_ERR_SYSTEM;
constexpr int kUnsupportedEncoding = SF_ERR_UNSUPPORTED_ENCODING;

// On a read libsndfile fills info; on a write the caller must have set channels, rate and format
// in it first.
SNDFILE* openSoundFile(const std::string& path, int mode, SF_INFO& info)
{
#ifdef _WIN32
    return sf_wchar_open(hostcli::pathOf(path).wstring().c_str(), mode, &info);
#else
    return sf_open(path.c_str(), mode, &info);
#endif
}

// libsndfile's own words on one line: some of its system errors end in a line break.
std::string libraryWords(SNDFILE* file)
{
    // With a null handle sf_strerror gives the text of the last failed open, which is how the
    // error paths below use it.
    std::string text = sf_strerror(file);
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    // Trims the spaces left where line breaks were: "message\r\n" ends as "message".
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// What is wrong with a file libsndfile would not open, in a user's words, libsndfile's own after them.
std::string whyUnreadable(const std::string& path)
{
    std::error_code code;
    // The error_code overload does not throw; a path whose status cannot be read counts as
    // missing, since exists() is false for it.
    const std::filesystem::file_status status = std::filesystem::status(hostcli::pathOf(path), code);
    if (!std::filesystem::exists(status))
        return "there is no such file";
    if (std::filesystem::is_directory(status))
        return "it is a folder, not an audio file";
    // The number of the last failed open, read before any other libsndfile call can replace it.
    const int number = sf_error(nullptr);
    std::string reason;
    if (number == kUnrecognisedFormat)
        reason = "it is not an audio file of a format this host reads";
    else if (number == kSystemError)
        reason = "it cannot be opened";
    else if (number == kUnsupportedEncoding)
        reason = "its samples are in an encoding this host does not read";
    else
        reason = "its header is damaged or incomplete (a sample rate or a channel count of 0, say)";
    return reason + " [libsndfile: " + libraryWords(nullptr) + "]";
}

// Whether libsndfile's account of the header it parsed says the header promised more than the file holds: it
// notes "data : 4000 (should be 2999)" (SSND for AIFF) and reads on as far as the file goes.
bool headerClaimsMore(SNDFILE* file)
{
    // Zeroed so that a log shorter than the buffer ends in a null; a log longer than 8192 bytes is
    // cut short, and its later lines are not looked at.
    char log[8192] = {};
    sf_command(file, SFC_GET_LOG_INFO, log, sizeof log);
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        // A line shorter than four characters fails both compares and is skipped.
        if (line.compare(0, 4, "data") != 0 && line.compare(0, 4, "SSND") != 0)
            continue;
        long long claimed = 0, actual = 0;
        const size_t colon = line.find(':');
        const size_t should = line.find("(should be ");
        if (colon == std::string::npos || should == std::string::npos)
            continue;
        // Traced: "data : 4000 (should be 2999)" gives claimed 4000 after the colon and actual
        // 2999 after the 11 characters of "(should be ", so this returns true; a line whose
        // "should be" is at least the claim is passed over.
        std::istringstream(line.substr(colon + 1)) >> claimed;
        std::istringstream(line.substr(should + 11)) >> actual;
        if (actual < claimed)
            return true;
    }
    return false;
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The major format that libsndfile writes under the path's extension, or 0.
int majorFormatOf(const std::string& path)
{
    const std::string extension = lowerCase(hostcli::pathOf(path).extension().u8string());
    // The extension keeps its dot, so ".wav" is compared from index 1 as "wav"; a size under 2
    // means no extension, or a bare dot.
    if (extension.size() < 2)
        return 0;
    int count = 0;
    // Walks libsndfile's table of major formats; the first entry whose listed extension equals the
    // path's wins.
    sf_command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &count, sizeof count);
    for (int index = 0; index < count; ++index) {
        SF_FORMAT_INFO major{};
        major.format = index;
        if (sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &major, sizeof major) == 0 && major.extension != nullptr &&
            extension.compare(1, std::string::npos, major.extension) == 0)
            return major.format;
    }
    return 0;
}

// The first sample format the major format takes, in the order of preference: the one asked for, then the most
// exact ones, then whatever the format has (a lossy codec for a lossy container).
int fileFormatFor(int major, SampleFormat format, int channels, int rate)
{
    const int wanted = format == SampleFormat::Float64 ? SF_FORMAT_DOUBLE : SF_FORMAT_FLOAT;
    // The wanted subtype leads and may appear twice, which only repeats one check. Every subtype
    // in libsndfile's table follows, in table order, so a format taking none of the six still gets
    // the first one sf_format_check accepts. For example, a .wav path with Float64 gets WAV|DOUBLE
    // on the first check.
    std::vector<int> subtypes = {wanted, SF_FORMAT_FLOAT, SF_FORMAT_DOUBLE, SF_FORMAT_PCM_32, SF_FORMAT_PCM_24,
                                 SF_FORMAT_PCM_16};
    int count = 0;
    sf_command(nullptr, SFC_GET_FORMAT_SUBTYPE_COUNT, &count, sizeof count);
    for (int index = 0; index < count; ++index) {
        SF_FORMAT_INFO subtype{};
        subtype.format = index;
        if (sf_command(nullptr, SFC_GET_FORMAT_SUBTYPE, &subtype, sizeof subtype) == 0)
            subtypes.push_back(subtype.format);
    }
    for (const int subtype : subtypes) {
        SF_INFO info{};
        info.format = major | subtype;
        info.channels = channels;
        info.samplerate = rate;
        if (sf_format_check(&info))
            return info.format;
    }
    // 0 when no subtype passes for these channels and this rate; open turns that into its "cannot
    // hold" message.
    return 0;
}

// Whether a subtype keeps its samples as integers, so that nothing above full scale fits.
bool isIntegerSubtype(int format)
{
    // Any subtype not listed, compressed ones included, counts as integer and is clipped on write.
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
    case SF_FORMAT_VORBIS:
    case SF_FORMAT_OPUS:
    case SF_FORMAT_MPEG_LAYER_I:
    case SF_FORMAT_MPEG_LAYER_II:
    case SF_FORMAT_MPEG_LAYER_III:
        return false;
    default:
        return true;
    }
}

std::string subtypeName(int format)
{
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
        return "8-bit";
    case SF_FORMAT_PCM_16:
        return "16-bit";
    case SF_FORMAT_PCM_24:
        return "24-bit";
    case SF_FORMAT_PCM_32:
        return "32-bit integer";
    case SF_FORMAT_FLOAT:
        return "32-bit float";
    case SF_FORMAT_DOUBLE:
        return "64-bit float";
    default:
        // Other subtypes have no name, so formatName gives the container alone.
        return "";
    }
}

}  // namespace

// Owns the libsndfile handle and closes it when the reader is destroyed or opens another file.
struct AudioFileReader::File
{
    SNDFILE* handle = nullptr;
    ~File()
    {
        if (handle != nullptr)
            sf_close(handle);
    }
};

AudioFileReader::AudioFileReader() = default;
AudioFileReader::~AudioFileReader() = default;

bool AudioFileReader::open(const std::string& path, std::string& error)
{
    // Set first, so that every later message and warning names the file, even when the open fails.
    path_ = path;
    SF_INFO info{};
    // A fresh File on each open, so a reopened reader closes its previous handle here.
    file_ = std::make_unique<File>();
    file_->handle = openSoundFile(path, SFM_READ, info);
    if (file_->handle == nullptr) {
        error = "cannot read '" + path + "': " + whyUnreadable(path);
        return false;
    }
    if (info.channels <= 0 || info.frames < 0) {
        error = "cannot read '" + path + "': it has no audio channels";
        return false;
    }
    if (info.samplerate <= 0) {
        error = "cannot read '" + path + "': its sample rate is 0";
        return false;
    }
    channels_ = info.channels;
    sampleRate_ = info.samplerate;
    claimed_ = static_cast<size_t>(info.frames);
    // Read straight after the open, while the log holds what the header parse noted.
    headerClaimsMore_ = headerClaimsMore(file_->handle);
    read_ = 0;
    return true;
}

size_t AudioFileReader::read(double* frames, size_t count)
{
    if (!file_ || file_->handle == nullptr || count == 0)
        return 0;
    // A negative result is taken as 0 frames, so read_ only moves forward.
    const sf_count_t got =
        std::max<sf_count_t>(sf_readf_double(file_->handle, frames, static_cast<sf_count_t>(count)), 0);
    read_ += static_cast<size_t>(got);
    return static_cast<size_t>(got);
}

bool AudioFileReader::seek(size_t frame)
{
    if (!file_ || file_->handle == nullptr)
        return false;
    // sf_seek gives a negative result past the end; read_ then stays where it was.
    if (sf_seek(file_->handle, static_cast<sf_count_t>(frame), SEEK_SET) < 0)
        return false;
    read_ = frame;
    return true;
}

std::string AudioFileReader::cutShortWarning() const
{
    // Warns when fewer frames were read than the header gives, or when the parse log showed a size
    // larger than the file. Example: a header of 1000 frames and 990 read gives "read the 990
    // frames it holds".
    if (read_ >= claimed_ && !headerClaimsMore_)
        return "";
    return "'" + path_ + "' ends before the length its header gives (cut short?); read the " + std::to_string(read_) +
           " frames it holds";
}

struct AudioFileWriter::File
{
    SNDFILE* handle = nullptr;
    std::unique_ptr<hostcli::ReplacingFile> replacing;
    // The destructor body runs before members are destroyed, so the handle is closed before the
    // ReplacingFile goes.
    ~File()
    {
        if (handle != nullptr)
            sf_close(handle);
    }
};

AudioFileWriter::AudioFileWriter() = default;
AudioFileWriter::~AudioFileWriter() = default;

bool AudioFileWriter::open(const std::string& path, int channels, double sampleRate, SampleFormat format,
                           std::string& error)
{
    path_ = path;
    // Refused before any file is created.
    if (channels <= 0 || sampleRate <= 0.0) {
        error = "nothing to write to '" + path + "': no channels or no sample rate";
        return false;
    }
    // The extension is checked before anything is created; it also makes majorFormatOf nonzero
    // below.
    if (!checkAudioFileName(path, error))
        return false;
    SF_INFO info{};
    info.channels = channels;
    // The rate is truncated to a whole number: 44100.9 is written as 44100.
    info.samplerate = static_cast<int>(sampleRate);
    info.format = fileFormatFor(majorFormatOf(path), format, info.channels, info.samplerate);
    if (info.format == 0) {
        error = "cannot write '" + path + "': its format cannot hold " + std::to_string(info.channels) +
                " channels at " + std::to_string(info.samplerate) + " Hz";
        return false;
    }
    file_ = std::make_unique<File>();
    file_->replacing = std::make_unique<hostcli::ReplacingFile>(path);
    // libsndfile opens the ReplacingFile's path, not the target, so the target changes only when
    // finish commits.
    file_->handle = openSoundFile(file_->replacing->path(), SFM_WRITE, info);
    if (file_->handle == nullptr) {
        // libsndfile refuses a pipe for a format whose header is finished last, once the length is known.
        if (file_->replacing->straightIn() && sf_error(nullptr) != kSystemError)
            error = "cannot write '" + path + "': its format goes back to finish its header, which a pipe cannot do " +
                    "(write a file, or a format that streams, such as .au or .flac)";
        else
            error = "cannot write '" + path + "': " + libraryWords(nullptr);
        return false;
    }
    channels_ = channels;
    format_ = info.format;
    integer_ = isIntegerSubtype(info.format);
    // The clip count starts again with each file opened.
    clipped_ = 0;
    return true;
}

bool AudioFileWriter::write(const double* frames, size_t count, std::string& error)
{
    if (!file_ || file_->handle == nullptr) {
        error = "cannot write '" + path_ + "': it is not open";
        return false;
    }
    // Formats that are not integer get the caller's frames unchanged; only integer ones are copied
    // to scratch_ and altered there.
    const double* samples = frames;
    if (integer_) {
        // An encoder of integers refuses (FLAC) or wraps what lies beyond full scale: clip, and say so later.
        scratch_.assign(frames, frames + count * static_cast<size_t>(channels_));
        // Each changed sample counts once: 1.5 becomes 1.0, -2.0 becomes -1.0, and NaN becomes
        // 0.0.
        for (double& sample : scratch_) {
            if (sample > 1.0) {
                sample = 1.0;
                ++clipped_;
            } else if (sample < -1.0) {
                sample = -1.0;
                ++clipped_;
            } else if (sample != sample) {
                sample = 0.0;
                ++clipped_;
            }
        }
        samples = scratch_.data();
    }
    const auto wanted = static_cast<sf_count_t>(count);
    // A short count is a failure; the message adds libsndfile's words and what leftAfterFailure
    // reports.
    if (sf_writef_double(file_->handle, samples, wanted) != wanted) {
        error = "cannot write all of '" + path_ + "' (a full disk?): " + libraryWords(file_->handle) +
                "; " + file_->replacing->leftAfterFailure();
        return false;
    }
    return true;
}

bool AudioFileWriter::finish(std::string& error)
{
    if (!file_ || file_->handle == nullptr) {
        error = "cannot write '" + path_ + "': it is not open";
        return false;
    }
    const int closed = sf_close(file_->handle);
    // Nulled before the result is checked, so neither a second finish nor the destructor closes
    // the handle again.
    file_->handle = nullptr;
    if (closed != 0) {
        error = "cannot finish '" + path_ + "' (a full disk?); " + file_->replacing->leftAfterFailure();
        return false;
    }
    // Commits only after a clean close; a failed close returns above without putting the file in
    // place.
    return file_->replacing->commit(error);
}

std::string AudioFileWriter::formatName() const
{
    SF_FORMAT_INFO major{};
    // TYPEMASK keeps only the major format, whose extension SFC_GET_FORMAT_INFO fills in; if it is
    // not filled in, the name falls back to "audio".
    major.format = format_ & SF_FORMAT_TYPEMASK;
    sf_command(nullptr, SFC_GET_FORMAT_INFO, &major, sizeof major);
    const std::string bits = subtypeName(format_);
    const std::string name = major.extension != nullptr ? lowerCase(major.extension) : "audio";
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // WAV|PCM_16 gives "16-bit WAV"; a subtype without a name gives "WAV" alone.
    return bits.empty() ? upper : bits + " " + upper;
}

std::string AudioFileWriter::clippingWarning() const
{
    if (clipped_ == 0)
        return "";
    // 1 gives "1 sample was"; 3 gives "3 samples were".
    return std::to_string(clipped_) + " sample" + (clipped_ == 1 ? " was" : "s were") +
           " above full scale and clipped to it in '" + path_ + "' (" + formatName() + " holds no more)";
}

bool readAudioFile(const std::string& path, AudioBuffer& buffer, std::string& error, std::string* warning)
{
    AudioFileReader reader;
    if (!reader.open(path, error))
        return false;
    buffer.channels = reader.channels();
    buffer.sampleRate = reader.sampleRate();
    // Sized from the header's claim and filled by one read, then cut to what was read. Example:
    // 1000 stereo frames claimed and 990 present gives 2000 zeros, then 1980 samples kept. A claim
    // of 0 frames gives an empty buffer.
    buffer.samples.assign(reader.framesClaimed() * static_cast<size_t>(reader.channels()), 0.0);
    const size_t read = reader.read(buffer.samples.data(), reader.framesClaimed());
    buffer.samples.resize(read * static_cast<size_t>(reader.channels()));
    if (warning != nullptr)
        *warning = reader.cutShortWarning();
    return true;
}

bool checkAudioFileName(const std::string& path, std::string& error)
{
    // 0 means there is no extension, or one that names no major format in libsndfile's table.
    if (majorFormatOf(path) != 0)
        return true;
    const std::string extension = hostcli::pathOf(path).extension().u8string();
    error = "cannot write '" + path + "': " +
            (extension.empty() ? std::string("its name has no extension to tell the audio format")
                               : "'" + extension + "' names no audio format this host writes") +
            " (give .wav, say)";
    return false;
}

bool writeAudioFile(const std::string& path, const AudioBuffer& buffer, SampleFormat format, std::string& error,
                    std::string* warning)
{
    AudioFileWriter writer;
    // Each step runs only if the one before succeeded, and error holds the first failure's
    // message; finish, and so the commit, is reached only after a full write.
    if (!writer.open(path, buffer.channels, buffer.sampleRate, format, error) ||
        !writer.write(buffer.samples.data(), buffer.frames(), error) || !writer.finish(error))
        return false;
    if (warning != nullptr)
        *warning = writer.clippingWarning();
    return true;
}

}  // namespace vst2host
