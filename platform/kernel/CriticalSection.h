// The part of the kernel's critical-section API the module calls: recursive locks that one
// thread may enter again, as Windows' critical sections are. Entering a free section and leaving
// it are inline and stay in user mode (one atomic exchange each); a thread that finds the section
// held spins briefly, then sleeps on a futex until the holder leaves.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "platform/base/Types.h"

struct CRITICAL_SECTION {
    // 0 free, 1 held, 2 held with a thread that may be asleep waiting for it.
    std::atomic<int> lockState{0};
    // The holding thread (pthread_self, which every module copy in the process agrees on), 0
    // when free; written only by the holder, so a thread sees its own id only while it holds.
    std::atomic<std::uintptr_t> owningThread{0};
    // How often the holder has entered; touched only by the holder.
    LONG recursionCount = 0;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);

namespace annovex::kernel {

inline std::uintptr_t CurrentThreadTag() {
    return static_cast<std::uintptr_t>(pthread_self());
}

// The slow paths: waiting for a held section, and waking one waiter when leaving.
void EnterContendedCriticalSection(LPCRITICAL_SECTION section, std::uintptr_t self);
void WakeCriticalSectionWaiter(LPCRITICAL_SECTION section);

}  // namespace annovex::kernel

inline void EnterCriticalSection(LPCRITICAL_SECTION section) {
    const std::uintptr_t self = annovex::kernel::CurrentThreadTag();
    int expected = 0;
    if (section->lockState.compare_exchange_strong(expected, 1, std::memory_order_acquire,
                                                   std::memory_order_relaxed)) {
        section->owningThread.store(self, std::memory_order_relaxed);
        section->recursionCount = 1;
        return;
    }
    if (section->owningThread.load(std::memory_order_relaxed) == self) {
        ++section->recursionCount;
        return;
    }
    annovex::kernel::EnterContendedCriticalSection(section, self);
}

inline void LeaveCriticalSection(LPCRITICAL_SECTION section) {
    if (--section->recursionCount > 0)
        return;
    section->owningThread.store(0, std::memory_order_relaxed);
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
