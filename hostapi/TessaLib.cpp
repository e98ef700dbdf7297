// The toolkit's use count, one per process.
#include "hostapi/TessaLib.h"

#include <mutex>

namespace {

struct ToolkitState {
    std::mutex lock;
    int users = 0;
};

ToolkitState& State() {
    static ToolkitState state;
    return state;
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
