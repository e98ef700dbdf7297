// A view's mapping between its window's points (pixels from the top left of the drawing area,
// as the view's messages carry them) and normalized screen points (0 to 1 across the drawing
// area). The view's IView3DObjects answers its screen-point conversions from this.
#pragma once

#include "platform/base/Types.h"

namespace host {

class ViewMapping {
public:
    ViewMapping(LONG width, LONG height) : width_(width), height_(height) {}
    LONG Width() const { return width_; }
    LONG Height() const { return height_; }

    // Single precision throughout, as the view's callers compute.
    void NormalizedFromScreen(const float in[2], float out[2]) const {
        out[0] = in[0] / static_cast<float>(width_);
        out[1] = in[1] / static_cast<float>(height_);
    }
    void ScreenFromNormalized(const float in[2], float out[2]) const {
        out[0] = in[0] * static_cast<float>(width_);
        out[1] = in[1] * static_cast<float>(height_);
    }

private:
    LONG width_;
    LONG height_;
};

}  // namespace host
