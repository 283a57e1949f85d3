/*
 * Wraps one plug-in instance, named in every routine call by type_.number and the index_ the
 * constructor receives. Controls are numbered from 1 to controlCount(). control() gathers a
 * control's name, kind and value text, and setControl() converts a 0–1 value to a control value
 * before setting it. After a control or a chunk is set, serviceValueRequests() applies any value
 * requests queued in the kit. chunk() and setChunk() move state chunks whose first
 * kChunkHeaderSize bytes are a header, and chooseProgram() edits the complete-state chunk's bytes
 * after that header and writes the chunk back.
 */
#include "hosts/rtas/rtashost/Instance.h"

#include "hosts/common/ProgramChoice.h"
#include "hosts/rtas/KitControl.h"
#include "rtas/framework/ControlValueMapping.h"

#include <cmath>
#include <cstring>

namespace rtashost {
namespace {

// Chunks begin with a header of this many bytes: chunk() treats anything shorter as absent, and
// chooseProgram() edits only the bytes after it.
constexpr int32_t kChunkHeaderSize = kPlugInChunkHeaderSize;
// Room for the longest value text the plug-in writes for a surface.
constexpr int32_t kValueTextLength = 99;

// Builds a std::string from a length-prefixed string: text[0] is the count and the characters
// follow, so a 256-byte buffer holds any count up to 255.
std::string pascalText(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text) + 1, text[0]);
}

}  // namespace

Instance::Instance(const PlugInSession& session, const PlugInType& type) : session_(session), type_(type)
{
    // The routine writes index_, which together with type_.number identifies this instance in
    // every later routine call.
    check(session_.routine<19>()(type_.number, &index_), "creating an instance of '" + fourCCText(type_.typeID) + "'");
}

Instance::~Instance()
{
    // Calls routine 20 with the same type number and index, and its answer is ignored.
    session_.routine<20>()(type_.number, index_);
}

int32_t Instance::controlCount() const
{
    int32_t count = 0;
    check(session_.routine<40>()(type_.number, index_, &count), "counting the controls");
    return count;
}

ControlInfo Instance::control(int32_t id) const
{
    // Control numbers run from 1 to controlCount(): with 5 controls, ids 0 and 6 are refused
    // before any routine is asked.
    if (id < 1 || id > controlCount())
        throw HostError("the instance has no control " + std::to_string(id));
    ControlInfo info;
    info.id = id;
    unsigned char text[256] = {};
    // The longest variant is the name's first line.
    check(session_.routine<131>()(type_.number, index_, id, 255, text), "asking a control's name");
    info.name = pascalText(text);
    // bypass stays 0 if the routine leaves it unset, and because ids start at 1, no control is
    // then classed on/off. The bypass test comes before the continuous test, so it wins.
    int32_t bypass = 0;
    session_.routine<132>()(type_.number, index_, &bypass);
    int32_t continuous = 0;
    check(session_.routine<88>()(type_.number, index_, id, &continuous), "asking a control's kind");
    info.kind = id == bypass ? "on/off" : continuous != 0 ? "continuous" : "discrete";
    int32_t value = 0;
    check(session_.routine<45>()(type_.number, index_, id, &value), "asking a control's value");
    // Cleared so the value text cannot pick up bytes left over from the name.
    std::memset(text, 0, sizeof text);
    check(session_.routine<90>()(type_.number, index_, id, value, kValueTextLength, text), "asking a control's text");
    info.text = pascalText(text);
    return info;
}

void Instance::setControl(int32_t id, double normalised)
{
    // control() checks id and supplies the kind, and an on/off control takes the discrete path.
    const ControlInfo info = control(id);
    int32_t value = 0;
    if (info.kind == "continuous") {
        value = rtas::DoubleToControlValue(normalised, 0.0, 1.0);
    } else {
        int32_t steps = 0;
        check(session_.routine<42>()(type_.number, index_, id, &steps), "asking a control's steps");
        // With steps 3, last is 2, and normalised 0.6 gives lround(1.2) = 1. A step count of 0 or
        // 1 falls back to last = 1, so 0.4 gives 0 and 0.6 gives 1.
        const int32_t last = steps > 1 ? steps - 1 : 1;
        value = rtas::IntegerToControlValue(int32_t(std::lround(normalised * last)), 0, last);
    }
    check(session_.routine<46>()(type_.number, index_, id, value), "setting control " + std::to_string(id));
    // Value requests queued in the kit while the control changed are applied before returning.
    serviceValueRequests();
}

void Instance::serviceValueRequests()
{
    // The control count is read once, before the queue is drained. For each request, controls are
    // scanned from 1 upward, and the first whose name ID matches gets the value. A request that
    // matches no control is dropped.
    const int32_t count = controlCount();
    int32_t nameID = 0;
    int32_t value = 0;
    while (QorKitTakeValueRequest(&nameID, &value) != 0) {
        for (int32_t id = 1; id <= count; ++id) {
            int32_t controlNameID = 0;
            check(session_.routine<86>()(type_.number, index_, id, &controlNameID), "asking a control's name ID");
            if (controlNameID == nameID) {
                check(session_.routine<99>()(type_.number, index_, id, value), "setting control " + std::to_string(id));
                break;
            }
        }
    }
}

void Instance::printControls(std::ostream& out) const
{
    const int32_t count = controlCount();
    for (int32_t id = 1; id <= count; ++id) {
        const ControlInfo info = control(id);
        out << "control " << info.id << " \"" << info.name << "\" " << info.kind << " \"" << info.text << "\"\n";
    }
}

std::vector<uint8_t> Instance::chunk(uint32_t chunkID) const
{
    int32_t size = 0;
    check(session_.routine<65>()(type_.number, index_, chunkID, &size), "asking the size of chunk '" +
                                                                            fourCCText(chunkID) + "'");
    if (size < kChunkHeaderSize)
        throw HostError("the instance has no chunk '" + fourCCText(chunkID) + "'");
    // The buffer is sized to the reported size, and the header's size word is set to it, so the
    // plug-in knows how much room it has.
    std::vector<uint8_t> stored(size_t(size), 0);
    auto* header = reinterpret_cast<SFicPlugInChunk*>(stored.data());
    header->size = size;
    check(session_.routine<66>()(type_.number, index_, chunkID, header), "getting chunk '" + fourCCText(chunkID) + "'");
    // The chunk says how much of the space it filled.
    if (header->size >= kChunkHeaderSize && header->size < size)
        stored.resize(size_t(header->size));
    // With room 1024 and a size word of 600 afterwards, 600 bytes are kept. A word below the
    // header size, or not below the room, keeps all 1024.
    return stored;
}

void Instance::setChunk(uint32_t chunkID, std::vector<uint8_t> stored)
{
    // stored is taken by value because the header is read through a pointer into it. All three
    // checks below are made before the plug-in sees anything.
    if (stored.size() < size_t(kChunkHeaderSize))
        throw HostError("a chunk of " + std::to_string(stored.size()) + " bytes is shorter than its header");
    auto* header = reinterpret_cast<SFicPlugInChunk*>(stored.data());
    // The plug-in bounds its reading by the size word: it must not claim more than there is.
    if (header->size != int32_t(stored.size()))
        throw HostError("the chunk's size word (" + std::to_string(header->size) + ") does not match its " +
                        std::to_string(stored.size()) + " bytes");
    // The chunk's own ID must equal the requested one, so a chunk read as one ID cannot be loaded
    // as another.
    if (header->chunkID != chunkID)
        throw HostError("the chunk is '" + fourCCText(header->chunkID) + "', not '" + fourCCText(chunkID) + "'");
    // This answer is not passed to check(): any nonzero value is reported as a refusal, with its
    // number.
    const int32_t result = session_.routine<67>()(type_.number, index_, chunkID, header);
    if (result != 0)
        throw HostError("the plug-in refused it (" + std::to_string(result) + ")");
    // Loading a chunk may queue value requests, which are applied here just as after setControl().
    serviceValueRequests();
}

void Instance::chooseProgram(const std::string& nameOrNumber)
{
    // hostcli::chooseProgram sees only the bytes after the header. The edited bytes are copied
    // back over that region, and setChunk() then checks the size word and ID again before writing.
    std::vector<uint8_t> stored = chunk(kCompleteStateChunk);
    std::vector<uint8_t> blob(stored.begin() + kChunkHeaderSize, stored.end());
    std::string error;
    if (!hostcli::chooseProgram(blob, nameOrNumber, error))
        throw HostError(error);
    std::copy(blob.begin(), blob.end(), stored.begin() + kChunkHeaderSize);
    setChunk(kCompleteStateChunk, std::move(stored));
}

}  // namespace rtashost
