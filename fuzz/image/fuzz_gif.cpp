// Fuzzes the GifReader with arbitrary bytes as GIF files: every
// input must load whole or fail cleanly, without reading or writing outside its memory.
#include <cstddef>
#include <cstdint>

#include "fuzz/image/FuzzFile.h"
#include "image/gif/GifReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzFile file;
    ImageBuffer* buffer = GifReader().Load(file.Write(data, size));
    if (buffer != nullptr)
        buffer->Release();
    return 0;
}
