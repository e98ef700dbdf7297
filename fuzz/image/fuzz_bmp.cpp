// Fuzzes the BmpReader with arbitrary bytes as BMP files, with palette expansion on for odd-sized
// inputs and off for even ones: every input must load whole or fail cleanly, without reading or
// writing outside its memory.
#include <cstddef>
#include <cstdint>

#include "fuzz/image/FuzzFile.h"
#include "image/bmp/BmpReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzFile file;
    SetBmpExpandPalette((size & 1) != 0);
    ImageBuffer* buffer = BmpReader().Load(file.Write(data, size));
    if (buffer != nullptr)
        buffer->Release();
    return 0;
}
