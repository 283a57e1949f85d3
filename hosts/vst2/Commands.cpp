/*
 * Runs the host's commands on a parsed CommandLine: runCommand picks a runner by name, and each
 * runner loads the effect, checks its files, applies settings, does its work and returns an exit
 * code. A failure prints one "vst2host:" line on err and gives kExitFailure; a malformed line
 * gives kExitUsage after the usage text. Output paths are checked against the command's inputs
 * before anything is loaded, and against what has been loaded after the effect loads; a match
 * stops the run. render streams audio from an AudioFileReader through the effect into an
 * AudioFileWriter by way of two small adapter classes.
 */
#include "hosts/vst2/Commands.h"

#include "hosts/vst2/AudioFile.h"
#include "hosts/vst2/EditorSession.h"
#include "hosts/vst2/EffectChunk.h"
#include "hosts/vst2/HostedEffect.h"
#include "hosts/vst2/ProgramSelection.h"
#include "hosts/vst2/Renderer.h"

#include "hosts/common/HostFiles.h"
#include "hosts/common/LoadedFiles.h"
#include "hosts/common/RenderSummary.h"
#include "hosts/common/StateFileKind.h"

#include <cctype>
#include <iomanip>
#include <sstream>

namespace vst2host {
namespace {

// Chunks larger than this are not something this effect or any sane one writes.
constexpr size_t kMaxChunkFileSize = 64 << 20;

// Most significant byte first, unprintable bytes shown as '.': 0x41424300 gives "ABC.".
std::string fourCharacters(int32_t code)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto c = static_cast<unsigned char>((static_cast<uint32_t>(code) >> shift) & 0xFF);
        text += std::isprint(c) ? static_cast<char>(c) : '.';
    }
    return text;
}

std::string hex(int64_t value, int digits)
{
    std::ostringstream text;
    // Only the low 32 bits are shown, padded to digits: -1 with 8 digits gives 0xFFFFFFFF.
    text << "0x" << std::hex << std::uppercase << std::setw(digits) << std::setfill('0')
         << static_cast<uint64_t>(static_cast<uint32_t>(value));
    return text.str();
}

bool loadEffect(HostedEffect& effect, const std::string& path, std::ostream& err)
{
    if (effect.load(path))
        return true;
    err << "vst2host: " << effect.error() << '\n';
    return false;
}

void printParameters(HostedEffect& effect, std::ostream& out)
{
    out << "parameters:\n";
    for (int32_t index = 0; index < effect.record()->numParams; ++index) {
        // Name and display are left-aligned in columns of 12 and 10; std::right restores alignment
        // for the next row's index.
        out << "  " << std::setw(3) << index << "  " << std::left << std::setw(12) << effect.parameterName(index)
            << std::setw(10) << effect.parameterDisplay(index) << '"' << effect.parameterLabel(index) << '"'
            << std::right << '\n';
    }
}

// Applies --program, then every --param in order, so a parameter given on the command line wins.
bool applySettings(HostedEffect& effect, const CommandLine& commandLine, std::ostream& err)
{
    if (commandLine.program) {
        std::string error;
        if (!selectProgram(effect, *commandLine.program, error)) {
            err << "vst2host: " << error << '\n';
            return false;
        }
    }
    for (const ParameterSetting& setting : commandLine.parameters) {
        // Only the upper bound needs checking, since the parser takes indices from 0 upward.
        if (setting.index >= effect.record()->numParams) {
            err << "vst2host: the effect has no parameter " << setting.index << " (it has "
                << effect.record()->numParams << ")\n";
            return false;
        }
        effect.setParameter(setting.index, setting.value);
    }
    return true;
}

bool readBinaryFile(const std::string& path, std::vector<uint8_t>& bytes, std::ostream& err)
{
    std::string error;
    if (hostcli::readWholeFile(path, kMaxChunkFileSize, bytes, error))
        return true;
    err << "vst2host: " << error << '\n';
    return false;
}

// An output file must not replace one the command reads: the plug-in or the input audio.
bool outputIsAnInput(const std::string& output, const std::vector<std::string>& inputs, std::ostream& err)
{
    std::string error;
    // Returns true, after printing why, when hostcli reports a clash; false lets the command go
    // on.
    if (!hostcli::outputIsAnInput(output, inputs, error))
        return false;
    err << "vst2host: " << error << '\n';
    return true;
}

// Nor one the command has loaded: the plug-in itself, or what it loads.
bool outputIsLoaded(const std::string& output, std::ostream& err)
{
    std::string error;
    if (!hostcli::outputIsLoaded(output, error))
        return false;
    err << "vst2host: " << error << '\n';
    return true;
}

// A render streams the input file through the effect into the output file, a block at a time.
class ReaderSource : public FrameSource
{
public:
    // Holds a reference, so the reader must outlive the render.
    explicit ReaderSource(AudioFileReader& reader) : reader_(reader) {}
    size_t read(double* frames, size_t count) override { return reader_.read(frames, count); }

private:
    AudioFileReader& reader_;
};

class WriterSink : public FrameSink
{
public:
    // Holds a reference, so the writer must outlive the render.
    explicit WriterSink(AudioFileWriter& writer) : writer_(writer) {}
    bool write(const double* frames, size_t count, std::string& error) override
    {
        return writer_.write(frames, count, error);
    }

private:
    AudioFileWriter& writer_;
};

}  // namespace

int runInfo(const CommandLine& commandLine, std::ostream& out, std::ostream& err)
{
    HostedEffect effect;
    if (!loadEffect(effect, commandLine.positionals[0], err))
        return kExitFailure;
    const EffectRecord& record = *effect.record();
    out << "magic           " << hex(record.magic, 8) << " (" << fourCharacters(record.magic) << ")\n"
        << "unique ID       " << fourCharacters(record.uniqueID) << " (" << hex(record.uniqueID, 8) << ")\n"
        << "version         " << record.version << '\n'
        << "flags           " << hex(record.flags, 8) << '\n'
        << "programs        " << record.numPrograms << " (the host sees " << record.numPrograms
        << (record.numPrograms == 1 ? " program" : " programs") << "; the bank holds " << effect.programNames().size()
        << ")\n"
        << "parameters      " << record.numParams << '\n'
        << "inputs          " << record.numInputs << '\n'
        << "outputs         " << record.numOutputs << '\n'
        << "initial delay   " << record.initialDelay << '\n'
        << "effect name     " << effect.effectName() << '\n'
        << "vendor          " << effect.vendorString() << '\n'
        << "product         " << effect.productString() << '\n'
        << "vendor version  " << effect.vendorVersion() << '\n'
        << "category        " << effect.category() << '\n'
        << "VST version     " << effect.vstVersion() << '\n'
        << "current program " << effect.programName() << '\n';
    printParameters(effect, out);
    out << "bank programs:\n";
    const std::vector<std::string> names = effect.programNames();
    for (size_t index = 0; index < names.size(); ++index)
        out << "  " << std::setw(3) << index << "  " << names[index] << '\n';
    return kExitSuccess;
}

int runRender(const CommandLine& commandLine, std::ostream& out, std::ostream& err)
{
    // The positionals are PLUGIN IN OUT.
    const std::string& inputPath = commandLine.positionals[1];
    const std::string& outputPath = commandLine.positionals[2];
    // Checked before any file is opened or loaded.
    if (outputIsAnInput(outputPath, {inputPath, commandLine.positionals[0]}, err))
        return kExitFailure;
    std::string error;
    // Refused before the render, not after it: a name of no format the render could be written in.
    if (!checkAudioFileName(outputPath, error)) {
        err << "vst2host: " << error << '\n';
        return kExitFailure;
    }
    // Opened before the effect loads, because the writer and the render both need its channels and
    // rate.
    AudioFileReader reader;
    if (!reader.open(inputPath, error)) {
        err << "vst2host: " << error << '\n';
        return kExitFailure;
    }
    HostedEffect effect;
    // outputIsLoaded runs only after the load, since it checks against what the plug-in has
    // loaded.
    if (!loadEffect(effect, commandLine.positionals[0], err) || outputIsLoaded(outputPath, err) ||
        !applySettings(effect, commandLine, err))
        return kExitFailure;

    RenderSettings settings;
    settings.blockSize = commandLine.blockSize;
    settings.doublePrecision = commandLine.doublePrecision;
    settings.sampleRate = commandLine.sampleRate;
    const SampleFormat format = commandLine.doublePrecision ? SampleFormat::Float64 : SampleFormat::Float32;
    AudioFileWriter writer;
    // The file takes the input's rate; --rate goes only to the effect and to the summary.
    if (!writer.open(outputPath, reader.channels(), reader.sampleRate(), format, error)) {
        err << "vst2host: " << error << '\n';
        return kExitFailure;
    }
    ReaderSource source(reader);
    WriterSink sink(writer);
    size_t frames = 0;
    // finish runs only after the render succeeds, so a failed render never commits the output.
    if (!render(effect, reader.channels(), reader.sampleRate(), source, sink, settings, frames, error) ||
        !writer.finish(error)) {
        err << "vst2host: " << error << '\n';
        return kExitFailure;
    }
    if (const std::string warning = reader.cutShortWarning(); !warning.empty())
        err << "vst2host: warning: " << warning << '\n';
    if (const std::string warning = writer.clippingWarning(); !warning.empty())
        err << "vst2host: warning: " << warning << '\n';
    const std::string details = "block " + std::to_string(settings.blockSize) + ", " +
                                (settings.doublePrecision ? "double" : "single") + " precision, program '" +
                                effect.programName() + "'";
    // The summary shows the --rate value when one was given, else the input's rate.
    out << hostcli::renderSummary(frames, reader.channels(), reader.channels(),
                                  commandLine.sampleRate > 0.0 ? commandLine.sampleRate : reader.sampleRate(), details,
                                  outputPath)
        << '\n';
    return kExitSuccess;
}

int runSaveChunk(const CommandLine& commandLine, std::ostream& out, std::ostream& err)
{
    if (outputIsAnInput(commandLine.positionals[1], {commandLine.positionals[0]}, err))
        return kExitFailure;
    HostedEffect effect;
    if (!loadEffect(effect, commandLine.positionals[0], err) || outputIsLoaded(commandLine.positionals[1], err) ||
        !applySettings(effect, commandLine, err))
        return kExitFailure;
    const std::vector<uint8_t> chunk = effect.getChunk();
    // An empty chunk counts as a failure, and no file is written.
    if (chunk.empty()) {
        err << "vst2host: the effect gave no chunk\n";
        return kExitFailure;
    }
    std::string error;
    if (!hostcli::writeWholeFile(commandLine.positionals[1], chunk, error)) {
        err << "vst2host: " << error << '\n';
        return kExitFailure;
    }
    out << "wrote " << chunk.size() << " bytes to " << commandLine.positionals[1] << " (program '"
        << effect.programName() << "')\n";
    return kExitSuccess;
}

int runLoadChunk(const CommandLine& commandLine, std::ostream& out, std::ostream& err)
{
    std::vector<uint8_t> chunk;
    // The chunk file is read before the effect loads, so a missing file fails without loading
    // anything.
    if (!readBinaryFile(commandLine.positionals[1], chunk, err))
        return kExitFailure;
    HostedEffect effect;
    if (!loadEffect(effect, commandLine.positionals[0], err))
        return kExitFailure;
    // Any nonzero reply is a refusal; the message is built from the kind of state file the bytes
    // look like, against the effect chunk that was expected.
    if (const intptr_t reply = effect.setChunk(chunk); reply != 0) {
        err << "vst2host: "
            << hostcli::stateRefusal(commandLine.positionals[1], hostcli::stateFileKindOf(chunk.data(), chunk.size()),
                                     hostcli::StateFileKind::EffectChunk,
                                     "the effect refused the chunk (reply " + std::to_string(reply) + ")")
            << '\n';
        return kExitFailure;
    }
    out << "loaded " << chunk.size() << " bytes from " << commandLine.positionals[1] << '\n';
    // Printed only when chunkCurrentProgram finds a program in the chunk.
    if (const std::optional<int32_t> program = chunkCurrentProgram(chunk))
        out << "chunk program   " << *program << '\n';
    out << "current program " << effect.programName() << '\n';
    printParameters(effect, out);
    return kExitSuccess;
}

int runEdit(const CommandLine& commandLine, std::ostream& out, std::ostream& err)
{
    HostedEffect effect;
    // The screenshot path is checked only when one was given.
    if (!loadEffect(effect, commandLine.positionals[0], err) ||
        (commandLine.screenshot && outputIsLoaded(*commandLine.screenshot, err)) ||
        !applySettings(effect, commandLine, err))
        return kExitFailure;
    EditorSessionSettings settings;
    settings.screenshotPath = commandLine.screenshot;
    settings.screenshotAfterMs = commandLine.screenshotAfterMs;
    settings.durationMs = commandLine.durationMs;
    settings.logAutomation = commandLine.logAutomation;
    return runEditorSession(effect, settings, out, err) ? kExitSuccess : kExitFailure;
}

int runCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    CommandLine commandLine;
    std::string error;
    if (!parseCommandLine(arguments, commandLine, error)) {
        // Usage follows the error, and the exit code is kExitUsage.
        err << "vst2host: " << error << "\n\n" << usageText();
        return kExitUsage;
    }
    if (commandLine.help) {
        out << usageText();
        return kExitSuccess;
    }
    if (commandLine.command == "info")
        return runInfo(commandLine, out, err);
    if (commandLine.command == "render")
        return runRender(commandLine, out, err);
    if (commandLine.command == "save-chunk")
        return runSaveChunk(commandLine, out, err);
    if (commandLine.command == "edit")
        return runEdit(commandLine, out, err);
    // Every name other than the four above runs load-chunk, the remaining entry in kCommands.
    return runLoadChunk(commandLine, out, err);
}

}  // namespace vst2host
