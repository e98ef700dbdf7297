// Outside bytes through the code-page conversions: sizes asked first must match what is written,
// ANSI text must survive the round trip byte for byte, and well-formed UTF-8 must too.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/codepage/CodePage.h"

namespace {

// Converts in two calls: the first, with no buffer, asks for the size, and the second must write
// exactly that many units or the run aborts. Input the conversion refuses comes back as an empty
// string, so callers read empty as "not converted".
std::u16string Widen(UINT codePage, DWORD flags, const char* bytes, int size) {
    const int needed = MultiByteToWideChar(codePage, flags, bytes, size, nullptr, 0);
    if (needed <= 0) {
        return {};
    }
    std::u16string out(static_cast<size_t>(needed), u'\0');
    if (MultiByteToWideChar(codePage, flags, bytes, size, out.data(), needed) != needed) {
        std::abort();
    }
    return out;
}

// Empty text returns before the size test. Any other text has to convert, because a size of zero
// or less aborts here, where Widen would return empty.
std::string Narrow(UINT codePage, const std::u16string& text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int needed =
        WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(needed), '\0');
    if (needed <= 0 || WideCharToMultiByte(codePage, 0, text.data(), size, out.data(), needed,
                                           nullptr, nullptr) != needed) {
        std::abort();
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An input of 65536 bytes still runs and 65537 does not, so the casts to int below lose
    // nothing.
    if (size == 0 || size > 1 << 16) {
        return 0;
    }
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const int length = static_cast<int>(size);

    // A refusal fails here too: Widen would give empty text, Narrow would keep it empty, and that
    // differs from the non-empty input.
    if (Narrow(CP_ACP, Widen(CP_ACP, 0, bytes.data(), length)) != bytes) {
        std::abort();
    }
    const std::u16string lenient = Widen(CP_UTF8, 0, bytes.data(), length);
    const std::u16string strict = Widen(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), length);
    // Empty strict text means malformed UTF-8, which has no round trip to check.
    if (!strict.empty() && (strict != lenient || Narrow(CP_UTF8, strict) != bytes)) {
        std::abort();
    }
    // The bytes read as UTF-16 units, lone surrogates and all.
    std::u16string units(size / 2, u'\0');
    // Low byte first, so 0x41 0x00 gives U+0041. An odd last byte is left out: 5 bytes make 2
    // units.
    for (size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    // The result is dropped; the call is made for the size checks inside Narrow.
    Narrow(CP_ACP, units);
    const std::string utf8 = Narrow(CP_UTF8, units);
    if (!utf8.empty()) {
        // Not compared with units, since a lone surrogate has no UTF-8 form to come back from.
        Widen(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()));
    }
    return 0;
}
