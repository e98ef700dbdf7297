// Logical fonts: created from their description, which they keep as asked for.
#include <algorithm>
#include <cstring>

#include "platform/codepage/CodePage.h"
#include "platform/gdi/FontObject.h"

namespace {

// Leaves a terminated name of at most 31 bytes in the 32-byte field; a null face gives the empty
// name.
void CopyFace(LOGFONTA& font, LPCSTR face) {
    // The zero fill supplies the terminator: strncpy writes none when the source has 31 or more
    // characters, so the last byte must already be 0.
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    if (face != nullptr)
        std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
}

// Fills everything but the face, which stays empty until the A or W creator copies it in. The
// DWORD arguments keep only their low byte, so 256 would be stored as 0.
LOGFONTA Describe(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily) {
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = static_cast<BYTE>(italic);
    font.lfUnderline = static_cast<BYTE>(underline);
    font.lfStrikeOut = static_cast<BYTE>(strikeOut);
    font.lfCharSet = static_cast<BYTE>(charSet);
    font.lfOutPrecision = static_cast<BYTE>(outPrecision);
    font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    font.lfQuality = static_cast<BYTE>(quality);
    font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    return font;
}

// A wide face name in the ANSI code page, at most 31 characters.
std::string NarrowFace(LPCWSTR face) {
    if (face == nullptr)
        return {};
    size_t length = 0;
    // The bound is tested before the character is read, so an lfFaceName filled to all 32 elements
    // without a terminator is not read past its end.
    while (length < LF_FACESIZE - 1 && face[length] != 0)
        ++length;
    // Two bytes per UTF-16 unit leave room for a double-byte code page. The extra one keeps the
    // size above 0, which WideCharToMultiByte would take as a request for the needed length.
    // "Arial" gets 11 bytes and is cut back to 5 below.
    std::string narrow(length * 2 + 1, '\0');
    const int written = WideCharToMultiByte(CP_ACP, 0, face, static_cast<int>(length), &narrow[0],
                                            static_cast<int>(narrow.size()), nullptr, nullptr);
    // The explicit source length means no terminator is counted in the result. A failed conversion
    // ends as an empty name.
    narrow.resize(static_cast<size_t>(std::max(written, 0)));
    return narrow;
}

// Every creator here ends in this call, which stores its own copy of the description and turns the
// shared object into a handle.
HFONT Register(const LOGFONTA& description) {
    auto font = std::make_shared<gdi::Font>();
    font->logFont = description;
    // CreateFontIndirectA passes the caller's structure on unchecked, so its name may lack a
    // terminator. Ending it in the copy leaves the caller's structure untouched.
    font->logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return reinterpret_cast<HFONT>(gdi::Register(font));
}

}  // namespace

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR face) {
    LOGFONTA font =
        Describe(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                 charSet, outPrecision, clipPrecision, quality, pitchAndFamily);
    CopyFace(font, face);
    return Register(font);
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR face) {
    LOGFONTA font =
        Describe(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                 charSet, outPrecision, clipPrecision, quality, pitchAndFamily);
    // The temporary string lives until the end of this statement, long enough for CopyFace to copy
    // from it.
    CopyFace(font, NarrowFace(face).c_str());
    return Register(font);
}

HFONT CreateFontIndirectA(const LOGFONTA* font) {
    if (font == nullptr)
        return nullptr;
    return Register(*font);
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
    if (font == nullptr)
        return nullptr;
    LOGFONTA narrow{};
    // Both structures have the same layout ahead of the face: five LONGs and eight BYTEs, 28
    // bytes. Only the name differs in character size and needs converting.
    std::memcpy(&narrow, font, offsetof(LOGFONTA, lfFaceName));
    CopyFace(narrow, NarrowFace(font->lfFaceName).c_str());
    return Register(narrow);
}

namespace gdi {

// Builds a new object on each call and does not register it, so issuing a handle is left to the
// caller. Fields the table doesn't list stay zero.
std::shared_ptr<Object> MakeStockFont(int index) {
    struct StockFont {
        int index;
        // As in any LOGFONT, a positive height is that of the cell and a negative one that of the
        // characters, so -11 asks for 11-pixel characters.
        LONG height;
        LONG weight;
        BYTE charSet;
        BYTE pitchAndFamily;
        const char* face;
    };
    // As a Western Windows installation at 96 dots per inch describes them.
    static constexpr StockFont kFonts[] = {
        {10, 12, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN, "Terminal"},
        {11, 12, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Courier"},
        {12, 12, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"},
        {13, 16, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "System"},
        {14, 16, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "System"},
        {16, 15, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Fixedsys"},
        {17, -11, FW_NORMAL, DEFAULT_CHARSET, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg"},
    };
    for (const StockFont& stock : kFonts) {
        if (stock.index != index)
            continue;
        auto font = std::make_shared<Font>();
        font->logFont.lfHeight = stock.height;
        font->logFont.lfWeight = stock.weight;
        font->logFont.lfCharSet = stock.charSet;
        font->logFont.lfPitchAndFamily = stock.pitchAndFamily;
        CopyFace(font->logFont, stock.face);
        return font;
    }
    // An index without a row, such as 15, ends here.
    return nullptr;
}

}  // namespace gdi
