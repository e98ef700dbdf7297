// libFuzzer target: the fitted symbol picture of arbitrary bytes under each image file name, so
// every reader's result (depth, layout, size) goes through the conversion to 24-bit rows and
// the Hermite fit. Any picture made must be the fitted size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/image/FuzzInput.h"
#include "symbols/dib/SymbolPicture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietImageLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzInputFile inputs[] = {
        FuzzInputFile(".bmp"), FuzzInputFile(".gif"), FuzzInputFile(".tga"), FuzzInputFile(".sgi"),
        FuzzInputFile(".png"), FuzzInputFile(".jpg"), FuzzInputFile(".tif"), FuzzInputFile(".bin"),
    };
    FuzzInputFile& input = inputs[size % (sizeof(inputs) / sizeof(inputs[0]))];
    const auto picture = symbols::LoadFittedPicture(input.Write(data, size));
    if (picture != nullptr && (picture->GetWidth() > symbols::kSymbolPictureSide ||
                               picture->GetHeight() > symbols::kSymbolPictureSide))
        std::abort();
    return 0;
}
