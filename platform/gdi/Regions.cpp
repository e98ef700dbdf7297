// Rectangular regions and the clip rectangle of a context.
#include "platform/gdi/Regions.h"

#include <algorithm>
#include <memory>

#include "platform/gdi/GdiObjects.h"

namespace {

// A single rectangle, right and bottom exclusive, that starts out empty. Contexts copy the box and
// keep no link to the region.
struct Region : gdi::Object {
    Region() : gdi::Object(OBJ_REGION) {}
    RECT box{0, 0, 0, 0};
};

// Swaps reversed corners, so (30, 5, 10, 20) becomes (10, 5, 30, 20). A box without width or
// height collapses to all zeros, so (10, 5, 10, 20) loses its position.
RECT Ordered(int left, int top, int right, int bottom) {
    RECT box{std::min(left, right), std::min(top, bottom), std::max(left, right),
             std::max(top, bottom)};
    if (box.right == box.left || box.bottom == box.top)
        box = RECT{0, 0, 0, 0};
    return box;
}

// The strict comparisons also count an inverted box as empty, which IntersectClipRect can produce.
int KindOf(const RECT& box) {
    return box.right > box.left && box.bottom > box.top ? SIMPLEREGION : NULLREGION;
}

std::shared_ptr<Region> Find(HRGN handle) {
    return gdi::FindAs<Region>(handle, OBJ_REGION);
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto region = std::make_shared<Region>();
    region->box = Ordered(left, top, right, bottom);
    return reinterpret_cast<HRGN>(gdi::Register(region));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    if (rect == nullptr)
        return nullptr;
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

// Changes the region in place under the same handle; a clip already taken from it by SelectClipRgn
// keeps the old box.
BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
    auto region = Find(handle);
    if (!region)
        return FALSE;
    region->box = Ordered(left, top, right, bottom);
    return TRUE;
}

int GetRgnBox(HRGN handle, LPRECT box) {
    auto region = Find(handle);
    if (!region || box == nullptr)
        return ERROR;
    *box = region->box;
    return KindOf(region->box);
}

int SelectClipRgn(HDC handle, HRGN regionHandle) {
    auto dc = gdi::FindDc(handle);
    if (!dc)
        return ERROR;
    // Tested before the lookup, because a null handle is a request here, while an unknown one
    // fails and leaves the clip as it was.
    if (regionHandle == nullptr) {
        dc->state.clipped = false;
        return SIMPLEREGION;
    }
    auto region = Find(regionHandle);
    if (!region)
        return ERROR;
    dc->state.clipped = true;
    dc->state.clipRect = region->box;
    return KindOf(dc->DeviceClip());
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
    auto dc = gdi::FindDc(handle);
    if (!dc)
        return ERROR;
    const POINT shift = dc->Shift();
    RECT wanted = Ordered(left, top, right, bottom);
    // Logical to device coordinates: with a shift of 10, x from 5 to 50 becomes 15 to 60.
    wanted = RECT{wanted.left + shift.x, wanted.top + shift.y, wanted.right + shift.x,
                  wanted.bottom + shift.y};
    // Read before the state changes, since the new clip is built from the old one.
    const RECT current = dc->DeviceClip();
    // The larger left and top and the smaller right and bottom can only narrow the clip. Disjoint
    // rectangles leave an inverted box: 0 to 100 cut with 150 to 200 gives left 150, right 100.
    dc->state.clipRect =
        RECT{std::max(current.left, wanted.left), std::max(current.top, wanted.top),
             std::min(current.right, wanted.right), std::min(current.bottom, wanted.bottom)};
    dc->state.clipped = true;
    return KindOf(dc->DeviceClip());
}

int GetClipBox(HDC handle, LPRECT box) {
    auto dc = gdi::FindDc(handle);
    if (!dc || box == nullptr)
        return ERROR;
    *box = dc->Clip();
    return KindOf(*box);
}
