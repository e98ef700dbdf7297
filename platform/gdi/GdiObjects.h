// Inside the GDI: the objects behind the handles and the one handle table of the process, which
// every copy of the platform in a process shares, so a device context the host program made can
// be drawn on by a module. Not for callers outside platform/gdi.
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/gdi/GdiHandles.h"
#include "platform/gdi/Palettes.h"
#include "platform/gdi/PixelSurface.h"

namespace gdi {

// Every drawing object and device context; `selections` counts the device contexts that hold
// it, so that a selected object is not deleted.
struct Object {
    explicit Object(DWORD objectType) : type(objectType) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    DWORD type;
    UINT_PTR handle = 0;
    bool stock = false;
    int selections = 0;
};

// The table: handles are numbers never reused, so a deleted handle stays invalid.
class ObjectTable {
public:
    UINT_PTR Add(std::shared_ptr<Object> object);
    std::shared_ptr<Object> Find(const void* handle);
    bool Remove(const void* handle);
    // The stock object of that index, made by `make` the first time.
    std::shared_ptr<Object> Stock(int index, std::shared_ptr<Object> (*make)(int));

    std::recursive_mutex lock;

private:
    std::unordered_map<UINT_PTR, std::shared_ptr<Object>> objects_;
    std::array<UINT_PTR, 20> stock_{};
    UINT_PTR next_ = 0x1000;
};

ObjectTable& Objects();

// The process-wide display settings every device context reports.
struct Display {
    int logPixelsX = 96;
    int logPixelsY = 96;
};
Display& DisplaySettings();

// A handle of the object's kind, for returning it.
template <typename Handle>
Handle HandleOf(const Object& object) {
    return reinterpret_cast<Handle>(object.handle);
}

// The object of that handle when it is of that kind (one of two kinds), else null.
template <typename T>
std::shared_ptr<T> FindAs(const void* handle, DWORD kind, DWORD otherKind = 0) {
    std::shared_ptr<Object> object = Objects().Find(handle);
    if (!object || (object->type != kind && (otherKind == 0 || object->type != otherKind)))
        return nullptr;
    return std::static_pointer_cast<T>(object);
}

struct Pen : Object {
    Pen() : Object(OBJ_PEN) {}
    UINT style = 0;  // PS_* style, with the end-cap and join bits of an extended pen
    LONG width = 0;
    COLORREF colour = 0;
    bool dcPen = false;  // the stock DC_PEN: its colour is the context's
};

struct Brush : Object {
    Brush() : Object(OBJ_BRUSH) {}
    UINT style = 0;  // BS_*
    COLORREF colour = 0;
    ULONG_PTR hatch = 0;  // HS_* for a hatched brush; the bitmap handle for a pattern brush
    std::shared_ptr<const PixelSurface> pattern;
    bool monoPattern = false;  // 0 bits in the text colour, 1 bits in the background colour
    bool dcBrush = false;
};

struct Bitmap : Object {
    Bitmap() : Object(OBJ_BITMAP) {}
    std::shared_ptr<PixelSurface> pixels;
    WORD bitsPixel = 24;  // as reported: 1 for a monochrome bitmap, whose pixels are black or white
    UINT_PTR selectedInto = 0;
    bool dibSection = false;  // its pixels are the rows CreateDIBSection handed out
};

struct Palette : Object {
    Palette() : Object(OBJ_PAL) {}
    std::vector<PALETTEENTRY> entries;
};

// The state SaveDC keeps: the selected objects, modes, colours and position.
struct DcState {
    std::shared_ptr<Pen> pen;
    std::shared_ptr<Brush> brush;
    std::shared_ptr<Object> font;
    std::shared_ptr<Bitmap> bitmap;
    std::shared_ptr<Object> palette;
    POINT position{0, 0};
    int rop2 = 13;   // R2_COPYPEN
    int bkMode = 2;  // OPAQUE
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    int polyFillMode = 1;  // ALTERNATE
    int stretchMode = 1;   // BLACKONWHITE
    UINT textAlign = 0;
    POINT brushOrg{0, 0};
    COLORREF dcPenColour = RGB(0, 0, 0);
    COLORREF dcBrushColour = RGB(255, 255, 255);
    // Logical point (x, y) is device point (x - windowOrg.x + viewportOrg.x, ...).
    POINT viewportOrg{0, 0};
    POINT windowOrg{0, 0};
    // A clip rectangle in device coordinates, when one is selected.
    bool clipped = false;
    RECT clipRect{0, 0, 0, 0};
};

struct DeviceContext : Object {
    DeviceContext(bool memoryContext) : Object(memoryContext ? OBJ_MEMDC : OBJ_DC) {}
    bool Memory() const { return type == OBJ_MEMDC; }
    // What drawing lands in: the window's surface, or the selected bitmap's pixels.
    PixelSurface* Target() const;
    // The part of the target drawing may touch, in device coordinates (the window area's corner
    // is (0, 0)) and in logical ones (what drawing calls are given).
    RECT DeviceClip() const;
    RECT Clip() const;
    // Where logical (0, 0) lies on the target.
    POINT Origin() const;
    // The device offset of logical coordinates.
    POINT Shift() const {
        return POINT{state.viewportOrg.x - state.windowOrg.x,
                     state.viewportOrg.y - state.windowOrg.y};
    }
    // The size of the window area (a memory context's bitmap).
    SIZE Extent() const;

    std::shared_ptr<PixelSurface> windowSurface;
    RECT area{0, 0, 0, 0};     // device pixels of a window context
    bool wholeSurface = true;  // the area follows the surface's size
    DcState state;
    std::vector<DcState> saved;
    std::shared_ptr<Bitmap> defaultBitmap;  // a memory context's own 1 x 1 bitmap
};

std::shared_ptr<DeviceContext> FindDc(HDC dc);
// The stock DEFAULT_PALETTE.
std::shared_ptr<Object> MakeDefaultPalette();

template <typename T>
UINT_PTR Register(std::shared_ptr<T> object) {
    return Objects().Add(std::move(object));
}

}  // namespace gdi
