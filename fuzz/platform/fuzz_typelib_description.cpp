// Feeds arbitrary text to the type-library description parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/typelib/TypeLibDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    typelib::Description description;
    std::string reason;
    typelib::ParseDescription(reinterpret_cast<const char*>(data), size, description, reason);
    return 0;
}
