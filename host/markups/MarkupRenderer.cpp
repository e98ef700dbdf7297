// The one dispatch from a markup's kind to its renderer.
#include "host/markups/MarkupRenderer.h"

#include "host/markups/MarkupRenderers.h"

namespace host {

// Draws nothing for a null context or a markup whose visible is 0; otherwise packs the context and
// the mapping into one RenderTarget and passes it, with the state, to a single renderer picked by
// the kind.
void RenderMarkup(HDC dc, const ViewMapping& mapping, const MarkupState& state) {
    if (dc == nullptr || state.visible == 0)
        return;
    const RenderTarget target{dc, mapping};
    // There is no default case: a value outside the ten kinds draws nothing, and a new kind stays
    // invisible until it gets a case here.
    switch (state.kind) {
        case MarkupKind::Line:
        case MarkupKind::Polyline:
        case MarkupKind::Freehand:
            RenderStroke(target, state);
            break;
        case MarkupKind::Rectangle:
            RenderRectangle(target, state);
            break;
        case MarkupKind::Polygon:
            RenderPolygon(target, state);
            break;
        case MarkupKind::Ellipse:
            RenderEllipse(target, state);
            break;
        case MarkupKind::InsetImage:
            RenderInsetImage(target, state);
            break;
        case MarkupKind::Text:
        case MarkupKind::FloatingText:
            RenderText(target, state);
            break;
        case MarkupKind::Callout:
            RenderCallout(target, state);
            break;
    }
}

}  // namespace host
