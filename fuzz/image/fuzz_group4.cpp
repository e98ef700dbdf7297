// Feeds arbitrary bytes to the Group 4 decoder: the first two bytes pick the image size, the
// rest is the coded data. Whatever decodes must code again and decode to the same rows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "image/g4/Group4Decoder.h"
#include "image/g4/Group4Encoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const int width = 8 * (1 + data[0] % 80);
    const int height = 1 + data[1] % 64;
    const std::size_t rowBytes = static_cast<std::size_t>(width) / 8;
    // The coded bytes get their own block so that a read past them is caught.
    const std::vector<std::uint8_t> coded(data + 2, data + size);
    std::vector<std::uint8_t> rows(rowBytes * static_cast<std::size_t>(height), 0xFF);
    const std::size_t produced =
        DecodeGroup4(coded.data(), coded.size(), width, height, rows.data(), rows.size());
    if (produced % rowBytes != 0 || produced > rows.size()) {
        std::abort();
    }
    const int lines = static_cast<int>(produced / rowBytes);
    if (lines == 0) {
        return 0;
    }
    // Worst case: a pass or vertical code per pixel plus the end of the block.
    std::vector<std::uint8_t> again(rowBytes * static_cast<std::size_t>(lines) * 8 + 8);
    const auto length = EncodeGroup4(rows.data(), width, lines, again.data(), again.size());
    if (!length) {
        std::abort();
    }
    std::vector<std::uint8_t> check(produced);
    if (DecodeGroup4(again.data(), *length, width, lines, check.data(), check.size()) != produced ||
        !std::equal(check.begin(), check.end(), rows.begin())) {
        std::abort();
    }
    return 0;
}
