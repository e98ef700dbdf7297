// The slow paths of critical sections: granting a fresh section's favour to its first thread,
// ending that favour when another thread enters, a short spin for a holder about to leave, then
// sleeping on the lock word with a futex; leaving a section that may have sleepers wakes one.
#include "platform/kernel/CriticalSection.h"

#include <linux/futex.h>
#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

static_assert(sizeof(std::atomic<int>) == sizeof(int) && std::atomic<int>::is_always_lock_free,
              "the futex waits on the lock word itself");

// Tries before sleeping: enough to outlast a holder that is a few hundred instructions from
// leaving, far less than a sleep and a wake cost.
constexpr int kSpinCount = 100;

int* FutexWord(std::atomic<int>& word) {
    return reinterpret_cast<int*>(&word);
}

void WaitWhileEqual(std::atomic<int>& word, int value) {
    syscall(SYS_futex, FutexWord(word), FUTEX_WAIT_PRIVATE, value, nullptr, nullptr, 0);
}

void WakeOne(std::atomic<int>& word) {
    syscall(SYS_futex, FutexWord(word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

long Membarrier(int command) {
    return syscall(SYS_membarrier, command, 0, 0);
}

// Whether this process can make every processor running one of its threads pass a memory
// barrier, which ending a favour needs; asked of the kernel once. Without it no section favours
// a thread, and every entry takes the lock word.
bool ProcessorsCanBeFenced() {
    static const bool canFence = Membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0 &&
                                 Membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0;
    return canFence;
}

void FenceEveryProcessor() {
    if (Membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED) != 0) {
        // Worked when the favour was granted; going on could let two threads in at once.
        std::perror("critical section: the processors could not be fenced");
        std::abort();
    }
}

void TakeLockWord(LPCRITICAL_SECTION section) {
    for (int spin = 0; spin < kSpinCount; ++spin) {
        int expected = 0;
        if (section->lockState.load(std::memory_order_relaxed) == 0 &&
            section->lockState.compare_exchange_weak(expected, 1, std::memory_order_acquire,
                                                     std::memory_order_relaxed))
            return;
        CpuRelax();
    }
    // Mark the section as waited for; whoever then leaves it wakes a sleeper. A thread taking
    // it this way keeps the mark (2), as it cannot know whether others still sleep.
    while (section->lockState.exchange(2, std::memory_order_acquire) != 0)
        WaitWhileEqual(section->lockState, 2);
}

// With the lock word held: no thread enters as favoured any more, and the favoured one is out.
void EndFavour(LPCRITICAL_SECTION section) {
    const std::uintptr_t favoured = section->favouredThread.exchange(
        annovex::kernel::kNoFavouredThread, std::memory_order_acq_rel);
    if (favoured == 0 || favoured == annovex::kernel::kNoFavouredThread)
        return;
    // The favoured thread's "inside" may still sit in its processor's store buffer, or it may
    // not yet have seen the favour end: after the fence, one of the two has seen the other.
    FenceEveryProcessor();
    for (int spin = 0; spin < kSpinCount; ++spin) {
        if (section->favouredInside.load(std::memory_order_acquire) == 0)
            return;
        CpuRelax();
    }
    while (section->favouredInside.load(std::memory_order_acquire) != 0)
        WaitWhileEqual(section->favouredInside, 1);
}

}  // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION section) {
    section->lockState.store(0, std::memory_order_relaxed);
    section->owningThread.store(0, std::memory_order_relaxed);
    section->recursionCount = 0;
    section->favouredThread.store(ProcessorsCanBeFenced() ? 0 : annovex::kernel::kNoFavouredThread,
                                  std::memory_order_relaxed);
    section->favouredInside.store(0, std::memory_order_relaxed);
    section->heldAsFavoured = false;
}

void DeleteCriticalSection(LPCRITICAL_SECTION section) {
    // Nothing is held outside the structure; a deleted section reads as free and unowned.
    InitializeCriticalSection(section);
}

namespace annovex::kernel {

void EnterCriticalSectionSlowly(LPCRITICAL_SECTION section, std::uintptr_t self) {
    std::uintptr_t nobody = 0;
    if (section->favouredThread.load(std::memory_order_relaxed) == 0 && ProcessorsCanBeFenced() &&
        section->favouredThread.compare_exchange_strong(nobody, self, std::memory_order_acq_rel,
                                                        std::memory_order_relaxed) &&
        EnterAsFavoured(section, self))
        return;
    TakeLockWord(section);
    EndFavour(section);
    TakeCriticalSection(section, self);
}

void WakeCriticalSectionWaiter(LPCRITICAL_SECTION section) {
    WakeOne(section->lockState);
}

void WakeFavourEnder(LPCRITICAL_SECTION section) {
    WakeOne(section->favouredInside);
}

}  // namespace annovex::kernel
