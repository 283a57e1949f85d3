// The host's answer to a program change, a rename or a chunk load can take long (a host redraws everything in its
// display update). Automation arriving meanwhile on another thread, as many hosts deliver it on their audio thread,
// must be applied at once, not wait behind the callback. Run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "effect/QorFETcomp.h"
#include "interfaces/vst2/Opcodes.h"

namespace {

using Clock = std::chrono::steady_clock;

// A host whose callback, once armed, blocks on the chosen opcode until the test lets it go.
class BlockingHost
{
public:
    static BlockingHost& instance()
    {
        static BlockingHost host;
        return host;
    }

    static intptr_t callback(EffectRecord*, int32_t opcode, int32_t, intptr_t, void*, float)
    {
        BlockingHost& host = instance();
        if (opcode == 1)
            return 2400;
        std::unique_lock<std::mutex> lock(host.mutex_);
        if (host.armed_ && opcode == host.opcode_) {
            host.armed_ = false;
            host.blocked_ = true;
            host.changed_.notify_all();
            // Bounded, so a fault shows as a failed expectation rather than a hung test.
            host.changed_.wait_for(lock, std::chrono::seconds(5), [&] { return host.released_; });
            host.blocked_ = false;
        }
        return 0;
    }

    void arm(int32_t opcode)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        opcode_ = opcode;
        armed_ = true;
        blocked_ = released_ = false;
    }
    bool waitUntilBlocked()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return blocked_; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int32_t opcode_ = -1;
    bool armed_ = false, blocked_ = false, released_ = false;
};

std::vector<uint8_t> saveChunk(EffectRecord* record)
{
    void* data = nullptr;
    const intptr_t size = record->dispatcher(record, effGetChunk, 0, 0, &data, 0.0f);
    const auto* bytes = static_cast<const uint8_t*>(data);
    return size > 0 && bytes ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>();
}

TEST(HostNotice, AutomationIsAppliedWhileTheHostIsInsideItsCallbackForStateWork)
{
    struct Case
    {
        const char* work;
        int32_t blockedOpcode;
        std::function<void(QorFETcomp&, std::vector<uint8_t>&)> run;
    };
    const std::vector<Case> cases = {
        {"program change, display update", audioMasterUpdateDisplay,
         [](QorFETcomp& e, std::vector<uint8_t>&) { e.setCurrentProgram(4); }},
        {"program change, edit bracket", audioMasterBeginEdit,
         [](QorFETcomp& e, std::vector<uint8_t>&) { e.setCurrentProgram(6); }},
        {"rename", audioMasterUpdateDisplay,
         [](QorFETcomp& e, std::vector<uint8_t>&) { e.renameCurrentProgram("Renamed"); }},
        {"chunk load", audioMasterUpdateDisplay,
         [](QorFETcomp& e, std::vector<uint8_t>& chunk) {
             EffectRecord* r = e.getRecord();
             r->dispatcher(r, effSetChunk, 0, static_cast<intptr_t>(chunk.size()), chunk.data(), 0.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.work);
        auto* effect = new QorFETcomp(&BlockingHost::callback);
        EffectRecord* record = effect->getRecord();
        std::vector<uint8_t> chunk = saveChunk(record);
        ASSERT_FALSE(chunk.empty());

        BlockingHost::instance().arm(c.blockedOpcode);
        std::thread stateWork([&] { c.run(*effect, chunk); });
        ASSERT_TRUE(BlockingHost::instance().waitUntilBlocked()) << "the host never heard of the change";

        const auto started = Clock::now();
        record->setParameter(record, 8, 0.375f);
        const auto took = Clock::now() - started;
        const float applied = record->getParameter(record, 8);
        BlockingHost::instance().release();
        stateWork.join();

        EXPECT_LT(took, std::chrono::milliseconds(250)) << "automation waited behind the host's callback";
        EXPECT_EQ(applied, 0.375f) << "the automated value was dropped";
        EXPECT_EQ(record->getParameter(record, 8), 0.375f);
        EXPECT_EQ(effect->program(effect->getCurrentProgramIndex())->values[8], 0.375f);
        record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f);
    }
}

}  // namespace
