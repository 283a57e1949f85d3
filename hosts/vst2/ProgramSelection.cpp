/*
 * Resolves a program from a name or number against the effect's program names, and selects it by
 * editing the effect's own chunk. selectProgram reads the target's name, takes the full chunk, and
 * sets its current program through setChunkCurrentProgram. It then loads the chunk back and checks
 * that the effect reports the same program name.
 */
#include "hosts/vst2/ProgramSelection.h"

#include "hosts/vst2/EffectChunk.h"

#include "hosts/common/ProgramLookup.h"

namespace vst2host {

// The lookup's error text is dropped; only found or not found is returned.
std::optional<int32_t> resolveProgram(HostedEffect& effect, const std::string& nameOrNumber)
{
    int32_t program = 0;
    std::string error;
    if (!hostcli::findProgram(effect.programNames(), nameOrNumber, program, error))
        return std::nullopt;
    return program;
}

bool selectProgram(HostedEffect& effect, int32_t program, std::string& error)
{
    // Kept to check the result at the end.
    const std::optional<std::string> name = effect.programNameAt(program);
    if (!name) {
        error = "the effect has no program " + std::to_string(program);
        return false;
    }
    // The whole effect chunk, not a single program, since only its current-program field is
    // changed.
    std::vector<uint8_t> chunk = effect.getChunk();
    if (chunk.empty()) {
        error = "the effect gave no chunk to select a program with";
        return false;
    }
    if (!setChunkCurrentProgram(chunk, program, error))
        return false;
    // Any nonzero reply is taken as a refusal here.
    if (const intptr_t reply = effect.setChunk(chunk); reply != 0) {
        error = "the effect refused its own chunk (reply " + std::to_string(reply) + ")";
        return false;
    }
    // Compares the current program name with the indexed name read before the change.
    if (const std::string current = effect.programName(); current != *name) {
        error = "the effect reports program '" + current + "' after selecting '" + *name + "'";
        return false;
    }
    return true;
}

// findProgram fills error itself when the name or number matches nothing.
bool selectProgram(HostedEffect& effect, const std::string& nameOrNumber, std::string& error)
{
    int32_t program = 0;
    if (!hostcli::findProgram(effect.programNames(), nameOrNumber, program, error))
        return false;
    return selectProgram(effect, program, error);
}

}  // namespace vst2host
