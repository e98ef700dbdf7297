// The format target of the DOM writer: collects the formatter's UTF-8 output as one 8-bit
// string in the thread's ANSI code page (the host's report viewer takes 8-bit text).
#pragma once

#include <string>
#include <vector>

#include <xercesc/framework/XMLFormatter.hpp>

#include "hostapi/ZELString.h"
#include "platform/base/Types.h"

namespace report {

class StringFormatTarget : public xercesc::XMLFormatTarget {
public:
    StringFormatTarget() = default;
    ~StringFormatTarget() override = default;

    // One chunk of formatter output: exactly `count` bytes of UTF-8 (the formatter does not
    // promise a terminator). Ill-formed UTF-8 converts leniently; a chunk that does not
    // convert at all is left out.
    void writeChars(const XMLByte* const chars, const XMLSize_t count,
                    xercesc::XMLFormatter* const formatter) override;

    CZELString GetText() const { return CZELString(text_.c_str()); }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    std::vector<WCHAR> wide_;  // the chunk in UTF-16, kept between chunks
};

}  // namespace report
