// The part of the Windows key-state API the module calls, over one table of the keys held: the
// host program and tests press and release keys here, and key messages taken from a queue
// update it as Windows does, so GetKeyState answers what the message being handled saw.
#pragma once

#include "platform/base/Types.h"

// High bit (negative) while the key is down; low bit toggled by every press.
SHORT GetKeyState(int virtualKey);
// High bit while the key is down; bit 0 is never set (no "pressed since last call").
SHORT GetAsyncKeyState(int virtualKey);

// Presses or releases a key. A left or right Shift, Control or Alt key holds the generic one
// (VK_SHIFT, VK_CONTROL, VK_MENU) while either side is down. Codes outside 1..254 are ignored.
void SetKeyDown(int virtualKey, bool down);
// Releases every key and clears every toggle.
void ResetKeyState();
