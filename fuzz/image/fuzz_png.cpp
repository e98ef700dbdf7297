// libFuzzer target: PngReader on arbitrary bytes. Any result must be a whole buffer or none,
// and nothing may leak. Chunk checksums are put right before the load: a mutated chunk with a
// stale checksum would only ever reach libpng's CRC error, never the reader's transformations.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/image/FuzzInput.h"
#include "image/png/PngReader.h"

namespace {

// PNG signature, then chunks of length (4 bytes, big-endian), type (4), data, CRC (4) over
// type and data.
void RepairChunkChecksums(std::vector<std::uint8_t>& bytes) {
    std::size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = (std::uint32_t{bytes[at]} << 24) |
                                     (std::uint32_t{bytes[at + 1]} << 16) |
                                     (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
        if (length > bytes.size() - at - 12)
            return;
        const std::size_t covered = 4 + static_cast<std::size_t>(length);
        const uLong crc =
            crc32(crc32(0L, Z_NULL, 0), bytes.data() + at + 4, static_cast<uInt>(covered));
        std::uint8_t* out = bytes.data() + at + 4 + covered;
        out[0] = static_cast<std::uint8_t>(crc >> 24);
        out[1] = static_cast<std::uint8_t>(crc >> 16);
        out[2] = static_cast<std::uint8_t>(crc >> 8);
        out[3] = static_cast<std::uint8_t>(crc);
        at += 12 + static_cast<std::size_t>(length);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietImageLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    RepairChunkChecksums(bytes);
    CheckAndRelease(PngReader().LoadFromMemory(bytes.data(), bytes.size()));
    return 0;
}
