// Critical sections are recursive and exclude other threads, as on Windows, also when waiting
// threads have gone to sleep, and when the thread a section favoured is inside as another comes.
#include "platform/kernel/CriticalSection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

TEST(CriticalSectionTests, ReentryHoldsUntilTheLastLeave) {
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    EnterCriticalSection(&section);
    LeaveCriticalSection(&section);
    // Still held once: another thread must wait until the second leave.
    std::atomic<bool> entered{false};
    std::thread other([&] {
        CriticalSectionLock hold(section);
        entered = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(entered);
    LeaveCriticalSection(&section);
    other.join();
    EXPECT_TRUE(entered);
    // Free and unowned again: this thread enters it anew.
    EXPECT_EQ(section.lockState.load(), 0);
    EXPECT_EQ(section.owningThread.load(), 0u);
    CriticalSectionLock again(section);
    EXPECT_EQ(section.recursionCount, 1);
    DeleteCriticalSection(&section);
}

// Short holds (spinning waiters) and long holds (sleeping waiters), each entered twice by its
// holder: nobody else is ever inside, and no increment is lost.
TEST(CriticalSectionTests, ExcludesOtherThreadsWhetherTheySpinOrSleep) {
    for (const auto hold : {std::chrono::microseconds(0), std::chrono::microseconds(200)}) {
        SCOPED_TRACE(hold.count());
        CRITICAL_SECTION section;
        InitializeCriticalSection(&section);
        const int rounds = hold.count() == 0 ? 20000 : 100;
        int counter = 0;
        int inside = 0;
        bool overlapped = false;
        std::vector<std::thread> workers;
        for (int t = 0; t < 4; ++t) {
            workers.emplace_back([&] {
                for (int i = 0; i < rounds; ++i) {
                    CriticalSectionLock outer(section);
                    CriticalSectionLock inner(section);
                    overlapped = overlapped || ++inside != 1;
                    ++counter;
                    if (hold.count() > 0)
                        std::this_thread::sleep_for(hold);
                    --inside;
                }
            });
        }
        for (auto& worker : workers)
            worker.join();
        EXPECT_FALSE(overlapped);
        EXPECT_EQ(counter, 4 * rounds);
        EXPECT_EQ(section.lockState.load(), 0);
        DeleteCriticalSection(&section);
    }
}

// The thread a fresh section favours keeps entering while a second thread enters for the first
// time, in many fresh sections, so the second thread's entry meets the favoured one at every
// point of its entry and leave: still nobody else is ever inside, and no increment is lost.
TEST(CriticalSectionTests, ExcludesTheFavouredThreadWhenAnotherThreadComes) {
    constexpr int kRounds = 100;
    constexpr int kEntries = 20000;
    for (int round = 0; round < kRounds; ++round) {
        CRITICAL_SECTION section;
        InitializeCriticalSection(&section);
        { CriticalSectionLock first(section); }  // favours this thread, where it can
        int counter = 0;
        int inside = 0;
        bool overlapped = false;
        auto work = [&] {
            for (int i = 0; i < kEntries; ++i) {
                CriticalSectionLock outer(section);
                CriticalSectionLock inner(section);
                overlapped = overlapped || ++inside != 1;
                ++counter;
                --inside;
            }
        };
        std::atomic<bool> otherStarted{false};
        std::thread other([&] {
            otherStarted = true;
            work();
        });
        while (!otherStarted)
            std::this_thread::yield();
        work();
        other.join();
        ASSERT_FALSE(overlapped) << "round " << round;
        ASSERT_EQ(counter, 2 * kEntries) << "round " << round;
        EXPECT_EQ(section.favouredThread.load(), annovex::kernel::kNoFavouredThread);
        EXPECT_EQ(section.favouredInside.load(), 0);
        EXPECT_EQ(section.owningThread.load(), 0u);
        DeleteCriticalSection(&section);
    }
}

}  // namespace
