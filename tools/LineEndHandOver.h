// Handing a finished stroke's line-end decorations to its host markup: each point of the
// current start and end lists, in normalized view coordinates, through the markup's
// ILineEndPoints; the normalized points are also kept in the gesture.
#pragma once

#include "markup/DrawGesture.h"
#include "markup/MarkupModeContext.h"
#include "platform/base/Geometry.h"
#include "platform/com/Unknown.h"

// A point (x, y) of the view rectangle becomes ((x - left) + 0.1) / width, likewise for y; the
// start points go when the context has a start style, the end points when it has an end style.
// A view rectangle without width or height hands over nothing (no point could be normalized),
// and so does a markup without ILineEndPoints. The markup's answers are not examined.
void HandOverLineEnds(IUnknown* markup, const RECT& viewRect, DrawGesture& gesture,
                      const MarkupModeContext& context);
