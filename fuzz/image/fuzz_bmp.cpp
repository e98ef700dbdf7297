// libFuzzer target: BmpReader on arbitrary bytes. Any result must be a whole buffer or none.
#include <cstddef>
#include <cstdint>

#include "fuzz/image/FuzzInput.h"
#include "image/bmp/BmpReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietImageLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Odd-sized inputs load with palette expansion, even ones without.
    SetBmpExpandPalette((size & 1) != 0);
    CheckAndRelease(BmpReader().LoadFromMemory(data, size));
    return 0;
}
