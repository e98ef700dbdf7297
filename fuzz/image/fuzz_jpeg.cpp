// libFuzzer target: JpegReader on arbitrary bytes. Any result must be a whole buffer or none,
// and nothing may leak. Inputs whose frame header claims a large picture are passed over: libjpeg
// would spend each run decoding filler, and the size limit itself has its own tests.
#include <cstddef>
#include <cstdint>

#include "fuzz/image/FuzzInput.h"
#include "image/jpeg/JpegReader.h"

namespace {

constexpr std::uint32_t kMostFuzzedPixels = std::uint32_t{1} << 22;

// True when some start-of-frame marker (0xFF, then 0xC0 to 0xCF other than the table markers
// 0xC4, 0xC8 and 0xCC) is followed by a height and width whose product is large.
bool ClaimsLargeFrame(const std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at + 9 <= size; ++at) {
        const std::uint8_t marker = data[at + 1];
        if (data[at] != 0xFF || marker < 0xC0 || marker > 0xCF || marker == 0xC4 ||
            marker == 0xC8 || marker == 0xCC)
            continue;
        const std::uint32_t height = (std::uint32_t{data[at + 5]} << 8) | data[at + 6];
        const std::uint32_t width = (std::uint32_t{data[at + 7]} << 8) | data[at + 8];
        if (height * width > kMostFuzzedPixels)
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietImageLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (ClaimsLargeFrame(data, size))
        return 0;
    CheckAndRelease(JpegReader().LoadFromMemory(data, size));
    return 0;
}
