// The image library's file layer, path helpers and message reporting.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "image/text/ImageFile.h"
#include "image/text/ImagePath.h"
#include "image/text/ReportImageError.h"
#include "tests/image/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(ImageFileTests, OpenModes) {
    TempFolder folder;
    const std::string existing = folder.Write("existing.bin", std::string("12345"));
    const std::string missing = folder.File("missing.bin");

    EXPECT_EQ(ImageFileOpen(missing.c_str(), "r"), nullptr);
    EXPECT_EQ(ImageFileOpen(existing.c_str(), "a"), nullptr);  // "a" makes a new file only
    EXPECT_EQ(ImageFileOpen(existing.c_str(), "x"), nullptr);
    EXPECT_EQ(ImageFileOpen(folder.Path().c_str(), "r"), nullptr);  // a folder is no file

    ImageFilePtr created(ImageFileOpen(missing.c_str(), "r+"));
    ASSERT_TRUE(created);
    EXPECT_EQ(ImageFileSize(created.get()), 0u);

    ImageFilePtr truncated(ImageFileOpen(existing.c_str(), "wb"));
    ASSERT_TRUE(truncated);
    EXPECT_EQ(ImageFileSize(truncated.get()), 0u);
}

TEST(ImageFileTests, ReadsSeeksAndStopsAtTheEnd) {
    TempFolder folder;
    const std::string path = folder.Write("data.bin", std::string("abcdefgh"));
    ImageFileHandle file = ImageFileOpen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ImageFileSize(file), 8u);
    char bytes[16] = {};
    EXPECT_EQ(ImageFileRead(file, bytes, 3), 3u);
    EXPECT_EQ(std::string(bytes, 3), "abc");
    ImageFileSeek(file, 2, 1);
    EXPECT_EQ(ImageFileRead(file, bytes, 16), 3u);  // short read at the end
    EXPECT_EQ(std::string(bytes, 3), "fgh");
    EXPECT_EQ(ImageFileRead(file, bytes, 4), 0u);
    ImageFileSeek(file, -2, 2);
    EXPECT_EQ(ImageFileRead(file, bytes, 4), 2u);
    ImageFileSeek(file, 1, 0);
    EXPECT_EQ(ImageFileRead(file, bytes, 1), 1u);
    EXPECT_EQ(bytes[0], 'b');
    EXPECT_EQ(ImageFileClose(file), 0);
    EXPECT_EQ(ImageFileClose(nullptr), -1);
    EXPECT_EQ(ImageFileRead(nullptr, bytes, 1), 0u);
}

TEST(ImageFileTests, AcceptsBackslashSeparators) {
    TempFolder folder;
    const std::string path = folder.Write("win.bin", std::string("x"));
    std::string windowsForm = path;
    for (char& c : windowsForm) {
        if (c == '/')
            c = '\\';
    }
    ImageFilePtr file(ImageFileOpen(windowsForm.c_str(), "r"));
    EXPECT_TRUE(file);
    EXPECT_TRUE(PathExists(windowsForm.c_str()));
    EXPECT_TRUE(PathExists(folder.Path().c_str()));
    EXPECT_FALSE(PathExists(folder.File("none").c_str()));
    EXPECT_FALSE(PathExists(nullptr));
}

TEST(ImageFileTests, AbsolutePathFollowsTheCurrentDirectory) {
    TempFolder first;
    TempFolder second;
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);

    EXPECT_STREQ(AbsolutePathString("\\x\\a.bmp"), "\\x\\a.bmp");
    EXPECT_STREQ(AbsolutePathString("D:a.bmp"), "D:a.bmp");
    EXPECT_STREQ(AbsolutePathString("/data/a.bmp"), "/data/a.bmp");

    ASSERT_EQ(chdir(first.Path().c_str()), 0);
    const std::string firstDir(AbsolutePathString(nullptr).GetText());
    EXPECT_EQ(std::string(AbsolutePathString("a.bmp").GetText()), firstDir + "/a.bmp");
    // A later change of directory is seen, so an existence check tests the right file.
    ASSERT_EQ(chdir(second.Path().c_str()), 0);
    const std::string secondDir(AbsolutePathString(nullptr).GetText());
    EXPECT_NE(secondDir, firstDir);
    EXPECT_EQ(std::string(AbsolutePathString("a.bmp").GetText()), secondDir + "/a.bmp");
    ASSERT_EQ(chdir(saved), 0);
}

TEST(ReportImageErrorTests, CaptionNamesThePartAndTextIsBounded) {
    MessageCapture boxes;
    ReportImageError("JPG", "Error opening Jpeg file '%s'\n", "a.jpg");
    ReportImageError(nullptr, "plain");
    const std::string longText(2000, 'x');
    ReportImageError("TIFF", "%s", longText.c_str());
    // Text from a file goes in as an argument: its per cent signs are shown, not expanded.
    ReportImageError("PNG Library Error", "%s", "bad %s %n chunk");

    ASSERT_EQ(boxes.Boxes().size(), 4u);
    EXPECT_EQ(boxes.Lines()[0], "ZELImage: JPG|Error opening Jpeg file 'a.jpg'\n");
    EXPECT_EQ(boxes.Lines()[1], "ZELImage: |plain");
    EXPECT_EQ(boxes.Texts()[2], std::string(511, 'x'));
    EXPECT_EQ(boxes.Texts()[3], "bad %s %n chunk");
    EXPECT_EQ(boxes.Boxes()[0].type & MB_ICONMASK, MB_ICONINFORMATION);
    EXPECT_EQ(boxes.Boxes()[0].owner, nullptr);
}

}  // namespace
