/*
 * Checks platform::Mutex against three rules. A timed take gives up after about its timeout while
 * another thread holds the mutex. The owner may take it again and keeps it until each take is
 * released. An unlock by a thread that holds nothing is ignored and counted in foreignUnlocks.
 * Each probe runs lockFor on a new thread and joins it, so the test's own thread never plays the
 * other party.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/Mutex.h"

namespace {

using Clock = std::chrono::steady_clock;

// What another thread gets from lockFor(timeoutMs), and how long it waited; it lets go again when it got it.
bool otherThreadTakes(platform::Mutex& mutex, uint32_t timeoutMs, std::chrono::milliseconds& waited)
{
    bool taken = false;
    // A fresh thread each time, so it is never the owner; if it got the mutex it gives it back,
    // leaving the state as it was.
    std::thread other([&] {
        const auto start = Clock::now();
        taken = mutex.lockFor(timeoutMs);
        waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        if (taken)
            mutex.unlock();
    });
    other.join();
    return taken;
}

TEST(MutexTest, LockForTimesOutWhileAnotherThreadHoldsIt)
{
    platform::Mutex mutex;
    ASSERT_TRUE(mutex.valid());
    ASSERT_TRUE(mutex.lock());
    std::chrono::milliseconds waited{0};
    // 50 ms is asked for; at least 35 ms and well under 2000 ms must pass.
    EXPECT_FALSE(otherThreadTakes(mutex, 50, waited));
    // The Windows tick behind the wait is coarse (10-16 ms); it still must not give up early by more than that.
    EXPECT_GE(waited.count(), 35);
    EXPECT_LT(waited.count(), 2000);
    mutex.unlock();
    EXPECT_TRUE(otherThreadTakes(mutex, 50, waited));
}

TEST(MutexTest, OwnerTakesItAgainAndHoldsItUntilEveryTakeIsReleased)
{
    platform::Mutex mutex;
    ASSERT_TRUE(mutex.valid());
    ASSERT_TRUE(mutex.lockFor(50));
    // The owner's take with a 0 timeout succeeds at once, so three takes are now held.
    ASSERT_TRUE(mutex.lockFor(0));
    ASSERT_TRUE(mutex.lock());
    std::chrono::milliseconds waited{0};
    mutex.unlock();
    mutex.unlock();
    // Two of the three releases are done and one take is still out, so the other thread fails.
    EXPECT_FALSE(otherThreadTakes(mutex, 20, waited));
    mutex.unlock();
    EXPECT_TRUE(otherThreadTakes(mutex, 20, waited));
}

TEST(MutexTest, AReleaseByAThreadThatDoesNotHoldItIsIgnoredAndCounted)
{
    platform::Mutex mutex;
    ASSERT_TRUE(mutex.valid());
    EXPECT_EQ(mutex.foreignUnlocks(), 0u);
    ASSERT_TRUE(mutex.lock());
    std::thread stranger([&] { mutex.unlock(); });
    stranger.join();
    EXPECT_EQ(mutex.foreignUnlocks(), 1u);
    std::chrono::milliseconds waited{0};
    // A 0 timeout only tries, without waiting.
    EXPECT_FALSE(otherThreadTakes(mutex, 0, waited)) << "the owner still holds it";
    mutex.unlock();
    EXPECT_EQ(mutex.foreignUnlocks(), 1u) << "the owner's release is its own";
    // The owner has already released its one take, so this release finds the mutex free and counts
    // as foreign.
    mutex.unlock();
    EXPECT_EQ(mutex.foreignUnlocks(), 2u) << "a release of a free mutex is nobody's";
    EXPECT_TRUE(otherThreadTakes(mutex, 0, waited));
}

}  // namespace
