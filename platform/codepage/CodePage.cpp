// Windows-1252 and UTF-8 conversions to and from UTF-16 with Windows' argument and error rules.
#include "platform/codepage/CodePage.h"

#include <cstring>
#include <string>

#include "platform/base/HResult.h"
#include "platform/kernel/LastError.h"

namespace {

// Windows-1252's 0x80-0x9F block. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, as Windows maps them, so that every
// byte survives a round trip.
constexpr char16_t kHighControlBlock[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Stands in for ill-formed UTF-8 on the way in and for unpaired surrogates on the way out to
// UTF-8, unless the caller asked for an error.
constexpr char32_t kReplacementChar = 0xFFFD;

enum class Charset { Windows1252, Utf8, Unknown };

Charset CharsetOf(UINT codePage) {
    switch (codePage) {
        // The two symbolic code pages resolve to the same character set that GetACP reports;
        // changing one means changing the other.
        case CP_ACP:
        case CP_THREAD_ACP:
        case CP_WINDOWS_1252:
            return Charset::Windows1252;
        case CP_UTF8:
            return Charset::Utf8;
        default:
            return Charset::Unknown;
    }
}

// Zero is unambiguous as the failure result of both conversions: they refuse empty input, and any
// accepted input yields at least one unit.
int Fail(LONG error) {
    SetLastError(error);
    return 0;
}

char16_t Windows1252ToUnit(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighControlBlock[byte - 0x80];
    }
    return byte;
}

// The Windows-1252 byte of a code point, or -1 when the code page has none.
int Windows1252FromCodePoint(char32_t codePoint) {
    // Outside 0x80-0x9F the byte equals the code point. Code points inside that range must go
    // through the table: U+0081 is found there, but U+0080 is not and gives -1, because byte 0x80
    // means U+20AC.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<int>(codePoint);
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighControlBlock[i] == codePoint) {
            return 0x80 + i;
        }
    }
    return -1;
}

void AppendUtf16(std::u16string& out, char32_t codePoint) {
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char16_t>(codePoint));
    } else {
        // For U+1F600 the offset is 0xF600; its upper ten bits, 0x3D, give 0xD83D and its lower
        // ten, 0x200, give 0xDE00.
        const char32_t offset = codePoint - 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    }
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        // U+20AC comes this way and becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at bytes[i] (i < size), advancing i. An ill-formed sequence gives
// kReplacementChar and consumes its maximal well-formed prefix (at least one byte), as Unicode
// recommends; *valid tells the two apart.
char32_t DecodeUtf8(const unsigned char* bytes, size_t size, size_t& i, bool& valid) {
    // The lead byte is consumed before any test, so the caller's loop advances even on a bad one.
    const unsigned char lead = bytes[i++];
    valid = true;
    if (lead < 0x80) {
        return lead;
    }
    int trailing = 0;
    char32_t codePoint = 0;
    // These bounds apply to the first trailing byte, where the special leads narrow them.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of values below 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        codePoint = lead & 0x0Fu;
        if (lead == 0xE0) {
            low = 0xA0;  // no overlong forms
        } else if (lead == 0xED) {
            high = 0x9F;  // no surrogate halves
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        codePoint = lead & 0x07u;
        if (lead == 0xF0) {
            // A smaller second byte would encode a value below 0x10000, which has a shorter form.
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;  // nothing above U+10FFFF
        }
    } else {
        valid = false;
        return kReplacementChar;
    }
    for (int k = 0; k < trailing; ++k) {
        // The offending byte is not consumed, so decoding resumes at it: E2 82 41 gives one
        // replacement character and then 'A'.
        if (i >= size || bytes[i] < low || bytes[i] > high) {
            valid = false;
            return kReplacementChar;
        }
        codePoint = (codePoint << 6) | (bytes[i++] & 0x3Fu);
        // Later trailing bytes may take the full continuation range again.
        low = 0x80;
        high = 0xBF;
    }
    return codePoint;
}

// Copies the converted text out under Windows' size rules.
template <typename Unit, typename Text>
int CopyOut(const Text& converted, Unit* target, int targetSize) {
    if (converted.size() > static_cast<size_t>(INT32_MAX)) {
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    const int needed = static_cast<int>(converted.size());
    // A size of zero is a query: the needed count is returned and the target is not touched.
    if (targetSize == 0) {
        return needed;
    }
    // The check precedes the copy, so a target that is too small is left unwritten.
    if (needed > targetSize) {
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    // No terminator is added; the target has one only if the source text counted it.
    std::memcpy(target, converted.data(), converted.size() * sizeof(Unit));
    return needed;
}

}  // namespace

UINT GetACP() {
    return CP_WINDOWS_1252;
}

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int sourceBytes, LPWSTR target,
                        int targetChars) {
    // The only negative length accepted is -1, meaning a null-terminated source. A null target
    // passes only with a size of zero.
    if (source == nullptr || sourceBytes == 0 || sourceBytes < -1 || targetChars < 0 ||
        (targetChars > 0 && target == nullptr)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const Charset charset = CharsetOf(codePage);
    if (charset == Charset::Unknown) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const DWORD allowed =
        charset == Charset::Utf8 ? MB_ERR_INVALID_CHARS : (MB_PRECOMPOSED | MB_ERR_INVALID_CHARS);
    if ((flags & ~allowed) != 0) {
        return Fail(ERROR_INVALID_FLAGS);
    }
    // With -1 the terminator is converted and counted too, so "ab" gives 3.
    const size_t size =
        sourceBytes == -1 ? std::strlen(source) + 1 : static_cast<size_t>(sourceBytes);
    const auto* bytes = reinterpret_cast<const unsigned char*>(source);

    std::u16string converted;
    // Enough for either charset, since no sequence yields more UTF-16 units than it has bytes:
    // four bytes become two units.
    converted.reserve(size);
    if (charset == Charset::Windows1252) {
        // MB_ERR_INVALID_CHARS has no effect here, as every byte has a mapping.
        for (size_t i = 0; i < size; ++i) {
            converted.push_back(Windows1252ToUnit(bytes[i]));
        }
    } else {
        size_t i = 0;
        while (i < size) {
            bool valid = true;
            const char32_t codePoint = DecodeUtf8(bytes, size, i, valid);
            if (!valid && (flags & MB_ERR_INVALID_CHARS) != 0) {
                return Fail(ERROR_NO_UNICODE_TRANSLATION);
            }
            AppendUtf16(converted, codePoint);
        }
    }
    return CopyOut(converted, target, targetChars);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR source, int sourceChars, LPSTR target,
                        int targetBytes, LPCSTR defaultChar, LPBOOL usedDefaultChar) {
    if (source == nullptr || sourceChars == 0 || sourceChars < -1 || targetBytes < 0 ||
        (targetBytes > 0 && target == nullptr)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const Charset charset = CharsetOf(codePage);
    if (charset == Charset::Unknown) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    // Unpaired surrogates become U+FFFD in UTF-8, so a default character has no role, and passing
    // either pointer is an error.
    if (charset == Charset::Utf8 && (defaultChar != nullptr || usedDefaultChar != nullptr)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const DWORD allowed = charset == Charset::Utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    if ((flags & ~allowed) != 0) {
        return Fail(ERROR_INVALID_FLAGS);
    }
    size_t size = 0;
    if (sourceChars == -1) {
        while (source[size] != 0) {
            ++size;
        }
        ++size;
    } else {
        size = static_cast<size_t>(sourceChars);
    }
    // Only the first byte of defaultChar is used.
    const char replacement = defaultChar != nullptr ? defaultChar[0] : '?';

    std::string converted;
    converted.reserve(size);
    bool usedDefault = false;
    for (size_t i = 0; i < size; ++i) {
        const char16_t unit = source[i];
        char32_t codePoint = unit;
        bool valid = true;
        // The bound is tested before the next unit is read, so a high surrogate at the end of the
        // text counts as unpaired.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < size && source[i + 1] >= 0xDC00 &&
            source[i + 1] <= 0xDFFF) {
            // The reverse of AppendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is
            // U+1F600.
            codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                        (static_cast<char32_t>(source[i + 1]) - 0xDC00);
            // Skips the low half, so a pair that Windows-1252 cannot hold produces one replacement
            // rather than two.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            valid = false;  // a surrogate half without its partner
        }
        if (charset == Charset::Utf8) {
            if (!valid) {
                if ((flags & WC_ERR_INVALID_CHARS) != 0) {
                    return Fail(ERROR_NO_UNICODE_TRANSLATION);
                }
                codePoint = kReplacementChar;
            }
            AppendUtf8(converted, codePoint);
        } else {
            const int byte = valid ? Windows1252FromCodePoint(codePoint) : -1;
            if (byte < 0) {
                converted.push_back(replacement);
                usedDefault = true;
            } else {
                converted.push_back(static_cast<char>(byte));
            }
        }
    }
    const int result = CopyOut(converted, target, targetBytes);
    // The flag is written on success, size queries included; after a failure the caller's variable
    // keeps its old value.
    if (result != 0 && usedDefaultChar != nullptr) {
        *usedDefaultChar = usedDefault ? TRUE : FALSE;
    }
    return result;
}
