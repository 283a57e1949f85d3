#include "hosts/rtas/rtashost/Commands.h"

#include "hosts/rtas/rtashost/Instance.h"
#include "hosts/rtas/rtashost/PlugInSession.h"
#include "hosts/rtas/rtashost/Render.h"

#include "common/ByteReader.h"
#include "hosts/common/AudioStreams.h"
#include "hosts/common/BridgeRateWarning.h"
#include "hosts/common/ControlsStateCheck.h"
#include "hosts/common/HostFiles.h"
#include "hosts/common/LoadedFiles.h"
#include "hosts/common/PluginMessages.h"
#include "hosts/common/RenderSummary.h"
#include "hosts/common/StateFileKind.h"
#include "hosts/rtas/KitControl.h"
#include "hosts/vst2/AudioFile.h"

#include <filesystem>

namespace rtashost {
namespace {

constexpr int32_t kKindRealTime = 3;
// A state file larger than this is no state of this plug-in's.
constexpr size_t kMostStateBytes = 64 << 20;

std::string stemName(int32_t stem)
{
    if (stem == 0)
        return "mono";
    if (stem == 1)
        return "stereo";
    return "stem" + std::to_string(stem);
}

int channelsOf(int32_t stem)
{
    return stem == 1 ? 2 : 1;
}

// A command line with the wrong files: exit code 2, like any other malformed command line.
class UsageError : public HostError
{
public:
    using HostError::HostError;
};

void needFiles(const Options& options, size_t count, const char* usage)
{
    if (options.files.size() != count)
        throw UsageError(std::string("usage: rtashost ") + usage);
}

// The program first, then the controls, so that a control named on the command line wins over the program's value.
void applySettings(const Options& options, Instance& instance)
{
    if (!options.program.empty())
        instance.chooseProgram(options.program);
    for (const auto& [id, value] : options.controls)
        instance.setControl(id, value);
}

void setBypass(Instance& instance)
{
    int32_t bypass = 0;
    check(instance.session().routine<132>()(instance.type().number, instance.index(), &bypass),
          "finding the master bypass");
    instance.setControl(bypass, 1.0);
}

// An output file must not replace one the command reads.
void refuseOutputOverInputs(const std::string& output, const std::vector<std::string>& inputs)
{
    std::string error;
    if (hostcli::outputIsAnInput(output, inputs, error))
        throw HostError(error);
}

// Nor one the run has loaded: the plug-in, the effect beside it, the engine's libraries.
void refuseOutputOverLoaded(const std::string& output)
{
    std::string error;
    if (hostcli::outputIsLoaded(output, error))
        throw HostError(error);
}

// A file's channels must be those the type takes in; a mono file may feed both inputs of a stereo type.
void refuseChannels(const Options& options, int channels, int inputs)
{
    if (channels == inputs || (channels == 1 && inputs == 2))
        return;
    if (channels > 2)
        throw HostError("'" + options.files[1] + "' has " + std::to_string(channels) +
                        " channels; rtashost renders mono and stereo files");
    throw HostError("'" + options.files[1] + "' is stereo, but type '" + options.type +
                    "' takes one channel in: give a mono file, or a stereo type");
}

// The plug-in lives on without its effect (it offers its master bypass alone): the user hears unprocessed audio, so
// says so. The plug-in looks for the effect by its name, beside the plug-in.
void warnIfWithoutEffect(const Options& options, const Instance& instance, std::ostream& err)
{
    if (instance.controlCount() > 1)
        return;
    std::filesystem::path effect =
        hostcli::pathOf(options.files[0]).parent_path() / std::filesystem::u8path("Qor Kalvenor.dll");
    effect.make_preferred();
    err << "rtashost: warning: " << hostcli::missingEffectWarning(effect.u8string()) << "\n";
}

uint32_t chunkIDOf(const Options& options)
{
    return options.elck ? kControlsStateChunk : kCompleteStateChunk;
}

// Why a state of the wanted kind is cut short, or nothing: the file ends before its size word says, or (a controls
// state) inside its last entry. The plug-in would read what there is and leave the controls past the cut as they
// were; only the host knows the file is all there is.
std::string cutShortReason(const std::vector<uint8_t>& chunk, bool elck)
{
    ByteReader reader(chunk.data(), chunk.size());
    int32_t size = 0;
    if (chunk.size() < size_t(kPlugInChunkHeaderSize) || !reader.readInt32(size))
        return {};  // the instance names a chunk shorter than its header
    if (size > 0 && size_t(size) > chunk.size())
        return "it is cut short: its size word gives " + std::to_string(size) + " bytes, the file holds " +
               std::to_string(chunk.size());
    const size_t body = size_t(kPlugInChunkHeaderSize);
    if (elck && size_t(size) == chunk.size() &&
        hostcli::controlsStateIsCutShort(chunk.data() + body, chunk.size() - body))
        return hostcli::kControlsStateCutShort;
    return {};
}

// Runs a command body, turning a HostError into its one-line message and exit code 1.
template <typename Body>
int run(std::ostream& err, Body body)
{
    try {
        body();
        return 0;
    } catch (const UsageError& error) {
        err << "rtashost: " << error.what() << "\n";
        return 2;
    } catch (const HostError& error) {
        err << "rtashost: " << error.what() << "\n";
    } catch (const std::exception& error) {
        err << "rtashost: " << error.what() << "\n";
    }
    return 1;
}

}  // namespace

int info(const Options& options, std::ostream& out, std::ostream& err)
{
    return run(err, [&] {
        needFiles(options, 1, "info PLUGIN");
        PlugInSession session(options.files[0]);
        const PlugInType& kvss = session.type(options.type);
        out << "group manufacturer \"" << session.manufacturerName() << "\" ('" << fourCCText(session.manufacturerID())
            << "') product '" << fourCCText(kvss.productID) << "' effect \"" << session.effectName() << "\"\n";
        for (const PlugInType& type : session.types())
            out << "type " << fourCCText(type.typeID) << " " << (type.kind == kKindRealTime ? "real-time" : "AudioSuite")
                << " " << stemName(type.inputStem) << " " << stemName(type.outputStem) << "\n";
        Instance instance(session, kvss);
        warnIfWithoutEffect(options, instance, err);
        instance.printControls(out);
    });
}

int render(const Options& options, std::ostream& out, std::ostream& err)
{
    return run(err, [&] {
        needFiles(options, 3, "render PLUGIN IN OUT [options]");
        refuseOutputOverInputs(options.files[2], {options.files[1], options.files[0]});
        std::string error;
        if (!options.raw && !vst2host::checkAudioFileName(options.files[2], error))
            throw HostError(error);
        // An audio file's header gives the rate the plug-in is told; a raw file's channels follow the type.
        hostcli::AudioInput input;
        if (!options.raw && !input.open(options.files[1], false, 0, 0.0, error))
            throw HostError(error);
        const double rate = options.raw ? options.rate : input.rate();
        if (const std::string warning = hostcli::bridgeRateWarning(rate); !warning.empty())
            err << "rtashost: warning: " << warning << "\n";
        // The engine's largest real-time block: the instance reads it when it is made.
        QorKitSetMaximumQuantum(options.quantum);
        PlugInSession session(options.files[0]);
        check(session.routine<7>()(int32_t(rate)),
              "telling the plug-in the rate of " + std::to_string(int32_t(rate)) + " Hz");
        const PlugInType& type = session.type(options.type);
        Instance instance(session, type);
        refuseOutputOverLoaded(options.files[2]);
        warnIfWithoutEffect(options, instance, err);
        applySettings(options, instance);
        if (options.bypass)
            setBypass(instance);
        const int inputs = channelsOf(type.inputStem);
        const int outputs = channelsOf(type.outputStem);
        if (options.raw && !input.open(options.files[1], true, inputs, options.rate, error))
            throw HostError(error);
        refuseChannels(options, input.channels(), inputs);
        hostcli::AudioOutput output;
        if (!output.open(options.files[2], options.raw, outputs, rate, error))
            throw HostError(error);
        const size_t frames = type.kind == kKindRealTime
                                  ? renderRealTime(instance, input, inputs, output, outputs, options.buffer)
                                  : renderAudioSuite(instance, input, inputs, output, outputs, options.buffer);
        if (!output.finish(error))
            throw HostError(error);
        for (const std::string& warning : {input.warning(), output.warning()})
            if (!warning.empty())
                err << "rtashost: warning: " << warning << "\n";
        const std::string details = "type '" + options.type + "', " +
                                    (type.kind == kKindRealTime ? "real-time, quantum " + std::to_string(options.quantum) + ", "
                                                                : std::string("AudioSuite, ")) +
                                    "buffer " + std::to_string(options.buffer) + (options.bypass ? ", bypassed" : "");
        out << hostcli::renderSummary(frames, inputs, outputs, rate, details, options.files[2]) << "\n";
    });
}

int saveState(const Options& options, std::ostream& out, std::ostream& err)
{
    return run(err, [&] {
        needFiles(options, 2, "save-state PLUGIN FILE [--elck] [options]");
        refuseOutputOverInputs(options.files[1], {options.files[0]});
        PlugInSession session(options.files[0]);
        Instance instance(session, session.type(options.type));
        refuseOutputOverLoaded(options.files[1]);
        warnIfWithoutEffect(options, instance, err);
        applySettings(options, instance);
        const std::vector<uint8_t> chunk = instance.chunk(chunkIDOf(options));
        std::string error;
        if (!hostcli::writeWholeFile(options.files[1], chunk, error))
            throw HostError(error);
        out << "saved " << chunk.size() << " bytes of chunk '" << fourCCText(chunkIDOf(options)) << "' to "
            << options.files[1] << "\n";
    });
}

int loadState(const Options& options, std::ostream& out, std::ostream& err)
{
    return run(err, [&] {
        needFiles(options, 2, "load-state PLUGIN FILE [--elck]");
        std::vector<uint8_t> chunk;
        std::string error;
        if (!hostcli::readWholeFile(options.files[1], kMostStateBytes, chunk, error))
            throw HostError(error);
        const hostcli::StateFileKind found = hostcli::stateFileKindOf(chunk.data(), chunk.size());
        const hostcli::StateFileKind wanted =
            options.elck ? hostcli::StateFileKind::RtasControlsState : hostcli::StateFileKind::RtasState;
        if (found == wanted)
            if (const std::string reason = cutShortReason(chunk, options.elck); !reason.empty())
                throw HostError(hostcli::stateRefusal(options.files[1], found, wanted, reason));
        PlugInSession session(options.files[0]);
        Instance instance(session, session.type(options.type));
        warnIfWithoutEffect(options, instance, err);
        try {
            instance.setChunk(chunkIDOf(options), std::move(chunk));
        } catch (const HostError& refused) {
            throw HostError(hostcli::stateRefusal(options.files[1], found, wanted, refused.what()));
        }
        instance.printControls(out);
    });
}

}  // namespace rtashost
