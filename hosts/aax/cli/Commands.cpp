/*
 * Runs the five aaxhost commands against one plug-in file: each opens a PluginSession from the
 * first file and builds an Instance on it, then describes it, renders audio through it, saves or
 * loads a state chunk, or shows its editor in a window. The helpers in the anonymous namespace are
 * shared by the commands; they open the session, print parameters, apply --program and --param,
 * and write one-line errors to err. Output paths are checked against the inputs before the plug-in
 * loads, and against the loaded files once the instance exists. Settings go in before the work,
 * and each command returns an exit code for main to pass on.
 */
#include "hosts/aax/cli/Commands.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include "aax/library/AAX_IEffectGUI.h"
#include "hosts/aax/Instance.h"
#include "hosts/aax/PluginSession.h"
#include "hosts/common/AudioStreams.h"
#include "hosts/common/BridgeRateWarning.h"
#include "hosts/common/ControlsStateCheck.h"
#include "hosts/common/ExitCodes.h"
#include "hosts/common/HostFiles.h"
#include "hosts/common/LoadedFiles.h"
#include "hosts/common/PluginMessages.h"
#include "hosts/common/ProgramChoice.h"
#include "hosts/common/RenderSummary.h"
#include "hosts/common/StateFileKind.h"
#include "hosts/vst2/AudioFile.h"
#include "hosts/vst2/EditorWindow.h"
#include "platform/Library.h"

namespace aaxhost {
namespace {

// Chunk identifiers are four-character codes packed into an AAX_CTypeID; --chunk picks between
// these two.
constexpr AAX_CTypeID kAllChunk = AAX_FourCC('A', 'l', 'l', ' ');
constexpr AAX_CTypeID kControlsChunk = AAX_FourCC('e', 'l', 'c', 'k');
// The editor loop's period: each pass runs the session's message loop this long after the GUI's
// OnTimer.
constexpr int kGuiTimerMs = 20;
// Longer than the three 100 ms ticks between the effect's refresh request and the push of its values.
constexpr int kRefreshWaitMs = 500;
// A state file larger than this is no state of this plug-in's.
constexpr size_t kMostStateBytes = 64 << 20;

using hostcli::kExitFailure;
using hostcli::kExitSuccess;
using hostcli::kExitUsage;

// Spells a four-character code with the most significant byte first: 0x41424344 gives "ABCD".
std::string fourChars(int32_t code)
{
    const auto u = static_cast<uint32_t>(code);
    // The fifth element ends the C string, so a zero byte inside the code also cuts the text short
    // at that byte.
    const char text[5] = {char(u >> 24), char(u >> 16), char(u >> 8), char(u), 0};
    return text;
}

// Formats value as "0x" and upper-case hex digits, zero-padded to at least digits: hex(0x2A, 8)
// gives "0x0000002A".
std::string hex(uint64_t value, int digits)
{
    char text[24];
    // The buffer holds "0x", up to sixteen digits of a 64-bit value and the terminator.
    std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Null after writing the reason to err, so every command can simply return its failure code.
std::unique_ptr<aaxkit::PluginSession> openSession(const Options& options, std::ostream& err)
{
    if (options.files.empty())
    {
        err << "aaxhost: no plug-in file given\n";
        return nullptr;
    }
    auto session = std::make_unique<aaxkit::PluginSession>();
    // Only the first file is the plug-in; the command's other files follow it in options.files.
    if (!session->open(options.files[0]))
    {
        err << "aaxhost: cannot use " << options.files[0] << ": " << session->error() << "\n";
        return nullptr;
    }
    return session;
}

// One line per parameter, in the order describeParameters gives them; the title and current text
// are quoted so blanks inside them stay readable.
void printParameters(aaxkit::Instance& instance, std::ostream& out)
{
    for (const auto& line : instance.describeParameters())
    {
        char defaultText[32];
        // %g keeps defaults short: 0.5 prints as 0.5, 1.0 as 1.
        std::snprintf(defaultText, sizeof defaultText, "%g", line.defaultValue);
        out << "parameter " << line.id << " " << quoted(line.title) << " steps " << line.steps << " default "
            << defaultText << " value " << quoted(line.text) << "\n";
    }
}

// Applies --program and --param to an instance. False with a message on err.
bool applySettings(aaxkit::PluginSession& session, aaxkit::Instance& instance, const Options& options,
                   std::ostream& err)
{
    // A program is chosen by round-tripping the whole state: save the All chunk, let chooseProgram
    // rewrite the blob, then load it back.
    if (!options.program.empty())
    {
        std::vector<uint8_t> blob;
        std::string error;
        if (instance.saveChunk(kAllChunk, blob) != AAX_SUCCESS || !hostcli::chooseProgram(blob, options.program, error) ||
            instance.loadChunk(kAllChunk, blob) != AAX_SUCCESS)
        {
            // chooseProgram fills error only when it refuses; a failed save or load leaves it
            // empty, so the colon is added only when there is text.
            err << "aaxhost: cannot select program " << options.program << (error.empty() ? "" : ": " + error)
                << "\n";
            return false;
        }
        // The effect asks for a refresh after the restore; its values reach the host's parameters (and with
        // them the controls-state chunk) three timer ticks on.
        session.runMessageLoop(kRefreshWaitMs);
    }
    // Parameters are set in command-line order after any program, so a --param overrides the
    // program's value and a later --param for the same identifier overrides an earlier one.
    for (const auto& parameter : options.parameters)
    {
        // The identifier is the text toParameterID left, a decimal number or a name; the value is
        // already checked to lie in 0 to 1.
        const AAX_Result result = instance.parameters().SetParameterNormalised(parameter.first.c_str(),
                                                                               parameter.second);
        if (result != AAX_SUCCESS)
        {
            err << "aaxhost: unknown parameter identifier " << parameter.first << " (" << result << ")\n";
            return false;
        }
    }
    return true;
}

// Any --chunk other than elck means the All chunk; the parser lets through only those two.
bool chunkIdentifier(const Options& options, AAX_CTypeID& identifier)
{
    identifier = options.chunk == "elck" ? kControlsChunk : kAllChunk;
    return true;
}

bool instanceMade(aaxkit::Instance& instance, std::ostream& err)
{
    if (instance.ok())
        return true;
    err << "aaxhost: no instance: " << instance.error() << "\n";
    return false;
}

// An output file must not replace one the command reads.
bool outputIsAnInput(const std::string& output, const std::vector<std::string>& inputs, std::ostream& err)
{
    // True when the output names one of the inputs, with the reason written to err; the caller
    // then stops before touching any file.
    std::string error;
    if (!hostcli::outputIsAnInput(output, inputs, error))
        return false;
    err << "aaxhost: " << error << "\n";
    return true;
}

// Nor one the run has loaded: the plug-in, or the effect inside its bundle.
bool outputIsLoaded(const std::string& output, std::ostream& err)
{
    // Needs the plug-in loaded, so the commands call it only after the instance is made.
    std::string error;
    if (!hostcli::outputIsLoaded(output, error))
        return false;
    err << "aaxhost: " << error << "\n";
    return true;
}

// The plug-in lives on without its effect (it offers its bypass alone): the user hears unprocessed audio, so says so.
void warnIfWithoutEffect(const Options& options, aaxkit::Instance& instance, std::ostream& err)
{
    // Warns when the instance offers at most one parameter, that is, the bypass and nothing else;
    // a failed count is treated as nothing to report.
    int32_t count = 0;
    if (instance.parameters().GetParameterCount(&count) != AAX_SUCCESS || count > 1)
        return;
    // The plug-in loads the effect from its own folder.
    std::filesystem::path effect = hostcli::pathOf(options.files[0]).parent_path() /
                                         std::filesystem::u8path(platform::Library::fileName("Qor Kalvenor"));
    // Native separators, so the path in the warning reads as the platform writes it.
    effect.make_preferred();
    err << "aaxhost: warning: " << hostcli::missingEffectWarning(effect.u8string()) << "\n";
}

// A file's channels must be those the configuration takes in; a mono file may feed both inputs of a stereo one.
bool channelsFit(const std::string& path, size_t channels, int inputs, int configuration, std::ostream& err)
{
    // Worked cases: a mono file into --config 0 (one input) fits, a mono file into --config 2 fits
    // by feeding both inputs, a stereo file into --config 2 fits.
    if (channels == static_cast<size_t>(inputs) || (channels == 1 && inputs == 2))
        return true;
    // Among files of one or two channels, the case left is a stereo file into a one-input
    // configuration, which is what the second message speaks of.
    if (channels > 2)
        err << "aaxhost: '" << path << "' has " << channels << " channels; aaxhost renders mono and stereo files\n";
    else
        err << "aaxhost: '" << path << "' is stereo, but --config " << configuration
            << " takes one channel in: give a mono file, or --config 2\n";
    return false;
}

}  // namespace

// Prints the SDK version, the first collection's names and version, the effect's names, categories
// and resources, one line per configuration, then the parameters of a configuration-2 instance.
int describe(const Options& options, std::ostream& out, std::ostream& err)
{
    std::unique_ptr<aaxkit::PluginSession> session = openSession(options, err);
    if (!session)
        return 1;
    // Stays 0 when the export leaves it untouched, so the line then shows sixteen zeros.
    uint64_t version = 0;
    session->file().getSdkVersion(&version);
    const aaxkit::Collection& collection = *session->host().collections().front();
    out << "sdk-version " << hex(version, 16) << "\n";
    out << "manufacturer " << quoted(collection.manufacturer) << "\n";
    for (const std::string& name : collection.packageNames)
        out << "package " << quoted(name) << "\n";
    out << "package-version " << hex(collection.packageVersion, 8) << "\n";
    const aaxkit::EffectDescriptor& effect = *session->effect();
    for (const std::string& name : effect.names)
        out << "name " << quoted(name) << "\n";
    for (uint32_t category : effect.categories)
        out << "category " << category << "\n";
    for (const auto& resource : effect.resources)
        out << "resource " << resource.first << " " << quoted(resource.second) << "\n";
    // The index counts every component, including those skipped below.
    for (size_t i = 0; i < effect.components.size(); ++i)
    {
        const aaxkit::ComponentDescriptor& component = *effect.components[i];
        // A component without a process or without its property map has nothing to print and is
        // skipped.
        if (component.processes.empty() || component.processes[0].properties == nullptr)
            continue;
        const aaxkit::PropertyMap& map = *component.processes[0].properties;
        // Each value stays 0 when its key is absent from the map.
        int32_t in = 0, outStem = 0, native = 0, audioSuite = 0, manufacturer = 0, product = 0;
        map.get(51, &in);
        map.get(52, &outStem);
        map.get(13, &native);
        map.get(14, &audioSuite);
        map.get(11, &manufacturer);
        map.get(12, &product);
        // Any stem value but 1 is printed as 2: an absent key (0) shows as 2, like stereo.
        out << "config " << i << " in " << (in == 1 ? 1 : 2) << " out " << (outStem == 1 ? 1 : 2) << " native '"
            << fourChars(native) << "' audiosuite '" << fourChars(audioSuite) << "' manufacturer '"
            << fourChars(manufacturer) << "' product '" << fourChars(product) << "'\n";
    }
    // Parameters are listed from the stereo configuration whatever --config says.
    aaxkit::Instance instance(*session, 2);
    if (!instance.ok())
    {
        err << "aaxhost: no instance: " << instance.error() << "\n";
        return 1;
    }
    warnIfWithoutEffect(options, instance, err);
    printParameters(instance, out);
    return 0;
}

// Streams IN through the instance block by block into OUT, then prints a one-line summary.
int render(const Options& options, std::ostream& out, std::ostream& err)
{
    if (options.files.size() != 3)
    {
        err << "aaxhost: render needs PLUGIN IN OUT\n";
        return kExitUsage;
    }
    // The plug-in file is checked too, so OUT cannot overwrite the plug-in before it loads.
    if (outputIsAnInput(options.files[2], {options.files[1], options.files[0]}, err))
        return kExitFailure;
    std::string error;
    // A raw output has no extension to name its format, so only audio file names are checked.
    if (!options.raw && !vst2host::checkAudioFileName(options.files[2], error))
    {
        err << "aaxhost: " << error << "\n";
        return kExitFailure;
    }
    // An audio file's header gives the rate the plug-in is told; a raw file's channels follow the configuration.
    hostcli::AudioInput input;
    // An audio file is opened before the plug-in so its header rate can be handed to the instance;
    // a raw file waits until the configuration's input count is known.
    if (!options.raw && !input.open(options.files[1], false, 0, 0.0, error))
    {
        err << "aaxhost: " << error << "\n";
        return kExitFailure;
    }
    // A raw file has no header, so --rate (default 44100) gives its rate.
    const double rate = options.raw ? options.rate : input.rate();
    if (const std::string warning = hostcli::bridgeRateWarning(rate); !warning.empty())
        err << "aaxhost: warning: " << warning << "\n";
    std::unique_ptr<aaxkit::PluginSession> session = openSession(options, err);
    if (!session)
        return kExitFailure;
    aaxkit::ContextOptions context;
    // The context carries the rate as float; the double is kept for the output file and summary.
    context.sampleRate = static_cast<float>(rate);
    aaxkit::Instance instance(*session, options.configuration, context);
    if (!instanceMade(instance, err) || outputIsLoaded(options.files[2], err))
        return kExitFailure;
    warnIfWithoutEffect(options, instance, err);
    if (!applySettings(*session, instance, options, err))
        return kExitFailure;
    // Set after applySettings, so --bypass wins over a --param that sets MasterBypassID.
    if (options.bypass)
        instance.parameters().SetParameterNormalised("MasterBypassID", 1.0);
    // The raw file is split into as many interleaved channels as the configuration takes in.
    if (options.raw && !input.open(options.files[1], true, instance.inputs(), options.rate, error))
    {
        err << "aaxhost: " << error << "\n";
        return kExitFailure;
    }
    // Checked after both opening paths, so audio and raw inputs go through the same rule.
    if (!channelsFit(options.files[1], static_cast<size_t>(input.channels()), instance.inputs(),
                     options.configuration, err))
        return kExitFailure;

    hostcli::AudioOutput output;
    if (!output.open(options.files[2], options.raw, instance.outputs(), rate, error))
    {
        err << "aaxhost: " << error << "\n";
        return kExitFailure;
    }
    // --block was checked to lie in 1 to 65536, so the cast cannot wrap.
    const auto block = static_cast<size_t>(options.block);
    hostcli::Channels read;
    hostcli::Channels in(static_cast<size_t>(instance.inputs()));
    hostcli::Channels rendered(static_cast<size_t>(instance.outputs()));
    size_t frames = 0;
    for (;;)
    {
        if (!input.read(read, block, error))
        {
            err << "aaxhost: " << error << "\n";
            return kExitFailure;
        }
        // count is the frames of this block; an empty read means the input is used up.
        const size_t count = read.empty() ? 0 : read[0].size();
        if (count == 0)
            break;
        // A mono file feeds every input.
        for (size_t c = 0; c < in.size(); ++c)
            in[c] = read[std::min(c, read.size() - 1)];
        // The output buffers are resized to this block's frames and zeroed before each render.
        for (auto& channel : rendered)
            channel.assign(count, 0.0f);
        instance.render(in, rendered);
        // Writes exactly count frames, so a short last block leaves no padding in OUT.
        if (!output.write(rendered, count, error))
        {
            err << "aaxhost: " << error << "\n";
            return kExitFailure;
        }
        frames += count;
        // A short block is the last; e.g. 1000 frames in 512-frame blocks are read as 512 and 488
        // with no third read, while 1024 frames need a third read that returns nothing.
        if (count < block)
            break;
    }
    // finish completes the output file; its failure fails the command even though every block was
    // written.
    if (!output.finish(error))
    {
        err << "aaxhost: " << error << "\n";
        return kExitFailure;
    }
    // Warnings come after the data is written, so a failed run reports only its error.
    for (const std::string& warning : {input.warning(), output.warning()})
        if (!warning.empty())
            err << "aaxhost: warning: " << warning << "\n";
    const std::string details = "config " + std::to_string(options.configuration) + ", block " +
                                std::to_string(options.block) + (options.bypass ? ", bypassed" : "");
    out << hostcli::renderSummary(frames, instance.inputs(), instance.outputs(), rate, details, options.files[2])
        << "\n";
    return kExitSuccess;
}

// Saves one chunk of a configuration-2 instance to FILE, after --program and --param, so the saved
// state carries them.
int saveState(const Options& options, std::ostream& out, std::ostream& err)
{
    if (options.files.size() != 2)
    {
        err << "aaxhost: save-state needs PLUGIN FILE\n";
        return kExitUsage;
    }
    // Only the plug-in is read, so it is the one input FILE must not replace.
    if (outputIsAnInput(options.files[1], {options.files[0]}, err))
        return kExitFailure;
    std::unique_ptr<aaxkit::PluginSession> session = openSession(options, err);
    if (!session)
        return kExitFailure;
    aaxkit::Instance instance(*session, 2);
    // The instance must exist first, since it is what loads the plug-in's own files.
    if (!instanceMade(instance, err) || outputIsLoaded(options.files[1], err))
        return kExitFailure;
    warnIfWithoutEffect(options, instance, err);
    if (!applySettings(*session, instance, options, err))
        return kExitFailure;
    AAX_CTypeID identifier = 0;
    chunkIdentifier(options, identifier);
    std::vector<uint8_t> bytes;
    // The chunk is written exactly as the plug-in gives it, with no header of the host's.
    const AAX_Result result = instance.saveChunk(identifier, bytes);
    if (result != AAX_SUCCESS)
    {
        err << "aaxhost: the plug-in gave no chunk '" << fourChars(static_cast<int32_t>(identifier)) << "' ("
            << result << ")\n";
        return 1;
    }
    std::string error;
    if (!hostcli::writeWholeFile(options.files[1], bytes, error))
    {
        err << "aaxhost: " << error << "\n";
        return kExitFailure;
    }
    out << "saved " << bytes.size() << " bytes of chunk '" << fourChars(static_cast<int32_t>(identifier)) << "' to "
        << options.files[1] << "\n";
    return kExitSuccess;
}

// Reads FILE, checks it against the chunk chosen, loads it into a configuration-2 instance and
// prints the parameters it leaves.
int loadState(const Options& options, std::ostream& out, std::ostream& err)
{
    if (options.files.size() != 2)
    {
        err << "aaxhost: load-state needs PLUGIN FILE\n";
        return kExitUsage;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    // The size cap is checked before the plug-in is opened, so an oversized file never reaches it.
    if (!hostcli::readWholeFile(options.files[1], kMostStateBytes, bytes, error))
    {
        err << "aaxhost: " << error << "\n";
        return kExitFailure;
    }
    // The file's kind is sniffed from its first bytes; found also words the refusals below.
    const hostcli::StateFileKind found = hostcli::stateFileKindOf(bytes.data(), bytes.size());
    const hostcli::StateFileKind wanted =
        options.chunk == "elck" ? hostcli::StateFileKind::ControlsState : hostcli::StateFileKind::BridgeState;
    // The plug-in refuses data without the controls state's magic, but with a code that says nothing of what the
    // file is: refused here, in the users' words. A state cut short the plug-in would read as far as it goes and
    // take, leaving the controls past the cut at their defaults; only the host knows the file is all there is.
    if (wanted == hostcli::StateFileKind::ControlsState && found != wanted)
    {
        err << "aaxhost: "
            << hostcli::stateRefusal(options.files[1], found, wanted, "a controls state starts with 01 01 01 01")
            << "\n";
        return kExitFailure;
    }
    // Only a controls state is checked for completeness; an All chunk goes to the plug-in as it
    // stands.
    if (wanted == hostcli::StateFileKind::ControlsState && hostcli::controlsStateIsCutShort(bytes.data(), bytes.size()))
    {
        err << "aaxhost: " << hostcli::stateRefusal(options.files[1], found, wanted, hostcli::kControlsStateCutShort)
            << "\n";
        return kExitFailure;
    }
    // The plug-in is opened only after the file has passed every host-side check.
    std::unique_ptr<aaxkit::PluginSession> session = openSession(options, err);
    if (!session)
        return kExitFailure;
    aaxkit::Instance instance(*session, 2);
    if (!instanceMade(instance, err))
        return kExitFailure;
    warnIfWithoutEffect(options, instance, err);
    AAX_CTypeID identifier = 0;
    chunkIdentifier(options, identifier);
    // The same bytes read from FILE go in unchanged, for either chunk.
    const AAX_Result result = instance.loadChunk(identifier, bytes);
    if (result != AAX_SUCCESS)
    {
        err << "aaxhost: "
            << hostcli::stateRefusal(options.files[1], found, wanted,
                                     "the plug-in refused it (" + std::to_string(result) + ")")
            << "\n";
        return kExitFailure;
    }
    // The effect asks for a refresh after a restore; its values reach the host's parameters three timer ticks on.
    session->runMessageLoop(kRefreshWaitMs);
    printParameters(instance, out);
    return 0;
}

// Shows the effect's GUI in a window for --duration ms, optionally saving a screenshot, then
// prints the parameters as the session left them.
int edit(const Options& options, std::ostream& out, std::ostream& err)
{
    std::unique_ptr<aaxkit::PluginSession> session = openSession(options, err);
    if (!session)
        return 1;
    aaxkit::Instance instance(*session, 2);
    // The screenshot is checked against loaded files only when one is asked for.
    if (!instanceMade(instance, err) || (!options.screenshot.empty() && outputIsLoaded(options.screenshot, err)))
        return kExitFailure;
    warnIfWithoutEffect(options, instance, err);
    if (!applySettings(*session, instance, options, err))
        return kExitFailure;
    // The GUI object comes from the effect's factory for the GUI procedure and is queried for the
    // GUI interface; either step failing ends the command before any GUI call.
    acf::FactoryFunction factory = session->effect()->factory(acf::kProcEffectGui);
    void* unknown = factory != nullptr ? factory() : nullptr;
    void* iface = nullptr;
    // A query result other than 0 counts as a failure.
    if (unknown == nullptr ||
        acf::tableOf<acf::UnknownTable>(unknown).query(unknown, &acf::kIidEffectGui, &iface) != 0)
    {
        err << "aaxhost: the plug-in made no GUI object\n";
        return 1;
    }
    auto* gui = static_cast<AAX_IEffectGUI*>(iface);
    aaxkit::InstanceContext& context = instance.context();
    // The context handed to Initialise answers the effect-parameters interface with this
    // instance's parameters.
    context.answer(acf::kIidEffectParameters, static_cast<AAX_IEffectParameters*>(&instance.parameters()));
    int status = 0;
    // From here each step runs only while status is 0, yet Shutdown and Release below run whenever
    // the GUI object was obtained.
    if (gui->Initialise(static_cast<IACFUnknown*>(context.context())) != AAX_SUCCESS)
    {
        err << "aaxhost: the GUI object did not initialise\n";
        status = 1;
    }
    // The view size is read in floats and truncated to whole pixels for the window.
    acf::ViewSize size{300.0f, 400.0f};
    if (status == 0 && gui->QueryViewSize(&size) != AAX_SUCCESS)
    {
        err << "aaxhost: the GUI object has no view size (no effect?)\n";
        status = 1;
    }
    std::string error;
    std::unique_ptr<vst2host::EditorWindow> window;
    if (status == 0)
    {
        window = vst2host::EditorWindow::create(static_cast<int>(size.horizontal), static_cast<int>(size.vertical),
                                                "Qor Kalvenor (aaxhost)", error);
        if (!window)
        {
            err << "aaxhost: no window: " << error << "\n";
            status = 1;
        }
    }
    if (status == 0)
    {
        // The window's parent handle must be in the view context before the container is attached,
        // so the GUI can open its view inside it.
        context.views().view = window->parentHandle();
        gui->AttachViewContainer(static_cast<IACFUnknown*>(context.viewContainer()));
        out << "view " << size.horizontal << " x " << size.vertical << "\n";
        const auto start = std::chrono::steady_clock::now();
        // With no screenshot wanted, the picture counts as already taken.
        bool shot = options.screenshot.empty();
        for (;;)
        {
            const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - start)
                                     .count();
            // Each pass pumps events, ticks the GUI and runs the message loop for 20 ms, so a
            // screenshot due at --after 1000 is taken on the first pass at or after one second.
            if (!window->pumpEvents() || elapsed >= options.durationMs)
                break;
            gui->OnTimer();
            session->runMessageLoop(kGuiTimerMs);
            // Taken once; a failed save sets status but the session runs on to its end.
            if (!shot && elapsed >= options.screenshotAfterMs)
            {
                shot = true;
                if (!window->saveScreenshot(options.screenshot, error))
                {
                    err << "aaxhost: no screenshot: " << error << "\n";
                    status = 1;
                }
            }
        }
        // A session that ended first (its duration, or the window closed) must not pass for one with a picture.
        if (!shot)
        {
            err << "aaxhost: the editor closed before the screenshot was due\n";
            status = 1;
        }
        // Detaching before Shutdown leaves the GUI no view inside the window once it shuts down.
        gui->AttachViewContainer(nullptr);
    }
    // Shutdown then Release ends the GUI object's use; the instance outlives it so its parameters
    // can still be printed.
    gui->Shutdown();
    gui->Release();
    // What the session leaves, the settings of the command line among it.
    printParameters(instance, out);
    return status;
}

}  // namespace aaxhost
