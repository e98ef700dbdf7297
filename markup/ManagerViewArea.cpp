// The part of the view the drawing tools work in: the view rectangle of the drawing area in
// view-window coordinates, the inside test of a message's point (normalized 0 <= x, y < 1) and
// the clamping of a point to the rectangle, right and bottom exclusive.
#include <algorithm>
#include <limits>

#include "markup/AnnovexManager.h"
#include "module/common/InterfaceQuery.h"
#include "platform/base/FloatToInt.h"

using module_common::QueryFor;

namespace {

// left + extent, kept within 32 bits for a host that reports a huge drawing area.
LONG SaturatedEnd(LONG start, LONG extent) {
    const long long end = static_cast<long long>(start) + extent;
    return static_cast<LONG>(std::clamp<long long>(end, std::numeric_limits<LONG>::min(),
                                                   std::numeric_limits<LONG>::max()));
}

}  // namespace

void AnnovexManager::UpdateViewRect() {
    if (!view3D_) {
        return;
    }
    CComPtr<IViewWindow> window;
    if (FAILED(QueryFor(view3D_.p, &window.p))) {
        return;
    }
    const float origin[2] = {0.0f, 0.0f};
    float corner[2] = {0.0f, 0.0f};
    LONG width = 0;
    LONG height = 0;
    // A rectangle is taken whole or not at all.
    if (FAILED(view3D_->ScreenPointFromNormalizedScreenPoint(origin, corner)) ||
        FAILED(window->GetDrawingAreaSize(&width, &height))) {
        return;
    }
    viewRect_.left = TruncateToInt<LONG>(corner[0]);
    viewRect_.top = TruncateToInt<LONG>(corner[1]);
    viewRect_.right = SaturatedEnd(viewRect_.left, width);
    viewRect_.bottom = SaturatedEnd(viewRect_.top, height);
}

bool AnnovexManager::InsideView(const MSG& message) {
    if (!view3D_) {
        return false;
    }
    const float point[2] = {static_cast<float>(message.pt.x), static_cast<float>(message.pt.y)};
    float normalized[2] = {0.0f, 0.0f};
    // A point the view cannot convert is not known to be inside.
    if (FAILED(view3D_->NormalizedScreenPointFromScreenPoint(point, normalized))) {
        return false;
    }
    return normalized[0] >= 0.0f && normalized[0] < 1.0f && normalized[1] >= 0.0f &&
           normalized[1] < 1.0f;
}

FloatPoint AnnovexManager::ClampToView(FloatPoint point) const {
    const auto clamp = [](FLOAT value, LONG low, LONG high) {
        if (value < static_cast<FLOAT>(low)) {
            return static_cast<FLOAT>(low);
        }
        if (value >= static_cast<FLOAT>(high)) {
            return static_cast<FLOAT>(static_cast<long long>(high) - 1);
        }
        return value;
    };
    return FloatPoint{clamp(point.x, viewRect_.left, viewRect_.right),
                      clamp(point.y, viewRect_.top, viewRect_.bottom)};
}
