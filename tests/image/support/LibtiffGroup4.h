// Group 4 coding and decoding through libtiff's own fax codec, on an in-memory TIFF file, and
// bilevel test pictures: the trusted reference our Group 4 codec is compared with in the tests
// and benchmarks.
#pragma once

#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

// A TIFF file held in memory, read and written through libtiff's client callbacks.
class MemoryTiff {
public:
    MemoryTiff() = default;
    explicit MemoryTiff(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    // Opens the file with libtiff ("w" starts empty, "r" reads what is held).
    TIFF* Open(const char* mode) {
        // Rewinding in both modes lets one object be written, closed and then opened again for
        // reading, as LibtiffEncodeGroup4 does.
        if (mode[0] == 'w') {
            bytes_.clear();
        }
        position_ = 0;
        // libtiff keeps this object's address as its client handle, so the object must not move or
        // be destroyed before TIFFClose.
        TIFF* tiff =
            TIFFClientOpen("memory", mode, this, &Read, &Write, &Seek, &Close, &Size, &Map, &Unmap);
        if (tiff == nullptr) {
            throw std::runtime_error("libtiff could not open the in-memory file");
        }
        return tiff;
    }

    // After writing, the bytes form a complete file only once TIFFClose has run, since libtiff may
    // write the directory there.
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    static MemoryTiff& Self(thandle_t handle) { return *static_cast<MemoryTiff*>(handle); }
    static tmsize_t Read(thandle_t handle, void* data, tmsize_t size) {
        MemoryTiff& self = Self(handle);
        // Seek may leave the position past the end; the test keeps the unsigned subtraction from
        // wrapping. With 100 bytes held and position 90, a request for 64 returns 10.
        const std::size_t left =
            self.position_ < self.bytes_.size() ? self.bytes_.size() - self.position_ : 0;
        const std::size_t count = std::min(left, static_cast<std::size_t>(size));
        if (count > 0) {
            std::memcpy(data, self.bytes_.data() + self.position_, count);
        }
        self.position_ += count;
        return static_cast<tmsize_t>(count);
    }
    static tmsize_t Write(thandle_t handle, void* data, tmsize_t size) {
        MemoryTiff& self = Self(handle);
        const std::size_t count = static_cast<std::size_t>(size);
        // Writing inside the held bytes overwrites them without changing the size, which libtiff
        // needs when it goes back to fill in offsets. Writing past the end zero-fills the gap: 8
        // bytes held, position 10 and 4 bytes written give 14.
        if (self.position_ + count > self.bytes_.size()) {
            self.bytes_.resize(self.position_ + count);
        }
        std::memcpy(self.bytes_.data() + self.position_, data, count);
        self.position_ += count;
        return size;
    }
    static toff_t Seek(thandle_t handle, toff_t offset, int whence) {
        MemoryTiff& self = Self(handle);
        // The base stays 0 for SEEK_SET. A negative offset arrives as a huge unsigned value, and
        // the addition wraps back to the intended place.
        std::size_t base = 0;
        if (whence == SEEK_CUR) {
            base = self.position_;
        } else if (whence == SEEK_END) {
            base = self.bytes_.size();
        }
        self.position_ = base + static_cast<std::size_t>(offset);
        return self.position_;
    }
    // There is nothing to release: the bytes belong to the object and outlive the libtiff handle.
    static int Close(thandle_t) { return 0; }
    static toff_t Size(thandle_t handle) { return Self(handle).bytes_.size(); }
    // Returning 0 says that mapping is not available, so libtiff falls back to the Read callback.
    static int Map(thandle_t, void**, toff_t*) { return 0; }
    static void Unmap(thandle_t, void*, toff_t) {}

    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// Shared by both writers and called before any strip data, because libtiff needs the size and
// compression to handle a strip.
inline void SetBilevelFields(TIFF* tiff, int width, int height) {
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    // With this photometric 0 is white, which gives the set-bit-black meaning of the pictures.
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tiff, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // One strip spans the full height, so strip 0 is the whole picture for the readers and writers
    // below.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(height));
}

// A one-strip Group 4 TIFF of the picture (rows of width / 8 bytes, set bit black), written by
// libtiff's encoder.
inline MemoryTiff WriteGroup4Tiff(const std::vector<std::uint8_t>& pixels, int width, int height) {
    MemoryTiff file;
    TIFF* tiff = file.Open("w");
    SetBilevelFields(tiff, width, height);
    std::vector<std::uint8_t> copy(pixels);  // libtiff may code in place
    if (TIFFWriteEncodedStrip(tiff, 0, copy.data(), static_cast<tmsize_t>(copy.size())) < 0) {
        TIFFClose(tiff);
        throw std::runtime_error("libtiff could not code the strip");
    }
    // Finishes the file while the object is still in place; only then may it be returned, as
    // libtiff no longer holds its address.
    TIFFClose(tiff);
    return file;
}

// The coded bytes libtiff's encoder makes for the picture.
inline std::vector<std::uint8_t> LibtiffEncodeGroup4(const std::vector<std::uint8_t>& pixels,
                                                     int width, int height) {
    MemoryTiff file = WriteGroup4Tiff(pixels, width, height);
    TIFF* tiff = file.Open("r");
    std::vector<std::uint8_t> coded(static_cast<std::size_t>(TIFFRawStripSize(tiff, 0)));
    const tmsize_t got =
        TIFFReadRawStrip(tiff, 0, coded.data(), static_cast<tmsize_t>(coded.size()));
    // Closing before the result is checked frees the handle on the failure path too.
    TIFFClose(tiff);
    if (got < 0) {
        throw std::runtime_error("libtiff could not read the raw strip");
    }
    coded.resize(static_cast<std::size_t>(got));
    return coded;
}

// A one-strip TIFF whose strip holds the given coded bytes as they are.
inline MemoryTiff WriteRawGroup4Tiff(const std::vector<std::uint8_t>& coded, int width,
                                     int height) {
    MemoryTiff file;
    TIFF* tiff = file.Open("w");
    SetBilevelFields(tiff, width, height);
    std::vector<std::uint8_t> copy(coded);
    // The raw call bypasses libtiff's encoder, so the strip holds exactly the bytes under test,
    // which the decoder then meets unchanged.
    TIFFWriteRawStrip(tiff, 0, copy.data(), static_cast<tmsize_t>(copy.size()));
    TIFFClose(tiff);
    return file;
}

// Decodes the coded bytes with libtiff's decoder; empty when libtiff reports a failure.
inline std::vector<std::uint8_t> LibtiffDecodeGroup4(const std::vector<std::uint8_t>& coded,
                                                     int width, int height) {
    MemoryTiff file = WriteRawGroup4Tiff(coded, width, height);
    TIFF* tiff = file.Open("r");
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width / 8) *
                                     static_cast<std::size_t>(height));
    const tmsize_t got =
        TIFFReadEncodedStrip(tiff, 0, pixels.data(), static_cast<tmsize_t>(pixels.size()));
    TIFFClose(tiff);
    // A short result counts as a failure as well as a negative one: a 16 x 10 picture must yield
    // all 20 bytes.
    if (got != static_cast<tmsize_t>(pixels.size())) {
        return {};
    }
    return pixels;
}

// Bilevel pictures for the codec: rows of width / 8 bytes, top row first, a set bit black.
struct Picture {
    std::string name;
    // Must be a multiple of 8. With width 12 a row would have one byte, and pixel 8 would land in
    // the row below.
    int width;
    int height;
    std::vector<std::uint8_t> pixels;
};

// Sets one pixel black, leftmost pixel in the highest bit. For width 16, pixel (10, 2) is byte 2 *
// 2 + 1 = 5 with mask 0x80 >> 2 = 0x20. Nothing is range-checked, so the caller keeps x and y
// inside the picture.
inline void SetPixel(std::vector<std::uint8_t>& pixels, int width, int x, int y) {
    const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(width / 8) +
                              static_cast<std::size_t>(x / 8);
    pixels[index] = static_cast<std::uint8_t>(pixels[index] | (0x80u >> (x % 8)));
}

// A page of text-like marks: lines of glyph-sized blobs with strokes, gaps between words and
// wide margins, the picture a scanned letter gives.
inline std::vector<std::uint8_t> MakeTextPage(int width, int height, unsigned seed) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width / 8) *
                                     static_cast<std::size_t>(height));
    // The standard fixes this generator's output, and the code takes remainders rather than using
    // a distribution, so a seed gives the same page with each standard library.
    std::mt19937 random(seed);
    const int margin = width / 12;
    const int lineHeight = std::max(8, height / 110);
    const int glyphHeight = lineHeight * 2 / 3;
    // A line is drawn only if it ends above the bottom margin, so a very small page can stay
    // blank.
    for (int top = margin; top + lineHeight < height - margin; top += lineHeight) {
        int x = margin;
        while (x < width - margin - 40) {
            const int wordLength = 2 + static_cast<int>(random() % 9);
            // The 20 pixels kept free hold the last glyph of a line: one 13 high is at most 6 + 5
            // = 11 wide.
            for (int g = 0; g < wordLength && x < width - margin - 20; ++g) {
                const int glyphWidth = glyphHeight / 2 + static_cast<int>(random() % 6);
                // The four lowest bits each switch on one stroke. A value ending in binary 0101
                // draws stem and bowl; one ending in 0000 leaves a blank glyph.
                const auto shape = static_cast<unsigned>(random());
                for (int dy = 0; dy < glyphHeight; ++dy) {
                    for (int dx = 0; dx < glyphWidth; ++dx) {
                        const bool stem = (shape & 1u) != 0 && dx < 3;
                        const bool bar = (shape & 2u) != 0 && (dy < 3 || dy >= glyphHeight - 3);
                        const bool bowl =
                            (shape & 4u) != 0 && dx >= glyphWidth - 3 && dy > glyphHeight / 3;
                        // Three rows around the centre: rows 5 to 7 of a glyph 13 high.
                        const bool middle = (shape & 8u) != 0 && dy >= glyphHeight / 2 - 1 &&
                                            dy <= glyphHeight / 2 + 1;
                        if (stem || bar || bowl || middle) {
                            SetPixel(pixels, width, x + dx, top + dy);
                        }
                    }
                }
                x += glyphWidth + 2;
            }
            x += glyphHeight;  // the gap between words
        }
    }
    return pixels;
}

// Pairs extremes with mixed content: the single-colour pages code almost entirely as unchanged
// rows, while checks and noise force very short runs.
inline std::vector<Picture> MakePictures(int width, int height) {
    const std::size_t size = static_cast<std::size_t>(width / 8) * static_cast<std::size_t>(height);
    std::vector<Picture> pictures;
    pictures.push_back({"blank", width, height, std::vector<std::uint8_t>(size, 0x00)});
    pictures.push_back({"black", width, height, std::vector<std::uint8_t>(size, 0xFF)});

    Picture columns{"columns", width, height, std::vector<std::uint8_t>(size)};
    Picture bands{"bands", width, height, std::vector<std::uint8_t>(size)};
    Picture checks{"checks", width, height, std::vector<std::uint8_t>(size)};
    Picture noise{"noise", width, height, std::vector<std::uint8_t>(size)};
    Picture sparse{"sparse", width, height, std::vector<std::uint8_t>(size)};
    // The seed depends on the size alone, so repeated calls give equal pictures. Noise and sparse
    // draw from this one generator in turn, so an added or reordered draw changes both.
    std::mt19937 random(static_cast<unsigned>(width * 7919 + height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Column widths grow across the row so that every vertical offset and run occurs.
            if (((x * x) / 97 + y / 5) % 2 == 1) {
                // In row 0 the first black stripe covers x 10 to 13, as 100 / 97 and 169 / 97 give
                // 1 while 196 / 97 gives 2; the next covers only 18 and 19. The y / 5 term shifts
                // the edges every five rows.
                SetPixel(columns.pixels, width, x, y);
            }
            if ((y / (1 + y % 7)) % 2 == 1) {
                // The test uses y alone, so a row is wholly black or wholly white: row 7 gives 7 /
                // 1 = 7, black; row 8 gives 8 / 2 = 4, white; row 9 gives 9 / 3 = 3, black.
                SetPixel(bands.pixels, width, x, y);
            }
            if ((x + y) % 2 == 1) {
                // Each pixel differs from its left and upper neighbours, so no run is longer than
                // one pixel.
                SetPixel(checks.pixels, width, x, y);
            }
            if (random() % 2 == 0) {
                SetPixel(noise.pixels, width, x, y);
            }
            if (random() % 97 == 0) {
                SetPixel(sparse.pixels, width, x, y);
            }
        }
    }
    pictures.push_back(std::move(columns));
    pictures.push_back(std::move(bands));
    pictures.push_back(std::move(checks));
    pictures.push_back(std::move(noise));
    pictures.push_back(std::move(sparse));
    // The text page has its own fixed seed, so changes to the draws above leave it as it is.
    pictures.push_back({"text", width, height, MakeTextPage(width, height, 1234u)});
    return pictures;
}

}  // namespace testsupport
