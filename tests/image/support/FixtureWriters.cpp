// The fixture writers over libpng, libjpeg and libtiff.
#include "tests/image/support/FixtureWriters.h"

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <csetjmp>
#include <cstdio>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "image/tiff/TiffPrivateTag.h"

namespace {

// Turns fixture descriptions held in memory into PNG, JPEG and TIFF files by driving libpng,
// libjpeg and libtiff directly. The PNG and JPEG writers open a C stream owned by a unique_ptr,
// check the sample count against the stated size, then set the header fields before handing over
// rows. The TIFF writer lets libtiff open the path, and writes one directory per page as tiles or
// strips. Failures noticed here surface as std::runtime_error, by which time a file may already
// exist at the path.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::unique_ptr<std::FILE, FileCloser> OpenForWriting(const std::string& path) {
    // Binary mode matters on Windows, where text mode would expand each 0x0A byte of the image
    // data. The deleter runs only for a non-null pointer, so a failed open never reaches fclose.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        throw std::runtime_error("cannot write " + path);
    return file;
}

// libpng requires its error callback not to return. The jump lands in the setjmp of WritePng with
// value 1, and the message is dropped.
[[noreturn]] void PngWriteError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// The braces follow the member order of png_color_16: index, red, green, blue, gray. The index
// counts only for the background of a palette image, so the tRNS call passes 0.
png_color_16 Colour16(const PngSampleColour& colour, BYTE index) {
    return png_color_16{index, colour.red, colour.green, colour.blue, colour.grey};
}

// Returns false when libpng raises an error. A longjmp skips C++ destructors, so the vectors are
// built by the caller and only passed in by reference; this frame holds nothing that needs a
// destructor.
bool WritePng(std::FILE* file, const PngFixture& f, std::vector<png_bytep>& rows,
              std::vector<png_color>& palette, std::vector<png_text>& texts) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngWriteError, nullptr);
    png_infop info = png_create_info_struct(png);
    // The first pass returns 0 and goes on; an error in a later libpng call comes back here with
    // 1. Neither pointer is changed between the setjmp and the last call that can fail, so both
    // still hold their values for the clean-up.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // The header goes first because libpng consults its colour type when the palette is set.
    png_set_IHDR(png, info, static_cast<png_uint_32>(f.width), static_cast<png_uint_32>(f.height),
                 f.bitDepth, f.colourType, f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    // The alpha bytes belong to the first palette entries in order; entries beyond the end of the
    // list stay opaque.
    if (!f.paletteAlpha.empty()) {
        png_set_tRNS(png, info, f.paletteAlpha.data(), static_cast<int>(f.paletteAlpha.size()),
                     nullptr);
    }
    // libpng copies the colour into its info structure, so a local that ends with the block is
    // enough. The same holds for the background below.
    if (f.hasTransparentColour) {
        png_color_16 colour = Colour16(f.transparentColour, 0);
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    if (f.hasBackground) {
        png_color_16 colour = Colour16(f.background, f.backgroundIndex);
        png_set_bKGD(png, info, &colour);
    }
    if (f.hasPhysical)
        png_set_pHYs(png, info, f.xPerUnit, f.yPerUnit, f.physicalUnit);
    if (!texts.empty())
        png_set_text(png, info, texts.data(), static_cast<int>(texts.size()));
    png_write_info(png, info);
    // Takes full-width rows for interlaced images too: libpng picks the pixels of the seven Adam7
    // passes from them itself.
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

void WritePngFixture(const std::string& path, const PngFixture& fixture) {
    auto file = OpenForWriting(path);
    // Grey and palette images both fall through to one channel.
    const int channels = fixture.colourType == PNG_COLOR_TYPE_RGB          ? 3
                         : fixture.colourType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                         : fixture.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                           : 1;
    // Rounds up to whole bytes: 10 grey pixels of 1 bit give (10 + 7) / 8 = 2 bytes.
    const std::size_t rowBytes =
        (static_cast<std::size_t>(fixture.width) * static_cast<std::size_t>(channels) *
             static_cast<std::size_t>(fixture.bitDepth) +
         7) /
        8;
    // The row pointers below are computed from rowBytes and height alone, so a short sample vector
    // would send libpng past its end.
    if (fixture.samples.size() != rowBytes * static_cast<std::size_t>(fixture.height))
        throw std::runtime_error("PNG fixture: sample count does not match the size");
    // libpng wants pointers to non-const rows, hence the copy. It must not be resized once the row
    // pointers are taken.
    std::vector<BYTE> samples = fixture.samples;
    std::vector<png_bytep> rows;
    for (int y = 0; y < fixture.height; ++y)
        rows.push_back(samples.data() + rowBytes * static_cast<std::size_t>(y));
    std::vector<png_color> palette;
    // A palette may not hold more entries than the depth can index.
    const std::size_t entries =
        std::min(fixture.palette.size() / 3, std::size_t{1} << fixture.bitDepth);
    // Only whole triples are used. With 5 colours at depth 2, entries is min(5, 4) = 4 and the
    // fifth colour is left out.
    for (std::size_t i = 0; i < entries * 3; i += 3)
        palette.push_back({fixture.palette[i], fixture.palette[i + 1], fixture.palette[i + 2]});
    // Keys and texts alternate here. The vector is filled completely before any pointer into it is
    // taken, because growth moves the strings, and a short string keeps its characters inside
    // itself.
    std::vector<std::string> textStore;
    for (const auto& [key, text] : fixture.texts) {
        textStore.push_back(key);
        textStore.push_back(text);
    }
    std::vector<png_text> texts;
    for (std::size_t i = 0; i < textStore.size(); i += 2) {
        png_text entry{};
        entry.compression = PNG_TEXT_COMPRESSION_NONE;
        entry.key = textStore[i].data();
        entry.text = textStore[i + 1].data();
        entry.text_length = textStore[i + 1].size();
        texts.push_back(entry);
    }
    if (!WritePng(file.get(), fixture, rows, palette, texts))
        throw std::runtime_error("libpng refused the fixture " + path);
}

void WriteJpegFixture(const std::string& path, const JpegFixture& fixture) {
    auto file = OpenForWriting(path);
    if (fixture.samples.size() !=
        static_cast<std::size_t>(fixture.width * fixture.height * fixture.components))
        throw std::runtime_error("JPEG fixture: sample count does not match the size");
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // Must be set before jpeg_create_compress, which can already report an error through it.
    info.err = jpeg_std_error(&errors);  // fixtures are sound: libjpeg's exit is enough
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = static_cast<JDIMENSION>(fixture.width);
    info.image_height = static_cast<JDIMENSION>(fixture.height);
    info.input_components = fixture.components;
    // Two components have no named colour space; JCS_UNKNOWN makes libjpeg store them without
    // conversion.
    info.in_color_space = fixture.components == 1   ? JCS_GRAYSCALE
                          : fixture.components == 4 ? JCS_CMYK
                          : fixture.components == 3 ? JCS_RGB
                                                    : JCS_UNKNOWN;
    // Reads in_color_space and fills in the other parameters, so it has to follow that assignment
    // and precede the settings below, which it would otherwise reset. RGB input is stored as YCbCr
    // by default.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, fixture.quality, TRUE);
    if (fixture.components == 4)
        jpeg_set_colorspace(&info, JCS_CMYK);  // store CMYK as it is, no YCCK
    // Comes after jpeg_set_colorspace, which sets this flag itself and leaves it off for CMYK. The
    // JFIF header carries the density, so a two-component file stores none.
    info.write_JFIF_header = fixture.components != 2 ? TRUE : FALSE;
    info.density_unit = static_cast<UINT8>(fixture.densityUnit);
    info.X_density = static_cast<UINT16>(fixture.xDensity);
    info.Y_density = static_cast<UINT16>(fixture.yDensity);
    jpeg_start_compress(&info, TRUE);
    std::vector<BYTE> samples = fixture.samples;
    // libjpeg advances next_scanline with each row written, so it serves as loop condition and row
    // index. For 5 RGB pixels per row, row 2 starts at byte 2 * 15 = 30.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row =
            samples.data() + static_cast<std::size_t>(info.next_scanline) *
                                 static_cast<std::size_t>(fixture.width * fixture.components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Flushes the remaining data and writes the end marker, which needs the stream still open; it
    // closes when the function returns.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
}

void WriteTiffFixture(const std::string& path, const std::vector<TiffPage>& pages) {
    // libtiff refuses to set a tag it does not know, so this comes before the file is opened.
    RegisterTiffPrivateTag();
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (tiff == nullptr)
        throw std::runtime_error("cannot write " + path);
    for (const TiffPage& page : pages) {
        const auto width = static_cast<uint32_t>(page.width);
        const auto height = static_cast<uint32_t>(page.height);
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
        // TIFFSetField is variadic and cannot convert its arguments, so the casts here and below
        // give each tag the type libtiff reads.
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(page.bitsPerSample));
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(page.samplesPerPixel));
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, static_cast<uint16_t>(page.photometric));
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, static_cast<uint16_t>(page.compression));
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, static_cast<uint16_t>(PLANARCONFIG_CONTIG));
        // RGB accounts for three of the four samples; this declares the fourth as alpha not
        // multiplied into the colours.
        if (page.samplesPerPixel == 4 && page.photometric == PHOTOMETRIC_RGB) {
            const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
            TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
        }
        // Lets the fixture supply RGB samples, which libtiff converts to YCbCr. The setting
        // belongs to the JPEG codec and exists only once the compression tag is set.
        if (page.compression == COMPRESSION_JPEG && page.photometric == PHOTOMETRIC_YCBCR)
            TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
        if (page.subfileType != 0)
            TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, page.subfileType);
        if (page.hasResolution) {
            TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<double>(page.xResolution));
            TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<double>(page.yResolution));
            TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, static_cast<uint16_t>(page.resolutionUnit));
        }
        if (!page.privateTagValue.empty()) {
            TIFFSetField(tiff, kTarnMetaDataTag, static_cast<uint32_t>(page.privateTagValue.size()),
                         page.privateTagValue.data());
        }
        const tmsize_t rowBytes = static_cast<tmsize_t>(
            (static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.samplesPerPixel) *
                 static_cast<std::size_t>(page.bitsPerSample) +
             7) /
            8);
        std::vector<BYTE> samples = page.samples;
        // Missing samples become zeros and surplus ones are cut, so the copies below stay in
        // bounds. A 4 x 4 page of 8-bit grey with no samples writes 16 zero bytes.
        samples.resize(static_cast<std::size_t>(rowBytes) * height);
        // A tiled page needs a positive tileLength as well, since it is the step of the row loop.
        if (page.tileWidth > 0) {
            TIFFSetField(tiff, TIFFTAG_TILEWIDTH, static_cast<uint32_t>(page.tileWidth));
            TIFFSetField(tiff, TIFFTAG_TILELENGTH, static_cast<uint32_t>(page.tileLength));
            const tmsize_t tileBytes = TIFFTileSize(tiff);
            const tmsize_t tileRowBytes = TIFFTileRowSize(tiff);
            std::vector<BYTE> tile(static_cast<std::size_t>(tileBytes));
            for (uint32_t ty = 0; ty < height; ty += static_cast<uint32_t>(page.tileLength)) {
                for (uint32_t tx = 0; tx < width; tx += static_cast<uint32_t>(page.tileWidth)) {
                    // Edge tiles are filled only in part; without this the rest would keep bytes
                    // of the tile before.
                    std::fill(tile.begin(), tile.end(), BYTE{0});
                    const std::size_t leftByte =
                        tx * static_cast<std::size_t>(page.samplesPerPixel * page.bitsPerSample) /
                        8;
                    for (uint32_t j = 0;
                         j < static_cast<uint32_t>(page.tileLength) && ty + j < height; ++j) {
                        // At the right edge only the remaining bytes are copied. A 20-pixel RGB
                        // row has 60 bytes; the 16-wide tile at x 16 starts at byte 48, so 12
                        // bytes are copied and 36 stay zero.
                        const std::size_t available = static_cast<std::size_t>(rowBytes) - leftByte;
                        const std::size_t count =
                            std::min(static_cast<std::size_t>(tileRowBytes), available);
                        std::copy_n(samples.data() + (ty + j) * static_cast<std::size_t>(rowBytes) +
                                        leftByte,
                                    count,
                                    tile.data() + j * static_cast<std::size_t>(tileRowBytes));
                    }
                    if (TIFFWriteTile(tiff, tile.data(), tx, ty, 0, 0) < 0)
                        throw std::runtime_error("libtiff refused a tile of " + path);
                }
            }
        } else {
            TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP,
                         page.rowsPerStrip > 0 ? static_cast<uint32_t>(page.rowsPerStrip)
                                               : TIFFDefaultStripSize(tiff, 0));
            for (uint32_t y = 0; y < height; ++y) {
                if (TIFFWriteScanline(tiff, samples.data() + y * static_cast<std::size_t>(rowBytes),
                                      y, 0) < 0)
                    throw std::runtime_error("libtiff refused a row of " + path);
            }
        }
        // Closes this page's directory and starts an empty one, which is why each page sets its
        // fields anew.
        if (!TIFFWriteDirectory(tiff))
            throw std::runtime_error("libtiff refused a page of " + path);
    }
    TIFFClose(tiff);
}
