// Row access to an SGI image file in the form of the published SGI image library: iopen
// reads the header and run-length tables, getrow gives one row of one channel as 16-bit
// samples, img_seek finds a row, iclose lets go. The file is held in memory, as far as
// the image can use it, once opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/text/ImageFile.h"

class SgiFile {
public:
    // Opens and checks the file; every failure is reported (module "RGB") and gives false.
    bool iopen(const ImageSource& input);
    // Checks the storage type, dimension and sample size that every row read needs; reports
    // the first problem once and gives false.
    bool CheckRowFormat() const;
    // Reads row y of channel z into `samples` (x size entries). A row that cannot be read
    // leaves the samples as they were and gives false.
    bool getrow(std::uint16_t* samples, std::uint32_t y, std::uint32_t z) const;
    void iclose();
    // How many channels of row y a read can reach: all of them for run-length files (whose
    // tables the file holds), for verbatim ones only those whose row lies within the file, so a
    // header's channel count cannot make a short file cost billions of failed reads.
    std::uint32_t ReachableChannels(std::uint32_t y) const;

    std::uint32_t XSize() const { return xsize_; }
    std::uint32_t YSize() const { return ysize_; }
    std::uint32_t ZSize() const { return zsize_; }
    int BytesPerSample() const { return type_ & 0xFF; }

private:
    bool IsRunLength() const { return (type_ & 0xFF00) == 0x0100; }
    // The byte offset of row y of channel z, or false when the row is outside the image.
    bool img_seek(std::uint32_t y, std::uint32_t z, std::uint64_t& offset) const;
    std::uint32_t Read32(std::size_t offset) const;

    std::vector<std::uint8_t> bytes_;
    bool swapBytes_ = false;
    std::uint16_t type_ = 0;
    std::uint16_t dim_ = 0;
    std::uint32_t xsize_ = 0;
    std::uint32_t ysize_ = 0;
    std::uint32_t zsize_ = 0;
    std::vector<std::uint32_t> rowStart_;
    std::vector<std::uint32_t> rowSize_;
    // Longest run-length row accepted: the published library's work buffer of
    // (x size + x size / 64) words of 4 bytes.
    std::uint64_t rowLimit_ = 0;
};
