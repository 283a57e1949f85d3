// The base's speaker-arrangement helpers: allocation for n channels, and the copy of a whole arrangement. Built for
// 32-bit processors too (the 32-bit Linux build runs it), where a channel count's size can pass a size_t.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "effect/vst2/AudioEffectX.h"

namespace {

SpeakerProperties* entries(SpeakerArrangement* arrangement)
{
    // Entries run past the declared array in an arrangement allocated for more channels.
    return reinterpret_cast<SpeakerProperties*>(reinterpret_cast<char*>(arrangement) +
                                                offsetof(SpeakerArrangement, speakers));
}

TEST(Arrangement, AllocatesZeroFilledEntriesForEveryChannel)
{
    for (int32_t channels : {0, 1, 8, 9, 64}) {
        SCOPED_TRACE(channels);
        SpeakerArrangement* arrangement = AudioEffectX::allocateArrangement(channels);
        ASSERT_NE(arrangement, nullptr);
        EXPECT_EQ(arrangement->numChannels, channels);
        EXPECT_EQ(arrangement->type, 0);
        for (int32_t i = 0; i < channels; ++i) {
            const SpeakerProperties& entry = entries(arrangement)[i];
            EXPECT_EQ(entry.name[0], 0);
            EXPECT_EQ(entry.type, 0);
        }
        AudioEffectX::deallocateArrangement(arrangement);
    }
}

TEST(Arrangement, CopyTakesTypeAndEveryEntry)
{
    SpeakerArrangement* from = AudioEffectX::allocateArrangement(12);
    ASSERT_NE(from, nullptr);
    from->type = 5;
    for (int32_t i = 0; i < 12; ++i) {
        entries(from)[i].azimuth = static_cast<float>(i);
        entries(from)[i].type = i + 1;
        std::memset(entries(from)[i].name, 'n', sizeof entries(from)[i].name);  // no terminator: cut to 63
    }
    SpeakerArrangement* copy = AudioEffectX::copyArrangement(AudioEffectX::allocateArrangement(2), from);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->type, 5);
    EXPECT_EQ(copy->numChannels, 12);
    for (int32_t i = 0; i < 12; ++i) {
        EXPECT_EQ(entries(copy)[i].azimuth, static_cast<float>(i));
        EXPECT_EQ(entries(copy)[i].type, i + 1);
        EXPECT_EQ(std::strlen(entries(copy)[i].name), 63u);
    }
    AudioEffectX::deallocateArrangement(copy);
    AudioEffectX::deallocateArrangement(from);
}

// A count whose size does not fit a size_t is refused, by the allocation and so by the copy, instead of wrapping to
// a small block that the entries then run past. Only a 32-bit build has such counts: every int32_t count fits a
// 64-bit size_t (and would be a real request for that much memory).
TEST(Arrangement, RefusesACountWhoseSizeDoesNotFit)
{
    if (sizeof(size_t) > 4)
        GTEST_SKIP() << "every channel count's size fits this build's size_t";
    const size_t fitting = (std::numeric_limits<size_t>::max() - offsetof(SpeakerArrangement, speakers)) /
                           sizeof(SpeakerProperties);
    for (int64_t channels : {static_cast<int64_t>(fitting) + 1, int64_t{0x20000000}, int64_t{0x7FFFFFFF}}) {
        SCOPED_TRACE(channels);
        const auto count = static_cast<int32_t>(channels);
        EXPECT_EQ(AudioEffectX::allocateArrangement(count), nullptr);
        SpeakerArrangement from{};
        from.numChannels = count;
        EXPECT_EQ(AudioEffectX::copyArrangement(nullptr, &from), nullptr);
    }
    EXPECT_EQ(AudioEffectX::allocateArrangement(-1), nullptr);
}

}  // namespace
