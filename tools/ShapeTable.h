// The shape table: for every shape type of both modes, the host markup class a finished gesture
// creates and the interface asked of it, the tool's cursors and its status-line prompts. One
// constant table, read by the drawing tools, the cursor choice and the prompt choice alike.
#pragma once

#include "hostapi/module/AnnovexTypes.h"
#include "platform/base/Guid.h"
#include "platform/base/Types.h"

struct ShapeEntry {
    annotationType type;
    // The host class a finished gesture creates and the interface asked for; null where the
    // shape makes no markup of its own (select) or makes it elsewhere (text and callouts, whose
    // creation picks its class by the anchor mode).
    const CLSID* classId;
    const IID* interfaceId;
    // Cursor resources: plain, with Shift, filled, filled with Shift; 0 for the system arrow.
    UINT cursor;
    UINT shiftCursor;
    UINT filledCursor;
    UINT filledShiftCursor;
    // Prompt string ids (the current edition's), in the order start, start with Shift, next
    // point, next point with Shift; 0 where the shape has none. The filled ones apply in fill
    // mode to the shapes that have them.
    UINT prompts[4];
    UINT filledPrompts[4];
    // The prompt while an anchored shape waits for its part; 0 for none.
    UINT anchoredPrompt;
};

// The cursor of every drawn shape in anchored mode until a part is picked.
inline constexpr UINT kAnchorCursor = 142;
// The farthest, in view-window units along each axis, a gesture may reach and still be dropped.
inline constexpr float kDropDistance = 5.0f;

// The row of a shape type; a type outside the table gives the select row.
const ShapeEntry& ShapeOf(UINT type);

// The prompt choice rule: the next-point column while the gesture holds points, the start
// column otherwise; the Shift column while Shift is held (a shape without one keeps its plain
// prompt); the filled columns in fill mode where the shape has them. 0 when there is none.
UINT ShapePrompt(UINT type, bool pointsHeld, bool shiftHeld, bool filled);

// A prompt id of the table as this edition's string table numbers it.
UINT EditionPromptId(UINT promptId);
