// libFuzzer target: C4Reader on arbitrary bytes. Any result must be a whole buffer or none,
// and nothing may leak.
#include <cstddef>
#include <cstdint>

#include "fuzz/image/FuzzInput.h"
#include "image/c4/C4Reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietImageLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckAndRelease(C4Reader().LoadFromMemory(data, size));
    return 0;
}
