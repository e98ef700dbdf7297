// libFuzzer target: TlcReader on arbitrary bytes. Any result must be a whole buffer or none,
// and nothing may leak.
#include <cstddef>
#include <cstdint>

#include "fuzz/image/FuzzInput.h"
#include "image/tlc/TlcReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietImageLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckAndRelease(TlcReader().LoadFromMemory(data, size));
    return 0;
}
