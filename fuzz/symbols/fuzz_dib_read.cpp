// libFuzzer target: CDIB::Read on arbitrary bytes. A picture it accepts must hold every row its
// header claims, so writing it back and resampling a small one stay inside its blocks.
#include <cstddef>
#include <cstdint>

#include "fuzz/image/FuzzInput.h"
#include "symbols/dib/Dib.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietImageLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzInputFile input(".bmp");
    static FuzzInputFile output("-out.bmp");
    const char* path = input.Write(data, size);
    CDIB picture;
    {
        CFile file;
        if (!file.Open(path, CFile::modeRead) || picture.Read(file) == 0)
            return 0;
    }
    CFile file;
    if (file.Open(output.Write(nullptr, 0), CFile::modeCreate | CFile::modeWrite))
        picture.Write(file);
    // Small true-colour pictures are resampled both ways.
    if (picture.GetBitCount() == 24 && picture.GetWidth() <= 512 && picture.GetHeight() > 0 &&
        picture.GetHeight() <= 512) {
        picture.CreateResized(7, 5, static_cast<int>(size % 7));
        picture.CreateResized(67, 3, static_cast<int>(size % 7));
    }
    return 0;
}
