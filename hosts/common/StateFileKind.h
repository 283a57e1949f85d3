// What kind of saved state a file holds, told from its bytes alone, so that a host refusing a state file can say
// what the file is in its users' words: the state of another host, the effect's own chunk, or no state at all.
// The three hosts write four kinds: vst2host the effect's chunk; aaxhost the bridge's state (the chunk and an
// 8-byte trailer) or its controls state; rtashost either of those bodies behind the RTAS host's 56-byte header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace hostcli {

enum class StateFileKind
{
    Empty,
    EffectChunk,        // vst2host save-chunk
    BridgeState,        // aaxhost save-state
    ControlsState,      // aaxhost save-state --chunk elck
    RtasState,          // rtashost save-state
    RtasControlsState,  // rtashost save-state --elck
    Unknown,
};

// Every read is bounded by size.
StateFileKind stateFileKindOf(const uint8_t* data, size_t size);

// The kind in the users' words, with the command that writes it: "a VST 2 effect chunk (as vst2host save-chunk
// writes)".
std::string stateFileKindText(StateFileKind kind);

// The one line (without the host's name) of a refused state file: "cannot load 'FILE': " and then, when the file
// is of another kind than wanted, what it is and what it is not, and last the reason (with the plug-in's code).
std::string stateRefusal(const std::string& path, StateFileKind found, StateFileKind wanted,
                         const std::string& reason);

}  // namespace hostcli
