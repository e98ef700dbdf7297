// MFC's point, size and rectangle classes over the Windows structures, with the operations the
// module's windows and dialogs use.
#pragma once

#include <utility>

#include "platform/base/Geometry.h"

// Adds constructors, comparison and arithmetic to POINT, SIZE and RECT without adding a field, so
// the classes convert to and from the plain structures freely. A rectangle holds edges, not a
// size: right and bottom lie just outside it, so width is right minus left, and the constructor
// from a point and a size adds the size to the corner. Construction does not reorder edges;
// NormalizeRect does that on request, and until then a reversed rectangle counts as empty and
// contains no point.
class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int initX, int initY) : POINT{initX, initY} {}
    CPoint(POINT point) : POINT(point) {}  // NOLINT: converts as in MFC
    // Unpacks two signed 16-bit halves, x low and y high; the SHORT casts keep negative
    // coordinates, so 0xFFFF in the low half gives x = -1, not 65535.
    explicit CPoint(LPARAM packed)
        : POINT{static_cast<SHORT>(packed & 0xFFFF), static_cast<SHORT>((packed >> 16) & 0xFFFF)} {}
    void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    bool operator==(POINT other) const { return x == other.x && y == other.y; }
    bool operator!=(POINT other) const { return !(*this == other); }
};

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int initCx, int initCy) : SIZE{initCx, initCy} {}
    CSize(SIZE size) : SIZE(size) {}  // NOLINT: converts as in MFC
    bool operator==(SIZE other) const { return cx == other.cx && cy == other.cy; }
};

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& rect) : RECT(rect) {}  // NOLINT: converts as in MFC
    CRect(POINT topLeft, SIZE size)
        : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division truncates toward zero: edges 0 and 5 give 2, -5 and 0 give -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool PtInRect(POINT point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }
    void SetRect(int l, int t, int r, int b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Both edges of an axis move, so the width grows by twice dx; negative amounts shrink it.
    void InflateRect(int dx, int dy) {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    void NormalizeRect() {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    operator LPRECT() { return this; }         // NOLINT: as MFC's
    operator LPCRECT() const { return this; }  // NOLINT: as MFC's
    bool operator==(const RECT& other) const {
        return left == other.left && top == other.top && right == other.right &&
               bottom == other.bottom;
    }
};
