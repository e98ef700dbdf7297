// The rubber band the drawing tools show while a shape is dragged or clicked together: drawn in
// XOR mode with the white pen straight onto the view window, the previous figure first (which
// erases it) and then the current one, so the window shows only the latest position and a
// figure drawn twice leaves no trace. Points are truncated toward zero to pixels.
#pragma once

#include "markup/DrawGesture.h"
#include "markup/MarkupModeContext.h"
#include "platform/gdi/GdiHandles.h"
#include "platform/user/Handles.h"

// Every routine does nothing while the gesture's current points are empty. The line, polyline
// and freehand routines also draw the context's start and end decorations (previous, then
// current lists of each end).

// The line from point 0 to point 1 (previous, then current), on the window's context.
void DrawLineRubberBand(HWND window, const DrawGesture& gesture, const MarkupModeContext& context);
// The polyline through the previous points, then through the current points followed by the
// floating point while the click gesture is in progress, on the gesture window's context.
void DrawPolylineRubberBand(const DrawGesture& gesture, const MarkupModeContext& context);
// The polyline through all previous points, then through all current points.
void DrawFreehandRubberBand(HWND window, const DrawGesture& gesture,
                            const MarkupModeContext& context);
// The outline (null brush) of the rectangle from point 0 to point 2.
void DrawRectangleRubberBand(HWND window, const DrawGesture& gesture);
// The previous points, then the current points followed by the floating point while the click
// gesture is in progress, each as a polygon outline when more than two, else as a polyline, on
// the gesture window's context.
void DrawPolygonRubberBand(const DrawGesture& gesture);
// The outline of the ellipse inscribed in the rectangle from point 0 to point 2.
void DrawEllipseRubberBand(HWND window, const DrawGesture& gesture);

// What a tool keeps after each rubber band, so that the next one erases it: the current points,
// with the floating point after them when `withFloating`, as the previous points; and with
// `withEnds` the current decorations of both ends as the previous ones.
void KeepBandShown(DrawGesture& gesture, bool withFloating, bool withEnds);

// The decoration feedback of one end on a context already set up for XOR drawing: its previous
// list when not empty, then its current list.
// Open arrow: the two arms from the apex (point 1) to points 0 and 2.
void DrawOpenEnd(HDC dc, const DrawGesture& gesture, bool isStart);
// Filled arrow or filled circle: one polygon over all points.
void DrawFilledEnd(HDC dc, const DrawGesture& gesture, bool isStart);
// Open circle: the closed outline through all points.
void DrawOpenCircleEnd(HDC dc, const DrawGesture& gesture, bool isStart);
// X: point 0 to point 1, point 2 to point 3.
void DrawCrossEnd(HDC dc, const DrawGesture& gesture, bool isStart);
// The start decoration, then the end decoration, each by the context's style.
void DrawLineEnds(HDC dc, const DrawGesture& gesture, const MarkupModeContext& context);
