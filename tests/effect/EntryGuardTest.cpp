// No exception leaves the effect record: a throw inside the effect, behind any entry a host calls, becomes that
// entry's failure value, and the effect goes on working.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <cstdint>
#include <stdexcept>
#include <thread>
#include <vector>

#include "effect/QorFETcomp.h"
#include "tests/support/TestHost.h"

namespace {

// Which override throws; None lets every call through to the compressor.
enum class Thrower
{
    None,
    Chunk,
    Close,
    Replacing,
    DoubleReplacing,
    Accumulating,
    SetParameter,
    GetParameter,
};

// The compressor with a throw planted in one of its operations; the replacing processes scribble on their outputs
// first, as a block cut short would.
class ThrowingEffect : public QorFETcomp
{
public:
    ThrowingEffect() : QorFETcomp(&TestHost::callback) {}

    // Set only after the effect is opened, so construction and setup never meet a throw.
    Thrower thrower = Thrower::None;

    int32_t getChunk(void** data, bool isPreset) override
    {
        // The throw comes before any buffer is made, so the chunk request has nothing to hand
        // back.
        if (thrower == Thrower::Chunk)
            throw std::bad_alloc();
        return QorFETcomp::getChunk(data, isPreset);
    }
    void close() override
    {
        // Throws before anything is closed; the entry must still answer close's 1.
        if (thrower == Thrower::Close)
            throw std::runtime_error("close");
    }
    void processReplacing(float** inputs, float** outputs, int32_t frames) override
    {
        // The outputs are scribbled on first, so the guard has to rewrite them; the case then
        // expects them to equal the inputs.
        if (thrower == Thrower::Replacing) {
            scribble(outputs, frames);
            throw std::bad_alloc();
        }
        QorFETcomp::processReplacing(inputs, outputs, frames);
    }
    void processDoubleReplacing(double** inputs, double** outputs, int32_t frames) override
    {
        if (thrower == Thrower::DoubleReplacing) {
            scribble(outputs, frames);
            throw std::logic_error("double");
        }
        QorFETcomp::processDoubleReplacing(inputs, outputs, frames);
    }
    void processAccumulating(float** inputs, float** outputs, int32_t frames) override
    {
        // A thrown int, not a std::exception, so the guard must catch everything; the outputs are
        // left as they were.
        if (thrower == Thrower::Accumulating)
            throw 7;
    }
    void setParameter(int32_t index, float value) override
    {
        if (thrower == Thrower::SetParameter)
            throw std::bad_alloc();
        QorFETcomp::setParameter(index, value);
    }
    float getParameter(int32_t index) override
    {
        if (thrower == Thrower::GetParameter)
            throw std::bad_alloc();
        return QorFETcomp::getParameter(index);
    }

private:
    // Writes 99 into both channels, a value no input sample holds, so anything left over fails
    // dry().
    template <typename Sample>
    static void scribble(Sample** outputs, int32_t frames)
    {
        for (int32_t c = 0; c < 2; ++c)
            for (int32_t i = 0; i < frames; ++i)
                outputs[c][i] = Sample(99);
    }
};

constexpr int32_t kFrames = 64;

// The inputs are small ramps: at i = 3, left is 0.5·3/7 ≈ 0.214 and right is -0.25·3/5 = -0.15.
// The outputs start at -3, which no input reaches, so untouched() can tell them apart.
template <typename Sample>
struct Block
{
    Block()
    {
        for (int32_t i = 0; i < kFrames; ++i) {
            left[i] = Sample(0.5) * Sample(i % 7) / Sample(7);
            right[i] = -Sample(0.25) * Sample(i % 5) / Sample(5);
            outLeft[i] = outRight[i] = Sample(-3);
        }
    }
    Sample left[kFrames], right[kFrames], outLeft[kFrames], outRight[kFrames];
    Sample* in[2] = {left, right};
    Sample* out[2] = {outLeft, outRight};

    // True when every output equals its input, which is what a failed replacing process passes
    // through.
    bool dry() const
    {
        for (int32_t i = 0; i < kFrames; ++i)
            if (outLeft[i] != left[i] || outRight[i] != right[i])
                return false;
        return true;
    }
    // True when no output was written.
    bool untouched() const
    {
        for (int32_t i = 0; i < kFrames; ++i)
            if (outLeft[i] != Sample(-3) || outRight[i] != Sample(-3))
                return false;
        return true;
    }
};

TEST(EntryGuard, AThrowBehindAnyEntryBecomesItsFailureAnswer)
{
    struct Case
    {
        const char* entry;
        Thrower thrower;
        // Calls the entry and says whether its answer is the failure value.
        std::function<bool(EffectRecord*)> callAndCheck;
    };
    // The failure values checked are no chunk bytes, close's 1, dry outputs for the replacing
    // processes, untouched ones for accumulating, the old parameter value kept, and 0 read back.
    const std::vector<Case> cases = {
        {"dispatcher (a chunk's buffer cannot be had)", Thrower::Chunk,
         [](EffectRecord* r) {
             void* data = nullptr;
             return r->dispatcher(r, 23, 0, 0, &data, 0.0f) == 0;
         }},
        {"dispatcher (close)", Thrower::Close,
         [](EffectRecord* r) { return r->dispatcher(r, 1, 0, 0, nullptr, 0.0f) == 1; }},
        {"single-precision process", Thrower::Replacing,
         [](EffectRecord* r) {
             Block<float> block;
             r->processReplacing(r, block.in, block.out, kFrames);
             return block.dry();
         }},
        {"double-precision process", Thrower::DoubleReplacing,
         [](EffectRecord* r) {
             Block<double> block;
             r->processDoubleReplacing(r, block.in, block.out, kFrames);
             return block.dry();
         }},
        {"accumulating process", Thrower::Accumulating,
         [](EffectRecord* r) {
             Block<float> block;
             r->process(r, block.in, block.out, kFrames);
             return block.untouched();
         }},
        {"setParameter", Thrower::SetParameter,
         [](EffectRecord* r) {
             // The new value always differs from the old one (0.75 when it was 0.25, else 0.25),
             // so an unchanged read proves the set was dropped.
             const float before = r->getParameter(r, 8);
             r->setParameter(r, 8, before == 0.25f ? 0.75f : 0.25f);
             static_cast<ThrowingEffect*>(r->object)->thrower = Thrower::None;
             return r->getParameter(r, 8) == before;
         }},
        {"getParameter", Thrower::GetParameter,
         [](EffectRecord* r) {
             // A nonzero value is set first, so a read of 0 comes from the guard and not from the
             // stored value.
             r->setParameter(r, 8, 0.5f);
             return r->getParameter(r, 8) == 0.0f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The shared test host is reset so that each case starts without what the last one left.
        TestHost::instance().reset();
        // Not deleted here: the close request at the end of the loop frees it, as the close case
        // shows.
        auto* effect = new ThrowingEffect;
        EffectRecord* record = effect->getRecord();
        // Sent before the throw is armed, so it can never be the failing call.
        record->dispatcher(record, 12, 0, 1, nullptr, 0.0f);
        effect->thrower = c.thrower;
        EXPECT_TRUE(c.callAndCheck(record));
        // After close the record must not be touched again.
        if (c.thrower == Thrower::Close)
            continue;  // the effect is gone, as after any close

        // The effect goes on working once nothing throws.
        effect->thrower = Thrower::None;
        record->setParameter(record, 8, 0.125f);
        EXPECT_EQ(record->getParameter(record, 8), 0.125f);
        void* data = nullptr;
        // The whole chunk: 8 bytes ahead of the 26537-byte bank stream, the same layout the
        // compressor stream test builds.
        EXPECT_EQ(record->dispatcher(record, 23, 0, 0, &data, 0.0f), 8 + 26537);
        Block<float> block;
        record->processReplacing(record, block.in, block.out, kFrames);
        // The outputs were written, so processing runs again after the throw.
        EXPECT_FALSE(block.untouched());
        EXPECT_EQ(record->dispatcher(record, 1, 0, 0, nullptr, 0.0f), 1);
    }
}

// A host whose callback throws, once armed, on one of the notices a restore sends (display update, begin and end
// edit), as a host's callback may on a failure of its own.
int32_t throwingOpcode = -1;
// Throws only for the armed opcode; answers 2400 to request 1 and 0 to every other request.
intptr_t throwingHost(EffectRecord*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    if (opcode == throwingOpcode)
        throw std::runtime_error("host");
    return opcode == 1 ? 2400 : 0;
}

TEST(EntryGuard, AHostCallbackThatThrowsAfterAGoodRestoreMakesTheRestoreFail)
{
    for (int32_t opcode : {42, 43, 44}) {
        SCOPED_TRACE(opcode);
        // Disarmed while the chunk is taken, so only the restore meets the throw.
        throwingOpcode = -1;
        auto* effect = new QorFETcomp(&throwingHost);
        EffectRecord* record = effect->getRecord();
        void* data = nullptr;
        const intptr_t size = record->dispatcher(record, 23, 0, 0, &data, 0.0f);
        ASSERT_GT(size, 0);
        // Copied into the test's own vector, so the restore reads from a buffer the test holds.
        std::vector<uint8_t> chunk(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);

        throwingOpcode = opcode;
        // Request 24 restores the chunk, with its size as the value; a failure answers -1, while
        // the success answer is 0.
        EXPECT_EQ(record->dispatcher(record, 24, 0, size, chunk.data(), 0.0f), -1) << "not the success answer";

        // The lock was let go before the host was called: automation lands again, and restoring still works.
        throwingOpcode = -1;
        // The setter runs on a second thread and is joined: a lock the restore still held would
        // keep that thread from landing 0.125.
        std::thread automation([record] { record->setParameter(record, 8, 0.125f); });
        automation.join();
        EXPECT_EQ(record->getParameter(record, 8), 0.125f);
        // The same chunk restores with answer 0 once nothing throws.
        EXPECT_EQ(record->dispatcher(record, 24, 0, size, chunk.data(), 0.0f), 0);
        // Closing frees the effect, as in the first test.
        EXPECT_EQ(record->dispatcher(record, 1, 0, 0, nullptr, 0.0f), 1);
    }
}

}  // namespace
