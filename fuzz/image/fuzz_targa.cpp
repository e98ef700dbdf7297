// libFuzzer target: TargaReader on arbitrary bytes. Any result must be a whole buffer or none.
#include <cstddef>
#include <cstdint>

#include "fuzz/image/FuzzInput.h"
#include "image/targa/TargaReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietImageLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckAndRelease(TargaReader().LoadFromMemory(data, size));
    return 0;
}
