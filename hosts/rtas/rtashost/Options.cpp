/*
 * Turns rtashost's arguments into an Options value. parseOptions starts from default Options and
 * builds a table of option rules. Each rule names the commands that accept it and a handler that
 * checks the value and writes it into options, capturing options and rateGiven by reference.
 * hostcli::parseArguments matches the arguments against kCommands and that table. The command,
 * files and help flag are then copied over, and one rule spanning two options is checked that no
 * single handler can see.
 */
#include "hosts/rtas/rtashost/Options.h"

#include "hosts/common/NumberArguments.h"
#include "hosts/common/OptionParser.h"

namespace rtashost {

// The usage text main prints for --help and after a command-line error.
const char kUsage[] =
    "usage: rtashost info PLUGIN [--type ID]\n"
    "       rtashost render PLUGIN IN OUT [--type Kvmm|Kvms|Kvss|Kvas|Kvam] [--quantum N] [--buffer N] [--bypass]\n"
    "                       [--control ID=VALUE ...] [--program NAME|NUMBER] [--raw [--rate R]]\n"
    "       rtashost save-state PLUGIN FILE [--elck] [--type ID] [--control ID=VALUE ...] [--program NAME|NUMBER]\n"
    "       rtashost load-state PLUGIN FILE [--elck] [--type ID]\n"
    "       rtashost --help\n"
    "\n"
    "IN is an audio file libsndfile reads with the type's input channels (Kvmm, Kvms and Kvas: 1; Kvss and Kvam:\n"
    "2; a mono file feeds both inputs of a stereo type), at its own rate, which the plug-in is told; OUT, with the\n"
    "type's output channels (Kvmm and Kvas: 1; the others: 2), is written in the format its extension names\n"
    "(.wav, ...), with 32-bit float samples where the format has them. With --raw, IN and OUT are raw little-endian\n"
    "32-bit floats, channels interleaved, as many as the type takes in and gives out, at --rate R (default 44100).\n"
    "ID: a control's number (1 is \"Master Bypass\", parameter i is control i+2). VALUE: a number\n"
    "from 0 to 1.\n"
    "Exit codes: 0 done, 1 failed (one line says why), 2 malformed command line.\n";

namespace {

// The commands parseArguments accepts as the command word.
const std::vector<std::string> kCommands = {"info", "render", "save-state", "load-state"};

}  // namespace

bool parseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error)
{
    // Resetting first means a reused Options keeps nothing from an earlier parse.
    options = Options{};
    // Command lists for the rules: --quantum, --buffer, --bypass, --raw and --rate go only with
    // render; --control and --program go with render or save-state; --elck goes with the two state
    // commands.
    const std::vector<std::string> render = {"render"};
    const std::vector<std::string> settings = {"render", "save-state"};
    const std::vector<std::string> state = {"save-state", "load-state"};
    // Set by the --rate handler. options.rate already holds 44100 by default, so its value cannot
    // show whether the option was given.
    bool rateGiven = false;
    // The plug-in's rows hold 65536 samples.
    const auto samples = [](const std::string& option, const std::string& value, int& target, std::string& e) {
        // --buffer 4096 stores 4096, while 0 or 70000 fails with the message toWholeNumber leaves
        // in e.
        long number = 0;
        if (!hostcli::toWholeNumber(option, value, 1, 65536, number, e))
            return false;
        target = static_cast<int>(number);
        return true;
    };
    const std::vector<hostcli::OptionRule> rules = {
        {"--type", true, {},
         [&](const std::string& value, std::string& e) {
             // Only the length is checked, so any four characters, such as Kvam, are taken as they
             // are.
             if (value.size() != 4) {
                 e = "--type takes a four-character type ID, not '" + value + "'";
                 return false;
             }
             options.type = value;
             return true;
         }},
        {"--quantum", true, render,
         [&](const std::string& value, std::string& e) { return samples("--quantum", value, options.quantum, e); }},
        {"--buffer", true, render,
         [&](const std::string& value, std::string& e) { return samples("--buffer", value, options.buffer, e); }},
        hostcli::flagRule("--bypass", render, options.bypass),
        hostcli::flagRule("--raw", render, options.raw),
        {"--rate", true, render,
         [&](const std::string& value, std::string& e) {
             rateGiven = true;
             return hostcli::toPositive("--rate", value, options.rate, e);
         }},
        hostcli::flagRule("--elck", state, options.elck),
        {"--control", true, settings,
         [&](const std::string& value, std::string& e) {
             std::string key;
             double normalised = 0.0;
             int id = 0;
             // For --control 3=0.25, toSetting splits off the key "3" and 0.25, toInt turns the
             // key into 3, and (3, 0.25) is appended. Repeated options are kept in the order
             // given.
             if (!hostcli::toSetting("--control", "ID", value, key, normalised, e))
                 return false;
             if (!hostcli::toInt(key, id)) {
                 e = "--control wants ID=VALUE with ID a control's number, not '" + value + "'";
                 return false;
             }
             options.controls.emplace_back(id, normalised);
             return true;
         }},
        {"--program", true, settings,
         [&](const std::string& value, std::string& e) { return hostcli::toProgram("--program", value, options.program, e); }},
    };
    hostcli::ParsedArguments parsed;
    if (!hostcli::parseArguments(arguments, kCommands, rules, parsed, error))
        return false;
    options.help = parsed.help;
    options.command = parsed.command;
    options.files = parsed.files;
    // An audio file carries its own rate; only a raw file needs to be told one.
    if (rateGiven && !options.raw) {
        // Checked after every argument is parsed, because --raw may come after --rate on the
        // command line.
        error = "--rate is for --raw files: an audio file's own rate is used";
        return false;
    }
    return true;
}

}  // namespace rtashost
