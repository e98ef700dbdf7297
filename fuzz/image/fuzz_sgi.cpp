// Fuzzes the SgiReader with arbitrary bytes as SGI image files: every
// input must load whole or fail cleanly, without reading or writing outside its memory.
#include <cstddef>
#include <cstdint>

#include "fuzz/image/FuzzFile.h"
#include "image/sgi/SgiReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzFile file;
    ImageBuffer* buffer = SgiReader().Load(file.Write(data, size));
    if (buffer != nullptr)
        buffer->Release();
    return 0;
}
