// The renderer of each markup kind, behind the one dispatch of MarkupRenderer.h. Each file
// holds one kind or one family: StrokeRenderers (line, polyline, freehand), RectangleRenderer,
// PolygonRenderer, EllipseRenderer, InsetImageRenderer, TextRenderers (text, floating text) and
// CalloutRenderer. Geometry is the markup's normalized points.
#pragma once

#include "host/markups/RenderKit.h"

namespace host {

// Line, polyline, freehand: the stroke through the points, then the start and end decorations.
void RenderStroke(const RenderTarget& target, const MarkupState& state);
// The four corners.
void RenderRectangle(const RenderTarget& target, const MarkupState& state);
// The vertices.
void RenderPolygon(const RenderTarget& target, const MarkupState& state);
// The centre first, then the outline points.
void RenderEllipse(const RenderTarget& target, const MarkupState& state);
// The four corners of the image's place.
void RenderInsetImage(const RenderTarget& target, const MarkupState& state);
// Text and floating text: the text at its placed point, else at its anchor point.
void RenderText(const RenderTarget& target, const MarkupState& state);
// A callout: its text in its frame at its placed point, with a leader to its anchor point.
void RenderCallout(const RenderTarget& target, const MarkupState& state);

}  // namespace host
