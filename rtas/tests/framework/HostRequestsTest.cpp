// Requests to the host through its component callback, and the group's requests that carry the host token.
#include "FrameworkFixture.h"

#include "rtas/framework/CDAEError.h"
#include "rtas/framework/CDSPProcessType.h"
#include "rtas/framework/HostRequests.h"
#include "rtas/framework/host/ToolboxServices.h"

#include <cstring>
#include <vector>

using namespace testsupport;

namespace {

// One record per callback call: the request number, whether a component record came with it, and
// the block read both as 32-bit words and as raw bytes. Tests can then check whole words or the
// byte layout of split values.
struct Seen
{
    int16_t request;
    bool hadRecord;
    std::vector<int32_t> words;
    std::vector<uint8_t> bytes;
};
// Calls in arrival order. SetUp clears it, so index 0 in each test is that test's first request.
std::vector<Seen> gSeen;
// What the callback answers. Tests set it to see a host's failure passed back unchanged, and SetUp
// resets it to 0.
int16_t gAnswer = 0;

// Stands in for the host: it records each request it is handed and answers gAnswer.
int16_t QOR_HOST_CALL RecordingCallback(int16_t request, ComponentRecord* record, char** block)
{
    Seen seen{request, record != nullptr, {}, {}};
    // The size is in bytes and the words take size / 4 of them, so a 20-byte block gives five
    // words.
    const int32_t size = GetHandleSize(block);
    const auto* words = reinterpret_cast<const int32_t*>(*block);
    seen.words.assign(words, words + size / 4);
    seen.bytes.assign(*block, *block + size);
    // The query with result: the host fills the caller's word.
    if (request == rtas::kHostQueryWithResult)
        *reinterpret_cast<int32_t*>(intptr_t(words[1])) = 555;
    // Recorded after the result word is written, whatever gAnswer is, so a request the host
    // refuses still appears.
    gSeen.push_back(seen);
    return gAnswer;
}

class HostRequests : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // Both globals are reset after the base SetUp, so no test sees calls or an answer left by
        // another.
        gSeen.clear();
        gAnswer = 0;
    }
};

// Each sender returns the callback's answer as it is; the group request passes -7 on. The
// three-argument request goes as 19 with a trailing zero word, and the two-argument one as 20
// padded to four words. The query goes as 15 with two words, and the group request as 13 with
// exactly its three.
TEST_F(HostRequests, EachRequestFillsItsBlockAndFreesIt)
{
    // Compared at the end: the count is back where it began, so the four senders freed their
    // blocks.
    const int32_t handles = QorKitLiveHandles();
    EXPECT_EQ(rtas::SendHostThreeArgumentRequest(RecordingCallback, 1, 2, 3), 0);
    EXPECT_EQ(rtas::SendHostTwoArgumentRequest(RecordingCallback, 4, 5), 0);
    int32_t result = 0;
    EXPECT_EQ(rtas::SendHostQuery(RecordingCallback, 6, &result), 0);
    EXPECT_EQ(result, 555);
    gAnswer = -7;
    EXPECT_EQ(rtas::SendHostDSPGroupRequest(RecordingCallback, 7, 8, 9), -7);
    ASSERT_EQ(gSeen.size(), 4u);
    EXPECT_EQ(gSeen[0].request, 19);
    EXPECT_EQ(gSeen[0].words, (std::vector<int32_t>{1, 2, 3, 0}));
    EXPECT_EQ(gSeen[1].request, 20);
    EXPECT_EQ(gSeen[1].words, (std::vector<int32_t>{4, 5, 0, 0}));
    EXPECT_EQ(gSeen[2].request, 15);
    // Only the size is checked, because the second word is the address of result, through which
    // the callback wrote 555.
    EXPECT_EQ(gSeen[2].words.size(), 2u);
    EXPECT_EQ(gSeen[3].request, 13);
    EXPECT_EQ(gSeen[3].words, (std::vector<int32_t>{7, 8, 9}));
    for (const Seen& seen : gSeen)
        EXPECT_FALSE(seen.hadRecord);
    EXPECT_EQ(QorKitLiveHandles(), handles);
}

TEST_F(HostRequests, NoCallbackAnswersWithoutAllocatingAndNoMemoryIsReported)
{
    const int32_t handles = QorKitLiveHandles();
    // While handle allocation fails, the null callback still answers -7175. The real one answers
    // -7176 without the callback being reached.
    QorKitSetNewHandleFails(1);
    EXPECT_EQ(rtas::SendHostTwoArgumentRequest(nullptr, 1, 2), -7175);
    EXPECT_EQ(rtas::SendHostTwoArgumentRequest(RecordingCallback, 1, 2), -7176);
    QorKitSetNewHandleFails(0);
    EXPECT_TRUE(gSeen.empty());
    EXPECT_EQ(QorKitLiveHandles(), handles);
}

TEST_F(HostRequests, GroupRequestsCarryTheHostTokenAsTheirThirdWord)
{
    TestEffectGroup& group = MakeGroup();
    // Until routine 14 stores a callback the group has nowhere to send, so it answers -7175 and
    // nothing is recorded.
    EXPECT_EQ(group.RequestHost11(1, 2), -7175);
    EXPECT_EQ(Routine<14>()(RecordingCallback), 0);
    // The word stored through routine 38 becomes the third word of every group request, after the
    // first two arguments and before the rest: 1, 2, 0xABC, then 3 and 4.
    EXPECT_EQ(Routine<38>()(0xABC), 0);
    EXPECT_EQ(group.RequestHost11(1, 2), 0);
    EXPECT_EQ(group.RequestHost12(1, 2, 3), 0);
    EXPECT_EQ(group.RequestHost14(1, 2, 3), 0);
    // With the gestalt gone, RequestHost10 keeps request 10 with whole words, as the next test's
    // first case also shows.
    QorKitRemoveGestalt(kGestaltHostRequest17);
    EXPECT_EQ(group.RequestHost10(1, 2, 3, 4), 0);
    ASSERT_EQ(gSeen.size(), 4u);
    EXPECT_EQ(gSeen[0].request, 11);
    EXPECT_EQ(gSeen[0].words, (std::vector<int32_t>{1, 2, 0xABC}));
    EXPECT_EQ(gSeen[1].request, 12);
    EXPECT_EQ(gSeen[1].words, (std::vector<int32_t>{1, 2, 0xABC, 3}));
    EXPECT_EQ(gSeen[2].request, 14);
    EXPECT_EQ(gSeen[3].request, 10);
    EXPECT_EQ(gSeen[3].words, (std::vector<int32_t>{1, 2, 0xABC, 3, 4}));
    // Like every other request, the group's carry their words in the block alone.
    for (const Seen& seen : gSeen)
        EXPECT_FALSE(seen.hadRecord) << seen.request;
}

// A missing gestalt, or one answering 0, keeps request 10 with the last two arguments as whole
// words. Any other answer (1 or -1 here) makes it request 17, with those two words split into
// 16-bit halves, high half first. Either way the block stays 20 bytes.
TEST_F(HostRequests, AHostThatUnderstandsRequest17GetsTheFurtherWordsAsHalvesHighFirst)
{
    TestEffectGroup& group = MakeGroup();
    ASSERT_EQ(Routine<14>()(RecordingCallback), 0);
    ASSERT_EQ(Routine<38>()(0xABC), 0);
    const struct
    {
        bool asked;  // whether the host answers the gestalt at all
        HostWord answer;
        int16_t request;
    } cases[] = {{false, 0, 10}, {true, 0, 10}, {true, 1, 17}, {true, -1, 17}};
    for (const auto& c : cases) {
        // Cleared per case, so gSeen[0] is this case's one request.
        gSeen.clear();
        if (c.asked)
            QorKitSetGestalt(kGestaltHostRequest17, c.answer);
        else
            QorKitRemoveGestalt(kGestaltHostRequest17);
        // Distinct digits in both values make each half recognisable: 0x12345678 gives 0x1234 then
        // 0x5678.
        EXPECT_EQ(group.RequestHost10(1, 2, 0x12345678, int32_t(0xABCDEF01u)), 0);
        ASSERT_EQ(gSeen.size(), 1u);
        const Seen& seen = gSeen[0];
        EXPECT_EQ(seen.request, c.request) << c.answer;
        EXPECT_FALSE(seen.hadRecord);
        // Three leading words plus eight bytes, holding either two words or four halves: 12 + 8 =
        // 20.
        ASSERT_EQ(seen.bytes.size(), 20u);
        EXPECT_EQ(std::vector<int32_t>(seen.words.begin(), seen.words.begin() + 3), (std::vector<int32_t>{1, 2, 0xABC}));
        uint16_t halves[4];
        // Bytes 12 to 19 follow the host token and are read as native 16-bit values, so the
        // expectation below is about value halves, not byte order.
        std::memcpy(halves, seen.bytes.data() + 12, sizeof halves);
        if (c.request == 17) {
            EXPECT_EQ(std::vector<uint16_t>(halves, halves + 4),
                      (std::vector<uint16_t>{0x1234, 0x5678, 0xABCD, 0xEF01}));
        } else {
            EXPECT_EQ(seen.words[3], 0x12345678);
            EXPECT_EQ(seen.words[4], int32_t(0xABCDEF01u));
        }
    }
}

// Routine 136 answers 0 in every case here. It writes 1 and 27 only for kind 21 with a count above
// 0, and writes 0 to both outputs otherwise, including kind -21 and a count of -1.
TEST_F(HostRequests, Routine136AnswersOneAnd27ForKind21WithAPositiveCountOnly)
{
    MakeGroup();
    const struct
    {
        int32_t kind;
        int32_t count;
        int32_t first;
        int32_t second;
    } cases[] = {
        {21, 1, 1, 27},  {21, 5, 1, 27}, {21, 0, 0, 0}, {21, -1, 0, 0},
        {20, 1, 0, 0},   {22, 1, 0, 0},  {-21, 1, 0, 0}, {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Non-zero start values, so a case expecting 0 shows the routine wrote it.
        int32_t first = 0x5555, second = 0x6666;
        EXPECT_EQ(Routine<136>()(c.kind, c.count, &first, &second), 0);
        EXPECT_EQ(first, c.first) << "kind " << c.kind << ", count " << c.count;
        EXPECT_EQ(second, c.second) << "kind " << c.kind << ", count " << c.count;
    }
    EXPECT_EQ(Routine<136>()(21, 1, nullptr, nullptr), 0) << "missing answers are skipped";
}

// HostServiceA, B and C send like the three-argument, two-argument and query requests (19, 20,
// 15). QueryHostValue sends a query (15) whose first word is the identifier's value and returns
// the word the callback fills. Without a callback the services answer -7175, while QueryHostValue
// throws CDAEError with that code. It also throws when the host answers non-zero.
TEST_F(HostRequests, TheGroupsHostServicesAndTheTypesQueryGoThroughTheStoredCallback)
{
    TestEffectGroup& group = MakeGroup();
    auto* type = dynamic_cast<CDSPProcessType*>(group.FindProcessType(kKvss));
    ASSERT_NE(type, nullptr);
    int32_t result = 0;
    const int32_t identifier = 31;
    // Without the callback of routine 14 nothing is sent.
    EXPECT_EQ(group.HostServiceA(1, 2, 3), -7175);
    EXPECT_EQ(group.HostServiceB(1, 2), -7175);
    EXPECT_EQ(group.HostServiceC(1, &result), -7175);
    try {
        type->QueryHostValue(&identifier);
        ADD_FAILURE() << "no exception";
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.GetCode(), -7175);
    }
    // None of the refused calls reached the callback.
    EXPECT_TRUE(gSeen.empty());

    ASSERT_EQ(Routine<14>()(RecordingCallback), 0);
    EXPECT_EQ(group.HostServiceA(1, 2, 3), 0);
    EXPECT_EQ(group.HostServiceB(4, 5), 0);
    EXPECT_EQ(group.HostServiceC(6, &result), 0);
    EXPECT_EQ(result, 555);
    EXPECT_EQ(type->QueryHostValue(&identifier), 555);
    ASSERT_EQ(gSeen.size(), 4u);
    EXPECT_EQ(gSeen[0].request, 19);
    EXPECT_EQ(gSeen[0].words, (std::vector<int32_t>{1, 2, 3, 0}));
    EXPECT_EQ(gSeen[1].request, 20);
    EXPECT_EQ(gSeen[2].request, 15);
    EXPECT_EQ(gSeen[3].request, 15);
    // The value 31 itself, not the address of identifier.
    EXPECT_EQ(gSeen[3].words[0], identifier);
    gAnswer = -9;
    EXPECT_THROW(type->QueryHostValue(&identifier), CDAEError);
    // GroupQueryB answers -7102 here, with a callback stored and the host answering -9.
    EXPECT_EQ(group.GroupQueryB(), -7102);
}

}  // namespace
