// The toolkit's use count, one per process: it lives in a process slot, so that the program
// and every module library, each with its own copy of this code, count on the same toolkit.
#include "hostapi/TessaLib.h"

#include <mutex>

#include "platform/kernel/ProcessSlots.h"

namespace {

struct ToolkitState {
    std::mutex lock;
    int users = 0;
};

ToolkitState& State() {
    static ToolkitState* state = static_cast<ToolkitState*>(
        process_slots::Slot("tessa.toolkit", []() -> void* { return new ToolkitState(); }));
    return *state;
}

}  // namespace

void TessaLib::init() {
    std::lock_guard<std::mutex> hold(State().lock);
    ++State().users;
}

void TessaLib::fini() {
    std::lock_guard<std::mutex> hold(State().lock);
    if (State().users > 0) {
        --State().users;
    }
}

int TessaLib::useCount() {
    std::lock_guard<std::mutex> hold(State().lock);
    return State().users;
}
