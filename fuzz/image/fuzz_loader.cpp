// libFuzzer target: the loader front as the module uses it. The first byte picks the file name's
// extension, so detection by name and by content, every reader and the BGR normalisation run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/image/FuzzInput.h"
#include "image/core/ImageHandle.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietImageLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char* const kSuffixes[] = {"",     ".jpg", ".png", ".tif", ".bmp", ".gif",
                                            ".tga", ".rgb", ".c4",  ".tlc", ".cgm", ".pct"};
    static FuzzInputFile inputs[] = {
        FuzzInputFile(kSuffixes[0]), FuzzInputFile(kSuffixes[1]),  FuzzInputFile(kSuffixes[2]),
        FuzzInputFile(kSuffixes[3]), FuzzInputFile(kSuffixes[4]),  FuzzInputFile(kSuffixes[5]),
        FuzzInputFile(kSuffixes[6]), FuzzInputFile(kSuffixes[7]),  FuzzInputFile(kSuffixes[8]),
        FuzzInputFile(kSuffixes[9]), FuzzInputFile(kSuffixes[10]), FuzzInputFile(kSuffixes[11]),
    };
    // Seeds are whole image files: their first byte picks some name, the rest is the file.
    if (size == 0)
        return 0;
    FuzzInputFile& input = inputs[data[0] % (sizeof inputs / sizeof inputs[0])];
    const char* path = input.Write(data + 1, size - 1);
    (void)GetImageTypeFromData(path);
    (void)GetImagePageCount(path);
    FileImage image(path);
    // The conversions hold two buffers at once: only for images far below the memory limit, so
    // that a forged size cannot push the run past the fuzzer's memory bound.
    if (image.buffer != nullptr && image.buffer->PixelBytes() <= (ULONGLONG{16} << 20)) {
        image.ConvertTo(kLayoutRgba);
        image.ConvertTo(kLayoutBgr);
    }
    return 0;
}
