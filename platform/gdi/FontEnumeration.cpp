// Enumerating the font table as EnumFontFamiliesEx does: faces, or the styles of one face.
#include <cstring>
#include <string>

#include "platform/codepage/CodePage.h"
#include "platform/gdi/FontFaces.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"

namespace {

// Reports the entries of the font table to a caller's callback in the Windows enumeration
// structures. Enumerate chooses the entries and styles, Describe fills the ANSI structures for one
// pair and measures it through gdi::Realise, and the wide entry point converts them before calling
// back. Without a face name each matching face is reported once, as Regular; with one, its styles
// are reported in turn. A callback that returns 0 ends the walk, and otherwise its last result is
// returned.
struct Style {
    const char* name;
    bool bold;
    bool italic;
};
constexpr Style kStyles[] = {{"Regular", false, false},
                             {"Bold", true, false},
                             {"Italic", false, true},
                             {"Bold Italic", true, true}};

bool SameFace(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

// Clears the whole field and copies at most size - 1 bytes, so the text is always terminated: a
// 40-byte name in a 32-byte field keeps its first 31 bytes. The size must be at least 1.
void Copy(BYTE* target, size_t size, const std::string& text) {
    std::memset(target, 0, size);
    std::memcpy(target, text.data(), std::min(text.size(), size - 1));
}

// The description handed to the callback for one face in one style.
void Describe(const FontTableEntry& entry, const Style& style, ENUMLOGFONTEXA& font,
              NEWTEXTMETRICEXA& metrics) {
    font = ENUMLOGFONTEXA{};
    LOGFONTA& logical = font.elfLogFont;
    // A positive height asks for a cell height, so the metrics below describe the face at about 16
    // pixels.
    logical.lfHeight = 16;
    logical.lfWeight = style.bold ? FW_BOLD : FW_NORMAL;
    logical.lfItalic = style.italic ? 1 : 0;
    logical.lfCharSet = entry.charSet;
    logical.lfOutPrecision = entry.fontType == TRUETYPE_FONTTYPE ? OUT_TT_PRECIS : 0;
    logical.lfQuality = DEFAULT_QUALITY;
    logical.lfPitchAndFamily = entry.pitchAndFamily;
    Copy(reinterpret_cast<BYTE*>(logical.lfFaceName), LF_FACESIZE, entry.face);
    // The plain style keeps the bare face name, as in "Arial"; the others append theirs, as in
    // "Arial Bold Italic".
    const std::string full =
        style.bold || style.italic ? entry.face + " " + style.name : entry.face;
    Copy(font.elfFullName, LF_FULLFACESIZE, full);
    Copy(font.elfStyle, LF_FACESIZE, style.name);
    Copy(font.elfScript, LF_FACESIZE, entry.charSet == SYMBOL_CHARSET ? "Symbol" : "Western");

    metrics = NEWTEXTMETRICEXA{};
    TEXTMETRICA& tm = metrics.ntmTm.tm;
    // Has to follow the filling of the logical font, which decides the face, weight and slant that
    // are measured.
    const std::shared_ptr<gdi::RealFont> real = gdi::Realise(logical);
    tm = real->Metrics();
    // Set again from the entry because the cache behind Realise doesn't tell fonts apart by
    // character set, so the metrics may come from a font made for another one.
    tm.tmCharSet = entry.charSet;
    metrics.ntmTm.ntmFlags = (style.bold ? NTM_BOLD : 0) | (style.italic ? NTM_ITALIC : 0) |
                             (!style.bold && !style.italic ? NTM_REGULAR : 0);
    metrics.ntmTm.ntmSizeEM = 2048;
    metrics.ntmTm.ntmCellHeight = static_cast<UINT>(tm.tmHeight);
    metrics.ntmTm.ntmAvgWidth = static_cast<UINT>(tm.tmAveCharWidth);
}

template <typename Visit>
int Enumerate(const char* face, BYTE charSet, Visit visit) {
    // Returned unchanged when no entry matches and the callback is never called.
    int result = 1;
    // The table is a copy and its lock is already released, so a callback may itself realise fonts
    // or replace the table without a deadlock.
    for (const FontTableEntry& entry : gdi::CurrentFontTable()) {
        if (charSet != DEFAULT_CHARSET && entry.charSet != charSet)
            continue;
        const bool allFaces = face == nullptr || face[0] == '\0';
        if (!allFaces && !SameFace(entry.face, face))
            continue;
        for (const Style& style : kStyles) {
            // A raster face asked for by name is reported in Regular only.
            if (!allFaces && entry.fontType != TRUETYPE_FONTTYPE && (style.bold || style.italic))
                continue;
            ENUMLOGFONTEXA font;
            NEWTEXTMETRICEXA metrics;
            Describe(entry, style, font, metrics);
            result = visit(font, metrics, entry.fontType);
            if (result == 0)
                return 0;
            // Relies on Regular being the first entry of kStyles.
            if (allFaces)
                break;  // one call per face
        }
    }
    return result;
}

// The length of -1 makes the conversion run up to the terminator, which Copy guarantees. The size
// counts wide characters, not bytes.
void Widen(const BYTE* narrow, WCHAR* wide, int size) {
    MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(narrow), -1, wide, size);
}

}  // namespace

int EnumFontFamiliesExA(HDC dc, LOGFONTA* font, FONTENUMPROCA callback, LPARAM data, DWORD flags) {
    (void)flags;
    // The context is only checked for existence; the result doesn't depend on it.
    if (font == nullptr || callback == nullptr || !gdi::FindDc(dc))
        return 0;
    char face[LF_FACESIZE] = {};
    // The last byte stays zero, so a name that fills the whole field without a terminator still
    // ends here.
    std::memcpy(face, font->lfFaceName, LF_FACESIZE - 1);
    return Enumerate(face, font->lfCharSet,
                     [&](const ENUMLOGFONTEXA& found, const NEWTEXTMETRICEXA& metrics, DWORD type) {
                         // The callback gets a pointer to the first member of the larger
                         // structure, which it may cast back to read the full name and style. The
                         // structures are locals, valid only during the call.
                         return callback(&found.elfLogFont, &metrics.ntmTm.tm, type, data);
                     });
}

int EnumFontFamiliesExW(HDC dc, LOGFONTW* font, FONTENUMPROCW callback, LPARAM data, DWORD flags) {
    (void)flags;
    if (font == nullptr || callback == nullptr || !gdi::FindDc(dc))
        return 0;
    char face[LF_FACESIZE] = {};
    WideCharToMultiByte(CP_ACP, 0, font->lfFaceName, -1, face, LF_FACESIZE - 1, nullptr, nullptr);
    return Enumerate(face, font->lfCharSet,
                     [&](const ENUMLOGFONTEXA& found, const NEWTEXTMETRICEXA& metrics, DWORD type) {
                         ENUMLOGFONTEXW wide{};
                         // The fields before the face name are the same in both structures and can
                         // be copied as bytes; the names differ in character size and are widened
                         // one by one.
                         std::memcpy(&wide.elfLogFont, &found.elfLogFont,
                                     offsetof(LOGFONTA, lfFaceName));
                         Widen(reinterpret_cast<const BYTE*>(found.elfLogFont.lfFaceName),
                               wide.elfLogFont.lfFaceName, LF_FACESIZE);
                         Widen(found.elfFullName, wide.elfFullName, LF_FULLFACESIZE);
                         Widen(found.elfStyle, wide.elfStyle, LF_FACESIZE);
                         Widen(found.elfScript, wide.elfScript, LF_FACESIZE);
                         NEWTEXTMETRICEXW wideMetrics{};
                         // The same holds up to tmFirstChar. From there the character fields are
                         // wider in the W structure and the offsets part, so the rest is assigned
                         // field by field.
                         std::memcpy(&wideMetrics.ntmTm.tm, &metrics.ntmTm.tm,
                                     offsetof(TEXTMETRICA, tmFirstChar));
                         TEXTMETRICW& tm = wideMetrics.ntmTm.tm;
                         const TEXTMETRICA& from = metrics.ntmTm.tm;
                         tm.tmFirstChar = from.tmFirstChar;
                         tm.tmLastChar = from.tmLastChar;
                         tm.tmDefaultChar = from.tmDefaultChar;
                         tm.tmBreakChar = from.tmBreakChar;
                         tm.tmItalic = from.tmItalic;
                         tm.tmUnderlined = from.tmUnderlined;
                         tm.tmStruckOut = from.tmStruckOut;
                         tm.tmPitchAndFamily = from.tmPitchAndFamily;
                         tm.tmCharSet = from.tmCharSet;
                         wideMetrics.ntmTm.ntmFlags = metrics.ntmTm.ntmFlags;
                         wideMetrics.ntmTm.ntmSizeEM = metrics.ntmTm.ntmSizeEM;
                         wideMetrics.ntmTm.ntmCellHeight = metrics.ntmTm.ntmCellHeight;
                         wideMetrics.ntmTm.ntmAvgWidth = metrics.ntmTm.ntmAvgWidth;
                         return callback(&wide.elfLogFont, &wideMetrics.ntmTm.tm, type, data);
                     });
}
