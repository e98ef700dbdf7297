// Rectangles: the closed shape through their four corners.
#include "host/markups/MarkupRenderers.h"

namespace host {

void RenderRectangle(const RenderTarget& target, const MarkupState& state) {
    const std::vector<POINT> corners = PixelsOf(target.mapping, state.points);
    if (corners.size() == 4)
        PaintClosedShape(target.dc, state, corners);
}

}  // namespace host
