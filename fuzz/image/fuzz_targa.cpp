// Fuzzes the TargaReader with arbitrary bytes as Targa files: every
// input must load whole or fail cleanly, without reading or writing outside its memory.
#include <cstddef>
#include <cstdint>

#include "fuzz/image/FuzzFile.h"
#include "image/targa/TargaReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzFile file;
    ImageBuffer* buffer = TargaReader().Load(file.Write(data, size));
    if (buffer != nullptr)
        buffer->Release();
    return 0;
}
