// Each chunk: UTF-8 to UTF-16 (the installation's lenient converter), then to the ANSI code
// page. Pure ASCII is the same in all three, so it is appended as it stands.
#include "report/xml/StringFormatTarget.h"

#include <climits>

#include "hostapi/UnicodeConversion.h"
#include "platform/codepage/CodePage.h"

namespace report {

namespace {

bool IsAscii(const XMLByte* chars, XMLSize_t count) {
    XMLByte any = 0;
    for (XMLSize_t i = 0; i < count; ++i)
        any |= chars[i];
    return (any & 0x80) == 0;
}

}  // namespace

void StringFormatTarget::writeChars(const XMLByte* const chars, const XMLSize_t count,
                                    xercesc::XMLFormatter* const) {
    if (chars == nullptr || count == 0)
        return;
    if (IsAscii(chars, count)) {
        text_.append(reinterpret_cast<const char*>(chars), count);
        return;
    }
    if (count > static_cast<XMLSize_t>(INT_MAX))
        return;
    // A UTF-8 sequence never gives more UTF-16 units than it has bytes.
    wide_.assign(count, u'\0');
    const BYTE* source = chars;
    WCHAR* target = wide_.data();
    if (utf_ConvertUTF8toUTF16(&source, chars + count, &target, wide_.data() + wide_.size(),
                               lenientConversion) != conversionOK)
        return;
    const int units = static_cast<int>(target - wide_.data());
    const int bytes =
        WideCharToMultiByte(CP_THREAD_ACP, 0, wide_.data(), units, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return;
    const size_t at = text_.size();
    text_.resize(at + static_cast<size_t>(bytes));
    WideCharToMultiByte(CP_THREAD_ACP, 0, wide_.data(), units, &text_[at], bytes, nullptr, nullptr);
}

}  // namespace report
