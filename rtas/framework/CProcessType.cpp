/*
 * Base of every plug-in type: it keeps the type's instances in creation order and finds each by
 * the index the host gives. Per-instance routines are forwarded to that instance; the type answers
 * the rest itself. The sample rate, engine settings, type number and the values of routines 122
 * and 125 are stored and passed to every live instance, and the answer is the first non-zero one.
 * New instances get the smallest free index through AdoptNewProcess, and every removal goes
 * through ReleaseProcess. Page-table resources are read from the plug-in's resource file, named by
 * the type ID, and kept in a ten-entry cache that replaces the entry unused for longest.
 */
#include "rtas/framework/CProcessType.h"

#include "rtas/framework/CProcessGroupInterface.h"
#include "rtas/framework/ModuleState.h"
#include "rtas/framework/PascalStrings.h"
#include "rtas/framework/PlugInResourceFile.h"
#include "rtas/framework/ResultCodes.h"
#include "rtas/framework/host/ToolboxServices.h"

#include <algorithm>
#include <cstring>

const uint32_t CProcessType::kPageTableResourceTypes[kPageTableTypes] = {
    HostFourCC("PgTL"), HostFourCC("MkTL"), HostFourCC("PcTL"), HostFourCC("FrTL"), HostFourCC("HgTL"),
    HostFourCC("DgEQ"), HostFourCC("DgCP"), HostFourCC("DgGT"), HostFourCC("BkCS"), HostFourCC("BkSF")};

CProcessType::CProcessType()
{
    // Settings come from the module's group at construction, with the group's own initial values
    // when there is no group yet.
    const CProcessGroupInterface* group = rtas::GetModuleGroup();
    fSampleRate = group != nullptr ? group->GetSampleRate() : 44100;
    fEngineSettingA = group != nullptr ? group->GetEngineSettingA() : 5;
    fEngineSettingB = group != nullptr ? group->GetEngineSettingB() : 0;
    const uint32_t now = TickCount();
    // Every cache entry starts stamped with the construction tick, which is what makes them all
    // equally old for eviction.
    for (PageTableEntry& entry : fPageTables)
        entry.lastUse = now;
}

CProcessType::~CProcessType()
{
    // Instances are released before the page tables are freed.
    DeleteAllProcesses();
    for (PageTableEntry& entry : fPageTables)
        delete[] entry.data;
}

void CProcessType::DeleteAllProcesses()
{
    std::vector<CProcess*> processes;
    // The swap empties fProcesses first, so FindProcess finds nothing while instances are being
    // released.
    processes.swap(fProcesses);
    for (CProcess* process : processes)
        ReleaseProcess(process);
}

int32_t CProcessType::SetTypeNumber(int16_t n)
{
    fTypeNumber = n;
    int32_t result = 0;
    // Every instance hears the value even after one fails. Example: answers 0, -5, -9 give -5.
    for (CProcess* process : fProcesses) {
        const int32_t answer = process->SetTypeNumber(n);
        if (result == 0)
            result = answer;
    }
    return result;
}

// ---- Routing to the instance ----

namespace {

// The idle and view routines the host sends to every instance whatever it answers: the type keeps the instance's
// answer to itself.
constexpr bool DropsInstanceAnswer(int selector) { return rtas::IsOneOf(selector, {3, 4, 47, 48}); }

}  // namespace

// Writes a forwarding body for each routine in the first, third and fourth groups of the table. A
// missing instance answers -7126, and routines 3, 4, 47 and 48 answer 0 whatever the instance
// returned.
#define QOR_TYPE_FORWARD(sel, name, lock, params, names)                                                             \
    int32_t CProcessType::name(int32_t index QOR_ROUTINE_TAIL params)                                                \
    {                                                                                                                \
        CProcess* process = FindProcess(index);                                                                      \
        if (process == nullptr)                                                                                      \
            return rtas::kNoSuchInstance;                                                                            \
        const int32_t result = process->name names;                                                                  \
        return DropsInstanceAnswer(sel) ? 0 : result;                                                                \
    }
#define QOR_TYPE_SKIP(...)
QOR_PLUGIN_ROUTINES(QOR_TYPE_FORWARD, QOR_TYPE_SKIP, QOR_TYPE_FORWARD, QOR_TYPE_FORWARD, QOR_TYPE_SKIP, QOR_TYPE_SKIP)
#undef QOR_TYPE_FORWARD
#undef QOR_TYPE_SKIP

CProcess* CProcessType::FindProcess(int32_t index) const
{
    // Indices start at 1, so 0 and negatives are rejected without a scan.
    if (index <= 0)
        return nullptr;
    for (CProcess* process : fProcesses)
        if (process->GetIndex() == index)
            return process;
    return nullptr;
}

// ---- The type's own answers ----

int32_t CProcessType::Routine10(int32_t index, int16_t* inputs) { return GetNumInputs(index, inputs); }

int32_t CProcessType::Routine17(int32_t index, int16_t* outputs) { return GetNumOutputs(index, outputs); }

int32_t CProcessType::Routine15(int32_t index, HostWord argument) { return ForwardToEffectProcess(index, argument); }

// Base answer; an effect type overrides it.
int32_t CProcessType::ForwardToEffectProcess(int32_t index, HostWord argument) { return 0; }

int32_t CProcessType::Routine25(int32_t index, int32_t* answer)
{
    rtas::ClearAnswers(answer);
    return 0;
}

int32_t CProcessType::SetBypass(int32_t index, int32_t bypass)
{
    CProcess* process = FindProcess(index);
    if (process == nullptr)
        return rtas::kNoSuchInstance;
    // The bypass travels as a byte: only its low 8 bits count.
    return process->SetBypass(uint8_t(bypass));
}

int32_t CProcessType::Routine59(int32_t index) { return 0; }

int32_t CProcessType::GetChunk(int32_t index, uint32_t chunkID, SFicPlugInChunk* chunk)
{
    CProcess* process = FindProcess(index);
    return process == nullptr ? rtas::kNoSuchInstance : process->GetChunk(chunkID, chunk);
}

int32_t CProcessType::SetChunk(int32_t index, uint32_t chunkID, const SFicPlugInChunk* chunk)
{
    CProcess* process = FindProcess(index);
    return process == nullptr ? rtas::kNoSuchInstance : process->SetChunk(chunkID, chunk);
}

int32_t CProcessType::CompareChunk(int32_t index, uint32_t chunkID, const SFicPlugInChunk* chunk, uint8_t* equal)
{
    CProcess* process = FindProcess(index);
    return process == nullptr ? rtas::kNoSuchInstance : process->CompareChunk(chunkID, chunk, equal);
}

int32_t CProcessType::Routine71(int32_t index, int32_t flag)
{
    CProcess* process = FindProcess(index);
    // The flag reaches the instance narrowed to its low byte.
    return process == nullptr ? rtas::kNoSuchInstance : process->Routine71(uint8_t(flag));
}

int32_t CProcessType::Routine79(int32_t index, int16_t* answer)
{
    rtas::ClearAnswers(answer);
    return 0;
}

int32_t CProcessType::Routine92(int32_t index, int32_t* kind) { return GetKind(kind); }

int32_t CProcessType::GetKind(int32_t* kind)
{
    if (kind != nullptr)
        *kind = GetKind();
    return 0;
}

int32_t CProcessType::GetPageTableEntryCount(int32_t index, uint32_t tableType, int32_t kind, int32_t* count)
{
    CProcess* process = FindProcess(index);
    // Unlike the forwarding routines, a missing instance answers 0 here and leaves *count
    // unwritten; the two routines below do the same.
    return process == nullptr ? 0 : process->GetPageTableEntryCount(tableType, kind, count);
}

int32_t CProcessType::GetPageTableEntry(int32_t index, uint32_t tableType, int32_t kind, int32_t page, int32_t slot,
                                        int32_t* value)
{
    CProcess* process = FindProcess(index);
    return process == nullptr ? 0 : process->GetPageTableEntry(tableType, kind, page, slot, value);
}

int32_t CProcessType::HasPageTable(int32_t index, uint32_t tableType, int32_t kind, uint8_t* has)
{
    CProcess* process = FindProcess(index);
    return process == nullptr ? 0 : process->HasPageTable(tableType, kind, has);
}

int32_t CProcessType::Routine133(int32_t index, HostWord argument, int32_t* answer)
{
    // Always reports 1, whatever the index or argument.
    if (answer != nullptr)
        *answer = 1;
    return 0;
}

int32_t CProcessType::Routine134(int32_t index, int32_t* setting) { return GetTypeSetting(setting); }

int32_t CProcessType::GetTypeSetting(int32_t* setting)
{
    int32_t answer = 0;
    // The gestalt's return code is ignored; answer starts at 0, so a gestalt that writes nothing
    // yields 0.
    GetGestalt(21, &answer);
    if (setting != nullptr)
        *setting = answer;
    return 0;
}

int32_t CProcessType::Routine137(int32_t index, int32_t* stems) { return GetStemFormats(stems); }

int32_t CProcessType::GetStemFormats(int32_t* stems)
{
    // stems must hold three words; each is set to -100 before the gestalt is asked.
    if (stems != nullptr)
        stems[0] = stems[1] = stems[2] = -100;
    int32_t claimed = 0;
    GetGestalt(29, &claimed);
    // A non-zero gestalt 29 turns the answer into kStemFormatsNotReported, with the three words
    // left at -100.
    return claimed != 0 ? rtas::kStemFormatsNotReported : 0;
}

int32_t CProcessType::Routine166(int32_t index, int32_t* first, int32_t* second)
{
    // Both pointers are checked before either is written, so a half-null call writes nothing.
    if (first == nullptr || second == nullptr)
        return rtas::kNullAnswer;
    *first = *second = 0;
    return 0;
}

int32_t CProcessType::Routine167(int32_t index, int32_t* answer)
{
    if (answer == nullptr)
        return rtas::kNullAnswer;
    *answer = 0;
    return 0;
}

int32_t CProcessType::Routine172(int32_t index, const HostGUID* iid, void** object)
{
    return QueryProcessInterface(index, iid, object);
}

int32_t CProcessType::QueryProcessInterface(int32_t index, const HostGUID* iid, void** object)
{
    CProcess* process = FindProcess(index);
    if (process == nullptr)
        return rtas::kNoSuchInstance;
    if (iid == nullptr || object == nullptr)
        return rtas::kNullAnswer;
    // The instance is looked up before the pointers are checked, so a bad index wins over null
    // pointers.
    return process->NonDelegatingQueryInterface(*iid, object);
}

int32_t CProcessType::GetTypeName(int32_t maxLength, unsigned char* name)
{
    if (name == nullptr)
        return rtas::kMissingObject;
    // The base answer is the fixed text, written by SetPascalString within maxLength.
    rtas::SetPascalString(maxLength, "Unnamed", name);
    return 0;
}

int32_t CProcessType::SetSampleRate(int32_t rate)
{
    fSampleRate = rate;
    int32_t result = 0;
    for (CProcess* process : fProcesses) {
        const int32_t answer = process->SetSampleRate(rate);
        if (result == 0)
            result = answer;
    }
    return result;
}

int32_t CProcessType::Routine125(int32_t value)
{
    fRoutine125Value = value;
    int32_t result = 0;
    for (CProcess* process : fProcesses) {
        const int32_t answer = process->SetRoutine125Value(value);
        if (result == 0)
            result = answer;
    }
    return result;
}

int32_t CProcessType::SetEngineSettings(const int32_t* settings)
{
    fEngineSettingA = settings[0];
    fEngineSettingB = settings[1];
    int32_t result = 0;
    for (CProcess* process : fProcesses) {
        const int32_t answer = process->SetEngineSettings(settings);
        if (result == 0)
            result = answer;
    }
    return result;
}

int32_t CProcessType::Routine69(int32_t flag)
{
    int32_t result = 0;
    for (CProcess* process : fProcesses) {
        // The flag is narrowed to a byte and not stored, unlike the sample rate and the routine
        // 125 value.
        const int32_t answer = process->SetFlag69(uint8_t(flag));
        if (result == 0)
            result = answer;
    }
    return result;
}

int32_t CProcessType::Routine72(int32_t flag)
{
    int32_t result = 0;
    for (CProcess* process : fProcesses) {
        const int32_t answer = process->SetFlag72(uint8_t(flag));
        if (result == 0)
            result = answer;
    }
    return result;
}

int32_t CProcessType::Routine122(HostWord first, int32_t second)
{
    fRoutine122Value = second;
    int32_t result = 0;
    for (CProcess* process : fProcesses) {
        const int32_t answer = process->SetRoutine122Value(first, second);
        if (result == 0)
            result = answer;
    }
    return result;
}

int32_t CProcessType::GetGestalt(int32_t code, int32_t* answer)
{
    rtas::ClearAnswers(answer);
    return 0;
}

// ---- Instances ----

int32_t CProcessType::CreateProcess(int32_t* index)
{
    // A type opened through WinPlugInOpen skips the preload, and its tables are loaded on first
    // use instead.
    if (!rtas::IsOpenedThroughWinPlugInOpen())
        PreloadPageTables();
    return NewProcess(index);
}

int32_t CProcessType::AdoptNewProcess(CProcess* process, int32_t* index)
{
    // The smallest index no live instance has: walk the list, and start again whenever the candidate is taken.
    int32_t candidate = 1;
    // Example: with live indices 2, 1, 4 the candidate rises to 2 at the first entry, rescans,
    // rises to 3 at the second, rescans and finds no 3, so the answer is 3.
    for (size_t i = 0; i < fProcesses.size();) {
        if (fProcesses[i]->GetIndex() == candidate) {
            ++candidate;
            i = 0;
        } else {
            ++i;
        }
    }
    // If the append fails, the instance is released here and never reaches the list.
    try {
        fProcesses.push_back(process);
    } catch (...) {
        ReleaseProcess(process);
        throw;
    }
    // The index is written before initialisation, so a caller also sees it when initialisation
    // then fails and the instance is gone.
    if (index != nullptr)
        *index = candidate;
    try {
        // The type and identifiers are set before Initialize. Rate and the routine 125 value
        // follow only when each earlier step answered 0.
        process->SetProcessType(this);
        process->SetFirstIdentifier(fTypeNumber);
        process->SetSecondIdentifier(int16_t(candidate));
        int32_t result = process->Initialize();
        if (result == 0)
            result = process->SetSampleRate(fSampleRate);
        if (result == 0)
            result = process->SetRoutine125Value(fRoutine125Value);
        if (result != 0) {
            // The removal goes through FindProcess by candidate, so the instance must report
            // candidate as its index by now.
            DeleteProcess(candidate);
            return result;
        }
    } catch (...) {
        DeleteProcess(candidate);
        throw;
    }
    return 0;
}

int32_t CProcessType::DeleteProcess(int32_t index)
{
    CProcess* process = FindProcess(index);
    if (process == nullptr)
        return rtas::kNoSuchInstance;
    // The find cannot miss, because FindProcess just found the instance in this list.
    fProcesses.erase(std::find(fProcesses.begin(), fProcesses.end(), process));
    ReleaseProcess(process);
    return 0;
}

void CProcessType::ReleaseProcess(CProcess* process)
{
    // Uninitialize comes before the instance leaves the engine, and both come before any
    // destruction.
    process->Uninitialize();
    // No render may reach the instance once its destruction begins, whatever its classes do in their destructors.
    process->WithdrawFromEngine();
    // An instance aggregated by an outer object lives as long as that object's references; the type held two.
    if (DOA::IUnknown* outer = process->GetOuterUnknown()) {
        // Two references are given back, one for each the type held.
        outer->Release();
        outer->Release();
    } else {
        delete process;
    }
}

// ---- Page tables ----

void CProcessType::GetResourceName(unsigned char* name) const
{
    // Example: an ID whose bytes are 's', 'w', 'C', 'l' gives length 4 followed by those bytes in
    // order, high byte first.
    const uint32_t id = GetTypeID();
    name[0] = 4;
    name[1] = uint8_t(id >> 24);
    name[2] = uint8_t(id >> 16);
    name[3] = uint8_t(id >> 8);
    name[4] = uint8_t(id);
}

uint8_t* CProcessType::LoadPageTableResource(uint32_t resourceType, size_t* loadedSize)
{
    *loadedSize = 0;
    unsigned char name[256] = {0};
    GetResourceName(name);
    // The plug-in's resource file is made current and the previous one is restored before
    // returning.
    const int16_t previous = rtas::UsePlugInResourceFile();
    HostHandle found = Get1NamedResource(resourceType, name);
    auto nameMatches = [&](HostHandle resource) {
        unsigned char foundName[256] = {0};
        GetResInfo(resource, nullptr, nullptr, foundName);
        return rtas::EqualPascalStrings(foundName, name);
    };
    // A lookup by name is accepted only after the found resource's own name is compared. Otherwise
    // every resource of the type is scanned, from the last down, for a matching name.
    if (found == nullptr || !nameMatches(found)) {
        found = nullptr;
        for (int16_t i = Count1Resources(resourceType); i >= 1 && found == nullptr; --i) {
            HostHandle candidate = Get1IndResource(resourceType, i);
            if (candidate != nullptr && nameMatches(candidate))
                found = candidate;
        }
    }
    uint8_t* data = nullptr;
    if (found != nullptr) {
        // Detached, the handle belongs to this code; it is copied and then disposed.
        DetachResource(found);
        // A negative handle size counts as 0. Example: 100 bytes give a 102-byte table ending in
        // two zeros.
        const int32_t size = std::max<int32_t>(GetHandleSize(found), 0);
        data = new uint8_t[size_t(size) + 2];
        std::memcpy(data, *found, size_t(size));
        // Two zero bytes end every table, so a reader that walks entries always meets an end.
        data[size] = data[size + 1] = 0;
        *loadedSize = size_t(size) + 2;
        DisposeHandle(found);
    }
    rtas::ReleasePlugInResourceFile(previous);
    return data;
}

const uint8_t* CProcessType::GetPageTableResource(uint32_t resourceType, size_t* size)
{
    const uint32_t now = TickCount();
    // A hit only refreshes the entry's last use.
    for (PageTableEntry& entry : fPageTables) {
        if (entry.type == resourceType) {
            entry.lastUse = now;
            if (size != nullptr)
                *size = entry.size;
            return entry.data;
        }
    }
    // An entry never used yet is taken first: a host that opens and inserts at once preloads every table in the tick
    // the type was made, and all ten must stay. Otherwise the entry unused for longest goes (ages, not ticks, are
    // compared, so the tick count's wrap changes nothing).
    PageTableEntry* oldest = nullptr;
    for (PageTableEntry& entry : fPageTables) {
        if (entry.type == kUnusedPageTable) {
            oldest = &entry;
            break;
        }
        // Ages are unsigned differences. Example: with now = 5 after a wrap and lastUse =
        // 0xFFFFFFF0, the age is 21.
        if (oldest == nullptr || now - entry.lastUse > now - oldest->lastUse)
            oldest = &entry;
    }
    delete[] oldest->data;
    oldest->data = nullptr;
    oldest->size = 0;
    oldest->type = resourceType;
    oldest->lastUse = now;
    // A table that cannot be found stays cached as null with size 0, so it is not looked for again
    // until its entry is evicted.
    oldest->data = LoadPageTableResource(resourceType, &oldest->size);
    if (size != nullptr)
        *size = oldest->size;
    return oldest->data;
}

void CProcessType::PreloadPageTables()
{
    // Ten types fill all ten entries, one each, since each load takes a never-used entry first.
    for (uint32_t resourceType : kPageTableResourceTypes)
        GetPageTableResource(resourceType);
}
