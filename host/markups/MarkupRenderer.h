// How the stand-in host draws the markups it holds into a view's picture: each markup by its
// kind, with its colours, widths, line and fill stipples, line ends, text and font, from what
// the module handed it. The view's window calls this after painting the model.
#pragma once

#include "host/ViewMapping.h"
#include "host/markups/MarkupState.h"
#include "platform/gdi/GdiHandles.h"

namespace host {

// Draws one markup on the view's context; a hidden markup (visibility 0) draws nothing, and so
// does one without the points its kind needs.
void RenderMarkup(HDC dc, const ViewMapping& mapping, const MarkupState& state);

}  // namespace host
