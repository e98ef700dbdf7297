// The static class: labels, group texts and pictures. Only a static with SS_NOTIFY tells its
// parent of a click.
#include <utility>

#include "platform/controls/ControlSupport.h"
#include "platform/controls/StandardControls.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Window.h"

namespace controls {

namespace {

struct StaticState {
    LPARAM image = 0;
    LPARAM icon = 0;
    WPARAM font = 0;
};

StateTable<StaticState>& Statics() {
    static StateTable<StaticState>& table = TableOf<StaticState>("controls.Static");
    return table;
}

}  // namespace

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    StaticState* state = Statics().Follow(window, message);
    if (state == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
        case STM_SETIMAGE:
            return std::exchange(state->image, lParam);
        case STM_GETIMAGE:
            return state->image;
        case STM_SETICON:
            return std::exchange(state->icon, static_cast<LPARAM>(wParam));
        case STM_GETICON:
            return state->icon;
        default:
            return CommonControlMessage(window, state->font, message, wParam, lParam);
    }
}

std::string ClickStatic(HWND window) {
    if (!(StyleOf(window) & SS_NOTIFY))
        return {};  // the click reaches nobody, as on Windows
    NotifyParentCommand(window, STN_CLICKED);
    return {};
}

}  // namespace controls
