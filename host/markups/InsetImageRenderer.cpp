// Inset images: the place of the image, framed with the line colour and crossed, until the host
// draws the image itself.
#include "host/markups/MarkupRenderers.h"

namespace host {

void RenderInsetImage(const RenderTarget& target, const MarkupState& state) {
    const std::vector<POINT> corners = PixelsOf(target.mapping, state.points);
    if (corners.size() != 4)
        return;
    const StrokeStyle stroke{ColourRefOf(state.lineColor), PenWidthOf(state.lineWidth), Stipple{}};
    StrokePath(target.dc, corners, true, stroke);
    StrokePath(target.dc, {corners[0], corners[2]}, false, stroke);
    StrokePath(target.dc, {corners[1], corners[3]}, false, stroke);
}

}  // namespace host
