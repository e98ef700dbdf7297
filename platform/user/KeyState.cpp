// The key table behind GetKeyState: one entry per virtual key, with its held and toggle bits.
#include "platform/user/KeyState.h"

#include <array>

#include "platform/user/Messages.h"

namespace {

// Holds a down bit and a toggle bit for each key code in one static table. SetKeyDown writes it,
// and for a sided Shift, Control or Alt key also works out the generic key again. GetKeyState and
// GetAsyncKeyState read it without changing it.
struct KeyEntry {
    bool down = false;
    bool toggled = false;
};

std::array<KeyEntry, 256>& Keys() {
    static std::array<KeyEntry, 256> keys;
    return keys;
}

bool ValidKey(int virtualKey) {
    return virtualKey > 0 && virtualKey < 255;
}

// The generic key of a sided one (VK_LSHIFT -> VK_SHIFT), or 0.
int GenericKeyOf(int virtualKey) {
    switch (virtualKey) {
        case VK_LSHIFT:
        case VK_RSHIFT:
            return VK_SHIFT;
        case VK_LCONTROL:
        case VK_RCONTROL:
            return VK_CONTROL;
        case VK_LMENU:
        case VK_RMENU:
            return VK_MENU;
        default:
            return 0;
    }
}

// The toggle flips only when an up key goes down, so repeated presses without a release count
// once.
void Press(KeyEntry& entry, bool down) {
    if (down && !entry.down)
        entry.toggled = !entry.toggled;
    entry.down = down;
}

}  // namespace

SHORT GetKeyState(int virtualKey) {
    if (!ValidKey(virtualKey))
        return 0;
    const KeyEntry& entry = Keys()[static_cast<size_t>(virtualKey)];
    // A key both down and toggled gives 0x8001, which is negative as a SHORT.
    return static_cast<SHORT>((entry.down ? 0x8000 : 0) | (entry.toggled ? 1 : 0));
}

SHORT GetAsyncKeyState(int virtualKey) {
    if (!ValidKey(virtualKey))
        return 0;
    return static_cast<SHORT>(Keys()[static_cast<size_t>(virtualKey)].down ? 0x8000 : 0);
}

void SetKeyDown(int virtualKey, bool down) {
    if (!ValidKey(virtualKey))
        return;
    auto& keys = Keys();
    Press(keys[static_cast<size_t>(virtualKey)], down);
    const int generic = GenericKeyOf(virtualKey);
    if (generic == 0)
        return;
    // The generic key stays down while either side is.
    bool anySide = false;
    // The six sided codes are consecutive. With both Shifts held, releasing the left one still
    // finds the right one down, so VK_SHIFT stays held and its toggle does not flip.
    for (int side = VK_LSHIFT; side <= VK_RMENU; ++side)
        anySide =
            anySide || (GenericKeyOf(side) == generic && keys[static_cast<size_t>(side)].down);
    Press(keys[static_cast<size_t>(generic)], anySide);
}

void ResetKeyState() {
    Keys().fill(KeyEntry{});
}
