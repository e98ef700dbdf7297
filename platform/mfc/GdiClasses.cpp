// The drawing classes: object ownership, the permanent and temporary maps, and the context
// classes over the window layer's device contexts.
#include "platform/mfc/GdiClasses.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/gdi/Drawing.h"
#include "platform/mfc/AppModule.h"
#include "platform/mfc/Wnd.h"
#include "platform/resources/BitmapResources.h"
#include "platform/resources/Resources.h"

namespace {

// Maps each attached handle to the object that holds it, so that FromHandle gives back the
// caller's own object. The pointers are not owned here: Attach enters them and Detach removes
// them, which the destructor reaches through DeleteObject. Handles without such an object get a
// wrapper in TemporaryObjects, or in TemporaryDCs for contexts. These wrappers belong to the maps
// but their handles do not, so a wrapper's handle is cleared before it is erased.
std::unordered_map<HGDIOBJ, CGdiObject*>& PermanentObjects() {
    static std::unordered_map<HGDIOBJ, CGdiObject*> map;
    return map;
}

// Erasing an entry runs ~CGdiObject, which deletes any handle still held, so m_hObject must be
// null by then.
std::map<HGDIOBJ, std::unique_ptr<CGdiObject>>& TemporaryObjects() {
    static std::map<HGDIOBJ, std::unique_ptr<CGdiObject>> map;
    return map;
}

// The same rule holds here: ~CDC deletes a context that is still set in m_hDC.
std::map<HDC, std::unique_ptr<CDC>>& TemporaryDCs() {
    static std::map<HDC, std::unique_ptr<CDC>> map;
    return map;
}

// The object of a handle as one class: the permanent one when it is of that class, else a
// temporary one (made anew when the handle's temporary is of another class).
template <typename Object, typename Handle>
Object* ObjectOf(Handle handle) {
    if (handle == nullptr)
        return nullptr;
    // A permanent object of another class is passed over, not returned with a wrong type. A handle
    // attached to a plain CGdiObject but asked for as a CPen therefore gets a temporary CPen
    // beside it.
    auto permanent = PermanentObjects().find(handle);
    if (permanent != PermanentObjects().end()) {
        if (auto* typed = dynamic_cast<Object*>(permanent->second))
            return typed;
    }
    auto& temporaries = TemporaryObjects();
    auto found = temporaries.find(handle);
    if (found != temporaries.end()) {
        CGdiObject* held = found->second.get();
        if (auto* typed = dynamic_cast<Object*>(held))
            return typed;
        // Letting go of the handle first keeps the erase from deleting a drawing object that
        // others still use.
        if (held != nullptr)
            held->m_hObject = nullptr;
        temporaries.erase(found);
    }
    // Temporaries of objects deleted since are dropped as the map grows.
    if (temporaries.size() >= 256) {
        // GetObjectType gives 0 for a handle that is no longer valid. Wrappers of live objects
        // stay, so 256 is the size at which sweeping starts and not a limit on the map.
        for (auto at = temporaries.begin(); at != temporaries.end();) {
            if (GetObjectType(at->first) == 0) {
                at->second->m_hObject = nullptr;
                // erase returns the following entry, so the iterator only advances by itself in
                // the other branch.
                at = temporaries.erase(at);
            } else {
                ++at;
            }
        }
    }
    auto made = std::make_unique<Object>();
    // Set directly and not through Attach, which would enter the wrapper as the permanent object
    // of the handle.
    made->m_hObject = handle;
    Object* temporary = made.get();
    temporaries.emplace(handle, std::move(made));
    return temporary;
}

// Shared end of the Create and Load methods: a null handle from a failed creation gives FALSE,
// otherwise the object becomes the handle's owner. The object must be empty beforehand, since
// Attach refuses a second handle.
template <typename Object>
BOOL Take(Object& object, HGDIOBJ handle) {
    return handle != nullptr && object.Attach(handle);
}

}  // namespace

// An object owns its handle: destroying it deletes the drawing object unless Detach was called
// before. The drawing object should no longer be selected into a context by then.
CGdiObject::~CGdiObject() {
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ object) {
    if (object == nullptr || m_hObject != nullptr)
        return FALSE;
    // The handle's temporary wrapper is dropped so that later lookups find this object. Pointers
    // to that wrapper obtained earlier from FromHandle are invalid from here on.
    auto temporary = TemporaryObjects().find(object);
    if (temporary != TemporaryObjects().end()) {
        temporary->second->m_hObject = nullptr;
        TemporaryObjects().erase(temporary);
    }
    m_hObject = object;
    PermanentObjects()[object] = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ object = m_hObject;
    if (object != nullptr) {
        auto found = PermanentObjects().find(object);
        // If another object attached the same handle later, the entry is that object's and is left
        // in place.
        if (found != PermanentObjects().end() && found->second == this)
            PermanentObjects().erase(found);
    }
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject() {
    if (m_hObject == nullptr)
        return FALSE;
    // Detach runs first, so the map entry is gone before the system can give the same handle value
    // to a new object. The wrapper ends up empty whether or not the deletion succeeds.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int size, LPVOID buffer) const {
    return ::GetObjectA(m_hObject, size, buffer);
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) {
    return ObjectOf<CGdiObject>(object);
}

// Frees the wrappers but not the drawing objects they stand for. Pointers to temporary objects
// returned by FromHandle, SelectObject or the GetCurrent methods must not be used after this;
// permanent objects are unaffected.
void CGdiObject::DeleteTempMap() {
    for (auto& [handle, object] : TemporaryObjects())
        object->m_hObject = nullptr;
    TemporaryObjects().clear();
}

BOOL CPen::CreatePen(int style, int width, COLORREF colour) {
    return Take(*this, ::CreatePen(style, width, colour));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* pen) {
    return Take(*this, ::CreatePenIndirect(pen));
}

CPen* CPen::FromHandle(HPEN pen) {
    return ObjectOf<CPen>(static_cast<HGDIOBJ>(pen));
}

BOOL CBrush::CreateSolidBrush(COLORREF colour) {
    return Take(*this, ::CreateSolidBrush(colour));
}

BOOL CBrush::CreateHatchBrush(int hatch, COLORREF colour) {
    return Take(*this, ::CreateHatchBrush(hatch, colour));
}

// The bitmap is only read for its handle, and its object keeps owning it.
BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
    return bitmap != nullptr &&
           Take(*this, ::CreatePatternBrush(static_cast<HBITMAP>(bitmap->m_hObject)));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* brush) {
    return Take(*this, ::CreateBrushIndirect(brush));
}

CBrush* CBrush::FromHandle(HBRUSH brush) {
    return ObjectOf<CBrush>(static_cast<HGDIOBJ>(brush));
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                       BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR faceName) {
    return Take(*this, ::CreateFontA(height, width, escapement, orientation, weight, italic,
                                     underline, strikeOut, charSet, outPrecision, clipPrecision,
                                     quality, pitchAndFamily, faceName));
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* font) {
    return Take(*this, ::CreateFontIndirectA(font));
}

// The size is in tenths of a point, so 80 means 8 points. Without a context the resolution is
// taken from the screen, whose context is released again at once.
BOOL CFont::CreatePointFont(int pointSize, LPCSTR faceName, CDC* dc) {
    const int dotsPerInch = dc != nullptr ? dc->GetDeviceCaps(LOGPIXELSY) : [] {
        HDC screen = ::GetDC(nullptr);
        const int dots = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
        return dots;
    }();
    LOGFONTA font = {};
    // An inch has 720 tenths of a point, and adding 360 rounds to the nearest pixel: 80 at 96 dots
    // per inch gives (7680 + 360) / 720 = 11. The minus sign asks for that character height
    // instead of a cell height.
    font.lfHeight = -((pointSize * dotsPerInch + 360) / 720);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    if (faceName != nullptr) {
        // The last place is left alone; the structure was zeroed, so a longer face name is cut but
        // still terminated.
        for (int i = 0; i < LF_FACESIZE - 1 && faceName[i] != '\0'; ++i)
            font.lfFaceName[i] = faceName[i];
    }
    return CreateFontIndirect(&font);
}

// Returns the number of bytes stored, or 0 on failure.
int CFont::GetLogFont(LOGFONTA* font) const {
    return GetObject(sizeof(LOGFONTA), font);
}

CFont* CFont::FromHandle(HFONT font) {
    return ObjectOf<CFont>(static_cast<HGDIOBJ>(font));
}

// The id is reduced to 16 bits and passed on as a resource name, so both overloads load the same
// way.
BOOL CBitmap::LoadBitmap(UINT id) {
    return LoadBitmap(MAKEINTRESOURCEA(static_cast<WORD>(id)));
}

BOOL CBitmap::LoadBitmap(LPCSTR name) {
    return Take(*this, ::LoadBitmapA(AfxGetResourceHandle(), name));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                           const void* bits) {
    return Take(*this, ::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* description) {
    return Take(*this, ::CreateBitmapIndirect(description));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    return Take(*this,
                ::CreateCompatibleBitmap(dc != nullptr ? dc->m_hDC : nullptr, width, height));
}

int CBitmap::GetBitmap(BITMAP* description) const {
    return GetObject(sizeof(BITMAP), description);
}

DWORD CBitmap::GetBitmapBits(DWORD bytes, LPVOID bits) const {
    return static_cast<DWORD>(
        ::GetBitmapBits(static_cast<HBITMAP>(m_hObject), static_cast<LONG>(bytes), bits));
}

DWORD CBitmap::SetBitmapBits(DWORD bytes, const void* bits) {
    return static_cast<DWORD>(::SetBitmapBits(static_cast<HBITMAP>(m_hObject), bytes, bits));
}

CBitmap* CBitmap::FromHandle(HBITMAP bitmap) {
    return ObjectOf<CBitmap>(static_cast<HGDIOBJ>(bitmap));
}

// The derived classes detach their context in their own destructors, so this deletes only a
// context still owned here, such as one from CreateCompatibleDC.
CDC::~CDC() {
    if (m_hDC != nullptr)
        DeleteDC();
}

// Unlike drawing objects, attached contexts are not entered in a map, so FromHandle does not find
// this object by its handle.
BOOL CDC::Attach(HDC dc) {
    if (dc == nullptr || m_hDC != nullptr)
        return FALSE;
    m_hDC = dc;
    return TRUE;
}

HDC CDC::Detach() {
    return std::exchange(m_hDC, nullptr);
}

BOOL CDC::DeleteDC() {
    if (m_hDC == nullptr)
        return FALSE;
    // Detaching first leaves m_hDC null, so the destructor will not delete the context a second
    // time.
    return ::DeleteDC(Detach());
}

// A null model gives a memory context compatible with the screen. The object must not hold a
// context already, as Attach would refuse the new one.
BOOL CDC::CreateCompatibleDC(CDC* model) {
    return Attach(::CreateCompatibleDC(model != nullptr ? model->m_hDC : nullptr));
}

// Repeated calls with one handle return the same wrapper until ForgetTemporary drops it. The map
// owns the wrapper, so the caller must not delete it.
CDC* CDC::FromHandle(HDC dc) {
    if (dc == nullptr)
        return nullptr;
    auto& temporaries = TemporaryDCs();
    auto found = temporaries.find(dc);
    if (found != temporaries.end())
        return found->second.get();
    auto made = std::make_unique<CDC>();
    made->m_hDC = dc;
    CDC* temporary = made.get();
    temporaries.emplace(dc, std::move(made));
    return temporary;
}

// To be called when a context stops being valid, so that a later context with the same handle
// value does not meet a stale wrapper. Pointers from FromHandle for this handle die here.
void CDC::ForgetTemporary(HDC dc) {
    auto& temporaries = TemporaryDCs();
    auto found = temporaries.find(dc);
    if (found == temporaries.end())
        return;
    // Cleared before the erase, because ~CDC would otherwise delete a context that the wrapper
    // only borrowed.
    found->second->m_hDC = nullptr;
    temporaries.erase(found);
}

// Returns the previously selected pen, which the caller selects back before destroying its own.
// The result may be a temporary wrapper, so it is meant for short use; it is null when the
// selection fails. The pen argument must not be null. The overloads below work the same way.
CPen* CDC::SelectObject(CPen* pen) {
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen->m_hObject)));
}

CBrush* CDC::SelectObject(CBrush* brush) {
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush->m_hObject)));
}

CFont* CDC::SelectObject(CFont* font) {
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font->m_hObject)));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap->m_hObject)));
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object->m_hObject));
}

// The stock object goes in by its bare handle, so no wrapper ever owns it; only the object it
// replaces is wrapped.
CGdiObject* CDC::SelectStockObject(int index) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

// Like the other GetCurrent methods, it gives the caller's own object when the handle was attached
// to one, else a temporary wrapper.
CPen* CDC::GetCurrentPen() const {
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const {
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const {
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const {
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

int CDC::SaveDC() {
    return ::SaveDC(m_hDC);
}
// Takes the level returned by SaveDC, or a negative number counted back from the present state: -1
// restores the latest save.
BOOL CDC::RestoreDC(int saved) {
    return ::RestoreDC(m_hDC, saved);
}
int CDC::GetDeviceCaps(int index) const {
    return ::GetDeviceCaps(m_hDC, index);
}
int CDC::SetROP2(int mode) {
    return ::SetROP2(m_hDC, mode);
}
int CDC::GetROP2() const {
    return ::GetROP2(m_hDC);
}
int CDC::SetBkMode(int mode) {
    return ::SetBkMode(m_hDC, mode);
}
COLORREF CDC::SetBkColor(COLORREF colour) {
    return ::SetBkColor(m_hDC, colour);
}
COLORREF CDC::SetTextColor(COLORREF colour) {
    return ::SetTextColor(m_hDC, colour);
}
int CDC::SetPolyFillMode(int mode) {
    return ::SetPolyFillMode(m_hDC, mode);
}
int CDC::SetStretchBltMode(int mode) {
    return ::SetStretchBltMode(m_hDC, mode);
}
COLORREF CDC::SetPixel(int x, int y, COLORREF colour) {
    return ::SetPixel(m_hDC, x, y, colour);
}
COLORREF CDC::GetPixel(int x, int y) const {
    return ::GetPixel(m_hDC, x, y);
}

CPoint CDC::MoveTo(int x, int y) {
    // Zeroed first, so a failed call returns (0, 0) and not stray values.
    POINT previous = {0, 0};
    ::MoveToEx(m_hDC, x, y, &previous);
    return previous;
}
BOOL CDC::LineTo(int x, int y) {
    return ::LineTo(m_hDC, x, y);
}
CPoint CDC::GetCurrentPosition() const {
    POINT position = {0, 0};
    ::GetCurrentPositionEx(m_hDC, &position);
    return position;
}
BOOL CDC::Polyline(const POINT* points, int count) {
    return ::Polyline(m_hDC, points, count);
}
BOOL CDC::Polygon(const POINT* points, int count) {
    return ::Polygon(m_hDC, points, count);
}
BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    return ::Rectangle(m_hDC, left, top, right, bottom);
}
// The rectangle is read here, so it must not be null.
BOOL CDC::Rectangle(LPCRECT rect) {
    return ::Rectangle(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}
BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
    return ::Ellipse(m_hDC, left, top, right, bottom);
}
BOOL CDC::Ellipse(LPCRECT rect) {
    return ::Ellipse(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}
// The brush is converted to its handle only when there is one; a null pointer is passed on as a
// null handle.
void CDC::FillRect(LPCRECT rect, CBrush* brush) {
    ::FillRect(m_hDC, rect, brush != nullptr ? static_cast<HBRUSH>(*brush) : nullptr);
}
void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
    ::FrameRect(m_hDC, rect, brush != nullptr ? static_cast<HBRUSH>(*brush) : nullptr);
}
void CDC::FillSolidRect(LPCRECT rect, COLORREF colour) {
    // MFC fills with the background colour, which it leaves set to the colour.
    ::SetBkColor(m_hDC, colour);
    // FillRect takes the brush as an argument and does not leave it selected, so it can be deleted
    // right after the fill.
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(m_hDC, rect, brush);
    ::DeleteObject(brush);
}
void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF colour) {
    // Sizes become edges: x 10, y 20, width 30, height 40 gives right 40 and bottom 60, and the
    // fill stops just before those two.
    const RECT rect = {x, y, x + width, y + height};
    FillSolidRect(&rect, colour);
}
void CDC::InvertRect(LPCRECT rect) {
    ::InvertRect(m_hDC, rect);
}
BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
    return ::PatBlt(m_hDC, x, y, width, height, rop);
}
// The source may be null for raster operations that use no source, such as PATCOPY.
BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY,
                 DWORD rop) {
    return ::BitBlt(m_hDC, x, y, width, height, source != nullptr ? source->m_hDC : nullptr,
                    sourceX, sourceY, rop);
}
BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY,
                     int sourceWidth, int sourceHeight, DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, width, height, source != nullptr ? source->m_hDC : nullptr,
                        sourceX, sourceY, sourceWidth, sourceHeight, rop);
}

BOOL CDC::TextOut(int x, int y, LPCSTR text, int count) {
    return ::TextOutA(m_hDC, x, y, text, count);
}
// The length comes from the string itself, so no terminator has to be searched for.
BOOL CDC::TextOut(int x, int y, const CString& text) {
    return ::TextOutA(m_hDC, x, y, text, text.GetLength());
}
// A count of -1 means the text ends at its NUL. With DT_CALCRECT in the format the rectangle is
// written to instead of drawn in.
int CDC::DrawText(LPCSTR text, int count, LPRECT rect, UINT format) {
    return ::DrawTextA(m_hDC, text, count, rect, format);
}
int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
    return ::DrawTextA(m_hDC, text, text.GetLength(), rect, format);
}
CSize CDC::GetTextExtent(LPCSTR text, int count) const {
    // The size stays 0 by 0 when the measuring fails.
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(m_hDC, text, count, &size);
    return size;
}
CSize CDC::GetTextExtent(const CString& text) const {
    return GetTextExtent(text, text.GetLength());
}
BOOL CDC::GetTextMetrics(TEXTMETRICA* metrics) const {
    return ::GetTextMetricsA(m_hDC, metrics);
}
int CDC::GetTextFace(int size, LPSTR face) const {
    return ::GetTextFaceA(m_hDC, size, face);
}

// A null window gives a null handle, for which GetDC returns the context of the whole screen. The
// handle is kept because ReleaseDC needs the same one.
CClientDC::CClientDC(CWnd* window) : m_hWnd(window != nullptr ? window->m_hWnd : nullptr) {
    Attach(::GetDC(m_hWnd));
}

// Detach hands the context over and leaves m_hDC null. A context from GetDC has to be released,
// and ~CDC, which runs next, would delete it instead.
CClientDC::~CClientDC() {
    ::ReleaseDC(m_hWnd, Detach());
}

// Covers the whole window with its frame and caption, with the origin at the window's corner and
// not the client area's.
CWindowDC::CWindowDC(CWnd* window) : m_hWnd(window != nullptr ? window->m_hWnd : nullptr) {
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC() {
    ::ReleaseDC(m_hWnd, Detach());
}

// Meant for handling WM_PAINT: BeginPaint marks the update region as painted and fills m_ps, which
// must survive unchanged until EndPaint in the destructor.
CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window != nullptr ? window->m_hWnd : nullptr) {
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC() {
    // EndPaint finds the context in m_ps, so the result of Detach is not needed; the call only
    // keeps ~CDC from deleting it.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}
