// Lines, polylines and freehand strokes: the path through their points with the line colour,
// width and stipple, and their decorations from the points handed over for each end.
#include "host/markups/MarkupRenderers.h"

namespace host {

void RenderStroke(const RenderTarget& target, const MarkupState& state) {
    const std::vector<POINT> path = PixelsOf(target.mapping, state.points);
    const StrokeStyle stroke{ColourRefOf(state.lineColor), PenWidthOf(state.lineWidth),
                             state.lineStipple};
    StrokePath(target.dc, path, false, stroke);
    if (path.size() < 2)
        return;
    DrawLineEnd(target, state.startStyle, state.startPoints, stroke);
    DrawLineEnd(target, state.endStyle, state.endPoints, stroke);
}

}  // namespace host
