// Callouts: the callout's text (else its alphabetic id) in its frame where it was placed, and a
// leader in the line colour from the frame to the anchor point of an anchored callout.
#include "host/markups/MarkupRenderers.h"

namespace host {

void RenderCallout(const RenderTarget& target, const MarkupState& state) {
    const std::string& text = state.text.empty() ? state.alphaId : state.text;
    const bool placed = state.points.size() >= 2;
    if (!placed && !state.anchored)
        return;
    const POINT anchor = PixelOf(target.mapping, state.anchorX, state.anchorY);
    const POINT at = placed ? PixelOf(target.mapping, state.points[0], state.points[1]) : anchor;
    const RECT frame = DrawMarkupText(target.dc, state, text, at);
    if (placed && state.anchored) {
        const POINT middle{(frame.left + frame.right) / 2, frame.bottom};
        StrokePath(target.dc, {middle, anchor}, false,
                   StrokeStyle{ColourRefOf(state.lineColor), PenWidthOf(state.lineWidth),
                               state.lineStipple});
    }
}

}  // namespace host
