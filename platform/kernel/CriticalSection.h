// The part of the kernel's critical-section API the module calls: recursive locks that one
// thread may enter again, as Windows' critical sections are. Entering a free section and leaving
// it are inline; a thread that finds the section held spins briefly, then sleeps on a futex until
// the holder leaves.
//
// Most sections are only ever entered by one thread (the user-interface thread), so a section
// favours the first thread that enters it (a thread id is reused once its thread has ended, and
// the favour with it, which is harmless): that thread enters and leaves with plain loads and
// stores, no atomic read-modify-write. The first other thread to enter ends the favour for good:
// it takes the lock word, makes every processor of the process pass a memory barrier (so the
// favoured thread's plain stores are seen), and waits until the favoured thread is out. From
// then on everyone, the favoured thread too, takes the lock word (an atomic compare-exchange to
// enter, an exchange to leave). A first entry and the end of a favour take the slow path, the
// only one that calls the kernel while nobody waits.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "platform/base/Types.h"

namespace annovex::kernel {

// The favoured thread of a section that favours none any more (or never can).
inline constexpr std::uintptr_t kNoFavouredThread = ~std::uintptr_t{0};

}  // namespace annovex::kernel

struct CRITICAL_SECTION {
    // 0 free, 1 held, 2 held with a thread that may be asleep waiting for it.
    std::atomic<int> lockState{0};
    // The holding thread (its CurrentThreadTag, which every module copy in the process agrees
    // on), 0 when free; written only by the holder, so a thread sees its own id only while it
    // holds.
    std::atomic<std::uintptr_t> owningThread{0};
    // How often the holder has entered; touched only by the holder.
    LONG recursionCount = 0;
    // The thread that enters without the lock word: 0 until the first entry, then that thread,
    // then kNoFavouredThread once another thread has entered.
    std::atomic<std::uintptr_t> favouredThread{0};
    // 1 while the favoured thread is inside (or about to be) without the lock word.
    std::atomic<int> favouredInside{0};
    // Whether the holder entered as the favoured thread; touched only by the holder.
    bool heldAsFavoured = false;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);

namespace annovex::kernel {

// The calling thread's id: its thread pointer (what pthread_self returns here), read straight
// from its register where the compiler offers that, saving a call on every entry.
inline std::uintptr_t CurrentThreadTag() {
#if defined(__x86_64__)
    return reinterpret_cast<std::uintptr_t>(__builtin_thread_pointer());
#else
    return static_cast<std::uintptr_t>(pthread_self());
#endif
}

// The calling thread becomes the holder, entered once.
inline void TakeCriticalSection(LPCRITICAL_SECTION section, std::uintptr_t self) {
    section->owningThread.store(self, std::memory_order_relaxed);
    section->recursionCount = 1;
}

// The slow paths: taking the favour or the lock word (waiting for a holder, ending the favour),
// and waking a thread that waits when leaving.
void EnterCriticalSectionSlowly(LPCRITICAL_SECTION section, std::uintptr_t self);
void WakeCriticalSectionWaiter(LPCRITICAL_SECTION section);
void WakeFavourEnder(LPCRITICAL_SECTION section);

// The favoured thread's entry: announce it is inside, then look again whether it is still
// favoured. Another thread ending the favour first fences this thread's processor, so at least
// one of the two sees the other's store. False (and not inside) when the favour has ended.
inline bool EnterAsFavoured(LPCRITICAL_SECTION section, std::uintptr_t self) {
    section->favouredInside.store(1, std::memory_order_relaxed);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (section->favouredThread.load(std::memory_order_relaxed) != self) {
        // The thread that ended the favour may have seen this announcement and sleep on it.
        section->favouredInside.store(0, std::memory_order_release);
        WakeFavourEnder(section);
        return false;
    }
    std::atomic_signal_fence(std::memory_order_seq_cst);
    TakeCriticalSection(section, self);
    section->heldAsFavoured = true;
    return true;
}

}  // namespace annovex::kernel

inline void EnterCriticalSection(LPCRITICAL_SECTION section) {
    const std::uintptr_t self = annovex::kernel::CurrentThreadTag();
    if (section->owningThread.load(std::memory_order_relaxed) == self) {
        ++section->recursionCount;
        return;
    }
    const std::uintptr_t favoured = section->favouredThread.load(std::memory_order_relaxed);
    if (favoured == self && annovex::kernel::EnterAsFavoured(section, self))
        return;
    int expected = 0;
    if (favoured == annovex::kernel::kNoFavouredThread &&
        section->lockState.compare_exchange_strong(expected, 1, std::memory_order_acquire,
                                                   std::memory_order_relaxed)) {
        annovex::kernel::TakeCriticalSection(section, self);
        return;
    }
    annovex::kernel::EnterCriticalSectionSlowly(section, self);
}

inline void LeaveCriticalSection(LPCRITICAL_SECTION section) {
    if (--section->recursionCount > 0)
        return;
    section->owningThread.store(0, std::memory_order_relaxed);
    if (section->heldAsFavoured) {
        section->heldAsFavoured = false;
        section->favouredInside.store(0, std::memory_order_release);
        // A thread ending the favour may be asleep until this thread is out. The look comes
        // after the store, as in EnterAsFavoured, so that the ender's fence finds one of the two
        // done. Like Windows' leave, this still reads the section after letting others in.
        std::atomic_signal_fence(std::memory_order_seq_cst);
        if (section->favouredThread.load(std::memory_order_relaxed) ==
            annovex::kernel::kNoFavouredThread)
            annovex::kernel::WakeFavourEnder(section);
        return;
    }
    if (section->lockState.exchange(0, std::memory_order_release) == 2)
        annovex::kernel::WakeCriticalSectionWaiter(section);
}

// RAII holder for the module's own locks: enters on construction, leaves on destruction.
class CriticalSectionLock {
public:
    explicit CriticalSectionLock(CRITICAL_SECTION& section) : section_(section) {
        EnterCriticalSection(&section_);
    }
    ~CriticalSectionLock() { LeaveCriticalSection(&section_); }
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
    CRITICAL_SECTION& section_;
};
