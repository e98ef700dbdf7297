// Critical sections on a recursive mutex.
#include "platform/kernel/CriticalSection.h"

void InitializeCriticalSection(LPCRITICAL_SECTION section) {
    section->lock = std::make_unique<std::recursive_mutex>();
}

void DeleteCriticalSection(LPCRITICAL_SECTION section) {
    section->lock.reset();
}

void EnterCriticalSection(LPCRITICAL_SECTION section) {
    section->lock->lock();
}

void LeaveCriticalSection(LPCRITICAL_SECTION section) {
    section->lock->unlock();
}
