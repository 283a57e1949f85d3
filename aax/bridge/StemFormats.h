// The host's channel-format codes (stems): channel counts of the codes the host may give, and the code the plug-in
// declares for a channel count. (Their speaker texts are not kept: JUCE 7 has no way to be given them.)
#pragma once

#include <cstdint>

// 0xFF9C0000: no stem (also what the plug-in assumes when the host cannot say).
constexpr uint32_t kStemNone = 0xFF9C0000u;

int channelCountOfStem(uint32_t stem);
uint32_t stemOfChannelCount(int channels);
