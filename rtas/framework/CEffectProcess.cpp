/*
 * Implements an effect instance's answers to the host: controls held by number from 1, a master
 * bypass control, meters with a latched clip flag, a chunk list headed by the controls-state
 * chunk, page tables read from the owning type, and the host's plug-in request record. Initialize
 * copies stems and channel counts from an effect type, counts the controls the state keeps, sizes
 * the meter arrays and, while sharing, reserves names and listeners. Values flow through
 * SetControlValue, which while sharing sends a token instead of storing, and UpdateControlValue,
 * which stores, tells the algorithm and bumps the change count. The controls-state chunk is
 * written by a parser keyed per control ID and read back in control order.
 */
#include "rtas/framework/CEffectProcess.h"

#include "rtas/framework/CDAEError.h"
#include "rtas/framework/CEffectType.h"
#include "rtas/framework/CProcessType.h"
#include "rtas/framework/PascalStrings.h"
#include "rtas/framework/ResultCodes.h"
#include "rtas/framework/host/SharingToken.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// Subtracted from a surface length request above 99; e.g. a request of 131 becomes 31.
constexpr int32_t kSurfaceLengthOffset = 100;
// The gestalt selector Initialize asks an effect type with for its key input.
constexpr int32_t kGestaltKeyInput = 5;

// Writes text as a length-prefixed string, passing min(maxLength, 255) as the limit because one
// length byte counts no further; e.g. maxLength 300 allows 255. A null destination is skipped, so
// callers pass the host's pointer through unchecked.
void WritePascal(const std::string& text, int32_t maxLength, unsigned char* out)
{
    if (out != nullptr)
        rtas::SetPascalString(std::min<int32_t>(maxLength, 255), text.c_str(), out);
}

}  // namespace

// Every instance starts with the controls-state chunk as entry 0 of the chunk list, size 0;
// GetChunkID and GetChunkCount rely on it sitting there when they hide it.
CEffectProcess::CEffectProcess() { AddChunk(kControlsStateChunk, "Complete Controls State", 0); }

CEffectProcess::~CEffectProcess()
{
    // An instance let go without Uninitialize still gives its names and listeners back.
    DeleteListeners();
    FreeControlNames();
    FreeInstanceName();
    FreeSharingArrays();
}

void CEffectProcess::AddControl(CPluginControl* control)
{
    // A null control is refused rather than stored, since lookups such as BuildControlsState
    // dereference every pointer they find.
    if (control == nullptr)
        throw CDAEError(rtas::kMissingObject);
    // Owned before the append, which may throw: a failed append deletes the control instead of losing it.
    std::unique_ptr<CPluginControl> owned(control);
    fControls.push_back(std::move(owned));
}

// Number n lives at index n - 1; e.g. control 1 is fControls[0].
CPluginControl* CEffectProcess::GetControl(int32_t number) const
{
    if (!IsValidControl(number))
        throw CDAEError(rtas::kNoSuchControl);
    return fControls[size_t(number - 1)].get();
}

CPluginControl* CEffectProcess::FindControl(int32_t number) const
{
    return IsValidControl(number) ? fControls[size_t(number - 1)].get() : nullptr;
}

// The number is stored even when no control has it, so GetMasterBypassControl reports it as given.
// A bypass with a nonzero ID is left out of the controls state; one with ID 0 is not added, so it
// keeps an entry that SetChunk and CompareChunk read past.
bool CEffectProcess::SetMasterBypassControl(int32_t number)
{
    fMasterBypass = number;
    CPluginControl* control = FindControl(number);
    if (control != nullptr && control->GetID() != 0)
        fExcluded.insert(control->GetID());
    return dynamic_cast<CPluginControl_Discrete*>(control) != nullptr;
}

// A null name is stored as empty. Any chunk other than the controls state or the
// HostFourCC("midi") ID marks the instance as having custom chunks, which is what lets
// GetChunkSize answer from the sizes declared here.
void CEffectProcess::AddChunk(uint32_t chunkID, const char* name, int32_t size)
{
    fChunks.push_back({chunkID, name != nullptr ? name : "", size});
    if (chunkID != kControlsStateChunk && chunkID != HostFourCC("midi"))
        fHasCustomChunks = true;
}

int32_t CEffectProcess::Initialize()
{
    // Only an effect type supplies stems, channel counts and a key input; with another type the
    // fields keep their defaults (stems -1, no channels, no key input).
    if (auto* type = dynamic_cast<CEffectType*>(GetProcessType())) {
        fInputStem = type->GetInputStem();
        fOutputStem = type->GetOutputStem();
        fInputChannels = type->GetInputChannels();
        fOutputChannels = type->GetOutputChannels();
        fTypeKind = type->GetKind();
        // The key input's connection number (the input count plus 1), or 0 when the type has none.
        int32_t keyInput = 0;
        // fKeyInput is set only when the gestalt call returns 0; otherwise it stays 0 and
        // GetSideChainInput answers -42.
        if (type->GetGestalt(kGestaltKeyInput, &keyInput) == 0)
            fKeyInput = keyInput;
    }
    SetUpHook();
    // Counts controls whose IDs are excluded; e.g. five controls with a bypass of nonzero ID
    // excluded give fChunkControls 4. A count of 0 makes GetChunkCount and GetChunkID hide the
    // controls-state chunk.
    int32_t excluded = 0;
    for (const auto& control : fControls)
        excluded += fExcluded.count(control->GetID()) != 0 ? 1 : 0;
    fChunkControls = CountControls() - excluded;
    // The value and clip arrays are sized to the meter count now; the meter routines check the
    // sizes still match before reading, so a later meter is never read into an array too small for
    // it.
    fMeterSet.AttachOwner(this);
    fMeterValues.assign(size_t(fMeterSet.GetCount()), 0);
    fClips.assign(size_t(fMeterSet.GetCount()), 0);
    // The library part runs once controls and meters are ready; names and listeners are reserved
    // only if IsSharing then holds, which needs a sharing task and a non-empty name-ID array.
    CDSPProcess::Initialize();
    AllocateSharingArrays();
    if (IsSharing()) {
        ReserveInstanceName();
        ReserveControlNames();
        RegisterListeners();
    }
    return 0;
}

// ---- Connections the instance answers for itself ----

int32_t CEffectProcess::CountOwnConnections(int32_t* count)
{
    if (count != nullptr)
        *count = int32_t(fOwnConnections.size());
    return 0;
}

int32_t CEffectProcess::GetOwnConnection(int32_t position, int32_t* connection)
{
    // A null destination answers an error here, unlike the count routine, which just returns 0.
    if (connection == nullptr)
        return rtas::kMissingObject;
    // Positions count from 1, as the adaptor and the host ask for them.
    if (position < 1 || position > int32_t(fOwnConnections.size()))
        return rtas::kNotImplemented;
    *connection = fOwnConnections[size_t(position - 1)];
    return 0;
}

bool CEffectProcess::IsOwnConnection(int32_t connection) const
{
    // Linear search of the own connection list; the first match answers true.
    for (int32_t own : fOwnConnections)
        if (own == connection)
            return true;
    return false;
}

// ---- Meters ----

int32_t CEffectProcess::GetNumMeters(int32_t* count)
{
    if (count != nullptr)
        *count = fMeterSet.GetCount();
    return 0;
}

int32_t CEffectProcess::GetMeterValues(int32_t which, int32_t* value)
{
    // The arrays are made at Initialize; meters added later are not read.
    if (size_t(fMeterSet.GetCount()) != fMeterValues.size())
        return rtas::kUnexpected;
    // which selects the meter to report; the last argument is false here and true only in
    // ClearClip.
    fMeterSet.Read(CProcessMeterSet::kInstanceReader, fMeterValues.data(), fClips.data(), which, value, false);
    return 0;
}

int32_t CEffectProcess::GetMeterOrientation(int32_t meter, int32_t* orientation)
{
    const CProcessMeter* found = fMeterSet.GetMeter(meter);
    if (orientation != nullptr)
        *orientation = found != nullptr ? found->orientation : 0;
    return 0;
}

int32_t CEffectProcess::CountMetersOfType(int32_t meterType, int32_t* count)
{
    if (count != nullptr)
        *count = fMeterSet.CountOfType(EMeterType(meterType));
    return 0;
}

int32_t CEffectProcess::FindMeterOfType(int32_t meterType, int32_t n, int32_t* position)
{
    if (position != nullptr)
        *position = fMeterSet.FindOfType(EMeterType(meterType), n);
    return 0;
}

int32_t CEffectProcess::GetClip(uint8_t* clip)
{
    // The clip is latched: once any meter reported a clip, fClipSeen stays true and the meters are
    // not read again until ClearClip resets it. The read with -1 and no value pointer fills
    // fClips, and any nonzero flag sets the latch.
    if (!fClipSeen && size_t(fMeterSet.GetCount()) == fClips.size()) {
        fMeterSet.Read(CProcessMeterSet::kInstanceReader, fMeterValues.data(), fClips.data(), -1, nullptr, false);
        for (uint8_t flag : fClips)
            fClipSeen = fClipSeen || flag != 0;
    }
    if (clip != nullptr)
        *clip = fClipSeen ? 1 : 0;
    return 0;
}

int32_t CEffectProcess::ClearClip()
{
    // Reads with the last argument true only while the arrays still match the set, and always
    // drops the latch, so the next GetClip reads fresh flags.
    if (size_t(fMeterSet.GetCount()) == fClips.size())
        fMeterSet.Read(CProcessMeterSet::kInstanceReader, fMeterValues.data(), fClips.data(), -1, nullptr, true);
    fClipSeen = false;
    return 0;
}

// ---- Controls ----

int32_t CEffectProcess::GetNumControls(int32_t* count)
{
    if (count != nullptr)
        *count = CountControls();
    return 0;
}

int32_t CEffectProcess::GetControlAutomatable(int32_t number, int16_t* automatable)
{
    const CPluginControl* control = FindControl(number);
    if (automatable != nullptr)
        *automatable = control != nullptr && control->IsAutomatable() ? 1 : 0;
    return 0;
}

int32_t CEffectProcess::GetControlNumSteps(int32_t number, int32_t* steps)
{
    const CPluginControl* control = FindControl(number);
    if (steps != nullptr)
        *steps = control != nullptr ? control->GetNumSteps() : 0;
    return 0;
}

std::string CEffectProcess::GetControlNameForPurpose(int32_t number, uint32_t purpose, int32_t maxLength) const
{
    const CPluginControl* control = FindControl(number);
    return control != nullptr ? control->GetNameOfLength(maxLength) : std::string();
}

int32_t CEffectProcess::GetControlName(int32_t number, unsigned char* name)
{
    // Names for this routine are capped at 31 characters, both when the control shortens its name
    // and when it is written.
    WritePascal(GetControlNameForPurpose(number, kControlNamePurpose, 31), 31, name);
    return 0;
}

int32_t CEffectProcess::GetControlNameShort(int32_t number, unsigned char* name)
{
    // Gives the same 31-character name as GetControlName; its answer is dropped and 0 returned.
    GetControlName(number, name);
    return 0;
}

int32_t CEffectProcess::GetControlValueFromText(int32_t number, const unsigned char* text, int32_t* value) const
{
    // The value is zeroed first so every early return leaves a defined answer.
    if (value != nullptr)
        *value = 0;
    const CPluginControl* control = FindControl(number);
    if (control == nullptr || text == nullptr)
        return 0;
    try {
        // Byte 0 of the text holds its length and the characters follow; e.g. bytes {3, '1', '.',
        // '5'} make "1.5". A control that cannot read the text throws CDAEError, whose code
        // becomes the answer.
        const int32_t read = control->GetValueFromText(std::string(reinterpret_cast<const char*>(text + 1), text[0]));
        if (value != nullptr)
            *value = read;
        return 0;
    } catch (const CDAEError& error) {
        return error.GetCode();
    }
}

bool CEffectProcess::IsValidControlCharacter(int32_t number, int32_t character) const
{
    const CPluginControl* control = FindControl(number);
    return control != nullptr && control->IsValidCharacter(character);
}

void CEffectProcess::SetControlDefaultValue(int32_t number, int32_t value)
{
    if (CPluginControl* control = FindControl(number))
        control->SetDefaultValue(value);
}

int32_t CEffectProcess::GetControlNameOfLength(int32_t number, int32_t maxLength, unsigned char* name)
{
    const CPluginControl* control = FindControl(number);
    // maxLength bounds both the control's shortened name and the write, which WritePascal caps
    // again at 255.
    WritePascal(control != nullptr ? control->GetNameOfLength(maxLength) : std::string(), maxLength, name);
    return 0;
}

int32_t CEffectProcess::GetControlValue(int32_t number, int32_t* value)
{
    const CPluginControl* control = FindControl(number);
    // A number outside the list answers 0, which the nudge and increment routines then take as the
    // current value.
    if (value != nullptr)
        *value = control != nullptr ? control->GetValue() : 0;
    return 0;
}

int32_t CEffectProcess::SetControlValue(int32_t number, int32_t value)
{
    // An out-of-range number is ignored with 0, unlike GetControl, which throws.
    if (!IsValidControl(number))
        return 0;
    if (IsSharing()) {
        // The request goes out to the control's name; the host sets the value (routine 99) in answer.
        TouchControl(number);
        SendControlToken(number, sharing::kSetValue, sharing::kControlValue, &value, nullptr);
        ReleaseControl(number);
        return 0;
    }
    // Without sharing the value is stored at once and the control's view redrawn.
    UpdateControlValue(number, value);
    RedrawControl(number);
    return 0;
}

int32_t CEffectProcess::UpdateControlValue(int32_t number, int32_t value)
{
    // Stores the value, passes it to the algorithm and, while sharing, announces it as the current
    // value; the change count below rises even for a number outside the list.
    if (CPluginControl* control = FindControl(number)) {
        control->SetValue(value);
        UpdateControlValueInAlgorithm(number);
        if (IsSharing())
            SendControlToken(number, sharing::kCurrentValue, sharing::kControlValue, &value, nullptr);
    }
    // The count wraps to negative after its largest value (and is then left unanswered), without a signed overflow.
    fChangeCounter = int32_t(uint32_t(fChangeCounter) + 1u);
    return 0;
}

int32_t CEffectProcess::NudgeControlValue(int32_t number, int32_t delta)
{
    int32_t current = 0;
    GetControlValue(number, &current);
    // The sum is taken in 64 bits and clamped, so e.g. current 2147483600 plus delta 100 gives
    // 2147483647 instead of wrapping. The result goes through SetControlValue, so while sharing it
    // becomes a request to the host.
    const int64_t sum = int64_t(current) + delta;
    const auto saturated = int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max()));
    return SetControlValue(number, saturated);
}

int32_t CEffectProcess::IncrementControlValue(int32_t number, int32_t delta)
{
    int32_t current = 0;
    GetControlValue(number, &current);
    // The same saturating sum as NudgeControlValue, but stored directly through
    // UpdateControlValue, without the sharing request.
    const int64_t sum = int64_t(current) + delta;
    return UpdateControlValue(number, int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                                   std::numeric_limits<int32_t>::max())));
}

int32_t CEffectProcess::GetControlDefaultValue(int32_t number, int32_t* value)
{
    const CPluginControl* control = FindControl(number);
    // Outside the list it defers to GetControlValue, which answers 0.
    if (control == nullptr)
        return GetControlValue(number, value);
    if (value != nullptr)
        *value = control->GetDefaultValue();
    return 0;
}

int32_t CEffectProcess::GetControlAttributeA(int32_t number, int32_t* answer)
{
    const CPluginControl* control = FindControl(number);
    if (answer != nullptr)
        *answer = control != nullptr ? control->QueryA() : 0;
    return 0;
}

int32_t CEffectProcess::GetControlAttributeB(int32_t number, int32_t* answer)
{
    const CPluginControl* control = FindControl(number);
    // Unlike attributes A and C, a number outside the list answers 1 here; a control answers 1
    // only when it is continuous.
    if (answer != nullptr)
        *answer = control != nullptr ? (control->IsContinuous() ? 1 : 0) : 1;
    return 0;
}

int32_t CEffectProcess::GetControlAttributeC(int32_t number, int32_t* answer)
{
    const CPluginControl* control = FindControl(number);
    if (answer != nullptr)
        *answer = control != nullptr ? control->QueryB() : 0;
    return 0;
}

void CEffectProcess::GetControlValueText(int32_t number, int32_t value, int32_t maxLength, unsigned char* text) const
{
    const CPluginControl* control = FindControl(number);
    // The control formats at most 255 characters, and WritePascal then limits the write to
    // maxLength.
    WritePascal(control != nullptr ? control->GetValueString(std::min<int32_t>(maxLength, 255), value) : std::string(),
                maxLength, text);
}

int32_t CEffectProcess::GetControlTextForSurface(int32_t number, int32_t value, int32_t maxLength, unsigned char* text)
{
    // Lengths above 99 carry kSurfaceLengthOffset: e.g. 116 asks for 16 characters, 99 and below
    // are used as given, and a negative length becomes 0.
    if (maxLength > 99)
        maxLength -= kSurfaceLengthOffset;
    GetControlValueText(number, value, std::max<int32_t>(maxLength, 0), text);
    return 0;
}

int32_t CEffectProcess::GetControlChangeCount(int32_t* count)
{
    if (count != nullptr && fChangeCounter >= 0)
        *count = fChangeCounter;
    return 0;
}

int32_t CEffectProcess::Routine23(int32_t word)
{
    // Only a subclass whose CanSetWord23 answers true accepts the word; the base refuses with its
    // error code. The word is truncated to 16 bits when stored.
    if (!CanSetWord23())
        return -7152;
    fWord23 = int16_t(word);
    return 0;
}

int32_t CEffectProcess::Routine24(int32_t word)
{
    // The same rule as Routine23, through CanSetWord24 and its own error code.
    if (!CanSetWord24())
        return -7153;
    fWord24 = int16_t(word);
    return 0;
}

// ---- Bypass ----

int32_t CEffectProcess::GetMasterBypassControl(int32_t* control)
{
    if (control != nullptr)
        *control = fMasterBypass;
    return 0;
}

int32_t CEffectProcess::GetFlaggedBypassControl(int32_t flags, int32_t* control)
{
    // The type's flag word is its type setting: a host asking with a bit of it means the master bypass control.
    int32_t typeFlags = 0;
    if (CProcessType* type = GetProcessType())
        type->GetTypeSetting(&typeFlags);
    // e.g. a type setting of 0x6 and flags of 0x2 share a bit and answer the bypass number; flags
    // of 0x1 answer 0.
    if ((typeFlags & flags) != 0)
        return GetMasterBypassControl(control);
    if (control != nullptr)
        *control = 0;
    return 0;
}

int32_t CEffectProcess::SetBypass(int32_t bypass)
{
    if (IsValidControl(fMasterBypass))
        UpdateControlValue(fMasterBypass, uint8_t(bypass) != 0 ? rtas::kControlValueMax : rtas::kControlValueMin);
    return 0;
}

int32_t CEffectProcess::GetBypass(uint8_t* bypassed)
{
    const CPluginControl* control = FindControl(fMasterBypass);
    // Bypassed when the control reads "On": the threshold of its text and of the audio path.
    if (bypassed != nullptr)
        *bypassed = control != nullptr && rtas::ControlValueIsOn(control->GetValue()) ? 1 : 0;
    return 0;
}

// ---- Chunks ----

int32_t CEffectProcess::GetChunkCount(int32_t* count)
{
    // One less than the list when no control is kept in the state, since the controls-state chunk
    // is then hidden; e.g. three chunks and fChunkControls 0 answer 2.
    if (count != nullptr)
        *count = int32_t(fChunks.size()) - (fChunkControls <= 0 ? 1 : 0);
    return 0;
}

int32_t CEffectProcess::GetChunkID(int32_t position, uint32_t* chunkID)
{
    // Positions count from 1; an instance with no controls in its state skips the controls state at every position.
    if (position < 1)
        return rtas::ProcessDefault<63>(chunkID);
    // With the controls state hidden, position 1 maps to index 1, past the entry the constructor
    // made; otherwise position 1 is index 0.
    const int32_t index = position - 1 + (fChunkControls == 0 ? 1 : 0);
    // Positions past the end go to the library default, as do positions below 1.
    if (index >= int32_t(fChunks.size()))
        return rtas::ProcessDefault<63>(chunkID);
    if (chunkID != nullptr)
        *chunkID = fChunks[size_t(index)].id;
    return 0;
}

int32_t CEffectProcess::GetChunkName(uint32_t chunkID, unsigned char* name)
{
    // The first entry with the ID wins; its name is written up to 255 characters.
    for (const ChunkEntry& entry : fChunks)
        if (entry.id == chunkID) {
            WritePascal(entry.name, 255, name);
            return 0;
        }
    return rtas::ProcessDefault<64>(chunkID, name);
}

std::string CEffectProcess::KeyOf(uint32_t id)
{
    // Splits the ID into its four bytes, most significant first, as the parser key; the string
    // stops at the first zero byte, so e.g. an ID with bytes 0x41 0x00 0x42 0x43 keys as one
    // character.
    const char bytes[5] = {char(id >> 24), char(id >> 16), char(id >> 8), char(id), 0};
    return std::string(bytes);  // ends at the first zero byte
}

void CEffectProcess::BuildControlsState()
{
    // Rebuilds the parser from scratch in control order, skipping excluded IDs: a continuous
    // control stores its value as a double, a discrete one as an integer within its minimum and
    // maximum, and a control of neither kind writes nothing. The walk in SetChunk and CompareChunk
    // follows this order.
    fParser.Clear();
    for (int32_t number = 1; number <= CountControls(); ++number) {
        const CPluginControl* control = FindControl(number);
        if (fExcluded.count(control->GetID()) != 0)
            continue;
        if (const auto* continuous = dynamic_cast<const CPluginControl_Continuous*>(control))
            fParser.AddDouble(KeyOf(control->GetID()), continuous->GetDoubleFromValue(control->GetValue()));
        else if (const auto* discrete = dynamic_cast<const CPluginControl_Discrete*>(control))
            fParser.AddLong(KeyOf(control->GetID()), rtas::ControlValueToInteger(control->GetValue(),
                                                                                  discrete->GetMinimum(),
                                                                                  discrete->GetMaximum()));
    }
}

int32_t CEffectProcess::GetChunkSize(uint32_t chunkID, int32_t* size)
{
    if (chunkID == kControlsStateChunk) {
        // The body size is built once and cached, -1 meaning not yet built; GetChunk writes within
        // this cached size because the state's shape does not change. Every answered size adds
        // kPlugInChunkHeaderSize.
        if (fControlsStateSize < 0) {
            BuildControlsState();
            fControlsStateSize = fParser.GetBodySize();
        }
        if (size != nullptr)
            *size = fControlsStateSize + kPlugInChunkHeaderSize;
        return 0;
    }
    // Sizes declared through AddChunk are answered only once a custom chunk exists; e.g. a
    // declared size of 40 answers 40 plus the header size.
    if (fHasCustomChunks)
        for (const ChunkEntry& entry : fChunks)
            if (entry.id == chunkID) {
                if (size != nullptr)
                    *size = entry.size + kPlugInChunkHeaderSize;
                return 0;
            }
    return rtas::ProcessDefault<65>(chunkID, size);
}

int32_t CEffectProcess::GetChunk(uint32_t chunkID, SFicPlugInChunk* chunk)
{
    if (chunkID != kControlsStateChunk)
        return rtas::ProcessDefault<66>(chunkID, chunk);
    if (chunk == nullptr)
        return rtas::kMissingObject;
    // The state is rebuilt with the current values before writing; a parser that cannot fit it in
    // the told size answers kUnexpected.
    BuildControlsState();
    // The host made the chunk as large as the size it was told; the state has the same shape every time.
    int32_t told = 0;
    GetChunkSize(chunkID, &told);
    if (!fParser.WriteChunk(chunk, size_t(told)))
        return rtas::kUnexpected;
    return 0;
}

void CEffectProcess::ParseControlsState(const SFicPlugInChunk* chunk)
{
    // A null chunk clears the parser, so later lookups find nothing and every control stays as it
    // is.
    if (chunk == nullptr) {
        fParser.Clear();
        return;
    }
    // The host's size word is all there is to bound the chunk by.
    fParser.ReadChunk(chunk, size_t(std::max<int32_t>(chunk->size, 0)));
}

int32_t CEffectProcess::ApplyControlFromState(int32_t number, bool hostUpdate)
{
    const CPluginControl* control = FindControl(number);
    if (control == nullptr)
        return 0;
    // The same key BuildControlsState wrote, so a state saved by an instance with the same control
    // IDs restores control by control.
    const std::string key = KeyOf(control->GetID());
    int32_t value = 0;
    if (const auto* continuous = dynamic_cast<const CPluginControl_Continuous*>(control)) {
        double x = 0;
        if (!fParser.FindDouble(key, &x))
            return 0;
        value = continuous->GetValueFromDouble(x);
    } else if (const auto* discrete = dynamic_cast<const CPluginControl_Discrete*>(control)) {
        int32_t i = 0;
        if (!fParser.FindLong(key, &i))
            return 0;
        // The integer is taken back into the control's range with the same minimum and maximum the
        // save used.
        value = rtas::IntegerToControlValue(i, discrete->GetMinimum(), discrete->GetMaximum());
    } else {
        return rtas::kUnexpected;
    }
    return hostUpdate ? UpdateControlValue(number, value) : SetControlValue(number, value);
}

void CEffectProcess::PassOverStateEntry(int32_t number)
{
    // The state holds a control that is not left out of it, the bypass among them when its ID is 0 (no key tells
    // such an ID apart). Looking its entry up without using it keeps the walk in step with the state's order, so
    // the controls after it still meet their own entries.
    const CPluginControl* control = FindControl(number);
    if (control == nullptr || fExcluded.count(control->GetID()) != 0)
        return;
    double unusedDouble = 0;
    int32_t unusedLong = 0;
    if (dynamic_cast<const CPluginControl_Continuous*>(control) != nullptr)
        fParser.FindDouble(KeyOf(control->GetID()), &unusedDouble);
    else if (dynamic_cast<const CPluginControl_Discrete*>(control) != nullptr)
        fParser.FindLong(KeyOf(control->GetID()), &unusedLong);
}

int32_t CEffectProcess::SetChunk(uint32_t chunkID, const SFicPlugInChunk* chunk)
{
    // Only the controls state is applied; any other ID answers 0 and is not kept.
    if (chunkID != kControlsStateChunk)
        return 0;
    if (chunk == nullptr)
        return rtas::kMissingObject;
    ParseControlsState(chunk);
    // Controls are walked in number order to stay in step with the state. The bypass entry is read
    // past, not applied, so loading a state leaves bypass alone. The first control that fails
    // stops the walk, with earlier controls already set.
    for (int32_t number = 1; number <= CountControls(); ++number) {
        if (number == fMasterBypass) {
            PassOverStateEntry(number);
            continue;
        }
        const int32_t result = ApplyControlFromState(number, false);
        if (result != 0)
            return result;
    }
    return 0;
}

int32_t CEffectProcess::CompareChunk(uint32_t chunkID, const SFicPlugInChunk* chunk, uint8_t* equal)
{
    if (equal == nullptr)
        return rtas::kMissingObject;
    *equal = 1;
    if (chunkID != kControlsStateChunk || chunk == nullptr)
        return 0;
    ParseControlsState(chunk);
    for (int32_t number = 1; number <= CountControls(); ++number) {
        if (number == fMasterBypass) {
            PassOverStateEntry(number);
            continue;
        }
        const CPluginControl* control = FindControl(number);
        const std::string key = KeyOf(control->GetID());
        // Continuous controls compare by their value text at up to 255 characters, so two values
        // that print the same count as equal.
        if (const auto* continuous = dynamic_cast<const CPluginControl_Continuous*>(control)) {
            double x = 0;
            if (fParser.FindDouble(key, &x) &&
                control->GetValueString(255, continuous->GetValueFromDouble(x)) !=
                    control->GetValueString(255, control->GetValue())) {
                *equal = 0;
                return 0;
            }
        } else if (const auto* discrete = dynamic_cast<const CPluginControl_Discrete*>(control)) {
            int32_t i = 0;
            const int32_t minimum = discrete->GetMinimum();
            const int32_t maximum = discrete->GetMaximum();
            if (fParser.FindLong(key, &i) &&
                rtas::IntegerToControlValue(i, minimum, maximum) !=
                    rtas::IntegerToControlValue(rtas::ControlValueToInteger(control->GetValue(), minimum, maximum),
                                                minimum, maximum)) {
                *equal = 0;
                return 0;
            }
        }
    }
    return 0;
}

// ---- Page tables ----

const uint8_t* CEffectProcess::GetPageTableData(uint32_t tableType, size_t* size)
{
    *size = 0;
    // *size is zeroed first, so without a type the caller gets a null pointer and a size of 0.
    CProcessType* type = GetProcessType();
    return type != nullptr ? type->GetPageTableResource(tableType, size) : nullptr;
}

namespace {

// One entry of a page table: {kind, count c, row length r, then c values}, all 16-bit; the list ends at kind 0.
struct PageTableEntry
{
    int16_t kind = 0;
    int16_t count = 0;
    int16_t rowLength = 0;
    // Points into the table data just after the three header words.
    const uint8_t* values = nullptr;
};

int16_t ReadShort(const uint8_t* at)
{
    int16_t value = 0;
    // memcpy reads the 16 bits from any byte position, in host byte order.
    std::memcpy(&value, at, 2);
    return value;
}

// The entry for kind (the first of that kind, else the first of kind 1; -1 takes the first). Entries that do not
// lie whole inside the data are not read.
bool FindPageTableEntry(const uint8_t* data, size_t size, int32_t kind, PageTableEntry* found)
{
    bool haveFallback = false;
    PageTableEntry fallback;
    size_t offset = 0;
    // Each header needs 6 bytes; the walk stops at kind 0, a negative count, or an entry whose
    // values run past the end.
    while (data != nullptr && offset + 6 <= size) {
        PageTableEntry entry;
        entry.kind = ReadShort(data + offset);
        entry.count = ReadShort(data + offset + 2);
        entry.rowLength = ReadShort(data + offset + 4);
        if (entry.kind == 0 || entry.count < 0)
            break;
        // e.g. at offset 0 an entry with count 3 needs 6 + 6 = 12 bytes, so a 10-byte table stops
        // here.
        if (offset + 6 + size_t(entry.count) * 2 > size)
            break;
        entry.values = data + offset + 6;
        if (kind == -1 || entry.kind == kind) {
            *found = entry;
            return true;
        }
        // Only the first kind-1 entry is kept, and it is answered only if no entry of the asked
        // kind turns up.
        if (entry.kind == 1 && !haveFallback) {
            fallback = entry;
            haveFallback = true;
        }
        offset += 6 + size_t(entry.count) * 2;
    }
    if (haveFallback)
        *found = fallback;
    return haveFallback;
}

bool HasEntryOfKind(const uint8_t* data, size_t size, int32_t kind)
{
    PageTableEntry entry;
    // FindPageTableEntry may answer the kind-1 fallback, so the kind is checked again here; a
    // table holding only kind 1 has no entry of kind 4.
    return FindPageTableEntry(data, size, kind, &entry) && (kind == -1 || entry.kind == kind);
}

}  // namespace

int32_t CEffectProcess::GetPageTableEntryCount(uint32_t tableType, int32_t kind, int32_t* count)
{
    if (count == nullptr)
        return 0;
    *count = 0;
    size_t size = 0;
    const uint8_t* data = GetPageTableData(tableType, &size);
    PageTableEntry entry;
    if (!FindPageTableEntry(data, size, kind, &entry))
        return 0;
    // With kind -1 the answer is the first entry's value count.
    if (kind == -1) {
        *count = entry.count;
        return 0;
    }
    // Rows of the entry that fit one page of the host's kind; a page that holds no whole row has no pages.
    const int32_t rowsPerPage = entry.rowLength > 0 ? kind / entry.rowLength : 0;
    // e.g. kind 8 and row length 3 give 2 rows per page, and a count of 7 gives (7 + 1) / 2 = 4.
    if (rowsPerPage > 0)
        *count = (entry.count + rowsPerPage - 1) / rowsPerPage;
    return 0;
}

int32_t CEffectProcess::GetPageTableEntry(uint32_t tableType, int32_t kind, int32_t page, int32_t slot,
                                          int32_t* value)
{
    if (value == nullptr)
        return 0;
    *value = 0;
    size_t size = 0;
    const uint8_t* data = GetPageTableData(tableType, &size);
    PageTableEntry entry;
    if (!FindPageTableEntry(data, size, kind, &entry) || page < 0 || slot < 0)
        return 0;
    int64_t index = -1;
    // With kind -1, page picks a row and slot a column within the row length; e.g. page 2, slot 1,
    // row length 4 gives index 9.
    if (kind == -1) {
        if (page < entry.count && slot < entry.rowLength)
            index = int64_t(page) * entry.rowLength + slot;
    } else if (entry.rowLength > 0) {
        // Otherwise a page holds whole rows only: kind 10 and row length 3 give 9 slots per page,
        // so page 1, slot 2 is index 11.
        const int64_t pageSlots = int64_t(kind / entry.rowLength) * entry.rowLength;
        if (slot < pageSlots)
            index = int64_t(page) * pageSlots + slot;
    }
    // Only values inside the entry are read.
    if (index >= 0 && index < entry.count)
        *value = ReadShort(entry.values + index * 2);
    return 0;
}

int32_t CEffectProcess::HasPageTable(uint32_t tableType, int32_t kind, uint8_t* has)
{
    if (has == nullptr)
        return 0;
    size_t size = 0;
    const uint8_t* data = GetPageTableData(tableType, &size);
    *has = data != nullptr && (kind == -1 || HasEntryOfKind(data, size, kind)) ? 1 : 0;
    return 0;
}

// ---- The host's plug-in request record ----

int32_t CEffectProcess::SetPlugInSpec(const SFicPlugInSpec* spec)
{
    if (spec == nullptr)
        return rtas::kMissingObject;
    // The record is copied whole; GetPlugInSpec hands the copy back, zero-initialized until set.
    fSpec = *spec;
    return 0;
}

int32_t CEffectProcess::GetPlugInSpec(SFicPlugInSpec* spec)
{
    if (spec == nullptr)
        return rtas::kMissingObject;
    *spec = fSpec;
    return 0;
}
