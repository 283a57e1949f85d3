#include "hosts/common/StateFileKind.h"

#include "common/ByteReader.h"
#include "common/EffectStateBlob.h"

namespace hostcli {
namespace {

// The effect's chunk: a format word, then its bank stream, whose header has the stream's format byte at 4.
constexpr uint32_t kEffectChunkFormat = 0x02000000;
constexpr size_t kEffectStreamOffset = 8;
constexpr size_t kEffectStreamFormatOffset = 4;
constexpr uint8_t kBankStreamFormat = '8';
// The controls state starts with this word.
constexpr uint32_t kControlsStateMagic = 0x01010101;
// The RTAS host's chunk header: the size word (the whole chunk) at 0, the manufacturer at 8 and the chunk's ID at
// 20, little-endian; the body follows at 56.
constexpr size_t kRtasHeaderSize = 56;
constexpr size_t kRtasManufacturerOffset = 8;
constexpr size_t kRtasChunkIDOffset = 20;
constexpr uint32_t kManufacturer = 0x516F7261;   // 'Qora'
constexpr uint32_t kAllChunk = 0x416C6C20;       // 'All '
constexpr uint32_t kControlsChunk = 0x656C636B;  // 'elck'
// Above any parameter or program count of a bank-form state.
constexpr uint64_t kMostCount = 1u << 20;

uint32_t wordAt(const uint8_t* data, size_t size, size_t offset, bool bigEndian)
{
    ByteReader reader(data, size, bigEndian);
    uint32_t word = 0;
    if (!reader.seek(offset) || !reader.readUInt32(word))
        return 0;
    return word;
}

bool isEffectChunk(const uint8_t* data, size_t size)
{
    return size > kEffectStreamOffset + kEffectStreamFormatOffset &&
           wordAt(data, size, 0, false) == kEffectChunkFormat &&
           data[kEffectStreamOffset + kEffectStreamFormatOffset] == kBankStreamFormat;
}

// The chunk form ends in its marker twice; the bank form in its marker and the current program, after counts that
// give its whole length.
bool isBridgeState(const uint8_t* data, size_t size)
{
    if (size < stateblob::kMinimumReadSize)
        return false;
    const uint32_t marker = wordAt(data, size, size - stateblob::kTrailerSize, true);
    if (marker == stateblob::kChunkMarker)
        return wordAt(data, size, size - 4, true) == stateblob::kChunkMarker;
    if (marker != stateblob::kBankMarker && marker != stateblob::kOldBankMarker)
        return false;
    const uint64_t parameters = wordAt(data, size, 0, true);
    const uint64_t programs = wordAt(data, size, 4, true);
    // Counts this large describe no file a host reads, and would overflow the length.
    if (parameters > kMostCount || programs > kMostCount)
        return false;
    return (parameters + 16) * programs * 4 + 16 == size;
}

StateFileKind rtasKindOf(const uint8_t* data, size_t size)
{
    if (size < kRtasHeaderSize)
        return StateFileKind::Unknown;
    const uint32_t chunkID = wordAt(data, size, kRtasChunkIDOffset, false);
    if (chunkID != kAllChunk && chunkID != kControlsChunk)
        return StateFileKind::Unknown;
    // Either mark of ours is enough: a state cut short or of another maker is still one the user knows by name.
    if (wordAt(data, size, 0, false) != size && wordAt(data, size, kRtasManufacturerOffset, false) != kManufacturer)
        return StateFileKind::Unknown;
    return chunkID == kAllChunk ? StateFileKind::RtasState : StateFileKind::RtasControlsState;
}

// Without the command that writes it, for "not ...".
std::string kindName(StateFileKind kind)
{
    switch (kind) {
    case StateFileKind::Empty:
        return "an empty file";
    case StateFileKind::EffectChunk:
        return "a VST 2 effect chunk";
    case StateFileKind::BridgeState:
        return "an AAX plug-in state";
    case StateFileKind::ControlsState:
        return "an AAX controls state";
    case StateFileKind::RtasState:
        return "an RTAS host state with its 56-byte header";
    case StateFileKind::RtasControlsState:
        return "an RTAS host controls state with its 56-byte header";
    case StateFileKind::Unknown:
        break;
    }
    return "no saved state at all";
}

}  // namespace

StateFileKind stateFileKindOf(const uint8_t* data, size_t size)
{
    if (data == nullptr || size == 0)
        return StateFileKind::Empty;
    // The header first: an RTAS host state holds the others' bodies behind it.
    if (const StateFileKind rtas = rtasKindOf(data, size); rtas != StateFileKind::Unknown)
        return rtas;
    if (wordAt(data, size, 0, true) == kControlsStateMagic)
        return StateFileKind::ControlsState;
    // The bridge's state starts with the effect's chunk: its trailer tells them apart.
    if (isBridgeState(data, size))
        return StateFileKind::BridgeState;
    if (isEffectChunk(data, size))
        return StateFileKind::EffectChunk;
    return StateFileKind::Unknown;
}

std::string stateFileKindText(StateFileKind kind)
{
    switch (kind) {
    case StateFileKind::EffectChunk:
        return kindName(kind) + " (as vst2host save-chunk writes)";
    case StateFileKind::BridgeState:
        return kindName(kind) + " (as aaxhost save-state writes)";
    case StateFileKind::ControlsState:
        return kindName(kind) + " (as aaxhost save-state --chunk elck writes)";
    case StateFileKind::RtasState:
        return kindName(kind) + " (as rtashost save-state writes)";
    case StateFileKind::RtasControlsState:
        return kindName(kind) + " (as rtashost save-state --elck writes)";
    case StateFileKind::Empty:
    case StateFileKind::Unknown:
        break;
    }
    return kindName(kind);
}

std::string stateRefusal(const std::string& path, StateFileKind found, StateFileKind wanted,
                         const std::string& reason)
{
    std::string line = "cannot load '" + path + "': ";
    if (found == StateFileKind::Empty || found == StateFileKind::Unknown)
        line += "it is " + stateFileKindText(found) + "; ";
    else if (found != wanted)
        line += "it is " + stateFileKindText(found) + ", not " + kindName(wanted) + "; ";
    return line + reason;
}

}  // namespace hostcli
