// The hand-over of decoration points to a new line, polyline or freehand markup.
#include "tools/LineEndHandOver.h"

#include "hostapi/host/MarkupObjects.h"
#include "markup/AnnovexManager.h"
#include "module/common/InterfaceQuery.h"
#include "platform/atl/ComPtr.h"

namespace {

// The 0.1 offset is part of every stored decoration point.
constexpr float kPointOffset = 0.1f;

}  // namespace

// Both normalized lists are appended to and never emptied here, so points already in them stay in
// front of the new ones.
void HandOverLineEnds(IUnknown* markup, const RECT& viewRect, DrawGesture& gesture,
                      const MarkupModeContext& context) {
    const LONG width = viewRect.right - viewRect.left;
    const LONG height = viewRect.bottom - viewRect.top;
    // This also guards the divisions below; on this path the gesture's normalized lists stay
    // unchanged.
    if (width <= 0 || height <= 0)
        return;
    CComPtr<ILineEndPoints> points;
    if (FAILED(module_common::QueryFor(markup, &points)))
        return;
    const float left = static_cast<float>(viewRect.left);
    const float top = static_cast<float>(viewRect.top);
    const float fullWidth = static_cast<float>(width);
    const float fullHeight = static_cast<float>(height);
    auto handOver = [&](const CGrowableArray<FloatPoint>& from, CGrowableArray<FloatPoint>& into,
                        bool isStart) {
        // With a view left edge of 100 and a width of 400, a point at x = 300 becomes (300 - 100 +
        // 0.1) / 400 = 0.50025.
        for (int i = 0; i < from.GetCount(); ++i) {
            const FloatPoint n{(from[i].x - left + kPointOffset) / fullWidth,
                               (from[i].y - top + kPointOffset) / fullHeight};
            into.Add(n);
            if (isStart)
                points->AddStartPoint(n.x, n.y);
            else
                points->AddEndPoint(n.x, n.y);
        }
    };
    // The style test matters even when the list holds points: BuildLineEnd leaves the list alone
    // for style 0, so points built under an earlier style could still be there and must not reach
    // the markup.
    if (context.lineStartStyle != 0)
        handOver(gesture.currentStart, gesture.normalizedStart, true);
    if (context.lineEndStyle != 0)
        handOver(gesture.currentEnd, gesture.normalizedEnd, false);
}

void AnnovexManager::HandLineEndsToMarkup(IUnknown* markup) {
    UpdateViewRect();
    HandOverLineEnds(markup, viewRect_, gesture_, CurrentContext());
}
