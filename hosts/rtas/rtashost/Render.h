// Running audio through one instance: offline for AudioSuite types (through the instance's connection records),
// in host buffers through the engine's render for real-time types. Both stream: a buffer of the input is read, rendered
// and written at a time. Main thread (rtashost has no audio thread of its own: it calls the render where the engine's
// audio thread would).
#pragma once

#include "hosts/common/AudioStreams.h"
#include "hosts/rtas/rtashost/Instance.h"

#include <cstddef>

namespace rtashost {

using Channels = hostcli::Channels;

// The whole input through an AudioSuite instance, buffer samples at a time; as many output frames as input frames
// (the frames rendered). The input's channels are the instance's (a mono input feeds every one).
size_t renderAudioSuite(Instance& instance, hostcli::AudioInput& input, int inputChannels,
                        hostcli::AudioOutput& output, int outputChannels, int buffer);
// The input through a real-time instance in host buffers of buffer samples, as the engine renders it.
size_t renderRealTime(Instance& instance, hostcli::AudioInput& input, int inputChannels,
                      hostcli::AudioOutput& output, int outputChannels, int buffer);

}  // namespace rtashost
