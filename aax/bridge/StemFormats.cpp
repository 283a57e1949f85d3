/*
 * Maps the host's stem codes to channel counts by a linear search of kStems, and counts 1..8 back
 * to one declared code each. Several codes share a count, so the two directions are not inverses.
 */
#include "aax/bridge/StemFormats.h"

namespace {

struct Stem
{
    uint32_t code;
    int channels;
};

const Stem kStems[] = {
    {0x00000001, 1},
    {0x00010002, 2},
    {0x00020003, 3},
    {0x00030004, 4},
    {0x00040004, 4},
    {0x00050005, 5},
    {0x00060006, 6},
    {0x00070006, 6},
    {0x00080007, 7},
    {0x00090007, 7},
    {0x000A0008, 8},
    {0x000B0007, 7},
    {0x000C0008, 8},
};

// The code declared for each channel count 1..8.
const uint32_t kDeclared[] = {0x00000001, 0x00010002, 0x00020003, 0x00040004,
                              0x00050005, 0x00060006, 0x000B0007, 0x000C0008};

}  // namespace

int channelCountOfStem(uint32_t stem)
{
    for (const Stem& s : kStems)
        if (s.code == stem)
            return s.channels;
    // An unknown code, kStemNone included, counts 0 channels.
    return 0;
}

uint32_t stemOfChannelCount(int channels)
{
    // Counts outside 1..8, 0 and 9 for instance, give kStemNone; 3 gives kDeclared[2].
    return channels >= 1 && channels <= 8 ? kDeclared[channels - 1] : kStemNone;
}
