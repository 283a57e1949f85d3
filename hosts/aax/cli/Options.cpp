/*
 * Turns aaxhost's arguments into Options. A table of rules names each option, whether it takes a
 * value, the commands that accept it and a callback that checks the value and stores it;
 * hostcli::parseArguments walks the arguments, calls the callbacks and collects the command, the
 * files and --help. The callbacks write straight into the Options being filled, so it is reset
 * first, and a check that needs every option, --rate against --raw, runs after the walk. kUsage is
 * the text printed for a malformed command line or --help.
 */
#include "hosts/aax/cli/Options.h"

#include "hosts/common/NumberArguments.h"
#include "hosts/common/OptionParser.h"

#include <cctype>
#include <cstdint>

namespace aaxhost {

// The ranges and defaults stated here are those the rules below and the Options defaults enforce.
const char kUsage[] =
    "usage: aaxhost describe PLUGIN\n"
    "       aaxhost render PLUGIN IN OUT [--config 0|1|2] [--block N] [--bypass] [--param ID=VALUE ...]\n"
    "                      [--program NAME|NUMBER] [--raw [--rate R]]\n"
    "       aaxhost save-state PLUGIN FILE [--chunk All|elck] [--param ID=VALUE ...] [--program NAME|NUMBER]\n"
    "       aaxhost load-state PLUGIN FILE [--chunk All|elck]\n"
    "       aaxhost edit PLUGIN [--screenshot FILE.png] [--after MS] [--duration MS] [--param ID=VALUE ...]\n"
    "                    [--program NAME|NUMBER]\n"
    "       aaxhost --help\n"
    "\n"
    "--config: 0 mono (1 channel in, 1 out), 1 mono in and stereo out (1 in, 2 out), 2 stereo (2 in, 2 out; the\n"
    "default). IN is an audio file libsndfile reads with as many channels as the configuration takes in (a mono\n"
    "file feeds both inputs of --config 2); OUT's extension names its format (.wav, ...), written with 32-bit float\n"
    "samples where the format has them. With --raw, IN and OUT are raw little-endian 32-bit floats, channels\n"
    "interleaved, as many as the configuration takes in and gives out, at --rate R (default 44100).\n"
    "ID is a parameter's identifier (0 to 15, or MasterBypassID); VALUE is a number from 0 to 1.\n"
    "edit opens the effect's editor in a window of its own for --duration ms (default 3000) and saves the window\n"
    "as a PNG --after ms (default 1000) when --screenshot is given.\n"
    "Exit codes: 0 done, 1 failed (one line says why), 2 malformed command line.\n";

namespace {

// The commands the parser accepts as the first argument.
const std::vector<std::string> kCommands = {"describe", "render", "save-state", "load-state", "edit"};
// An editor session longer than a day is a typing mistake.
constexpr long kMostEditorMs = 24L * 60 * 60 * 1000;

// Checks value as a whole number in low to high, then narrows it to int; every range given here
// fits an int, kMostEditorMs being 86,400,000.
bool takeWhole(const std::string& option, const std::string& value, long low, long high, int& target,
               std::string& error)
{
    long number = 0;
    if (!hostcli::toWholeNumber(option, value, low, high, number, error))
        return false;
    target = static_cast<int>(number);
    return true;
}

// A parameter's identifier as the plug-in names it: a number in decimal ("8", however it is written: " 8", "08"), or
// a name ("MasterBypassID"). Text that starts as a number must be one: "0x8" is no identifier.
bool toParameterID(std::string& id)
{
    // Blanks around the identifier are dropped first, so " 8" is read as "8".
    const std::string text = hostcli::trimBlanks(id);
    if (text.empty())
        return false;
    // Text that begins like a number (a digit, sign or dot) must parse as a whole number from 0 to
    // INT32_MAX, so "-1" and "0x8" are refused, while "08" becomes "8" for SetParameterNormalised.
    if (std::isdigit(static_cast<unsigned char>(text[0])) != 0 || text[0] == '+' || text[0] == '-' || text[0] == '.') {
        long number = 0;
        // The number parser's message is dropped; the --param callback writes its own message
        // naming the whole setting.
        std::string unused;
        if (!hostcli::toWholeNumber("--param", text, 0, INT32_MAX, number, unused))
            return false;
        id = std::to_string(number);
        return true;
    }
    // Any other text is kept as a name for the plug-in to accept or refuse when the setting is
    // applied.
    id = text;
    return true;
}

}  // namespace

bool parseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error)
{
    // Cleared first, since the callbacks only add to what is there: a stale --param would
    // otherwise survive.
    options = Options{};
    const std::vector<std::string> render = {"render"};
    const std::vector<std::string> settings = {"render", "save-state", "edit"};
    const std::vector<std::string> state = {"save-state", "load-state"};
    const std::vector<std::string> edit = {"edit"};
    // Set by the --rate callback so the --raw check after the walk can tell a given rate from the
    // default 44100.
    bool rateGiven = false;
    const std::vector<hostcli::OptionRule> rules = {
        {"--config", true, render,
         [&](const std::string& value, std::string& e) {
             // 0 to 2 are the three configurations kUsage lists.
             return takeWhole("--config", value, 0, 2, options.configuration, e);
         }},
        {"--block", true, render,
         [&](const std::string& value, std::string& e) { return takeWhole("--block", value, 1, 65536, options.block, e); }},
        {"--rate", true, render,
         [&](const std::string& value, std::string& e) {
             rateGiven = true;
             // toPositive refuses zero and negative rates.
             return hostcli::toPositive("--rate", value, options.rate, e);
         }},
        hostcli::flagRule("--bypass", render, options.bypass),
        hostcli::flagRule("--raw", render, options.raw),
        {"--param", true, settings,
         [&](const std::string& value, std::string& e) {
             std::string id;
             double normalised = 0.0;
             if (!hostcli::toSetting("--param", "ID", value, id, normalised, e))
                 return false;
             // Runs after toSetting has split ID=VALUE and checked VALUE, so a bad value is
             // reported before a bad identifier.
             if (!toParameterID(id)) {
                 e = "--param wants ID=VALUE with ID a parameter's number or identifier, not '" + value + "'";
                 return false;
             }
             // Kept in command-line order; repeated identifiers are all kept and applied in turn.
             options.parameters.emplace_back(id, normalised);
             return true;
         }},
        {"--program", true, settings,
         [&](const std::string& value, std::string& e) { return hostcli::toProgram("--program", value, options.program, e); }},
        {"--chunk", true, state,
         [&](const std::string& value, std::string& e) {
             // Matched exactly, so "all" or "ELCK" is refused.
             if (value != "All" && value != "elck") {
                 e = "--chunk takes All or elck, not '" + value + "'";
                 return false;
             }
             options.chunk = value;
             return true;
         }},
        {"--screenshot", true, edit,
         [&](const std::string& value, std::string& e) {
             return hostcli::toPngName("--screenshot", value, options.screenshot, e);
         }},
        {"--after", true, edit,
         [&](const std::string& value, std::string& e) {
             // --after and --duration share the 0 to one-day range; an --after not below
             // --duration leaves the screenshot undone and the edit command fails.
             return takeWhole("--after", value, 0, kMostEditorMs, options.screenshotAfterMs, e);
         }},
        {"--duration", true, edit,
         [&](const std::string& value, std::string& e) {
             return takeWhole("--duration", value, 0, kMostEditorMs, options.durationMs, e);
         }},
    };
    hostcli::ParsedArguments parsed;
    // Unknown commands, unknown options and options given to a command outside their list fail
    // here, before any cross-option check.
    if (!hostcli::parseArguments(arguments, kCommands, rules, parsed, error))
        return false;
    options.help = parsed.help;
    options.command = parsed.command;
    options.files = parsed.files;
    // A WAV file carries its own rate; only a raw file needs to be told one.
    if (rateGiven && !options.raw) {
        error = "--rate is for --raw files: a WAV file's own rate is used";
        return false;
    }
    return true;
}

}  // namespace aaxhost
