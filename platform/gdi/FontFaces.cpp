// Realising logical fonts: face names through the font table to DejaVu files, heights to pixel
// sizes as Windows reads them, glyphs through FreeType.
#include "platform/gdi/FontFaces.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <sys/stat.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/codepage/CodePage.h"

namespace gdi {
namespace {

// Turns a logical font into a shared RealFont that gives text metrics and glyph bitmaps. Realise
// looks in a cache and on a miss has Make choose a family, find a file and open it with FreeType;
// if that fails, a MetricFont supplies estimated sizes without pictures. The font table, folder,
// cache and FreeType library sit in one Settings object with its mutex, and changing the table or
// folder empties the cache. FromWide and FromAnsi turn text into the code points that GlyphOf
// takes.
constexpr const char* kDefaultFolder = "/usr/share/fonts/truetype/dejavu";
// The cell height of a font that asks for height 0.
constexpr LONG kDefaultCellHeight = 16;
// Realised fonts kept before the cache starts afresh.
constexpr size_t kCachedFonts = 64;

// The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
// above 0x7F have where char is signed.
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// State shared by the whole module. Realise, CurrentFontTable and the two setters take the lock;
// Make and what it calls run under Realise's hold and must not take it again, as std::mutex isn't
// recursive.
struct Settings {
    std::mutex lock;
    std::vector<FontTableEntry> table = DefaultFontTable();
    std::string folder = kDefaultFolder;
    // Keyed by KeyOf. Shared pointers let the cache be emptied while callers still use a font from
    // it.
    std::map<std::string, std::shared_ptr<RealFont>> fonts;
    bool reportedMissing = false;
    FT_Library library = nullptr;
    // Remembers the attempt rather than the result, so a failed FreeType start isn't repeated for
    // every font.
    bool libraryTried = false;
};

// A local static is built on first use, and by one thread only, so other static initialisers can
// call in here in any order.
Settings& State() {
    static Settings settings;
    return settings;
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The DejaVu file of a family and style: the exact one when installed, else the upright or
// regular one with the style made up.
struct FaceFile {
    std::string path;
    bool fakeBold = false;
    bool fakeItalic = false;
};

// Tries the files from the closest match down and notes which parts of the style must be made up.
// For bold italic the order is both, italic only, bold only, plain; if only the bold file exists,
// it is returned with fakeItalic set.
FaceFile FileFor(const std::string& folder, FontFamilyFile family, bool bold, bool italic) {
    const char* base = family == FontFamilyFile::Serif  ? "DejaVuSerif"
                       : family == FontFamilyFile::Mono ? "DejaVuSansMono"
                                                        : "DejaVuSans";
    const char* slant = family == FontFamilyFile::Serif ? "Italic" : "Oblique";
    // Builds names such as DejaVuSerif-BoldItalic.ttf and DejaVuSans-BoldOblique.ttf; the plain
    // style has no suffix.
    auto path = [&](bool b, bool i) {
        std::string name = folder + "/" + base;
        if (b || i)
            name += std::string("-") + (b ? "Bold" : "") + (i ? slant : "");
        return name + ".ttf";
    };
    for (int attempt = 0; attempt < 4; ++attempt) {
        const bool useBold = bold && (attempt == 0 || attempt == 2);
        const bool useItalic = italic && attempt < 2;
        // Attempt 1 drops the bold and attempt 2 the italic, so each is skipped when there is
        // nothing to drop.
        if ((attempt == 1 && !bold) || (attempt == 2 && !italic))
            continue;
        const std::string candidate = path(useBold, useItalic);
        if (FileExists(candidate))
            return FaceFile{candidate, bold && !useBold, italic && !useItalic};
    }
    // No file was found. The exact name is returned all the same, so that Make's message can show
    // which file was wanted.
    return FaceFile{path(bold, italic), false, false};
}

// A face in the table decides the family at once. For other names, words in the name and the pitch
// and family bits are tried, monospaced first, with sans as the fallback.
FontFamilyFile GuessFamily(const LOGFONTA& font) {
    const std::string face = Lower(font.lfFaceName);
    if (const FontTableEntry* entry = FindFace(font.lfFaceName))
        return entry->family;
    if (face.find("mono") != std::string::npos || face.find("courier") != std::string::npos ||
        (font.lfPitchAndFamily & 0x3) == FIXED_PITCH || (font.lfPitchAndFamily & 0xF0) == FF_MODERN)
        return FontFamilyFile::Mono;
    // The test for "sans" keeps names with "Sans Serif" in them out of the serif family.
    if (face.find("serif") != std::string::npos && face.find("sans") == std::string::npos)
        return FontFamilyFile::Serif;
    if (face.find("times") != std::string::npos || (font.lfPitchAndFamily & 0xF0) == FF_ROMAN)
        return FontFamilyFile::Serif;
    return FontFamilyFile::Sans;
}

// Fills the fields that don't depend on the size, so both font classes report them alike. The
// style fields repeat what was asked for, not what the file contains.
void FillCommonMetrics(TEXTMETRICA& metrics, const LOGFONTA& font, bool trueType,
                       FontFamilyFile family) {
    // A weight of 0 means the caller doesn't care and is reported as normal.
    metrics.tmWeight = font.lfWeight == 0 ? FW_NORMAL : font.lfWeight;
    metrics.tmItalic = font.lfItalic != 0 ? 1 : 0;
    metrics.tmUnderlined = font.lfUnderline != 0 ? 1 : 0;
    metrics.tmStruckOut = font.lfStrikeOut != 0 ? 1 : 0;
    metrics.tmDigitizedAspectX = metrics.tmDigitizedAspectY = 96;
    metrics.tmFirstChar = 0x20;
    metrics.tmLastChar = 0xFF;
    metrics.tmDefaultChar = 0x1F;
    metrics.tmBreakChar = 0x20;
    const BYTE familyBits = family == FontFamilyFile::Serif  ? FF_ROMAN
                            : family == FontFamilyFile::Mono ? FF_MODERN
                                                             : FF_SWISS;
    // As on Windows, the "fixed pitch" bit marks a variable-pitch font.
    metrics.tmPitchAndFamily =
        static_cast<BYTE>(familyBits | (family == FontFamilyFile::Mono ? 0 : TMPF_FIXED_PITCH) |
                          (trueType ? TMPF_TRUETYPE | TMPF_VECTOR : 0));
    metrics.tmCharSet = font.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : font.lfCharSet;
}

LONG Round(double value) {
    return static_cast<LONG>(std::lround(value));
}

// A font whose file is missing: DejaVu Sans's proportions, every character a box-less advance.
class MetricFont : public RealFont {
public:
    // Works out the sizes from fixed proportions. A height of 16 gives an em of 14, an ascent of
    // 13, a descent of 3 and an average width of 7, or 8 when monospaced; a height of -12 gives a
    // cell of 14.
    MetricFont(const LOGFONTA& font, FontFamilyFile family) {
        const double ascentShare = 1901.0 / 2384.0;
        LONG em = 0, cell = 0;
        if (font.lfHeight < 0) {
            em = -font.lfHeight;
            cell = Round(em * 2384.0 / 2048.0);
        } else {
            cell = font.lfHeight == 0 ? kDefaultCellHeight : font.lfHeight;
            em = Round(cell * 2048.0 / 2384.0);
        }
        metrics_.tmHeight = cell;
        metrics_.tmAscent = Round(cell * ascentShare);
        // Taken as the remainder rather than rounded by itself, so ascent and descent always add
        // up to the height.
        metrics_.tmDescent = cell - metrics_.tmAscent;
        metrics_.tmInternalLeading = std::max<LONG>(0, cell - em);
        metrics_.tmAveCharWidth =
            std::max<LONG>(1, Round(em * (family == FontFamilyFile::Mono ? 0.6 : 0.5)));
        metrics_.tmMaxCharWidth = em;
        FillCommonMetrics(metrics_, font, false, family);
        // The one glyph gets an advance and no bitmap. GlyphOf returns it for every character, so
        // text can still be measured, with all characters equally wide.
        glyph_.advance = metrics_.tmAveCharWidth;
        lineThickness_ = std::max<LONG>(1, em / 14);
        underlineOffset_ = std::max<LONG>(1, metrics_.tmDescent / 2);
        strikeoutOffset_ = std::max<LONG>(1, metrics_.tmAscent / 3);
    }
    const Glyph& GlyphOf(char32_t) override { return glyph_; }

private:
    Glyph glyph_;
};

// Takes ownership of the open face and closes it in the destructor, so the face must not be
// released elsewhere. The constructor fixes the pixel size and metrics; glyphs are rendered when
// first asked for and then kept.
class FreeTypeFont : public RealFont {
public:
    FreeTypeFont(FT_Face face, const LOGFONTA& font, const FaceFile& file, FontFamilyFile family)
        : face_(face), file_(file) {
        mono_ = font.lfQuality == NONANTIALIASED_QUALITY;
        const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        const double units = face->units_per_EM;
        // Without an OS/2 table the face's general ascender and descender are used. FreeType gives
        // the descender as a negative number, hence the sign change.
        const double winAscent = os2 != nullptr ? os2->usWinAscent : face->ascender;
        const double winDescent = os2 != nullptr ? os2->usWinDescent : -face->descender;
        // Negative heights are the em (character) height, positive ones the cell height.
        LONG em = 0;
        // With 2048 units per em and 2384 units of ascent plus descent, a height of 16 gives an em
        // of 14, while -16 gives an em of 16.
        if (font.lfHeight < 0)
            em = -font.lfHeight;
        else
            em = Round((font.lfHeight == 0 ? kDefaultCellHeight : font.lfHeight) * units /
                       (winAscent + winDescent));
        // Keeps the size above zero and limits how large glyph bitmaps can grow. The scale below
        // uses the clamped value, so metrics and glyphs agree.
        em = std::clamp<LONG>(em, 1, 2048);
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em));
        const double scale = em / units;
        metrics_.tmAscent = Round(winAscent * scale);
        metrics_.tmDescent = Round(winDescent * scale);
        // The sum of two rounded values, so it can differ by a pixel from the cell height asked
        // for, but always matches ascent plus descent.
        metrics_.tmHeight = metrics_.tmAscent + metrics_.tmDescent;
        metrics_.tmInternalLeading = std::max<LONG>(0, metrics_.tmHeight - em);
        const double lineSpace = static_cast<double>(face->height);
        // What the face's line spacing has beyond ascent and descent; a smaller spacing gives 0
        // rather than a negative value.
        metrics_.tmExternalLeading =
            std::max<LONG>(0, Round((lineSpace - winAscent - winDescent) * scale));
        metrics_.tmAveCharWidth =
            std::max<LONG>(1, Round((os2 != nullptr ? os2->xAvgCharWidth : units / 2) * scale));
        metrics_.tmMaxCharWidth =
            Round(static_cast<double>(face->bbox.xMax - face->bbox.xMin) * scale);
        FillCommonMetrics(metrics_, font, true, family);
        lineThickness_ = std::max<LONG>(1, Round(face->underline_thickness * scale));
        // The face gives positions below the baseline as negative numbers, so the sign is turned
        // to get a distance downwards. The minimum of 1 keeps the line off the baseline.
        underlineOffset_ = std::max<LONG>(1, Round(-face->underline_position * scale));
        strikeoutOffset_ = std::max<LONG>(
            1, Round(os2 != nullptr ? os2->yStrikeoutPosition * scale : metrics_.tmAscent / 3.0));
    }
    ~FreeTypeFont() override { FT_Done_Face(face_); }

    const Glyph& GlyphOf(char32_t character) override {
        auto found = glyphs_.find(character);
        if (found != glyphs_.end())
            return found->second;
        // The entry is made before loading, so a character that fails stays in the map as it is
        // and isn't tried again. References into a std::map survive later insertions, which makes
        // returning one possible.
        Glyph& glyph = glyphs_[character];
        const FT_Int32 load =
            FT_LOAD_DEFAULT | (mono_ ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
        if (FT_Load_Char(face_, character, load) != 0)
            return glyph;
        FT_GlyphSlot slot = face_->glyph;
        // Slanting and thickening are done on the loaded glyph before it is rendered. The advance
        // is read after them, because emboldening also widens it.
        if (file_.fakeItalic)
            FT_GlyphSlot_Oblique(slot);
        if (file_.fakeBold)
            FT_GlyphSlot_Embolden(slot);
        // The advance is in 1/64 pixel; adding 32 rounds to the nearest pixel. An advance of 480,
        // or 7.5 pixels, gives 512 >> 6 = 8.
        glyph.advance = static_cast<LONG>((slot->advance.x + 32) >> 6);
        // A glyph that can't be rendered keeps its advance, so the text after it stays in place.
        if (FT_Render_Glyph(slot, mono_ ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
            return glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = static_cast<LONG>(bitmap.width);
        glyph.height = static_cast<LONG>(bitmap.rows);
        // One byte per pixel, row after row with no padding, whatever layout FreeType's bitmap
        // has.
        glyph.coverage.assign(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height),
                              0);
        for (LONG y = 0; y < glyph.height; ++y) {
            // Rows are pitch bytes apart, which needn't equal the width: a monochrome row of 10
            // pixels takes at least 2 bytes.
            const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
            for (LONG x = 0; x < glyph.width; ++x) {
                BYTE value = 0;
                // Monochrome rows hold eight pixels a byte, the leftmost in the highest bit: pixel
                // 10 is in byte 1, shifted down by 5. Set bits become 255, so both modes share the
                // scale from 0 to 255.
                if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                    value = (row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
                else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                    value = row[x];
                glyph.coverage[static_cast<size_t>(y * glyph.width + x)] = value;
            }
        }
        return glyph;
    }

private:
    FT_Face face_;
    FaceFile file_;
    bool mono_ = false;
    std::map<char32_t, Glyph> glyphs_;
};

// Holds the fields that tell cached fonts apart; fonts that differ only in others, such as width
// or escapement, share one object. A field that comes to affect the metrics or glyphs has to be
// added. The slashes keep neighbouring numbers from running together.
std::string KeyOf(const LOGFONTA& font) {
    char key[128];
    std::snprintf(key, sizeof key, "%ld/%ld/%d/%d/%d/%d/%d/", static_cast<long>(font.lfHeight),
                  static_cast<long>(font.lfWeight), font.lfItalic, font.lfUnderline,
                  font.lfStrikeOut, font.lfQuality, font.lfPitchAndFamily);
    return key + Lower(font.lfFaceName);
}

// Must run with the state's lock held, as it changes the library and message flags. It always
// returns a font, falling back to MetricFont when FreeType or the file is unavailable.
std::shared_ptr<RealFont> Make(Settings& state, const LOGFONTA& font) {
    const FontFamilyFile family = GuessFamily(font);
    // Weights from 600 up use the bold file, so 500 is drawn with the regular one, though the
    // metrics still report the weight asked for.
    const bool bold = font.lfWeight >= FW_SEMIBOLD;
    const FaceFile file = FileFor(state.folder, family, bold, font.lfItalic != 0);
    if (!state.libraryTried) {
        state.libraryTried = true;
        if (FT_Init_FreeType(&state.library) != 0)
            state.library = nullptr;
    }
    FT_Face face = nullptr;
    if (state.library != nullptr && FileExists(file.path) &&
        FT_New_Face(state.library, file.path.c_str(), 0, &face) == 0)
        return std::make_shared<FreeTypeFont>(face, font, file, family);
    // Reported once, not for every font; SetFontFolder allows the message again.
    if (!state.reportedMissing) {
        state.reportedMissing = true;
        std::fprintf(stderr, "gdi: font file %s cannot be read; text is measured without glyphs\n",
                     file.path.c_str());
    }
    return std::make_shared<MetricFont>(font, family);
}

}  // namespace
}  // namespace gdi

// Maps familiar Windows face names to the three DejaVu families. The order matters: enumeration
// reports the faces in it, and FindFace takes the first entry that matches. Entries marked as
// raster fonts are still drawn from the same files.
std::vector<FontTableEntry> DefaultFontTable() {
    using F = FontFamilyFile;
    const BYTE swiss = VARIABLE_PITCH | FF_SWISS;
    const BYTE roman = VARIABLE_PITCH | FF_ROMAN;
    const BYTE modern = FIXED_PITCH | FF_MODERN;
    const BYTE decorative = VARIABLE_PITCH | FF_DECORATIVE;
    return {
        {"Arial", F::Sans, ANSI_CHARSET, swiss, TRUETYPE_FONTTYPE},
        {"Courier New", F::Mono, ANSI_CHARSET, modern, TRUETYPE_FONTTYPE},
        {"DejaVu Sans", F::Sans, ANSI_CHARSET, swiss, TRUETYPE_FONTTYPE},
        {"DejaVu Sans Mono", F::Mono, ANSI_CHARSET, modern, TRUETYPE_FONTTYPE},
        {"DejaVu Serif", F::Serif, ANSI_CHARSET, roman, TRUETYPE_FONTTYPE},
        {"Marlett", F::Sans, SYMBOL_CHARSET, decorative, TRUETYPE_FONTTYPE},
        {"Microsoft Sans Serif", F::Sans, ANSI_CHARSET, swiss, TRUETYPE_FONTTYPE},
        {"Symbol", F::Serif, SYMBOL_CHARSET, roman, TRUETYPE_FONTTYPE},
        {"Tahoma", F::Sans, ANSI_CHARSET, swiss, TRUETYPE_FONTTYPE},
        {"Times New Roman", F::Serif, ANSI_CHARSET, roman, TRUETYPE_FONTTYPE},
        {"Verdana", F::Sans, ANSI_CHARSET, swiss, TRUETYPE_FONTTYPE},
        {"Wingdings", F::Sans, SYMBOL_CHARSET, decorative, TRUETYPE_FONTTYPE},
        {"Courier", F::Mono, ANSI_CHARSET, modern, RASTER_FONTTYPE},
        {"MS Sans Serif", F::Sans, ANSI_CHARSET, swiss, RASTER_FONTTYPE},
        {"MS Serif", F::Serif, ANSI_CHARSET, roman, RASTER_FONTTYPE},
        {"System", F::Sans, ANSI_CHARSET, swiss, RASTER_FONTTYPE},
    };
}

void SetFontTable(std::vector<FontTableEntry> table) {
    gdi::Settings& state = gdi::State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.table = table.empty() ? DefaultFontTable() : std::move(table);
    // Cached fonts were chosen through the old table and would otherwise go on being returned.
    // Fonts that callers already hold stay alive and unchanged.
    state.fonts.clear();
}

void SetFontFolder(std::string folder) {
    gdi::Settings& state = gdi::State();
    std::lock_guard<std::mutex> hold(state.lock);
    // An empty name brings back the default folder.
    state.folder = folder.empty() ? gdi::kDefaultFolder : std::move(folder);
    state.fonts.clear();
    state.reportedMissing = false;
}

namespace gdi {

// Finds a face without regard to case, or returns null. The result points to a copy kept per
// thread, so it outlives a change of the table but is overwritten by the next successful search on
// the same thread. It takes no lock, because Realise already holds it on the way here.
const FontTableEntry* FindFace(const std::string& face) {
    // Called with the lock held or from Make; the table is replaced only under the lock.
    static thread_local FontTableEntry found;
    const std::string wanted = Lower(face);
    // The dialog alias stands for the default interface face.
    const std::string name =
        wanted == "ms shell dlg" || wanted == "ms shell dlg 2" ? "tahoma" : wanted;
    for (const FontTableEntry& entry : State().table)
        if (Lower(entry.face) == name) {
            found = entry;
            return &found;
        }
    return nullptr;
}

// Returns a copy, so the caller can walk it after the lock is released.
std::vector<FontTableEntry> CurrentFontTable() {
    Settings& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    return state.table;
}

// The lock is held while the font is made, so two threads asking for the same new font get one
// object instead of building it twice.
std::shared_ptr<RealFont> Realise(const LOGFONTA& font) {
    Settings& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    const std::string key = KeyOf(font);
    auto found = state.fonts.find(key);
    if (found != state.fonts.end())
        return found->second;
    // A full cache is emptied as a whole: the 65th distinct font clears the 64 before it. Those
    // still in use live on through their shared pointers.
    if (state.fonts.size() >= kCachedFonts)
        state.fonts.clear();
    std::shared_ptr<RealFont> made = Make(state, font);
    state.fonts.emplace(key, made);
    return made;
}

std::u32string FromWide(const WCHAR* text, size_t count) {
    std::u32string points;
    points.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const char32_t unit = text[i];
        // Checks that a next unit exists before reading it. The pair D83D DE00 becomes 0x10000 +
        // 0xF400 + 0x200 = 0x1F600; a surrogate without its partner is passed on as it stands.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            points.push_back(0x10000 + ((unit - 0xD800) << 10) +
                             (static_cast<char32_t>(text[i + 1]) - 0xDC00));
            // Steps over the second half of the pair, which would otherwise be added again as a
            // character of its own.
            ++i;
        } else {
            points.push_back(unit);
        }
    }
    return points;
}

std::u32string FromAnsi(const char* text, size_t count) {
    // Leaves early because the conversion treats a length of 0 as an error.
    if (count == 0)
        return {};
    // One wide unit per byte is room enough, since a double-byte character makes one unit from two
    // bytes. The string is cut to the real length afterwards, and a failed conversion gives an
    // empty one.
    std::u16string wide(count, u'\0');
    const int made = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(count), &wide[0],
                                         static_cast<int>(wide.size()));
    wide.resize(static_cast<size_t>(std::max(made, 0)));
    return FromWide(wide.data(), wide.size());
}

}  // namespace gdi
