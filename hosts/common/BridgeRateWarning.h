// The rates at which the bridges' compressor runs at the audio's own rate. The AAX and RTAS plug-ins tell the effect
// 44100 Hz for any rate outside their hosts' range (15000 to 200000 Hz), and the effect itself runs at 44100 Hz below
// its own lowest rate (32000 Hz): outside 32000 to 200000 Hz the audio is compressed as if it were at 44100 Hz, with
// times and filter frequencies off by the ratio of the two rates. A user who renders such a file hears it; the
// hosts say it in one line.
#pragma once

#include <string>

namespace hostcli {

constexpr double kBridgeLowestRate = 32000.0;
constexpr double kBridgeHighestRate = 200000.0;

// Empty within the range; else the warning, without the host's name: "the plug-in takes 32000 to 200000 Hz; audio
// at 384000 Hz is compressed as if at 44100 Hz (times and filter frequencies off by a factor of 8.71)".
std::string bridgeRateWarning(double rate);

}  // namespace hostcli
