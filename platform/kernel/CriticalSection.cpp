// The slow paths of critical sections: a short spin for a holder about to leave, then sleeping
// on the lock word with a futex; leaving a section that may have sleepers wakes one of them.
#include "platform/kernel/CriticalSection.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

static_assert(sizeof(std::atomic<int>) == sizeof(int) && std::atomic<int>::is_always_lock_free,
              "the futex waits on the lock word itself");

// Tries before sleeping: enough to outlast a holder that is a few hundred instructions from
// leaving, far less than a sleep and a wake cost.
constexpr int kSpinCount = 100;

int* FutexWord(LPCRITICAL_SECTION section) {
    return reinterpret_cast<int*>(&section->lockState);
}

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

void Take(LPCRITICAL_SECTION section, std::uintptr_t self) {
    section->owningThread.store(self, std::memory_order_relaxed);
    section->recursionCount = 1;
}

}  // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION section) {
    section->lockState.store(0, std::memory_order_relaxed);
    section->owningThread.store(0, std::memory_order_relaxed);
    section->recursionCount = 0;
}

void DeleteCriticalSection(LPCRITICAL_SECTION section) {
    // Nothing is held outside the structure; a deleted section reads as free and unowned.
    InitializeCriticalSection(section);
}

namespace annovex::kernel {

void EnterContendedCriticalSection(LPCRITICAL_SECTION section, std::uintptr_t self) {
    for (int spin = 0; spin < kSpinCount; ++spin) {
        int expected = 0;
        if (section->lockState.load(std::memory_order_relaxed) == 0 &&
            section->lockState.compare_exchange_weak(expected, 1, std::memory_order_acquire,
                                                     std::memory_order_relaxed)) {
            Take(section, self);
            return;
        }
        CpuRelax();
    }
    // Mark the section as waited for; whoever then leaves it wakes a sleeper. A thread taking
    // it this way keeps the mark (2), as it cannot know whether others still sleep.
    while (section->lockState.exchange(2, std::memory_order_acquire) != 0)
        syscall(SYS_futex, FutexWord(section), FUTEX_WAIT_PRIVATE, 2, nullptr, nullptr, 0);
    Take(section, self);
}

void WakeCriticalSectionWaiter(LPCRITICAL_SECTION section) {
    syscall(SYS_futex, FutexWord(section), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

}  // namespace annovex::kernel
