// Device contexts: their creation over surfaces and bitmaps, the objects selected into them,
// their modes and saved states, stock objects and object descriptions.
#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/codepage/CodePage.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/FontObject.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PensBrushes.h"

namespace {

using gdi::DeviceContext;
using gdi::FindDc;

// The stock pens and brushes; a context's own pen and brush (DC_PEN, DC_BRUSH) take their
// colour from the context while selected.
struct StockPenOrBrush {
    // The key MakeStock searches for. The first row that matches wins, so each index should stand
    // in the table once.
    int index;
    // Picks the type MakeStock builds, and with it whether style is read as a PS_ or a BS_ value.
    bool pen;
    UINT style;
    COLORREF colour;
    // Copied into dcPen or dcBrush of the object made, which marks it as one whose colour follows
    // the context.
    bool contextColour;
};
constexpr StockPenOrBrush kStockPensAndBrushes[] = {
    {WHITE_BRUSH, false, BS_SOLID, RGB(255, 255, 255), false},
    {LTGRAY_BRUSH, false, BS_SOLID, RGB(192, 192, 192), false},
    {GRAY_BRUSH, false, BS_SOLID, RGB(128, 128, 128), false},
    {DKGRAY_BRUSH, false, BS_SOLID, RGB(64, 64, 64), false},
    {BLACK_BRUSH, false, BS_SOLID, RGB(0, 0, 0), false},
    {NULL_BRUSH, false, BS_NULL, 0, false},
    {DC_BRUSH, false, BS_SOLID, RGB(255, 255, 255), true},
    {WHITE_PEN, true, PS_SOLID, RGB(255, 255, 255), false},
    {BLACK_PEN, true, PS_SOLID, RGB(0, 0, 0), false},
    {NULL_PEN, true, PS_NULL, 0, false},
    {DC_PEN, true, PS_SOLID, RGB(0, 0, 0), true},
};

// The factory handed to the object table whenever a stock object is asked for. Pens and brushes
// come from the table above and the palette from its own maker; any other index, even one that
// names nothing, goes to MakeStockFont, so callers taking an index from outside check for null as
// GetStockObject does.
std::shared_ptr<gdi::Object> MakeStock(int index) {
    for (const StockPenOrBrush& stock : kStockPensAndBrushes) {
        if (stock.index != index)
            continue;
        if (stock.pen) {
            auto made = std::make_shared<gdi::Pen>();
            made->style = stock.style;
            made->colour = stock.colour;
            made->dcPen = stock.contextColour;
            return made;
        }
        auto made = std::make_shared<gdi::Brush>();
        made->style = stock.style;
        made->colour = stock.colour;
        made->dcBrush = stock.contextColour;
        return made;
    }
    if (index == DEFAULT_PALETTE)
        return gdi::MakeDefaultPalette();
    return gdi::MakeStockFont(index);
}

// Fetches a stock object as its concrete type. The cast is unchecked, so the index must name an
// object of type T: asking for a Pen with WHITE_BRUSH would treat a brush as a pen.
template <typename T>
std::shared_ptr<T> Stock(int index) {
    return std::static_pointer_cast<T>(gdi::Objects().Stock(index, MakeStock));
}

// Moves a selection count from the object a slot held to the one it now holds.
template <typename T>
HGDIOBJ Swap(std::shared_ptr<T>& slot, std::shared_ptr<T> next) {
    // The slot takes the new object before the old one's count drops. Putting the same object back
    // raises and lowers one count, leaving it unchanged, and still returns that object's handle.
    std::shared_ptr<T> previous = std::exchange(slot, std::move(next));
    // A null next is allowed and simply empties the slot.
    if (slot)
        ++slot->selections;
    // The slot was empty, as it is while a new context is being filled, so there is no count to
    // lower and no handle to return.
    if (!previous)
        return nullptr;
    --previous->selections;
    return reinterpret_cast<HGDIOBJ>(previous->handle);
}

// Gives back the selection counts of a context that is going away, so that DeleteObject will
// accept the objects again. The slots keep their pointers, so calling this twice for one state
// would lower the counts twice.
void Release(gdi::DcState& state) {
    for (gdi::Object* held :
         {static_cast<gdi::Object*>(state.pen.get()), static_cast<gdi::Object*>(state.brush.get()),
          state.font.get(), static_cast<gdi::Object*>(state.bitmap.get()), state.palette.get()})
        if (held != nullptr)
            --held->selections;
    // A bitmap also records which context holds it. Unless this is cleared, SelectObject would
    // refuse the bitmap in every other context.
    if (state.bitmap)
        state.bitmap->selectedInto = 0;
}

// Fills the slots both kinds of context share. The bitmap is left out because a window context has
// none and CreateCompatibleDC supplies its own.
void SelectDefaults(DeviceContext& dc) {
    Swap(dc.state.pen, Stock<gdi::Pen>(BLACK_PEN));
    Swap(dc.state.brush, Stock<gdi::Brush>(WHITE_BRUSH));
    Swap(dc.state.font, Stock<gdi::Object>(SYSTEM_FONT));
    Swap(dc.state.palette, Stock<gdi::Object>(DEFAULT_PALETTE));
}

// The object a saved state names, when it still lives; else the fallback.
template <typename T>
std::shared_ptr<T> Alive(const std::shared_ptr<T>& saved, std::shared_ptr<T> fallback) {
    // The saved pointer keeps the object's memory valid after deletion, so its handle can still be
    // read. Comparing the object found with the saved one also rejects a different object that now
    // answers to the same handle.
    if (saved && gdi::Objects().Find(reinterpret_cast<const void*>(saved->handle)) == saved)
        return saved;
    return fallback;
}

}  // namespace

// The context shares ownership of the surface. It selects no bitmap, so GetCurrentObject gives
// null for OBJ_BITMAP here.
HDC CreateSurfaceDC(std::shared_ptr<PixelSurface> surface, const RECT* area) {
    if (!surface)
        return nullptr;
    auto dc = std::make_shared<DeviceContext>(false);
    dc->windowSurface = std::move(surface);
    // The rectangle is copied, so the caller's RECT need not outlive the call. Without one,
    // wholeSurface keeps the value the context was built with.
    if (area != nullptr) {
        dc->area = *area;
        dc->wholeSurface = false;
    }
    SelectDefaults(*dc);
    return reinterpret_cast<HDC>(gdi::Register(dc));
}

std::shared_ptr<PixelSurface> GetSurfaceOfDC(HDC handle) {
    auto dc = FindDc(handle);
    if (!dc)
        return nullptr;
    // A memory context has no surface of its own: what it draws into changes with each bitmap
    // selected, so the answer holds only until the next selection.
    if (dc->Memory())
        return dc->state.bitmap ? dc->state.bitmap->pixels : nullptr;
    return dc->windowSurface;
}

HDC CreateCompatibleDC(HDC model) {
    // The model is only checked for being a live context; nothing is taken from it.
    if (model != nullptr && !FindDc(model))
        return nullptr;
    auto dc = std::make_shared<DeviceContext>(true);
    SelectDefaults(*dc);
    // A fresh memory context holds a 1 x 1 monochrome bitmap, which cannot be deleted.
    auto bitmap = std::make_shared<gdi::Bitmap>();
    bitmap->pixels = PixelSurface::Make(1, 1, RGB(255, 255, 255));
    bitmap->bitsPixel = 1;
    // The stock mark makes DeleteObject answer TRUE without freeing the bitmap, so it survives
    // being swapped out and can be selected again until DeleteDC removes it.
    bitmap->stock = true;
    gdi::Register(bitmap);
    dc->defaultBitmap = bitmap;
    // The context is registered before the bitmap is tied to it, because dc->handle, which
    // selectedInto needs, comes from registration.
    const HDC handle = reinterpret_cast<HDC>(gdi::Register(dc));
    bitmap->selectedInto = dc->handle;
    Swap(dc->state.bitmap, bitmap);
    return handle;
}

// Frees the context but not the caller's objects that were selected into it; those only lose their
// selection count and must still be deleted by their owner.
BOOL DeleteDC(HDC handle) {
    auto dc = FindDc(handle);
    if (!dc)
        return FALSE;
    Release(dc->state);
    // Saved states hold no selection counts, so dropping them needs no Release.
    dc->saved.clear();
    // The default bitmap is removed from the table directly, since DeleteObject would leave it
    // alone as stock. This applies even when another bitmap is selected at the time.
    if (dc->defaultBitmap)
        gdi::Objects().Remove(reinterpret_cast<const void*>(dc->defaultBitmap->handle));
    gdi::Objects().Remove(handle);
    return TRUE;
}

// Sorts the object into the slot for its type and lets Swap move the counts. Palettes, regions and
// contexts fall to the default case and give null, with nothing changed.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    auto dc = FindDc(handle);
    std::shared_ptr<gdi::Object> found = gdi::Objects().Find(object);
    if (!dc || !found)
        return nullptr;
    switch (found->type) {
        case OBJ_PEN:
        case OBJ_EXTPEN:
            return Swap(dc->state.pen, std::static_pointer_cast<gdi::Pen>(found));
        case OBJ_BRUSH:
            return Swap(dc->state.brush, std::static_pointer_cast<gdi::Brush>(found));
        case OBJ_FONT:
            return Swap(dc->state.font, found);
        case OBJ_BITMAP: {
            auto bitmap = std::static_pointer_cast<gdi::Bitmap>(found);
            // A bitmap belongs to one context at a time. Selecting it again into the context that
            // already holds it is allowed.
            if (!dc->Memory() || (bitmap->selectedInto != 0 && bitmap->selectedInto != dc->handle))
                return nullptr;
            // The outgoing bitmap is released before the incoming one is marked. In the other
            // order, reselecting the same bitmap would end with selectedInto at 0 while it is
            // still selected.
            if (dc->state.bitmap)
                dc->state.bitmap->selectedInto = 0;
            bitmap->selectedInto = dc->handle;
            return Swap(dc->state.bitmap, bitmap);
        }
        default:
            return nullptr;
    }
}

BOOL DeleteObject(HGDIOBJ object) {
    std::shared_ptr<gdi::Object> found = gdi::Objects().Find(object);
    // Contexts share the handle table with the other objects but need the clean-up in DeleteDC, so
    // they are turned away here.
    if (!found || found->type == OBJ_DC || found->type == OBJ_MEMDC)
        return FALSE;
    // Tested before the selection count, so a stock object gives TRUE even while it is selected.
    if (found->stock)
        return TRUE;
    // Counts only current selections. An object held just by a saved state can be deleted, and
    // RestoreDC then puts a default in its place.
    if (found->selections > 0)
        return FALSE;
    return gdi::Objects().Remove(object) ? TRUE : FALSE;
}

HGDIOBJ GetStockObject(int index) {
    std::shared_ptr<gdi::Object> stock = gdi::Objects().Stock(index, MakeStock);
    return stock ? reinterpret_cast<HGDIOBJ>(stock->handle) : nullptr;
}

DWORD GetObjectType(HGDIOBJ object) {
    std::shared_ptr<gdi::Object> found = gdi::Objects().Find(object);
    return found ? found->type : 0;
}

// Returns the handle without touching any count. An unknown kind or an empty slot gives null, the
// same as a bad context.
HGDIOBJ GetCurrentObject(HDC handle, UINT kind) {
    auto dc = FindDc(handle);
    if (!dc)
        return nullptr;
    const gdi::Object* current = nullptr;
    switch (kind) {
        case OBJ_PEN:
            current = dc->state.pen.get();
            break;
        case OBJ_BRUSH:
            current = dc->state.brush.get();
            break;
        case OBJ_FONT:
            current = dc->state.font.get();
            break;
        case OBJ_BITMAP:
            current = dc->state.bitmap.get();
            break;
        case OBJ_PAL:
            current = dc->state.palette.get();
            break;
        default:
            break;
    }
    return current != nullptr ? reinterpret_cast<HGDIOBJ>(current->handle) : nullptr;
}

int SaveDC(HDC handle) {
    auto dc = FindDc(handle);
    if (!dc)
        return 0;
    // A plain copy: its pointers keep the objects' memory alive but raise no selection count. The
    // first save returns 1, and that number is the level RestoreDC takes.
    dc->saved.push_back(dc->state);
    return static_cast<int>(dc->saved.size());
}

// Returns to a saved state in two parts: the object slots are changed one by one so that the
// counts stay right, then the remaining fields are copied over in one assignment.
BOOL RestoreDC(HDC handle, int level) {
    auto dc = FindDc(handle);
    if (!dc)
        return FALSE;
    const int depth = static_cast<int>(dc->saved.size());
    // With three states saved, -1 gives 3 + -1 + 1 = 3, the newest, and -3 gives 1, the oldest.
    // Level 0 names no state and fails the next test.
    const int target = level < 0 ? depth + level + 1 : level;
    if (target < 1 || target > depth)
        return FALSE;
    gdi::DcState restored = dc->saved[static_cast<size_t>(target - 1)];
    // Drops the restored state together with those above it. Restoring level 2 of 3 leaves one
    // saved state.
    dc->saved.resize(static_cast<size_t>(target - 1));
    // Objects deleted since the state was saved give way to the defaults.
    Swap(dc->state.pen, Alive(restored.pen, Stock<gdi::Pen>(BLACK_PEN)));
    Swap(dc->state.brush, Alive(restored.brush, Stock<gdi::Brush>(WHITE_BRUSH)));
    Swap(dc->state.font, Alive(restored.font, Stock<gdi::Object>(SYSTEM_FONT)));
    Swap(dc->state.palette, Alive(restored.palette, Stock<gdi::Object>(DEFAULT_PALETTE)));
    if (dc->Memory()) {
        // If the saved bitmap was deleted, the fallback is the one selected now, which makes the
        // test below skip the change.
        auto bitmap = Alive(restored.bitmap, dc->state.bitmap);
        // A bitmap that has since been selected into another context stays there, and this context
        // keeps its present one. Going through SelectObject updates selectedInto on both bitmaps
        // as well as the counts.
        if (bitmap && bitmap != dc->state.bitmap &&
            (bitmap->selectedInto == 0 || bitmap->selectedInto == dc->handle))
            SelectObject(handle, reinterpret_cast<HGDIOBJ>(bitmap->handle));
    }
    // The slots already hold the right objects with the right counts. Copying them into the
    // restored state keeps the assignment below from bringing back deleted objects or ones that
    // were never counted.
    restored.pen = dc->state.pen;
    restored.brush = dc->state.brush;
    restored.font = dc->state.font;
    restored.palette = dc->state.palette;
    restored.bitmap = dc->state.bitmap;
    dc->state = restored;
    return TRUE;
}

int GetDeviceCaps(HDC handle, int index) {
    auto dc = FindDc(handle);
    if (!dc)
        return 0;
    const gdi::Display& display = gdi::DisplaySettings();
    // Sizes come from the context's own extent, so two contexts may report different resolutions,
    // while the dots per inch are shared by all.
    const LONG width = dc->Extent().cx;
    const LONG height = dc->Extent().cy;
    switch (index) {
        case DRIVERVERSION:
            return 0x4000;
        case TECHNOLOGY:
            return DT_RASDISPLAY;
        case HORZSIZE:
            // Millimetres from pixels at 25.4 to the inch, with both sides multiplied by 10 to
            // stay in integers: 1920 pixels at 96 dots per inch give 487680 / 960 = 508.
            return width * 254 / (display.logPixelsX * 10);
        case VERTSIZE:
            return height * 254 / (display.logPixelsY * 10);
        case HORZRES:
            return width;
        case VERTRES:
            return height;
        case BITSPIXEL:
        case COLORRES:
            return 24;
        case PLANES:
            return 1;
        case NUMCOLORS:
            // The value Windows documents for devices with more than 8 bits per pixel, where a
            // colour count has no use.
            return -1;
        case RASTERCAPS:
            return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT |
                   RC_STRETCHDIB;
        case LOGPIXELSX:
            return display.logPixelsX;
        case LOGPIXELSY:
            return display.logPixelsY;
        default:
            return 0;
    }
}

void SetDisplayLogPixels(int dotsPerInch) {
    gdi::Display& display = gdi::DisplaySettings();
    // Zero or a negative value falls back to 96, which also keeps the divisors in GetDeviceCaps
    // above zero. Existing contexts see the change at once, since they read the shared settings on
    // each call.
    display.logPixelsX = display.logPixelsY = dotsPerInch > 0 ? dotsPerInch : 96;
}

namespace {

// Sets one mode field when the value is allowed; the previous value, or 0 for a bad context
// or value.
template <typename Field>
Field SetField(HDC handle, Field gdi::DcState::*field, Field value, bool allowed) {
    // The failure result 0 lies outside the ranges the mode setters accept, so it cannot be
    // mistaken for a mode. For colours 0 is black, which is why the colour setters test the
    // context themselves.
    auto dc = FindDc(handle);
    if (!dc || !allowed)
        return 0;
    return std::exchange(dc->state.*field, value);
}

// The caller names the failure value: 0 for modes, CLR_INVALID for colours.
template <typename Field>
Field GetField(HDC handle, Field gdi::DcState::*field, Field failure) {
    auto dc = FindDc(handle);
    return dc ? dc->state.*field : failure;
}

}  // namespace

int SetROP2(HDC dc, int mode) {
    return SetField(dc, &gdi::DcState::rop2, mode, mode >= R2_BLACK && mode <= R2_WHITE);
}
int GetROP2(HDC dc) {
    return GetField(dc, &gdi::DcState::rop2, 0);
}
int SetBkMode(HDC dc, int mode) {
    return SetField(dc, &gdi::DcState::bkMode, mode, mode == TRANSPARENT || mode == OPAQUE);
}
int GetBkMode(HDC dc) {
    return GetField(dc, &gdi::DcState::bkMode, 0);
}
COLORREF SetBkColor(HDC dc, COLORREF colour) {
    // The context is looked up first so that a bad handle gives CLR_INVALID instead of SetField's
    // 0, which would read as a previous colour of black.
    return FindDc(dc) ? SetField(dc, &gdi::DcState::bkColor, colour, true) : CLR_INVALID;
}
COLORREF GetBkColor(HDC dc) {
    return GetField(dc, &gdi::DcState::bkColor, CLR_INVALID);
}
COLORREF SetTextColor(HDC dc, COLORREF colour) {
    return FindDc(dc) ? SetField(dc, &gdi::DcState::textColor, colour, true) : CLR_INVALID;
}
COLORREF GetTextColor(HDC dc) {
    return GetField(dc, &gdi::DcState::textColor, CLR_INVALID);
}
int SetPolyFillMode(HDC dc, int mode) {
    return SetField(dc, &gdi::DcState::polyFillMode, mode, mode == ALTERNATE || mode == WINDING);
}
int GetPolyFillMode(HDC dc) {
    return GetField(dc, &gdi::DcState::polyFillMode, 0);
}
int SetStretchBltMode(HDC dc, int mode) {
    return SetField(dc, &gdi::DcState::stretchMode, mode, mode >= BLACKONWHITE && mode <= HALFTONE);
}
int GetStretchBltMode(HDC dc) {
    return GetField(dc, &gdi::DcState::stretchMode, 0);
}
COLORREF SetDCPenColor(HDC dc, COLORREF colour) {
    return FindDc(dc) ? SetField(dc, &gdi::DcState::dcPenColour, colour, true) : CLR_INVALID;
}
COLORREF SetDCBrushColor(HDC dc, COLORREF colour) {
    return FindDc(dc) ? SetField(dc, &gdi::DcState::dcBrushColour, colour, true) : CLR_INVALID;
}

BOOL SetBrushOrgEx(HDC handle, int x, int y, LPPOINT previous) {
    auto dc = FindDc(handle);
    if (!dc)
        return FALSE;
    // The old origin is written out before it is replaced; a caller with no use for it passes
    // null.
    if (previous != nullptr)
        *previous = dc->state.brushOrg;
    dc->state.brushOrg = POINT{x, y};
    return TRUE;
}

BOOL GetBrushOrgEx(HDC handle, LPPOINT origin) {
    auto dc = FindDc(handle);
    if (!dc || origin == nullptr)
        return FALSE;
    *origin = dc->state.brushOrg;
    return TRUE;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF colour) {
    auto dc = FindDc(handle);
    if (!dc)
        return CLR_INVALID;
    const RECT clip = dc->Clip();
    // The clip is in the same coordinates as x and y, before the origin is added, and its right
    // and bottom edges are excluded: with right at 10, x = 9 is the last column.
    if (x < clip.left || y < clip.top || x >= clip.right || y >= clip.bottom)
        return CLR_INVALID;
    const POINT origin = dc->Origin();
    PixelSurface* target = dc->Target();
    // Drops the top byte, which is not part of the colour. The masked value is both stored and
    // returned, so it can differ from the one passed in.
    const COLORREF shown = colour & 0x00FFFFFFu;
    target->SetPixel(x + origin.x, y + origin.y, shown);
    return shown;
}

COLORREF GetPixel(HDC handle, int x, int y) {
    auto dc = FindDc(handle);
    if (!dc)
        return CLR_INVALID;
    const RECT clip = dc->Clip();
    if (x < clip.left || y < clip.top || x >= clip.right || y >= clip.bottom)
        return CLR_INVALID;
    const POINT origin = dc->Origin();
    // The origin turns context coordinates into surface ones, exactly as in SetPixel, so the two
    // agree on which pixel is meant.
    return dc->Target()->Pixel(x + origin.x, y + origin.y);
}

namespace {

// The size rules GetObject follows for each description: a null buffer asks for the full size
// whatever size says, and a short buffer gets the leading bytes only.
template <typename T>
int CopyOut(const T& description, int size, LPVOID buffer) {
    const int needed = static_cast<int>(sizeof(T));
    if (buffer == nullptr)
        return needed;
    if (size <= 0)
        return 0;
    const int copied = std::min(size, needed);
    std::memcpy(buffer, &description, static_cast<size_t>(copied));
    return copied;
}

// Describes the types whose layout is the same in GetObjectA and GetObjectW. Fonts are handled by
// those callers, and a type not listed gives 0.
int DescribeCommon(const gdi::Object& object, int size, LPVOID buffer) {
    switch (object.type) {
        case OBJ_PEN: {
            const auto& pen = static_cast<const gdi::Pen&>(object);
            // A LOGPEN holds its width in the x of a POINT; y is unused and set to 0.
            return CopyOut(LOGPEN{pen.style, POINT{pen.width, 0}, pen.colour}, size, buffer);
        }
        case OBJ_EXTPEN: {
            const auto& pen = static_cast<const gdi::Pen&>(object);
            EXTLOGPEN description{};
            description.elpPenStyle = pen.style;
            description.elpWidth = static_cast<DWORD>(pen.width);
            description.elpBrushStyle = BS_SOLID;
            description.elpColor = pen.colour;
            return CopyOut(description, size, buffer);
        }
        case OBJ_BRUSH: {
            const auto& brush = static_cast<const gdi::Brush&>(object);
            return CopyOut(LOGBRUSH{brush.style, brush.colour, brush.hatch}, size, buffer);
        }
        case OBJ_BITMAP: {
            const auto& bitmap = static_cast<const gdi::Bitmap&>(object);
            BITMAP description{};
            description.bmWidth = bitmap.pixels->Width();
            description.bmHeight = bitmap.pixels->Height();
            // Rows of an ordinary bitmap are reported as padded to 2 bytes: 17 pixels at 1 bit
            // give (17 + 15) / 16 * 2 = 4, and 3 pixels at 24 bits give 87 / 16 * 2 = 10.
            description.bmWidthBytes = ((description.bmWidth * bitmap.bitsPixel + 15) / 16) * 2;
            description.bmPlanes = 1;
            description.bmBitsPixel = bitmap.bitsPixel;
            if (!bitmap.dibSection)
                return CopyOut(description, size, buffer);
            // A DIB section: its rows are the caller's, padded to 4 bytes.
            description.bmWidthBytes = bitmap.pixels->Stride();
            description.bmBits = bitmap.pixels->Data();
            // The longer DIBSECTION is given only to a buffer that can hold all of it. A size
            // query with a null buffer therefore answers with the size of BITMAP, even for a DIB
            // section.
            if (buffer == nullptr || size < static_cast<int>(sizeof(DIBSECTION)))
                return CopyOut(description, size, buffer);
            DIBSECTION section{};
            section.dsBm = description;
            section.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
            section.dsBmih.biWidth = description.bmWidth;
            // The sign tells the row order, as in a DIB header: negative when the top row is
            // stored first.
            section.dsBmih.biHeight =
                bitmap.pixels->TopDown() ? -description.bmHeight : description.bmHeight;
            section.dsBmih.biPlanes = 1;
            section.dsBmih.biBitCount = 24;
            section.dsBmih.biCompression = BI_RGB;
            section.dsBmih.biSizeImage = static_cast<DWORD>(bitmap.pixels->Stride()) *
                                         static_cast<DWORD>(description.bmHeight);
            return CopyOut(section, size, buffer);
        }
        case OBJ_PAL:
            return CopyOut(
                static_cast<WORD>(static_cast<const gdi::Palette&>(object).entries.size()), size,
                buffer);
        default:
            return 0;
    }
}

}  // namespace

int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
    std::shared_ptr<gdi::Object> found = gdi::Objects().Find(object);
    if (!found)
        return 0;
    // The font keeps its description in the narrow form, so it can be copied out as it is.
    if (found->type == OBJ_FONT)
        return CopyOut(static_cast<const gdi::Font&>(*found).logFont, size, buffer);
    return DescribeCommon(*found, size, buffer);
}

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
    std::shared_ptr<gdi::Object> found = gdi::Objects().Find(object);
    if (!found)
        return 0;
    if (found->type != OBJ_FONT)
        return DescribeCommon(*found, size, buffer);
    const LOGFONTA& narrow = static_cast<const gdi::Font&>(*found).logFont;
    LOGFONTW wide{};
    // The two LOGFONT layouts agree up to the face name, so that part is copied as bytes and only
    // the name needs converting.
    std::memcpy(&wide, &narrow, offsetof(LOGFONTA, lfFaceName));
    // A length of -1 converts up to and including the terminating null; LF_FACESIZE bounds the
    // result in characters, not bytes.
    MultiByteToWideChar(CP_ACP, 0, narrow.lfFaceName, -1, wide.lfFaceName, LF_FACESIZE);
    return CopyOut(wide, size, buffer);
}
