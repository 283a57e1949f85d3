// What a plug-in tells the user while a command-line host runs it. A plug-in shows its messages through its own copy
// of the platform layer, which no hook of the host reaches: on Windows as a message box, which on a machine with no
// one to click it (a test run under Wine's null display) would wait for ever. The host catches every message box
// shown on its thread, reads its text and closes it with its default answer, and reports the text as one line on its
// error stream; on other systems it has the plug-in's layer log its messages to a file of the host's instead of the
// error stream, so that both systems report them alike.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace hostcli {

// Catches the messages shown on the thread that makes it, for its lifetime. One at a time, made by main.
class PluginMessages
{
public:
    PluginMessages();
    ~PluginMessages();
    PluginMessages(const PluginMessages&) = delete;
    PluginMessages& operator=(const PluginMessages&) = delete;
};

// The messages caught since the last call, oldest first ("Title: text", or the text alone). Main thread.
std::vector<std::string> takePluginMessages();
// Prints each message caught and not yet taken as one line "HOST: the plug-in says: TEXT". Main thread.
void reportPluginMessages(const char* host, std::ostream& err);
// The warning of a bridge that lives on without its effect: the effect file it looked for, that the audio passes
// unprocessed, and what the plug-in itself said about it (the messages caught, which it takes).
std::string missingEffectWarning(const std::string& effectPath);

}  // namespace hostcli
