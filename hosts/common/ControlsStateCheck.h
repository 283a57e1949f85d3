// Whether a controls state ('elck') is whole. The plug-ins read such a state as far as it goes and keep what they
// found, so a state cut short loads without a word and leaves the controls past the cut at their defaults; a host
// that holds the whole file can tell, and refuses it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace hostcli {

// The reason, in the users' words, that a host gives for refusing a controls state cut short.
extern const char* const kControlsStateCutShort;

// True when the body of a controls state (from its magic on, size bytes) ends inside an entry: a name without its
// end, or a value that runs past the last byte. An entry of a type whose size nobody knows ends the walk: what
// follows it may be whole. Every read is bounded by size.
bool controlsStateIsCutShort(const uint8_t* body, size_t size);

}  // namespace hostcli
