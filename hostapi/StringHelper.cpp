// Two-call copy-out of 8-bit text as UTF-16.
#include "hostapi/StringHelper.h"

#include <algorithm>
#include <string>

#include "platform/codepage/CodePage.h"

namespace {

// The text in UTF-16; a text that does not convert gives an empty result.
std::u16string ToUtf16(const CZELString& text) {
    // The converter reports a zero length as an error, so empty text is answered here.
    if (text.IsEmpty()) {
        return {};
    }
    // Measures first; with an explicit length the count leaves out the terminator, which GetString
    // adds itself.
    const int needed = MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), nullptr, 0);
    if (needed <= 0) {
        return {};
    }
    std::u16string converted(static_cast<size_t>(needed), u'\0');
    if (MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), converted.data(), needed) !=
        needed) {
        return {};
    }
    return converted;
}

}  // namespace

HRESULT CStringHelper::GetString(const CZELString& text, ULONG* length, WCHAR* buffer) {
    if (length == nullptr) {
        return E_POINTER;
    }
    // Converted on both calls of the protocol, so the size is checked against the text as it is
    // now. Text that does not convert counts as length 0.
    const std::u16string converted = ToUtf16(text);
    const auto count = static_cast<ULONG>(converted.size());
    if (buffer == nullptr) {
        *length = count;
        return S_OK;
    }
    // Five characters need a *length of at least 6, for the terminator.
    if (*length <= count) {
        return E_INVALIDARG;
    }
    std::copy(converted.begin(), converted.end(), buffer);
    buffer[count] = u'\0';
    *length = count;
    return S_OK;
}

CStringHelper::CStringHelper() {}
