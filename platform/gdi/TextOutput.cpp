// Text drawn and measured with the selected font, and laid out in rectangles by DrawText.
#include "platform/gdi/Text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/codepage/CodePage.h"
#include "platform/gdi/FontFaces.h"
#include "platform/gdi/FontObject.h"
#include "platform/gdi/GdiObjects.h"

namespace {

using gdi::RealFont;

// The realised font of the context's selected font.
std::shared_ptr<RealFont> FontOf(const gdi::DeviceContext& dc) {
    LOGFONTA description{};
    if (dc.state.font && dc.state.font->type == OBJ_FONT)
        description = static_cast<const gdi::Font&>(*dc.state.font).logFont;
    return gdi::Realise(description);
}

LONG WidthOf(RealFont& font, const std::u32string& text, const INT* advances) {
    long long width = 0;
    for (size_t i = 0; i < text.size(); ++i)
        width += advances != nullptr ? advances[i] : font.Advance(text[i]);
    return static_cast<LONG>(std::clamp<long long>(width, -0x7FFFFFF, 0x7FFFFFF));
}

RECT Intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

void FillBackground(gdi::DeviceContext& dc, const RECT& area, const RECT& clip) {
    const RECT cut = Intersect(area, clip);
    PixelSurface* target = dc.Target();
    const POINT origin = dc.Origin();
    for (LONG y = cut.top; y < cut.bottom; ++y)
        for (LONG x = cut.left; x < cut.right; ++x)
            target->SetPixel(x + origin.x, y + origin.y, dc.state.bkColor & 0x00FFFFFFu);
}

BYTE Blend(BYTE ink, BYTE paper, unsigned coverage) {
    return static_cast<BYTE>((ink * coverage + paper * (255u - coverage) + 127u) / 255u);
}

// Draws a run of text whose cell's top left is at (left, top); clipped to `clip`.
void DrawRun(gdi::DeviceContext& dc, RealFont& font, LONG left, LONG top,
             const std::u32string& text, const INT* advances, const RECT& clip) {
    const TEXTMETRICA& metrics = font.Metrics();
    const LONG baseline = top + metrics.tmAscent;
    const LONG width = WidthOf(font, text, advances);
    if (dc.state.bkMode == 2)  // OPAQUE
        FillBackground(dc, RECT{left, top, left + width, top + metrics.tmHeight}, clip);
    PixelSurface* target = dc.Target();
    const POINT origin = dc.Origin();
    const COLORREF ink = dc.state.textColor & 0x00FFFFFFu;
    long long pen = left;
    for (size_t i = 0; i < text.size(); ++i) {
        const gdi::Glyph& glyph = font.GlyphOf(text[i]);
        for (LONG gy = 0; gy < glyph.height; ++gy) {
            const long long y = static_cast<long long>(baseline) - glyph.top + gy;
            if (y < clip.top || y >= clip.bottom)
                continue;
            BYTE* row = target->Row(static_cast<LONG>(y) + origin.y);
            for (LONG gx = 0; gx < glyph.width; ++gx) {
                const long long x = pen + glyph.left + gx;
                const unsigned coverage =
                    glyph.coverage[static_cast<size_t>(gy * glyph.width + gx)];
                if (coverage == 0 || x < clip.left || x >= clip.right)
                    continue;
                BYTE* pixel = row + static_cast<size_t>(x + origin.x) * 3;
                pixel[0] = Blend(GetBValue(ink), pixel[0], coverage);
                pixel[1] = Blend(GetGValue(ink), pixel[1], coverage);
                pixel[2] = Blend(GetRValue(ink), pixel[2], coverage);
            }
        }
        pen += advances != nullptr ? advances[i] : glyph.advance;
    }
    // Underline and strikeout lines across the run.
    auto line = [&](LONG y) {
        for (LONG t = 0; t < font.LineThickness(); ++t) {
            const LONG row = y + t;
            if (row < clip.top || row >= clip.bottom)
                continue;
            for (LONG x = std::max(left, clip.left); x < std::min(left + width, clip.right); ++x)
                target->SetPixel(x + origin.x, row + origin.y, ink);
        }
    };
    if (metrics.tmUnderlined)
        line(baseline + font.UnderlineOffset());
    if (metrics.tmStruckOut)
        line(baseline - font.StrikeoutOffset());
}

BOOL TextAt(HDC handle, int x, int y, UINT options, const RECT* rect, const std::u32string& text,
            const INT* advances) {
    auto dc = gdi::FindDc(handle);
    if (!dc || dc->Target() == nullptr)
        return FALSE;
    std::shared_ptr<RealFont> font = FontOf(*dc);
    const TEXTMETRICA& metrics = font->Metrics();
    const UINT align = dc->state.textAlign;
    POINT at{x, y};
    if (align & TA_UPDATECP)
        at = dc->state.position;
    const LONG width = WidthOf(*font, text, advances);
    LONG left = at.x;
    if ((align & TA_CENTER) == TA_CENTER)
        left -= width / 2;
    else if (align & TA_RIGHT)
        left -= width;
    LONG top = at.y;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top -= metrics.tmAscent;
    else if (align & TA_BOTTOM)
        top -= metrics.tmHeight;
    RECT clip = dc->Clip();
    if (rect != nullptr && (options & ETO_OPAQUE))
        FillBackground(*dc, *rect, clip);
    if (rect != nullptr && (options & ETO_CLIPPED))
        clip = Intersect(clip, *rect);
    DrawRun(*dc, *font, left, top, text, advances, clip);
    // The current position moves past the text, away from the side it is aligned to; centred
    // text leaves it where it was.
    if ((align & TA_UPDATECP) && (align & TA_CENTER) != TA_CENTER)
        dc->state.position.x += (align & TA_RIGHT) ? -width : width;
    return TRUE;
}

size_t LengthOf(const char* text, int count) {
    return count < 0 ? std::strlen(text) : static_cast<size_t>(count);
}

size_t LengthOf(const WCHAR* text, int count) {
    if (count >= 0)
        return static_cast<size_t>(count);
    size_t length = 0;
    while (text[length] != 0)
        ++length;
    return length;
}

BOOL Extent(HDC handle, const std::u32string& text, LPSIZE size) {
    auto dc = gdi::FindDc(handle);
    if (!dc || size == nullptr)
        return FALSE;
    std::shared_ptr<RealFont> font = FontOf(*dc);
    size->cx = WidthOf(*font, text, nullptr);
    size->cy = font->Metrics().tmHeight;
    return TRUE;
}

// One laid-out line of DrawText.
struct Line {
    std::u32string text;
    LONG width = 0;
};

std::vector<Line> LayOut(RealFont& font, const std::u32string& text, UINT format, LONG width) {
    std::vector<std::u32string> paragraphs(1);
    for (char32_t c : text) {
        if (c == U'\r')
            continue;
        if (c == U'\n' && !(format & DT_SINGLELINE)) {
            paragraphs.emplace_back();
            continue;
        }
        if (c == U'\n')
            continue;
        if (c == U'\t' && (format & DT_EXPANDTABS)) {
            paragraphs.back() += U"        ";
            continue;
        }
        paragraphs.back() += c;
    }
    std::vector<Line> lines;
    for (const std::u32string& paragraph : paragraphs) {
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) {
            lines.push_back(Line{paragraph, WidthOf(font, paragraph, nullptr)});
            continue;
        }
        // Words go on a line while they fit; a word wider than the rectangle stands alone.
        std::u32string current;
        size_t at = 0;
        bool any = false;
        while (at <= paragraph.size()) {
            size_t end = paragraph.find(U' ', at);
            if (end == std::u32string::npos)
                end = paragraph.size();
            const std::u32string word = paragraph.substr(at, end - at);
            const std::u32string tried = current.empty() && !any ? word : current + U" " + word;
            if (any && WidthOf(font, tried, nullptr) > width) {
                lines.push_back(Line{current, WidthOf(font, current, nullptr)});
                current = word;
            } else {
                current = tried;
            }
            any = true;
            at = end + 1;
        }
        lines.push_back(Line{current, WidthOf(font, current, nullptr)});
    }
    return lines;
}

std::u32string WithoutPrefixes(const std::u32string& text) {
    std::u32string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'&' && i + 1 < text.size()) {
            shown += text[++i];
            continue;
        }
        if (text[i] != U'&')
            shown += text[i];
    }
    return shown;
}

int Format(HDC handle, std::u32string text, LPRECT rect, UINT format) {
    auto dc = gdi::FindDc(handle);
    if (!dc || rect == nullptr)
        return 0;
    if (!(format & DT_NOPREFIX))
        text = WithoutPrefixes(text);
    std::shared_ptr<RealFont> font = FontOf(*dc);
    const LONG lineHeight = font->Metrics().tmHeight;
    const LONG boxWidth = rect->right - rect->left;
    const std::vector<Line> lines = LayOut(*font, text, format, boxWidth);
    LONG widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, line.width);
    const LONG height = lineHeight * static_cast<LONG>(lines.size());
    if (format & DT_CALCRECT) {
        if (!(format & DT_WORDBREAK) || widest > boxWidth)
            rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    LONG top = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - lineHeight;
    }
    RECT clip = dc->Clip();
    if (!(format & DT_NOCLIP))
        clip = Intersect(clip, *rect);
    LONG y = top;
    for (const Line& line : lines) {
        LONG left = rect->left;
        if (format & DT_CENTER)
            left = rect->left + (boxWidth - line.width) / 2;
        else if (format & DT_RIGHT)
            left = rect->right - line.width;
        DrawRun(*dc, *font, left, y, line.text, nullptr, clip);
        y += lineHeight;
    }
    return top == rect->top ? height : y - rect->top;
}

}  // namespace

UINT SetTextAlign(HDC handle, UINT align) {
    auto dc = gdi::FindDc(handle);
    if (!dc)
        return GDI_ERROR;
    return std::exchange(dc->state.textAlign, align);
}

UINT GetTextAlign(HDC handle) {
    auto dc = gdi::FindDc(handle);
    return dc ? dc->state.textAlign : GDI_ERROR;
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
    if (count < 0 || (text == nullptr && count > 0))
        return FALSE;
    return TextAt(dc, x, y, 0, nullptr, gdi::FromAnsi(text, static_cast<size_t>(count)), nullptr);
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count) {
    if (count < 0 || (text == nullptr && count > 0))
        return FALSE;
    return TextAt(dc, x, y, 0, nullptr, gdi::FromWide(text, static_cast<size_t>(count)), nullptr);
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                 const INT* advances) {
    if (count > 0x7FFFFFFFu || (text == nullptr && count > 0))
        return FALSE;
    std::u32string points = gdi::FromAnsi(text, count);
    // Advances are per byte; in this code page a byte is a character.
    return TextAt(dc, x, y, options, rect, points, points.size() == count ? advances : nullptr);
}

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                 const INT* advances) {
    if (count > 0x7FFFFFFFu || (text == nullptr && count > 0))
        return FALSE;
    std::u32string points = gdi::FromWide(text, count);
    return TextAt(dc, x, y, options, rect, points, points.size() == count ? advances : nullptr);
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size) {
    if (count < 0 || (text == nullptr && count > 0))
        return FALSE;
    return Extent(dc, gdi::FromAnsi(text, static_cast<size_t>(count)), size);
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size) {
    if (count < 0 || (text == nullptr && count > 0))
        return FALSE;
    return Extent(dc, gdi::FromWide(text, static_cast<size_t>(count)), size);
}

int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
    if (text == nullptr)
        return 0;
    return Format(dc, gdi::FromAnsi(text, LengthOf(text, count)), rect, format);
}

int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format) {
    if (text == nullptr)
        return 0;
    return Format(dc, gdi::FromWide(text, LengthOf(text, count)), rect, format);
}

BOOL GetTextMetricsA(HDC handle, TEXTMETRICA* metrics) {
    auto dc = gdi::FindDc(handle);
    if (!dc || metrics == nullptr)
        return FALSE;
    *metrics = FontOf(*dc)->Metrics();
    return TRUE;
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
    TEXTMETRICA narrow{};
    if (metrics == nullptr || !GetTextMetricsA(dc, &narrow))
        return FALSE;
    std::memcpy(metrics, &narrow, offsetof(TEXTMETRICA, tmFirstChar));
    metrics->tmFirstChar = narrow.tmFirstChar;
    metrics->tmLastChar = narrow.tmLastChar;
    metrics->tmDefaultChar = narrow.tmDefaultChar;
    metrics->tmBreakChar = narrow.tmBreakChar;
    metrics->tmItalic = narrow.tmItalic;
    metrics->tmUnderlined = narrow.tmUnderlined;
    metrics->tmStruckOut = narrow.tmStruckOut;
    metrics->tmPitchAndFamily = narrow.tmPitchAndFamily;
    metrics->tmCharSet = narrow.tmCharSet;
    return TRUE;
}

int GetTextFaceA(HDC handle, int size, LPSTR face) {
    auto dc = gdi::FindDc(handle);
    if (!dc || !dc->state.font)
        return 0;
    const char* name = static_cast<const gdi::Font&>(*dc->state.font).logFont.lfFaceName;
    const int length = static_cast<int>(std::strlen(name));
    if (face == nullptr)
        return length + 1;
    if (size <= 0)
        return 0;
    const int copied = std::min(length, size - 1);
    std::memcpy(face, name, static_cast<size_t>(copied));
    face[copied] = '\0';
    return copied;
}

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0)
        return -1;
    const long long product = static_cast<long long>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const long long magnitude = std::llabs(product);
    const long long divisor = std::llabs(static_cast<long long>(denominator));
    const long long quotient = (magnitude + divisor / 2) / divisor;
    if (quotient > 0x7FFFFFFFLL)
        return -1;
    return static_cast<int>(negative ? -quotient : quotient);
}
