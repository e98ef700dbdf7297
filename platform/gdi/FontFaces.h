// Inside the GDI: logical fonts realised for drawing. A LOGFONT maps through the font table to
// a DejaVu file, at the pixel size its height asks for, with glyphs rendered by FreeType; with
// the file missing, a realised font has metrics but no glyphs. Not for callers outside
// platform/gdi.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/Fonts.h"

namespace gdi {

struct Glyph {
    LONG left = 0;  // from the pen position to the bitmap's first column
    LONG top = 0;   // from the baseline up to the bitmap's first row
    LONG width = 0;
    LONG height = 0;
    LONG advance = 0;
    std::vector<BYTE> coverage;  // width x height, 0 (none) to 255 (full)
};

class RealFont {
public:
    virtual ~RealFont() = default;
    const TEXTMETRICA& Metrics() const { return metrics_; }
    LONG UnderlineOffset() const { return underlineOffset_; }  // below the baseline
    LONG StrikeoutOffset() const { return strikeoutOffset_; }  // above the baseline
    LONG LineThickness() const { return lineThickness_; }
    virtual const Glyph& GlyphOf(char32_t character) = 0;
    LONG Advance(char32_t character) { return GlyphOf(character).advance; }

protected:
    TEXTMETRICA metrics_{};
    LONG underlineOffset_ = 1;
    LONG strikeoutOffset_ = 1;
    LONG lineThickness_ = 1;
};

// The realised font of a logical font (shared, cached).
std::shared_ptr<RealFont> Realise(const LOGFONTA& font);

// The table entry of a face name (case-insensitive), or null.
const FontTableEntry* FindFace(const std::string& face);
// Every entry of the current table.
std::vector<FontTableEntry> CurrentFontTable();

// Text as code points: from the ANSI code page, or from UTF-16 with its surrogate pairs joined.
std::u32string FromAnsi(const char* text, size_t count);
std::u32string FromWide(const WCHAR* text, size_t count);

}  // namespace gdi
