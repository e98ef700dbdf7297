// One atomic count per process: objects may be released on any thread that holds them.
#include "platform/atl/ModuleCount.h"

#include <atomic>

namespace {

std::atomic<LONG>& LockCount() {
    static std::atomic<LONG> count{0};
    return count;
}

}  // namespace

LONG AtlModuleLock() {
    return ++LockCount();
}

LONG AtlModuleUnlock() {
    return --LockCount();
}

LONG AtlModuleLockCount() {
    return LockCount().load();
}
