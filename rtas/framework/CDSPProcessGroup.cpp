/*
 * Keeps the group's DSP objects in three lists (every object, the free ones and the used ones) and
 * shares these lists with each DSP type of the group. fAllDSPs holds each object once and owns it;
 * the free and used lists hold the same pointers, and UpdateDSPObjectUse keeps an object in at
 * most one of them by asking every type whether it uses it. Set-up makes the lists, starts the
 * driver, runs the base set-up and only then hands the lists and the DSP manager to the types.
 * Teardown releases the types before the objects are detached and deleted.
 */
#include "rtas/framework/CDSPProcessGroup.h"

#include "rtas/framework/CDAEError.h"
#include "rtas/framework/CDSPProcessType.h"
#include "rtas/framework/ErrorHelpers.h"
#include "rtas/framework/HostRequests.h"
#include "rtas/framework/ModuleState.h"
#include "rtas/framework/ResultCodes.h"
#include "rtas/framework/dsp/CDSP.h"
#include "rtas/framework/dsp/DsiQueries.h"
#include "rtas/framework/dsp/DspManagerInterface.h"
#include "rtas/framework/dsp/GetNewCProcessDSP.h"
#include "rtas/framework/host/DspManagerServices.h"
#include "rtas/framework/host/DspSystemServices.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kGroupInfoName = 1;
constexpr int32_t kGroupInfoDSPLoad = 4;
constexpr int32_t kGroupInfoNameLength = 16;

// A null list is ignored; every copy of the pointer is removed.
void Remove(DSPObjectList* list, const CDSP* object)
{
    if (list != nullptr)
        list->erase(std::remove(list->begin(), list->end(), object), list->end());
}

bool Holds(const DSPObjectList* list, const CDSP* object)
{
    return list != nullptr && std::find(list->begin(), list->end(), object) != list->end();
}

// Hands the DSP back to the standard shell when this object is its client; false when it does not go. A DSP the
// object never loaded code into runs someone else's shell, or the standard list already: nothing to hand back.
bool DetachQuietly(CDSP* object)
{
    // A zero DSP handle means nothing was loaded, so there is nothing to detach.
    if (object->GetDSP() == 0)
        return true;
    // A failed client lookup, or a DSP whose client is another object, also counts as done.
    HostWord client = 0;
    if (rtas::dsp::GetDSPClientVal(object->GetDSP(), &client, object->IsDSIMode()) != 0 ||
        client != HostWord(reinterpret_cast<uintptr_t>(object)))
        return true;
    // Detach answering non-zero and Detach throwing both report that the DSP did not go back.
    try {
        return object->Detach() == 0;
    } catch (...) {
        return false;
    }
}

}  // namespace

CDSPProcessGroup::CDSPProcessGroup() = default;

CDSPProcessGroup::~CDSPProcessGroup()
{
    // The instances let go of their DSP objects while the objects and this group still stand.
    ReleaseTypes();
    DeleteDSPLists();
}

int32_t CDSPProcessGroup::NonDelegatingQueryInterface(const DOA::GUID& iid, void** object)
{
    if (object == nullptr)
        return DOA::E_NOINTERFACE;
    if (DOA::IsEqualGUID(iid, DOA::IID_IProcessGroup)) {
        NonDelegatingAddRef();
        *object = static_cast<IProcessGroup*>(this);
        return DOA::kNoError;
    }
    return DOA::CUnknown::NonDelegatingQueryInterface(iid, object);
}

int32_t CDSPProcessGroup::Initialize()
{
    try {
        // Order matters: the types exist only after the base set-up, so the lists go to them last.
        // A base failure returns its code with the lists made but not handed out. The driver's
        // answer is kept in fDriverResult rather than stopping set-up.
        CreateDSPLists();
        StartDSPDriver();
        const int32_t result = CProcessGroup::Initialize();
        if (result != 0)
            return result;
        HandDSPListsToTypes();
        return 0;
    } catch (...) {
        // On a throw the lists, and any objects in them, are deleted and the exception goes on.
        DeleteDSPLists();
        throw;
    }
}

int32_t CDSPProcessGroup::DeleteProcess(uint32_t typeNumber, int32_t index)
{
    const int32_t result = CProcessGroup::DeleteProcess(typeNumber, index);
    if (result != 0)
        return result;
    // Once the instance is gone, objects that no instance uses are detached and deleted; a failed
    // base deletion skips this.
    return ReleaseUnusedDSPObjects();
}

int32_t CDSPProcessGroup::HostQuery35(int32_t question, int32_t* answer)
{
    // The host's face answers codes, so anything the base throws becomes kUnexpected. HostQuery136
    // below does the same.
    try {
        return CProcessGroup::HostQuery35(question, answer);
    } catch (...) {
        return rtas::kUnexpected;
    }
}

int32_t CDSPProcessGroup::HostQuery136(int32_t kind, int32_t count, int32_t* first, int32_t* second)
{
    try {
        return CProcessGroup::HostQuery136(kind, count, first, second);
    } catch (...) {
        return rtas::kUnexpected;
    }
}

int32_t CDSPProcessGroup::GetGroupInfo(int32_t kind, unsigned char* answer)
{
    if (kind == kGroupInfoName)
        return GetEffectName(kGroupInfoNameLength, answer);
    if (kind == kGroupInfoDSPLoad) {
        if (answer == nullptr)
            return rtas::kNullAnswer;
        const int32_t load = GetDSPLoadOfAllInstances();
        // The load is copied byte by byte, so the answer buffer needs no int alignment but must
        // hold 4 bytes. Any other kind answers -1.
        std::memcpy(answer, &load, sizeof load);
        return 0;
    }
    return -1;
}

// ---- DSP objects ----

template <typename F>
void CDSPProcessGroup::ForEachDSPType(F f)
{
    // Without a type list there is nothing to visit; types that are not DSP types are skipped.
    if (!HasTypeList())
        return;
    for (CProcessType* type : Types())
        if (auto* dspType = dynamic_cast<CDSPProcessType*>(type))
            f(*dspType);
}

void CDSPProcessGroup::CreateDSPLists()
{
    // Lists that already exist are kept, so calling this again changes nothing.
    if (!fAllDSPs)
        fAllDSPs = std::make_unique<DSPObjectList>();
    if (!fFreeDSPs)
        fFreeDSPs = std::make_unique<DSPObjectList>();
    if (!fUsedDSPs)
        fUsedDSPs = std::make_unique<DSPObjectList>();
}

void CDSPProcessGroup::DeleteDSPLists()
{
    // Types that still point at the lists must not keep pointers into freed memory.
    ForEachDSPType([](CDSPProcessType& type) { type.SetDSPLists(nullptr, nullptr, nullptr); });
    if (fAllDSPs)
        for (CDSP* object : *fAllDSPs) {
            DetachQuietly(object);
            delete object;
        }
    fAllDSPs.reset();
    fFreeDSPs.reset();
    fUsedDSPs.reset();
}

int32_t CDSPProcessGroup::StartDSPDriver()
{
    fDriverResult = int32_t(InitSADriver());
    return fDriverResult;
}

void CDSPProcessGroup::HandDSPListsToTypes()
{
    void* manager = rtas::dsp::GetDSPManagerInterface();
    ForEachDSPType([&](CDSPProcessType& type) {
        type.SetDSPLists(fAllDSPs.get(), fFreeDSPs.get(), fUsedDSPs.get());
        type.SetDSPManager(manager);
    });
}

void CDSPProcessGroup::GetDSPLists(DSPObjectList** all, DSPObjectList** free, DSPObjectList** used)
{
    if (all != nullptr)
        *all = fAllDSPs.get();
    if (free != nullptr)
        *free = fFreeDSPs.get();
    if (used != nullptr)
        *used = fUsedDSPs.get();
}

CDSP* CDSPProcessGroup::FindDSPObject(HostWord dsp) const
{
    // A zero handle never matches; the search compares DSP handles, one object at a time.
    if (!fAllDSPs || dsp == 0)
        return nullptr;
    for (CDSP* object : *fAllDSPs)
        if (object->GetDSP() == dsp)
            return object;
    return nullptr;
}

CDSP* CDSPProcessGroup::AttachDSP(HostWord dsp)
{
    if (dsp == 0)
        throw CDAEError(rtas::kMissingObject);
    CreateDSPLists();
    // A handle that is already attached returns its existing object, so the same DSP never gets
    // two objects.
    if (CDSP* found = FindDSPObject(dsp))
        return found;
    // Until the object is in the lists the unique_ptr owns it, so a failed Attach throws and
    // deletes it.
    std::unique_ptr<CDSP> object(GetNewCProcessDSP(dsp));
    rtas::ThrowIfError(object->Attach(dsp));
    // Room in all three lists first, so that no list can fail to take the object once it is in another.
    fAllDSPs->reserve(fAllDSPs->size() + 1);
    fFreeDSPs->reserve(fFreeDSPs->size() + 1);
    fUsedDSPs->reserve(fUsedDSPs->size() + 1);
    fAllDSPs->push_back(object.get());
    // A new object starts out free. release hands ownership to fAllDSPs only after both pushes.
    fFreeDSPs->push_back(object.get());
    return object.release();
}

bool CDSPProcessGroup::IsDSPObjectInUse(const CDSP* object)
{
    bool used = false;
    // Once one type uses the object, the others are not asked.
    ForEachDSPType([&](CDSPProcessType& type) { used = used || type.UsesDSPObject(object); });
    return used;
}

void CDSPProcessGroup::UpdateDSPObjectUse(CDSP* object)
{
    // An object the group does not hold is ignored.
    if (object == nullptr || !Holds(fAllDSPs.get(), object))
        return;
    const bool used = IsDSPObjectInUse(object);
    DSPObjectList* to = used ? fUsedDSPs.get() : fFreeDSPs.get();
    // The object leaves the other list and joins the target unless it is already there. An object
    // in the free list that a type now uses moves to the used list, and a second call changes
    // nothing.
    Remove(used ? fFreeDSPs.get() : fUsedDSPs.get(), object);
    if (!Holds(to, object))
        to->push_back(object);
}

int32_t CDSPProcessGroup::ReleaseUnusedDSPObjects()
{
    if (!fAllDSPs)
        return 0;
    // i advances only when an object is kept, because erase moves the next object into slot i.
    // With A used and B and C free, A is kept, then B and C are both deleted from slot 1.
    for (size_t i = 0; i < fAllDSPs->size();) {
        CDSP* object = (*fAllDSPs)[i];
        if (IsDSPObjectInUse(object)) {
            ++i;
            continue;
        }
        // A DSP that will not detach stops the sweep with kDSPObjectFailure; that object and those
        // after it stay in the lists.
        if (!DetachQuietly(object))
            return rtas::kDSPObjectFailure;
        fAllDSPs->erase(fAllDSPs->begin() + std::ptrdiff_t(i));
        Remove(fFreeDSPs.get(), object);
        Remove(fUsedDSPs.get(), object);
        delete object;
    }
    return 0;
}

int32_t CDSPProcessGroup::GetDSPLoadOfAllInstances()
{
    int32_t load = 0;
    // The load is the sum of every DSP type's own load.
    ForEachDSPType([&](CDSPProcessType& type) { load += type.SumDSPLoad(); });
    return load;
}

int32_t CDSPProcessGroup::GetManagerDSPCount(int32_t* count)
{
    if (count == nullptr)
        return rtas::kNullAnswer;
    *count = 0;
    void* manager = rtas::dsp::GetDSPManagerInterface();
    // Without a DSP manager the count stays 0 and the call answers 0.
    if (manager == nullptr)
        return 0;
    return DspManagerTableOf(manager).countDSPs(manager, count);
}

int32_t CDSPProcessGroup::GetManagerFreeCapacity(HostWord dsp, int32_t* percent)
{
    if (percent == nullptr)
        return rtas::kNullAnswer;
    *percent = 0;
    void* manager = rtas::dsp::GetDSPManagerInterface();
    // Without a DSP manager the percent stays 0 and the call answers 0.
    if (manager == nullptr)
        return 0;
    return DspManagerTableOf(manager).getFreeCapacity(manager, dsp, percent);
}

int32_t CDSPProcessGroup::SendDSPGroupRequest(int32_t a, int32_t b, int32_t c)
{
    // Forwards the three words to the host through the host callback and answers the host's
    // result.
    return rtas::SendHostDSPGroupRequest(rtas::GetHostCallback(), a, b, c);
}
