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
    static FuzzInputFile input(".tga");
    ImageBuffer* buffer = TargaReader().Load(input.Write(data, size));
    if (buffer != nullptr) {
        // Touch the first and last rows: they must lie inside the pixel memory.
        if (buffer->height > 0 && buffer->stride > 0) {
            volatile BYTE first = buffer->GetRow(0)[0];
            volatile BYTE last = buffer->GetRow(buffer->height - 1)[buffer->stride - 1];
            (void)first;
            (void)last;
        }
        buffer->Release();
    }
    return 0;
}
