// Finding a file's type by its name and by its first bytes.
#include <gtest/gtest.h>

#include <string>

#include "image/core/ImageHandle.h"
#include "tests/image/support/FileBytes.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(TypeDetectionTests, ByName) {
    struct Case {
        const char* path;
        ImageType type;
    };
    const Case cases[] = {
        {"C:\\IMG.TIFF", kImageTiff},  // lower-cased; ".tif" inside ".tiff"
        {"scan.bw", kImageSgi},
        {"scan.bwa", kImageSgi},
        {"x.RGB", kImageSgi},
        {"notes.txt", kImageUnknown},
        {"photo.jpg.png", kImageJpeg},  // order of the table, pattern anywhere in the name
        {"a.jpeg", kImageJpeg},
        {"a.png", kImagePng},
        {"a.c4", kImageC4},
        {"a.tlc", kImageTlc},
        {"a.tga", kImageTarga},
        {"a.pict", kImagePict},
        {"a.pct", kImagePict},
        {"a.psd", kImagePostScript},
        {"a.eps", kImagePostScript},
        {"a.dib", kImageBmp},
        {"a.gif", kImageGif},
        {"a.cgm", kImageVector},
        {"a.ctx", kImageVector},
        {"a.sgi.png", kImagePng},  // a table hit beats the SGI mark
        // Folder names never decide the type of the file in them.
        {"D:\\maps.psd\\plan.bmp", kImageBmp},
        {"/old.c4data/scan.gif", kImageGif},
        {"/photos.jpg/readme", kImageUnknown},
        {"dir.png/", kImageUnknown},
        {"", kImageUnknown},
        {nullptr, kImageUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetImageTypeFromName(c.path), c.type) << (c.path ? c.path : "(null)");
}

TEST(TypeDetectionTests, ByContent) {
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        ImageType type;
    };
    const std::vector<Case> cases = {
        {"sgi-big-endian", {0x01, 0xDA, 0x01, 0x01}, kImageSgi},
        {"sgi-little-endian", {0xDA, 0x01}, kImageSgi},
        {"tiff-intel", {'I', 'I', 42, 0, 8, 0, 0, 0}, kImageTiff},
        {"tiff-motorola", {'M', 'M', 0, 42}, kImageTiff},
        {"tiff-short", {'I', 'I', 42}, kImageUnknown},
        {"jfif", FileBytes().U16BE(0xFFD8).U16BE(0xFFE0).U16BE(16).Text("JFIF").Data(), kImageJpeg},
        {"jfif-cut", FileBytes().U16BE(0xFFD8).U16BE(0xFFE0).U16BE(16).Text("JFI").Data(),
         kImageUnknown},
        {"png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A}, kImagePng},
        {"gif", {'G', 'I', 'F', '8', '9', 'a'}, kImageGif},
        {"targa", {0, 0, 2, 0}, kImageTarga},
        // The tests run in order: a JFIF mark wins over the two zero bytes of a Targa file.
        {"jfif-after-zeros", {0, 0, 0, 0, 0, 0, 'J', 'F', 'I', 'F'}, kImageJpeg},
        {"one-zero", {0}, kImageUnknown},
        {"empty", {}, kImageUnknown},
        {"text", {'h', 'e', 'l', 'l', 'o'}, kImageUnknown},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const std::string path = folder.Write(c.name, c.bytes);
        EXPECT_EQ(GetImageTypeFromData(path.c_str()), c.type) << c.name;
    }
    EXPECT_EQ(GetImageTypeFromData(folder.File("missing").c_str()), kImageUnknown);
    EXPECT_EQ(GetImageTypeFromData(nullptr), kImageUnknown);
}

TEST(TypeDetectionTests, SupportedTypes) {
    for (ImageType type = 0; type <= 16; ++type) {
        const bool expected = (type >= 1 && type <= 7) || type == 9 || type == 12 || type == 14;
        EXPECT_EQ(IsSupportedImageType(type), expected) << type;
    }
}

}  // namespace
