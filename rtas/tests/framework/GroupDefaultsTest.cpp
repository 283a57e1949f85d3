// What the group interface answers before any class of the library overrides it, and what the DSP group keeps of
// those answers: the group information (-7000 here) and the host's question 136.
#include "FrameworkFixture.h"

#include "rtas/framework/CProcessGroupInterface.h"

#include <string>

using namespace testsupport;

namespace {

struct Question136
{
    int32_t kind;
    int32_t count;
    int32_t first;
    int32_t second;
};

constexpr Question136 kQuestions[] = {
    {21, 1, 1, 27}, {21, 40, 1, 27}, {21, 0, 0, 0}, {21, -1, 0, 0}, {20, 1, 0, 0}, {0, 0, 0, 0},
};

void Ask136(CProcessGroupInterface& group)
{
    for (const Question136& q : kQuestions) {
        SCOPED_TRACE(std::to_string(q.kind) + ", " + std::to_string(q.count));
        // Answers left over from an earlier question are cleared.
        int32_t first = 99, second = 99;
        EXPECT_EQ(group.HostQuery136(q.kind, q.count, &first, &second), 0);
        EXPECT_EQ(first, q.first);
        EXPECT_EQ(second, q.second);
    }
    EXPECT_EQ(group.HostQuery136(21, 1, nullptr, nullptr), 0) << "answers the host does not ask for are not written";
}

TEST(GroupDefaults, TheInterfaceAnswersQuestion136AndKnowsNoGroupInformation)
{
    CProcessGroupInterface group;
    Ask136(group);
    unsigned char answer[32] = {7};
    for (int32_t kind : {0, 1, 4, 7})
        EXPECT_EQ(group.GetGroupInfo(kind, answer), -7000) << kind;
    EXPECT_EQ(answer[0], 7) << "nothing is written";
}

class GroupDefaultsOfTheLibrary : public FrameworkTest
{
};

TEST_F(GroupDefaultsOfTheLibrary, TheEffectGroupAnswersQuestion136AsTheInterfaceDoes)
{
    Ask136(MakeGroup());
}

}  // namespace
