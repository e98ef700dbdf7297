// SGI image file access: the 108 header bytes, the two run-length tables, and row reads
// that are checked against the file's real length, never against lengths the file states.
#include "image/sgi/SgiFile.h"

#include "image/core/SizeLimits.h"
#include "image/sgi/SgiRle.h"
#include "image/text/ImageFile.h"
#include "image/text/ReportImageError.h"

namespace {

// The SGI image magic number; read in the other byte order it says the file must be swapped.
constexpr std::uint16_t kSgiMagic = 474;
constexpr std::uint16_t kSgiMagicSwapped = 0xDA01;
constexpr std::size_t kHeaderBytes = 108;
constexpr std::size_t kDataStart = 512;

// The most a file is read to: the largest sound image within the pixel limit (four channels
// of 2-byte samples make twice the 32-bit result) after its header and tables. Rows beyond it
// read as missing, as in a short file.
constexpr std::uint64_t kMostBytesHeld = kDataStart + 2 * kMaxImageBytes;

}  // namespace

std::uint32_t SgiFile::Read32(std::size_t offset) const {
    const std::uint8_t* p = bytes_.data() + offset;
    if (swapBytes_) {
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
               (std::uint32_t{p[2]} << 8) | p[3];
    }
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) |
           p[0];
}

bool SgiFile::iopen(const ImageSource& input) {
    ImageFilePtr file = input.Open();
    if (!file) {
        ReportImageError("RGB", "iopen: error opening image file '%s'\n", input.Name());
        return false;
    }
    if (!ImageFileReadUpTo(file.get(), bytes_, kHeaderBytes) || bytes_.size() < kHeaderBytes) {
        ReportImageError("RGB", "iopen: error on read of image header\n");
        return false;
    }
    // The magic number is read in the reader's own (little-endian) order first.
    const std::uint16_t magic = static_cast<std::uint16_t>(bytes_[0] | (bytes_[1] << 8));
    swapBytes_ = magic == kSgiMagicSwapped;
    auto read16 = [this](std::size_t offset) {
        const std::uint8_t* p = bytes_.data() + offset;
        return swapBytes_ ? static_cast<std::uint16_t>((p[0] << 8) | p[1])
                          : static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    };
    if (read16(0) != kSgiMagic) {
        ReportImageError("RGB", "iopen: bad magic in image file %x\n",
                         static_cast<unsigned>(magic));
        return false;
    }
    type_ = read16(2);
    dim_ = read16(4);
    xsize_ = read16(6);
    ysize_ = read16(8);
    zsize_ = read16(10);
    rowLimit_ = (std::uint64_t{xsize_} + xsize_ / 64) * 4;

    // An image whose result exceeds the pixel limit is refused by the reader; nothing more of
    // the file is read for it.
    if (!CheckedImageBytes(RowStride64(xsize_, 32), ysize_))
        return true;
    // The file is read only as far as the image can use it, so a long or endless stream under
    // an SGI name costs no more memory than the image it claims.
    auto readTo = [&](std::uint64_t end) {
        if (end > kMostBytesHeld)
            end = kMostBytesHeld;
        if (end <= bytes_.size())
            return true;
        if (ImageFileReadUpTo(file.get(), bytes_, end - bytes_.size()))
            return true;
        ReportImageError("2D Load", "Unable to allocate memory for image.\n");
        return false;
    };

    if (IsRunLength()) {
        const std::uint64_t entries = std::uint64_t{ysize_} * zsize_;
        const std::uint64_t tableBytes = entries * 4;
        if (!readTo(kDataStart + 2 * tableBytes))
            return false;
        if (kDataStart + tableBytes > bytes_.size()) {
            ReportImageError("RGB", "iopen: error on read of rowstart\n");
            return false;
        }
        if (kDataStart + 2 * tableBytes > bytes_.size()) {
            ReportImageError("RGB", "iopen: error on read of rowsize\n");
            return false;
        }
        rowStart_.resize(static_cast<std::size_t>(entries));
        rowSize_.resize(static_cast<std::size_t>(entries));
        std::uint64_t end = 0;
        for (std::size_t i = 0; i < entries; ++i) {
            rowStart_[i] = Read32(kDataStart + i * 4);
            rowSize_[i] = Read32(kDataStart + static_cast<std::size_t>(tableBytes) + i * 4);
            // Rows longer than the work buffer are never read.
            if (rowSize_[i] <= rowLimit_ && std::uint64_t{rowStart_[i]} + rowSize_[i] > end)
                end = std::uint64_t{rowStart_[i]} + rowSize_[i];
        }
        return readTo(end);
    }
    return readTo(kDataStart + std::uint64_t{xsize_} * ysize_ * zsize_ *
                                   static_cast<std::uint64_t>(BytesPerSample()));
}

bool SgiFile::CheckRowFormat() const {
    if ((type_ & 0xFF00) != 0 && !IsRunLength()) {
        ReportImageError("RGB", "getrow: weird image type\n");
        return false;
    }
    if (dim_ < 1 || dim_ > 3) {
        ReportImageError("RGB", "img_seek: weird dim\n");
        return false;
    }
    if (BytesPerSample() != 1 && BytesPerSample() != 2) {
        ReportImageError("RGB", "getrow: weird bpp\n");
        return false;
    }
    return true;
}

bool SgiFile::img_seek(std::uint32_t y, std::uint32_t z, std::uint64_t& offset) const {
    if (y >= ysize_ || z >= zsize_) {
        ReportImageError("RGB", "img_seek: row number out of range\n");
        return false;
    }
    if (IsRunLength())
        offset = rowStart_[y + std::size_t{z} * ysize_];
    else
        offset = kDataStart + (std::uint64_t{y} + std::uint64_t{z} * ysize_) * xsize_ *
                                  static_cast<std::uint64_t>(BytesPerSample());
    return true;
}

bool SgiFile::getrow(std::uint16_t* samples, std::uint32_t y, std::uint32_t z) const {
    std::uint64_t offset = 0;
    if (!img_seek(y, z, offset))
        return false;
    const int bytesPerSample = BytesPerSample();
    const std::uint64_t fileSize = bytes_.size();
    if (IsRunLength()) {
        const std::uint64_t length = rowSize_[y + std::size_t{z} * ysize_];
        if (length > rowLimit_ || offset > fileSize || length > fileSize - offset)
            return false;
        rle_expand(bytes_.data() + offset, static_cast<std::size_t>(length), bytesPerSample,
                   swapBytes_, samples, xsize_);
        return true;
    }
    const std::uint64_t length = std::uint64_t{xsize_} * static_cast<std::uint64_t>(bytesPerSample);
    if (offset > fileSize || length > fileSize - offset)
        return false;
    const std::uint8_t* p = bytes_.data() + offset;
    if (bytesPerSample == 1) {
        for (std::uint32_t x = 0; x < xsize_; ++x)
            samples[x] = p[x];
    } else if (swapBytes_) {
        for (std::uint32_t x = 0; x < xsize_; ++x)
            samples[x] = static_cast<std::uint16_t>((p[2 * x] << 8) | p[2 * x + 1]);
    } else {
        for (std::uint32_t x = 0; x < xsize_; ++x)
            samples[x] = static_cast<std::uint16_t>(p[2 * x] | (p[2 * x + 1] << 8));
    }
    return true;
}

std::uint32_t SgiFile::ReachableChannels(std::uint32_t y) const {
    if (IsRunLength())
        return zsize_;
    const std::uint64_t rowBytes =
        std::uint64_t{xsize_} * static_cast<std::uint64_t>(BytesPerSample());
    const std::uint64_t firstRowEnd = kDataStart + (std::uint64_t{y} + 1) * rowBytes;
    if (rowBytes == 0 || firstRowEnd > bytes_.size())
        return 0;
    // Channel z of row y ends at firstRowEnd + z × ysize × rowBytes.
    const std::uint64_t reachable =
        (bytes_.size() - firstRowEnd) / (std::uint64_t{ysize_} * rowBytes) + 1;
    return reachable < zsize_ ? static_cast<std::uint32_t>(reachable) : zsize_;
}

void SgiFile::iclose() {
    std::vector<std::uint8_t>().swap(bytes_);
    std::vector<std::uint32_t>().swap(rowStart_);
    std::vector<std::uint32_t>().swap(rowSize_);
}
