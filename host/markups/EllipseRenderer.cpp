// Ellipses: the closed shape through their outline points (the first point is the centre).
#include "host/markups/MarkupRenderers.h"

namespace host {

void RenderEllipse(const RenderTarget& target, const MarkupState& state) {
    const std::vector<POINT> outline = PixelsOf(target.mapping, state.points, 1);
    if (outline.size() >= 3)
        PaintClosedShape(target.dc, state, outline);
}

}  // namespace host
