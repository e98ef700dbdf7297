// Feeds arbitrary text to the resource compiler as its script; every include and resource
// file it names reads as the same text, so nothing outside the input is touched.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/resources/ResourceScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<resources::ResourceEntry> entries;
    std::string error;
    resources::CompileResourceScript(
        "fuzz.rc", resources::ScriptOptions{},
        [&text](const std::string&) -> std::optional<std::string> { return text; }, entries, error);
    return 0;
}
