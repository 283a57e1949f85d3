/*
 * Keeps a list of owned stream descriptions, each covering a run of consecutive channels from its
 * first channel, with one flag byte per channel. Add takes ownership and keeps a running channel
 * total. FindChannel maps a channel number to the entry and position that hold it by a linear
 * scan, and the flag getter and setter both go through it. An index out of range throws in Get but
 * is ignored by GetDescription.
 */
#include "rtas/framework/CAOSInfo.h"

#include "rtas/framework/CDAEError.h"
#include "rtas/framework/ResultCodes.h"
#include "rtas/framework/StemFormats.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr int32_t kListIndexOutOfRange = -7103;

}  // namespace

// The flag vector gets one zero byte per channel of the stem format, so a new description starts
// with every flag 0.
CAOSInfo::CAOSInfo(int32_t stemCode, int32_t firstChannel, const char* name, int32_t streamValue)
    : fFlags(size_t(rtas::ChannelCountForStemFormat(stemCode)), 0)
{
    fDescription.streamValue = streamValue;
    fDescription.firstChannel = firstChannel;
    fDescription.stemCode = stemCode;
    // A null name leaves the name field as it was; a longer one is cut to one less than the
    // field's size.
    if (name != nullptr)
        std::strncpy(fDescription.name, name, sizeof fDescription.name - 1);
}

int32_t CAOSInfoList::Add(CAOSInfo* info)
{
    if (info == nullptr)
        throw CDAEError(rtas::kMissingObject);
    // Owned before the append, which may throw: a failed append deletes the info instead of losing it.
    std::unique_ptr<CAOSInfo> owned(info);
    fInfos.push_back(std::move(owned));
    // info is still valid here because the list owns it now. The answer is the total so far:
    // adding entries of 2 and then 6 channels answers 2, then 8.
    fChannels += info->CountChannels();
    return fChannels;
}

CAOSInfo* CAOSInfoList::Get(int32_t i) const
{
    if (i < 0 || i >= Count())
        throw CDAEError(kListIndexOutOfRange);
    return fInfos[size_t(i)].get();
}

void CAOSInfoList::GetDescription(int32_t i, SAOSDescription* out) const
{
    if (i < 0 || i >= Count() || out == nullptr)
        return;
    const SAOSDescription& description = fInfos[size_t(i)]->GetDescription();
    // streamValue is capped at 1 (5 becomes 1, 0 stays 0, a negative value stays as is). When it
    // comes out 0, only that word is written and the other fields of out keep what they held.
    out->streamValue = std::min(description.streamValue, 1);
    if (out->streamValue != 0) {
        out->firstChannel = description.firstChannel;
        out->stemCode = description.stemCode;
        std::memcpy(out->name, description.name, sizeof out->name);
    }
}

bool CAOSInfoList::FindChannel(int32_t channel, int32_t* entry, int32_t* position) const
{
    if (entry != nullptr)
        *entry = -1;
    if (position != nullptr)
        *position = -1;
    // The first match wins, so when two entries cover the same channel the earlier one is
    // reported. With entries starting at 0 with 2 channels and at 4 with 3, channel 5 gives entry
    // 1, position 1; channel 3 gives false and both words stay -1.
    for (int32_t e = 0; e < Count(); ++e) {
        const CAOSInfo& info = *fInfos[size_t(e)];
        for (int32_t p = 0; p < info.CountChannels(); ++p)
            if (channel == info.GetDescription().firstChannel + p) {
                if (entry != nullptr)
                    *entry = e;
                if (position != nullptr)
                    *position = p;
                return true;
            }
    }
    return false;
}

bool CAOSInfoList::HasChannel(int32_t channel) const { return FindChannel(channel, nullptr, nullptr); }

uint8_t CAOSInfoList::GetChannelFlag(int32_t channel) const
{
    int32_t entry = -1;
    int32_t position = -1;
    // A channel that no entry covers reads as 1, not 0.
    if (!FindChannel(channel, &entry, &position) || position < 0)
        return 1;
    return fInfos[size_t(entry)]->Flags()[size_t(position)];
}

int32_t CAOSInfoList::SetChannelFlag(int32_t channel, uint8_t flag)
{
    int32_t entry = -1;
    int32_t position = -1;
    if (FindChannel(channel, &entry, &position))
        fInfos[size_t(entry)]->Flags()[size_t(position)] = flag;
    // Answers 0 whether or not the channel was found; an unknown channel changes nothing.
    return 0;
}
