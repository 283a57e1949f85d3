/*
 * Gives an instance its host-facing process face. Interface lookup answers both process interfaces
 * from this object and sends the unknown operations through the delegating ones, so an aggregated
 * instance answers as its outer object. The instance keeps one DSP object, checks it against the
 * live objects when it is attached and again before each connection routine passes a call on, and
 * tells the group of every change so that objects can move between its free and used lists. The
 * describe entries fill the host's request record, channel counts and latency, turning anything
 * thrown into a code. Uninitialize hands the object back before the base tears down.
 */
#include "rtas/framework/CDSPProcess.h"

#include "rtas/framework/CDAEError.h"
#include "rtas/framework/ErrorHelpers.h"
#include "rtas/framework/CDSPProcessType.h"
#include "rtas/framework/CProcessGroupInterface.h"
#include "rtas/framework/CProcessType.h"
#include "rtas/framework/ModuleState.h"
#include "rtas/framework/ResultCodes.h"
#include "rtas/framework/dsp/CDSP.h"

namespace {

// Only a type of kRealTimeKind gets its request record completed by the group, with kOwnStems as
// the input stem; kNoTypeForSpec from that lookup is not treated as a failure.
constexpr int32_t kRealTimeKind = 3;
constexpr int32_t kOwnStems = -3;
constexpr int32_t kNoTypeForSpec = -7055;

// Every entry of the host's face answers a code, never an exception: whatever is thrown inside one, a CDAEError with
// a code of the library's too, answers -7401.
using rtas::AnswerUnexpected;

}  // namespace

CDSPProcess::CDSPProcess() = default;

CDSPProcess::~CDSPProcess() = default;

int32_t CDSPProcess::NonDelegatingQueryInterface(const DOA::GUID& iid, void** object)
{
    // A null answer word gets no reference.
    if (object == nullptr)
        return DOA::E_NOINTERFACE;
    if (DOA::IsEqualGUID(iid, DOA::IID_IProcess) || DOA::IsEqualGUID(iid, DOA::IID_IProcess2)) {
        // The reference is taken before the pointer is handed out.
        NonDelegatingAddRef();
        if (DOA::IsEqualGUID(iid, DOA::IID_IProcess))
            *object = static_cast<IProcess*>(this);
        else
            *object = static_cast<IProcess2*>(this);
        return DOA::kNoError;
    }
    return CProcess::NonDelegatingQueryInterface(iid, object);
}

// The face's unknown operations go where the instance's own go: the outer object when aggregated.
int32_t CDSPProcess::QueryInterface(const DOA::GUID& iid, void** object)
{
    return DelegatingQueryInterface(iid, object);
}

uint32_t CDSPProcess::AddRef() { return DelegatingAddRef(); }

uint32_t CDSPProcess::Release() { return DelegatingRelease(); }

CDSPProcessType* CDSPProcess::GetDSPProcessType() const
{
    return dynamic_cast<CDSPProcessType*>(GetProcessType());
}

void CDSPProcess::NoteDSPObjectUse(CDSP* object)
{
    if (object == nullptr)
        return;
    CDSPProcessType* type = GetDSPProcessType();
    // The group is told only when the type's group is a CDSPProcessGroup; any other type or group
    // leaves nothing to update.
    if (auto* group = type != nullptr ? dynamic_cast<CDSPProcessGroup*>(type->GetGroup()) : nullptr)
        group->UpdateDSPObjectUse(object);
}

int32_t CDSPProcess::AttachDSPObject(CDSP* dsp)
{
    return AnswerUnexpected([&] {
        // The host hands back a pointer it had from the library: only a DSP object that still lives is taken.
        if (dsp != nullptr && CDSP::FindLive(HostWord(reinterpret_cast<uintptr_t>(dsp))) == nullptr)
            return rtas::kMissingObject;
        CDSP* previous = fDSP;
        fDSP = dsp;
        // fPrepared follows the link: it is true exactly while a DSP object is attached.
        fPrepared = dsp != nullptr;
        // When the object changes, both the old and the new object are reported, and by then fDSP
        // already holds the new one. Attaching the same object again tells the group nothing.
        if (previous != dsp) {
            NoteDSPObjectUse(previous);
            NoteDSPObjectUse(dsp);
        }
        return 0;
    });
}

CDSP* CDSPProcess::LiveDSPObject() const
{
    // The stored pointer is checked against the live objects on each call, so a routine never
    // reaches a deleted object; without a live one the call falls to the base.
    return fDSP != nullptr ? CDSP::FindLive(HostWord(reinterpret_cast<uintptr_t>(fDSP))) : nullptr;
}

int32_t CDSPProcess::Routine30(int32_t connection, void* record)
{
    CDSP* dsp = LiveDSPObject();
    return dsp != nullptr ? dsp->SetInputConnection(connection, record) : CProcess::Routine30(connection, record);
}

int32_t CDSPProcess::Routine31(int32_t connection)
{
    CDSP* dsp = LiveDSPObject();
    return dsp != nullptr ? dsp->ClearInputConnection(connection) : CProcess::Routine31(connection);
}

int32_t CDSPProcess::Routine32(int32_t connection, void* record)
{
    CDSP* dsp = LiveDSPObject();
    return dsp != nullptr ? dsp->SetOutputConnection(connection, record) : CProcess::Routine32(connection, record);
}

int32_t CDSPProcess::Routine33(int32_t connection)
{
    CDSP* dsp = LiveDSPObject();
    return dsp != nullptr ? dsp->ClearOutputConnection(connection) : CProcess::Routine33(connection);
}

int32_t CDSPProcess::SetDSPIndex(int32_t index)
{
    fDSPIndex = index;
    return 0;
}

int32_t CDSPProcess::SetDSPObject(CDSP* dsp, int32_t index)
{
    // The index is stored only when the attach succeeds, so a dead object leaves both the object
    // and the index unchanged.
    const int32_t attached = AttachDSPObject(dsp);
    if (attached != 0)
        return attached;
    return SetDSPIndex(index);
}

void CDSPProcess::Uninitialize()
{
    if (fDSP != nullptr) {
        // The manager gets the instance's room back and the group sees the object's use end.
        CDSPProcessType* type = GetDSPProcessType();
        // A release that throws is ignored, so the instance still lets go of its object and the
        // base still uninitializes.
        try {
            if (type != nullptr)
                type->ReleaseDSPObject(this);
        } catch (...) {
        }
        // Detaching through SetDSPObject reports the old object to the group, so the group can
        // move it back to its free list.
        SetDSPObject(nullptr, -1);
    }
    // These fields are reset even when no object was attached.
    fDSP = nullptr;
    fDSPIndex = -1;
    fPrepared = false;
    CProcess::Uninitialize();
}

int32_t CDSPProcess::GetNumInputsOrThrow() const
{
    const int32_t count = GetNumInputs();
    // A negative count is an error code; it is narrowed to 16 bits and thrown.
    if (count < 0)
        throw CDAEError(int16_t(count));
    return count;
}

int32_t CDSPProcess::GetNumOutputsOrThrow() const
{
    const int32_t count = GetNumOutputs();
    if (count < 0)
        throw CDAEError(int16_t(count));
    return count;
}

void CDSPProcess::FillPlugInSpec(SFicPlugInSpec* spec)
{
    CProcessGroupInterface* group = rtas::GetModuleGroup();
    if (spec == nullptr || group == nullptr)
        throw CDAEError(rtas::kMissingObject);
    // The lookup writes the manufacturer and type IDs straight into spec; identity receives the
    // rest.
    SFicTypeIdentity identity{};
    const auto typeNumber = uint32_t(GetFirstIdentifier());
    const int32_t found = group->GetTypeIDs(typeNumber, &spec->manufacturerID, &spec->typeID, &identity);
    if (found != 0)
        throw CDAEError(int16_t(found));
    spec->typeNumber = int32_t(typeNumber);
    const CProcessType* type = GetProcessType();
    // Any other kind stops here, with spec holding just the identifying words.
    if (type == nullptr || type->GetKind() != kRealTimeKind)
        return;
    // The group works on a copy with the input stem set to kOwnStems. A match replaces the
    // caller's record whole, no matching type leaves it as filled above, and any other error is
    // thrown with spec left as the lookup found it.
    SFicPlugInSpec copy = *spec;
    copy.inputStem = kOwnStems;
    const int32_t result = group->FindTypeForSpec(&copy);
    if (result == 0)
        *spec = copy;
    else if (result != kNoTypeForSpec)
        throw CDAEError(int16_t(result));
}

int32_t CDSPProcess::DescribeSpec(SFicPlugInSpec* spec)
{
    return AnswerUnexpected([&] {
        FillPlugInSpec(spec);
        return 0;
    });
}

int32_t CDSPProcess::DescribeInputs(int32_t* count)
{
    return AnswerUnexpected([&] {
        rtas::ThrowIfNull(count);
        *count = GetNumInputsOrThrow();
        return 0;
    });
}

int32_t CDSPProcess::DescribeOutputs(int32_t* count)
{
    return AnswerUnexpected([&] {
        rtas::ThrowIfNull(count);
        *count = GetNumOutputsOrThrow();
        return 0;
    });
}

int32_t CDSPProcess::DescribeLatency(int32_t* samples)
{
    return AnswerUnexpected([&] {
        rtas::ThrowIfNull(samples);
        // The answer is GetDelaySamples's own code, not always 0.
        return GetDelaySamples(samples);
    });
}
