// libFuzzer target: TiffReader on arbitrary bytes, the page taken from the input's first byte,
// and the page count. Any result must be a whole buffer or none.
#include <cstddef>
#include <cstdint>

#include "fuzz/image/FuzzInput.h"
#include "image/tiff/TiffReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietImageLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Seeds are plain TIFF files, which begin with "I" or "M": both pick page 0.
    const int page = size > 0 && data[0] != 'I' && data[0] != 'M' ? data[0] % 4 : 0;
    CheckAndRelease(TiffReader().LoadFromMemory(data, size, page));
    (void)TiffReader().CountPagesInMemory(data, size);
    return 0;
}
