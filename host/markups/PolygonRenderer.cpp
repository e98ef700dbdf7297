// Polygons: the closed shape through their vertices.
#include "host/markups/MarkupRenderers.h"

namespace host {

void RenderPolygon(const RenderTarget& target, const MarkupState& state) {
    const std::vector<POINT> vertices = PixelsOf(target.mapping, state.points);
    if (vertices.size() >= 2)
        PaintClosedShape(target.dc, state, vertices);
}

}  // namespace host
