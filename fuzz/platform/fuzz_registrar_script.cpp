// Feeds arbitrary text to the registrar's script parser (parsing only: nothing reaches the
// registry).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/atl/RegistrarScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    registrar::Script script;
    std::string error;
    registrar::ParseScript(reinterpret_cast<const char*>(data), size, script, error);
    return 0;
}
