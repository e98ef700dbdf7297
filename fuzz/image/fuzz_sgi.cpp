// libFuzzer target: SgiReader on arbitrary bytes. Any result must be a whole buffer or none.
#include <cstddef>
#include <cstdint>

#include "fuzz/image/FuzzInput.h"
#include "image/sgi/SgiReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietImageLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckAndRelease(SgiReader().LoadFromMemory(data, size));
    return 0;
}
