// The shape table's rows, the prompt choice over them, and the prompt ids of this edition.
#include "tools/ShapeTable.h"

#include <iterator>

#include "hostapi/host/MarkupClassIds.h"
#include "hostapi/host/MarkupObjects.h"
#include "module/Edition.h"
#include "res/resource.h"

namespace {

using hostapi::CLSID_EllipseMarkup;
using hostapi::CLSID_FreehandMarkup;
using hostapi::CLSID_InsetImageMarkup;
using hostapi::CLSID_LineMarkup;
using hostapi::CLSID_PolygonMarkup;
using hostapi::CLSID_PolylineMarkup;
using hostapi::CLSID_RectangleMarkup;

// In annotationType order, so a type is its row's index.
const ShapeEntry kShapes[] = {
    {ANNOVEX_SELECT, nullptr, nullptr, 0, 0, 0, 0, {IDS_PROMPT_SELECT, 0, 0, 0}, {}, 0},
    {ANNOVEX_TEXT,
     nullptr,
     nullptr,
     IDC_TOOL_TEXT,
     IDC_TOOL_TEXT,
     IDC_TOOL_TEXT,
     IDC_TOOL_TEXT,
     {IDS_PROMPT_TEXT, 0, 0, 0},
     {},
     IDS_PROMPT_TEXT_ANCHORED},
    {ANNOVEX_LINE,
     &CLSID_LineMarkup,
     &IID_ILineMarkup,
     IDC_TOOL_LINE,
     IDC_TOOL_LINE,
     IDC_TOOL_LINE,
     IDC_TOOL_LINE,
     {IDS_PROMPT_LINE, IDS_PROMPT_STRAIGHT_LINE, IDS_PROMPT_LINE_END, IDS_PROMPT_STRAIGHT_LINE_END},
     {},
     IDS_PROMPT_SHAPE_ANCHORED},
    {ANNOVEX_POLYLINE,
     &CLSID_PolylineMarkup,
     &IID_IPolylineMarkup,
     IDC_TOOL_POLYLINE,
     IDC_TOOL_POLYLINE,
     IDC_TOOL_POLYLINE,
     IDC_TOOL_POLYLINE,
     {IDS_PROMPT_POLYLINE, IDS_PROMPT_STRAIGHT_POLYLINE, IDS_PROMPT_POLYLINE_NEXT,
      IDS_PROMPT_STRAIGHT_POLYLINE_NEXT},
     {},
     IDS_PROMPT_SHAPE_ANCHORED},
    {ANNOVEX_FREEHAND_LINE,
     &CLSID_FreehandMarkup,
     &IID_IFreehandMarkup,
     IDC_TOOL_FREEHAND,
     IDC_TOOL_FREEHAND,
     IDC_TOOL_FREEHAND,
     IDC_TOOL_FREEHAND,
     {IDS_PROMPT_FREEHAND, 0, IDS_PROMPT_FREEHAND_DRAG, 0},
     {},
     IDS_PROMPT_SHAPE_ANCHORED},
    {ANNOVEX_RECTANGLE,
     &CLSID_RectangleMarkup,
     &IID_IRectangleMarkup,
     IDC_TOOL_RECTANGLE,
     IDC_TOOL_SQUARE,
     IDC_TOOL_FILLED_RECTANGLE,
     IDC_TOOL_FILLED_SQUARE,
     {IDS_PROMPT_RECTANGLE, IDS_PROMPT_SQUARE, IDS_PROMPT_RECTANGLE_END, IDS_PROMPT_SQUARE_END},
     {IDS_PROMPT_FILLED_RECTANGLE, IDS_PROMPT_FILLED_SQUARE, IDS_PROMPT_FILLED_RECTANGLE_END,
      IDS_PROMPT_FILLED_SQUARE_END},
     IDS_PROMPT_SHAPE_ANCHORED},
    {ANNOVEX_POLYGON,
     &CLSID_PolygonMarkup,
     &IID_IPolygonMarkup,
     IDC_TOOL_POLYGON,
     IDC_TOOL_POLYGON,
     IDC_TOOL_FILLED_POLYGON,
     IDC_TOOL_FILLED_POLYGON,
     {IDS_PROMPT_POLYGON, IDS_PROMPT_STRAIGHT_POLYGON, IDS_PROMPT_POLYGON_NEXT,
      IDS_PROMPT_STRAIGHT_POLYGON_NEXT},
     {IDS_PROMPT_FILLED_POLYGON, IDS_PROMPT_STRAIGHT_FILLED_POLYGON, IDS_PROMPT_FILLED_POLYGON_NEXT,
      IDS_PROMPT_STRAIGHT_FILLED_POLYGON_NEXT},
     IDS_PROMPT_SHAPE_ANCHORED},
    {ANNOVEX_ELLIPSE,
     &CLSID_EllipseMarkup,
     &IID_IEllipseMarkup,
     IDC_TOOL_ELLIPSE,
     IDC_TOOL_CIRCLE,
     IDC_TOOL_FILLED_ELLIPSE,
     IDC_TOOL_FILLED_CIRCLE,
     {IDS_PROMPT_ELLIPSE, IDS_PROMPT_CIRCLE, IDS_PROMPT_ELLIPSE_END, IDS_PROMPT_CIRCLE_END},
     {IDS_PROMPT_FILLED_ELLIPSE, IDS_PROMPT_FILLED_CIRCLE, IDS_PROMPT_FILLED_ELLIPSE_END,
      IDS_PROMPT_FILLED_CIRCLE_END},
     IDS_PROMPT_SHAPE_ANCHORED},
    {ANNOVEX_INSET_IMAGE,
     &CLSID_InsetImageMarkup,
     &IID_IInsetImageMarkup,
     IDC_TOOL_INSET_IMAGE,
     IDC_TOOL_INSET_IMAGE,
     IDC_TOOL_INSET_IMAGE,
     IDC_TOOL_INSET_IMAGE,
     {IDS_PROMPT_INSET_IMAGE, 0, IDS_PROMPT_INSET_IMAGE_END, 0},
     {},
     IDS_PROMPT_SHAPE_ANCHORED},
    {PINNOTE_CALLOUT,
     nullptr,
     nullptr,
     0,
     0,
     0,
     0,
     {IDS_PROMPT_CALLOUT_PLACED, 0, 0, 0},
     {},
     IDS_PROMPT_CALLOUT_ANCHORED},
    {PINNOTE_SELECT, nullptr, nullptr, 0, 0, 0, 0, {IDS_PROMPT_SELECT_CALLOUT, 0, 0, 0}, {}, 0},
};
// ShapeOf uses the type as an index, so the rows must run without gaps from ANNOVEX_SELECT to
// PINNOTE_SELECT. This catches a missing or surplus row at compile time but not two swapped ones;
// a new type needs its row at the matching position.
static_assert(std::size(kShapes) == PINNOTE_SELECT + 1);

}  // namespace

const ShapeEntry& ShapeOf(UINT type) {
    // The type is unsigned, so a negative value converted to it becomes huge and also lands on the
    // select row. That row has no class id, which makes CreateShapeMarkup return E_INVALIDARG for
    // an unknown type.
    return type < std::size(kShapes) ? kShapes[type] : kShapes[ANNOVEX_SELECT];
}

// Picks one of the two prompt columns first, then an index in it from 0 to 3. A filled rectangle
// with points held and Shift down takes filledPrompts[2 + 1], IDS_PROMPT_FILLED_SQUARE_END.
UINT ShapePrompt(UINT type, bool pointsHeld, bool shiftHeld, bool filled) {
    const ShapeEntry& shape = ShapeOf(type);
    // The first entry speaks for the whole filled column: rows written with {} hold zeros there,
    // so a line in fill mode still gets its ordinary prompts.
    const bool hasFilled = shape.filledPrompts[0] != 0;
    const UINT* column = filled && hasFilled ? shape.filledPrompts : shape.prompts;
    // Each column holds two pairs, start at 0 and next point at 2, with the Shift variant one
    // after the plain prompt.
    const size_t plain = pointsHeld ? 2 : 0;
    // Freehand has 0 at index 3, so Shift during its drag falls through to index 2,
    // IDS_PROMPT_FREEHAND_DRAG.
    if (shiftHeld && column[plain + 1] != 0) {
        return column[plain + 1];
    }
    // This can be 0, as for the text row once points are held, so callers must expect no prompt.
    return column[plain];
}

// Looks the id up in the edition's list of pairs, table id first and replacement second; the first
// match wins.
UINT EditionPromptId(UINT promptId) {
    const EditionSettings& edition = Edition();
    // Without a list the table's ids already apply as they are.
    if (edition.drawingPromptIds == nullptr) {
        return promptId;
    }
    for (UINT i = 0; i < edition.drawingPromptCount; ++i) {
        if (edition.drawingPromptIds[i][0] == promptId) {
            return edition.drawingPromptIds[i][1];
        }
    }
    // An id the list doesn't name passes through unchanged, so the list needs only the ids that
    // differ.
    return promptId;
}
