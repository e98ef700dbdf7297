// The image library's file layer, path helpers and message reporting.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "image/text/ImageFile.h"
#include "image/text/ImagePath.h"
#include "image/text/ReportImageError.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

namespace {

// Each mode sets whether a file must exist, may be created or loses its content. Order matters:
// the missing file is opened for reading first, because the later "r+" open creates it.
TEST(ImageFileTests, OpenModes) {
    TempFolder folder;
    const std::string existing = folder.Write("existing.bin", std::string("12345"));
    const std::string missing = folder.File("missing.bin");

    EXPECT_EQ(ImageFileOpen(missing.c_str(), "r"), nullptr);
    EXPECT_EQ(ImageFileOpen(existing.c_str(), "a"), nullptr);  // "a" makes a new file only
    EXPECT_EQ(ImageFileOpen(existing.c_str(), "x"), nullptr);
    EXPECT_EQ(ImageFileOpen(folder.Path().c_str(), "r"), nullptr);  // a folder is no file

    // Unlike "r+" in C's fopen, which fails on a missing file, this open creates one, and it
    // starts empty.
    ImageFilePtr created(ImageFileOpen(missing.c_str(), "r+"));
    ASSERT_TRUE(created);
    EXPECT_EQ(ImageFileSize(created.get()), 0u);

    // The file held five bytes, so a size of 0 after this open shows that "wb" dropped them.
    ImageFilePtr truncated(ImageFileOpen(existing.c_str(), "wb"));
    ASSERT_TRUE(truncated);
    EXPECT_EQ(ImageFileSize(truncated.get()), 0u);
}

// The handle carries one position that reads advance and seeks move, so each expectation depends
// on the calls before it. The seek origins are 0 for the start, 1 for the current position and 2
// for the end.
TEST(ImageFileTests, ReadsSeeksAndStopsAtTheEnd) {
    TempFolder folder;
    const std::string path = folder.Write("data.bin", std::string("abcdefgh"));
    ImageFileHandle file = ImageFileOpen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ImageFileSize(file), 8u);
    char bytes[16] = {};
    EXPECT_EQ(ImageFileRead(file, bytes, 3), 3u);
    EXPECT_EQ(std::string(bytes, 3), "abc");
    // The first read left the position at 3, so moving on by 2 gives 5, where 'f' stands.
    ImageFileSeek(file, 2, 1);
    EXPECT_EQ(ImageFileRead(file, bytes, 16), 3u);  // short read at the end
    EXPECT_EQ(std::string(bytes, 3), "fgh");
    EXPECT_EQ(ImageFileRead(file, bytes, 4), 0u);
    // Two bytes back from the end of 8 is position 6, so a request for 4 yields only "gh". Having
    // reached the end does not block later seeks.
    ImageFileSeek(file, -2, 2);
    EXPECT_EQ(ImageFileRead(file, bytes, 4), 2u);
    ImageFileSeek(file, 1, 0);
    EXPECT_EQ(ImageFileRead(file, bytes, 1), 1u);
    EXPECT_EQ(bytes[0], 'b');
    EXPECT_EQ(ImageFileClose(file), 0);
    EXPECT_EQ(ImageFileClose(nullptr), -1);
    EXPECT_EQ(ImageFileRead(nullptr, bytes, 1), 0u);
}

// A memory handle answers every call as a file handle of the same bytes does.
TEST(ImageFileTests, AMemoryHandleReadsSeeksAndMapsAsAFileOfItsBytes) {
    TempFolder folder;
    const std::string bytes = "0123456789abcdef";
    const std::string path = folder.Write("data.bin", bytes);
    ImageFilePtr file(ImageFileOpen(path.c_str(), "r"));
    ImageFilePtr memory(ImageFileOpenMemory(bytes.data(), bytes.size()));
    ASSERT_TRUE(file && memory);
    struct Step {
        enum { Read, Seek, Seek64 } kind;
        LONGLONG amount;
        int origin;
    };
    // Both handles take the same steps, so a wrong position shows at the next read. The first
    // steps read to 3, move to 5, read to 9 and jump to 13, where a request for 10 gets 3 bytes
    // and the next read none. Later steps aim before the start (-99) and past the end (40); there
    // the test asks only that both handles agree.
    const Step steps[] = {
        {Step::Read, 3, 0},     {Step::Seek, 2, 1},  {Step::Read, 4, 0},     {Step::Seek64, -3, 2},
        {Step::Read, 10, 0},    {Step::Read, 1, 0},  {Step::Seek64, -99, 1}, {Step::Read, 2, 0},
        {Step::Seek64, 40, 0},  {Step::Read, 2, 0},  {Step::Seek64, -30, 1}, {Step::Read, 5, 0},
        {Step::Seek, 0, 0},     {Step::Read, 16, 0}, {Step::Seek64, 0, 2},   {Step::Read, 1, 0},
        {Step::Seek64, -16, 2}, {Step::Read, 1, 0},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        if (step.kind == Step::Read) {
            char fromFile[32] = {};
            char fromMemory[32] = {};
            const DWORD count = static_cast<DWORD>(step.amount);
            ASSERT_EQ(ImageFileRead(memory.get(), fromMemory, count),
                      ImageFileRead(file.get(), fromFile, count));
            // Comparing the whole requested length, not just the bytes read, also checks the tail
            // of a short read: both arrays begin as zeros, so what lies beyond the bytes read must
            // match too.
            EXPECT_EQ(std::string(fromMemory, count), std::string(fromFile, count));
        } else if (step.kind == Step::Seek) {
            ImageFileSeek(file.get(), static_cast<LONG>(step.amount), step.origin);
            ImageFileSeek(memory.get(), static_cast<LONG>(step.amount), step.origin);
        } else {
            EXPECT_EQ(ImageFileSeek64(memory.get(), step.amount, step.origin),
                      ImageFileSeek64(file.get(), step.amount, step.origin));
        }
    }
    EXPECT_EQ(ImageFileSize(memory.get()), 16u);
    EXPECT_EQ(ImageFileSize64(memory.get()), 16u);
    ULONGLONG mapped = 0;
    const void* view = ImageFileMapView(memory.get(), mapped);
    EXPECT_EQ(view, bytes.data()) << "the bytes themselves, nothing copied";
    EXPECT_EQ(mapped, 16u);
    ImageFileUnmapView(memory.get(), view, mapped);
    ImageFilePtr empty(ImageFileOpenMemory(nullptr, 0));
    ASSERT_TRUE(empty);
    EXPECT_EQ(ImageFileMapView(empty.get(), mapped), nullptr) << "as an empty file";
    std::vector<BYTE> all;
    EXPECT_TRUE(ImageFileReadUpTo(empty.get(), all, 100));
    EXPECT_TRUE(all.empty());
    // A null pointer is accepted only with a size of 0; claiming even one byte behind it is
    // refused.
    EXPECT_EQ(ImageFileOpenMemory(nullptr, 1), nullptr);
}

TEST(ImageFileTests, AcceptsBackslashSeparators) {
    TempFolder folder;
    const std::string path = folder.Write("win.bin", std::string("x"));
    // Only the separators change: /tmp/x becomes \tmp\x, which a POSIX system takes as one plain
    // file name unless the library turns the separators back.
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
    // The working directory belongs to the whole process, so it is saved here and restored at the
    // end; otherwise later tests in this process would start in a temporary folder.
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);

    // Names that begin with a slash of either kind or a drive letter come back unchanged, even
    // "D:a.bmp", which has no slash after the colon.
    EXPECT_STREQ(AbsolutePathString("\\x\\a.bmp"), "\\x\\a.bmp");
    EXPECT_STREQ(AbsolutePathString("D:a.bmp"), "D:a.bmp");
    EXPECT_STREQ(AbsolutePathString("/data/a.bmp"), "/data/a.bmp");

    ASSERT_EQ(chdir(first.Path().c_str()), 0);
    // A null name gives the current directory itself. Taking the expected prefix from that result,
    // not from first.Path(), keeps the comparison valid when the temporary folder is reached
    // through a symbolic link.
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
    // Message text is cut at 511 characters, so these 2000 must arrive shortened.
    const std::string longText(2000, 'x');
    ReportImageError("TIFF", "%s", longText.c_str());
    // Text from a file goes in as an argument: its per cent signs are shown, not expanded.
    ReportImageError("PNG Library Error", "%s", "bad %s %n chunk");

    ASSERT_EQ(boxes.Boxes().size(), 4u);
    EXPECT_EQ(boxes.Lines()[0], "ZELImage: JPG|Error opening Jpeg file 'a.jpg'\n");
    // A null part leaves only the caption's prefix, with the space after the colon kept.
    EXPECT_EQ(boxes.Lines()[1], "ZELImage: |plain");
    EXPECT_EQ(boxes.Texts()[2], std::string(511, 'x'));
    EXPECT_EQ(boxes.Texts()[3], "bad %s %n chunk");
    EXPECT_EQ(boxes.Boxes()[0].type & MB_ICONMASK, MB_ICONINFORMATION);
    EXPECT_EQ(boxes.Boxes()[0].owner, nullptr);
}

}  // namespace
