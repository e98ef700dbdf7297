// Texts and floating texts: the text with its font and colour in its frame, where it was placed
// (floating) or at its anchor point (anchored).
#include "host/markups/MarkupRenderers.h"

namespace host {

namespace {

bool PlaceOf(const RenderTarget& target, const MarkupState& state, POINT& at) {
    if (state.points.size() >= 2) {
        at = PixelOf(target.mapping, state.points[0], state.points[1]);
        return true;
    }
    if (state.anchored) {
        at = PixelOf(target.mapping, state.anchorX, state.anchorY);
        return true;
    }
    return false;
}

}  // namespace

void RenderText(const RenderTarget& target, const MarkupState& state) {
    POINT at{};
    if (!state.text.empty() && PlaceOf(target, state, at))
        DrawMarkupText(target.dc, state, state.text, at);
}

}  // namespace host
