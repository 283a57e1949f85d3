// The adaptor plug-in of a real-time effect instance as its type sets it up and lets it go: a failure while the
// adaptor is published is the set-up's answer, and the engine's road to the instance is withdrawn before anything
// of the instance is destroyed, whether or not the instance's own classes withdraw it.
#include "FrameworkFixture.h"

#include "rtas/framework/CDAEError.h"
#include "rtas/framework/CEffectProcessAS.h"
#include "rtas/framework/HostObjectRegistry.h"
#include "rtas/framework/host/ObjectRegistry.h"

#include <functional>
#include <new>
#include <string>

using namespace testsupport;

namespace {

constexpr uint32_t kKvssID = HostFourCC("Kvss");

// An instance whose classes never withdraw the adaptor themselves; it notes what its destructor still finds.
class ForgetfulInstance : public CEffectProcessAS
{
public:
    ~ForgetfulInstance() override
    {
        sAdaptorAtDestruction = GetAdaptorPlugIn() != nullptr;
        sRoadAtDestruction = QorKitFindPlugIn(kKvssID, GetIndex()) != nullptr;
    }
    static inline bool sAdaptorAtDestruction = false;
    static inline bool sRoadAtDestruction = false;

protected:
    int32_t Render(bool) override { return 0; }
};

// An instance that stops its render when it is let go, as the plug-in's instances do.
class StoppingInstance : public ForgetfulInstance
{
public:
    static inline int sShutdowns = 0;
    static inline bool sAdaptorDuringShutdown = false;

protected:
    void Shutdown() override
    {
        ++sShutdowns;
        sAdaptorDuringShutdown = GetAdaptorPlugIn() != nullptr;
    }
};

class EffectAdaptor : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        rtas::ForgetHostObjectRegistry();
        ForgetfulInstance::sAdaptorAtDestruction = true;
        ForgetfulInstance::sRoadAtDestruction = true;
        StoppingInstance::sShutdowns = 0;
        StoppingInstance::sAdaptorDuringShutdown = false;
        sThrowWhilePublishing = nullptr;
    }
    void TearDown() override
    {
        FrameworkTest::TearDown();
        rtas::ForgetHostObjectRegistry();
        sThrowWhilePublishing = nullptr;
    }

    // A registry that takes every object and, once armed, throws from the first publishing notice it is handed.
    static int16_t QOR_HOST_CALL Register(void*, int32_t) { return 0; }
    static int16_t QOR_HOST_CALL Unregister(void*) { return 0; }
    static int16_t QOR_HOST_CALL Query(void*, const void* record)
    {
        if (sThrowWhilePublishing && *static_cast<const int32_t*>(record) == 2) {
            auto toThrow = sThrowWhilePublishing;
            sThrowWhilePublishing = nullptr;
            toThrow();
        }
        return 0;
    }
    static int16_t QOR_HOST_CALL Callback(int16_t request, ComponentRecord* record, char**)
    {
        static FicObjectRegistry registry = {Register, Unregister, Query};
        if (request != kHostRequestObjectRegistry || record == nullptr)
            return -1;
        record->words[0] = int32_t(reinterpret_cast<HostWord>(&registry));
        return 0;
    }
    static inline std::function<void()> sThrowWhilePublishing;
};

TEST_F(EffectAdaptor, AFailureWhilePublishingTheAdaptorIsTheSetUpsAnswer)
{
    MakeGroup([]() -> CProcess* { return new ForgetfulInstance; }, nullptr);
    ASSERT_EQ(Routine<14>()(&Callback), 0);
    const struct Case
    {
        const char* what;
        std::function<void()> toThrow;
        int32_t answer;
    } cases[] = {
        {"a 16-bit code", [] { throw int16_t(-1); }, -1},
        {"a CDAEError", [] { throw CDAEError(-9060); }, -9060},
        {"no memory", [] { throw std::bad_alloc(); }, -9006},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sThrowWhilePublishing = c.toThrow;
        int32_t index = 0;
        EXPECT_EQ(Routine<19>()(kKvss, &index), c.answer);
        EXPECT_FALSE(sThrowWhilePublishing) << "the publishing was reached";
        EXPECT_EQ(fGroup->FindProcessType(kKvss)->CountProcesses(), 0) << "the failed instance is let go again";
    }
    int32_t index = 0;
    EXPECT_EQ(Routine<19>()(kKvss, &index), 0) << "an instance whose adaptor publishes is made";
}

TEST_F(EffectAdaptor, TheEngineLosesItsRoadToAnInstanceBeforeTheInstanceIsDestroyed)
{
    const struct Case
    {
        const char* what;
        bool stopping;
        bool byGroupTeardown;
    } cases[] = {
        {"an instance that never withdraws, deleted by the host", false, false},
        {"an instance that never withdraws, let go with its group", false, true},
        {"an instance that stops its render, deleted by the host", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.stopping)
            MakeGroup([]() -> CProcess* { return new StoppingInstance; }, nullptr);
        else
            MakeGroup([]() -> CProcess* { return new ForgetfulInstance; }, nullptr);
        ASSERT_EQ(Routine<14>()(&QorKitComponentCallback), 0);
        const int32_t index = CreateInstance(kKvss);
        ASSERT_GT(index, 0);
        ASSERT_NE(QorKitFindPlugIn(kKvssID, index), nullptr) << "published";
        if (c.byGroupTeardown)
            fGroup.reset();
        else
            ASSERT_EQ(Routine<20>()(kKvss, index), 0);
        EXPECT_FALSE(ForgetfulInstance::sAdaptorAtDestruction);
        EXPECT_FALSE(ForgetfulInstance::sRoadAtDestruction);
        if (c.stopping) {
            EXPECT_EQ(StoppingInstance::sShutdowns, 1);
            EXPECT_TRUE(StoppingInstance::sAdaptorDuringShutdown) << "the road stays while the instance stops";
        }
        TearDown();
    }
}

}  // namespace
