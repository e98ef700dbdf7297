// Feeds arbitrary bytes to the resource-bundle reader, as a resource file on disk would.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/resources/ResourceBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<resources::ResourceEntry> entries;
    std::string reason;
    resources::ParseBundle(data, size, entries, reason);
    return 0;
}
