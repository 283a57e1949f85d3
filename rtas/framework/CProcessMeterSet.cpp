/*
 * Keeps an instance's meter records and serves every read of them through Read, which either
 * resets or reads. A reset pulls the owner's current values and then zeroes the held values in
 * object form, or the caller's arrays in entry form. A read fetches from the owner only when the
 * last fetch is at least two ticks old and the owner may deliver; each meter then records the
 * fresh value and its reader. Otherwise the read is answered from the held values. GetMeter and
 * FindOfType count meters from 1.
 */
#include "rtas/framework/CProcessMeterSet.h"

#include "rtas/framework/CDAEError.h"
#include "rtas/framework/CProcessType.h"
#include "rtas/framework/ResultCodes.h"
#include "rtas/framework/host/ToolboxServices.h"

namespace {

// An owner whose type reports this kind is fetched from only after it reports its meter data
// ready.
constexpr int32_t kRealTimeKind = 3;

}  // namespace

// Entry form: with fObjectForm false, a reset clears the caller's arrays instead of the meter
// records.
CProcessMeterSet::CProcessMeterSet(CProcess* owner, int16_t count) : fObjectForm(false)
{
    for (int16_t i = 0; i < count; ++i)
        fMeters.push_back(std::make_unique<CProcessMeter>());
    if (owner != nullptr)
        AttachOwner(owner);
}

void CProcessMeterSet::AttachOwner(CProcess* owner)
{
    fOwner = owner;
    // The kind is read once, here, and is 0 without an owner or without a type.
    fOwnerKind = owner != nullptr && owner->GetProcessType() != nullptr ? owner->GetProcessType()->GetKind() : 0;
}

void CProcessMeterSet::AddMeter(CProcessMeter* meter)
{
    if (meter == nullptr)
        throw CDAEError(rtas::kMissingObject);
    // Owned before the append, which may throw: a failed append deletes the meter instead of losing it.
    std::unique_ptr<CProcessMeter> owned(meter);
    fMeters.push_back(std::move(owned));
}

CProcessMeter* CProcessMeterSet::GetMeter(int32_t i) const
{
    // With three meters, i = 1 gives fMeters[0], i = 3 gives fMeters[2], and 0 or 4 gives null.
    return i >= 1 && i <= GetCount() ? fMeters[size_t(i - 1)].get() : nullptr;
}

int32_t CProcessMeterSet::CountOfType(EMeterType type) const
{
    int32_t count = 0;
    for (const auto& meter : fMeters)
        count += meter->type == type ? 1 : 0;
    return count;
}

int32_t CProcessMeterSet::FindOfType(EMeterType type, int32_t n) const
{
    int32_t seen = 0;
    // Example: for types X, Y, X, X and n = 2, the second X is at i = 2, so the answer is 3.
    for (int32_t i = 0; i < GetCount(); ++i)
        if (fMeters[size_t(i)]->type == type && ++seen == n)
            return i + 1;
    return 0;
}

void CProcessMeterSet::Read(uint8_t reader, int32_t* values, uint8_t* clips, int32_t which, int32_t* out, bool reset)
{
    const int32_t count = GetCount();
    // A reset returns without touching fLastFetch, so the next read may still fetch.
    if (reset) {
        if (fOwner != nullptr)
            fOwner->FetchMeters(values, clips);
        for (int32_t i = 0; i < count; ++i) {
            if (fObjectForm) {
                fMeters[size_t(i)]->held = 0;
                fMeters[size_t(i)]->clip = 0;
            } else {
                values[i] = 0;
                clips[i] = 0;
            }
        }
        return;
    }
    const bool one = which != -1;
    // A number outside the meters asks for nothing.
    const bool validOne = which >= 1 && which <= count;
    if (one && out != nullptr)
        *out = 0;
    // TickCount wraps, and the comparison below uses the raw values, not an age.
    const uint32_t now = TickCount();
    const bool mayDeliver =
        fOwner != nullptr && (fOwnerKind != kRealTimeKind || fOwner->IsMeterDataReady());
    // Example: with fLastFetch = 100, a read at tick 101 is answered from held values; one at tick
    // 102 fetches.
    if (fLastFetch + 1 < now && mayDeliver) {
        fLastFetch = now;
        fOwner->FetchMeters(values, clips);
        fOwner->SetMeterDataReady(false);
        for (int32_t i = 0; i < count; ++i) {
            CProcessMeter& meter = *fMeters[size_t(i)];
            const int32_t fresh = values[i];
            int32_t handed = fresh;
            // Example: reader 'a' fetched 80, so held is 80 and lastReader is 'a'. Reader 'b' then
            // fetches a fresh 50 and is handed 80.
            if (reader != meter.lastReader && fresh < meter.held)
                handed = meter.held;
            if (!one)
                values[i] = handed;
            else if (validOne && i == which - 1 && out != nullptr)
                *out = handed;
            // The fresh value is kept, not the handed one, so a peak is passed on once and then
            // drops.
            meter.held = fresh;
            meter.lastReader = reader;
            meter.clip = clips[i];
        }
        return;
    }
    // Without a fetch, a single read whose number is outside the meters leaves *out at the 0 set
    // above.
    if (!one) {
        for (int32_t i = 0; i < count; ++i) {
            values[i] = fMeters[size_t(i)]->held;
            clips[i] = fMeters[size_t(i)]->clip;
        }
    } else if (validOne && out != nullptr) {
        *out = fMeters[size_t(which - 1)]->held;
    }
}
