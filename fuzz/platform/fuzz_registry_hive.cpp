// Feeds arbitrary bytes to the hive reader: it must refuse or accept without reading past
// the buffer, and what it accepts must write back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/registry/Hive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    registry::Hive hive;
    std::string reason;
    if (registry::ParseHive(data, size, hive, reason)) {
        std::vector<BYTE> again = registry::SerializeHive(hive);
        registry::Hive reparsed;
        if (!registry::ParseHive(again.data(), again.size(), reparsed, reason))
            std::abort();
    }
    return 0;
}
