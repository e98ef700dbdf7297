// The part of the GDI's text API the module and its dialogs call: text drawn and measured with
// the selected font in the text colour, over the background colour in OPAQUE mode, aligned to
// its reference point, and formatted into rectangles by DrawText.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiHandles.h"

// Text alignment.
inline constexpr UINT TA_NOUPDATECP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;
inline constexpr UINT GDI_ERROR = 0xFFFFFFFFu;

// ExtTextOut options.
inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;

// DrawText formats.
inline constexpr UINT DT_TOP = 0x00000000;
inline constexpr UINT DT_LEFT = 0x00000000;
inline constexpr UINT DT_CENTER = 0x00000001;
inline constexpr UINT DT_RIGHT = 0x00000002;
inline constexpr UINT DT_VCENTER = 0x00000004;
inline constexpr UINT DT_BOTTOM = 0x00000008;
inline constexpr UINT DT_WORDBREAK = 0x00000010;
inline constexpr UINT DT_SINGLELINE = 0x00000020;
inline constexpr UINT DT_EXPANDTABS = 0x00000040;
inline constexpr UINT DT_NOCLIP = 0x00000100;
inline constexpr UINT DT_CALCRECT = 0x00000400;
inline constexpr UINT DT_NOPREFIX = 0x00000800;

UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);

// Text in the ANSI code page (A) or UTF-16 (W); a count of -1 is not allowed, as on Windows.
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
// TextOut with an optional rectangle filled with the background colour (ETO_OPAQUE) or clipping
// the text (ETO_CLIPPED), and optional advances per character.
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                 const INT* advances);
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                 const INT* advances);
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size);
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);
// Text laid out in the rectangle: lines at line ends (and at blanks that would cross the right
// edge with DT_WORDBREAK), aligned by the format, "&x" shown as "x" unless DT_NOPREFIX (the
// underline under x is not drawn), clipped to the rectangle unless DT_NOCLIP. DT_CALCRECT only
// measures: the rectangle's right and bottom are set to fit the text. Returns the height of the
// text, 0 on failure. A count of -1 takes the text up to its terminator.
int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);
int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format);

// The module is built for the ANSI code page: the unsuffixed names are the A forms.
inline BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count) {
    return TextOutA(dc, x, y, text, count);
}
inline BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text,
                       UINT count, const INT* advances) {
    return ExtTextOutA(dc, x, y, options, rect, text, count, advances);
}
inline BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int count, LPSIZE size) {
    return GetTextExtentPoint32A(dc, text, count, size);
}
inline int DrawText(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
    return DrawTextA(dc, text, count, rect, format);
}
