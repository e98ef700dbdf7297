// CFileSpec splits as the host's other modules expect it to: the last dot of the whole path
// starts the extension, the last separator ends the folder.
#include "hostapi/FileSpec.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/kernel/PathForm.h"

namespace {

// In every row the name is the title followed by the extension, and the path followed by the name
// gives the whole file spec back.
TEST(FileSpecTests, SplitsIntoPathTitleAndExtension) {
    struct Case {
        const char* input;
        const char* fileSpec;
        const char* path;
        const char* title;
        const char* ext;
        const char* name;
    };
    // In C:\a.b\file the last dot is at index 4, so the extension is ".b\file"; the last separator
    // before that dot then leaves the path "C:\" and the title "a". In D:file the colon ends the
    // folder.
    const Case cases[] = {
        {"C:\\dir\\report.htm", "C:\\dir\\report.htm", "C:\\dir\\", "report", ".htm", "report.htm"},
        {"C:/dir/file.txt", "C:\\dir\\file.txt", "C:\\dir\\", "file", ".txt", "file.txt"},
        {"D:file", "D:file", "D:", "file", "", "file"},
        {"C:\\a.b\\file", "C:\\a.b\\file", "C:\\", "a", ".b\\file", "a.b\\file"},
        {"C:\\dir\\noext", "C:\\dir\\noext", "C:\\dir\\", "noext", "", "noext"},
        {"plain", "plain", "", "plain", "", "plain"},
        {"archive.tar.gz", "archive.tar.gz", "", "archive.tar", ".gz", "archive.tar.gz"},
        {"C:\\dir\\", "C:\\dir\\", "C:\\dir\\", "", "", ""},
        {".hidden", ".hidden", "", "", ".hidden", ".hidden"},
        {"", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        const CFileSpec spec(c.input);
        // The input is streamed into each check so that a failure names its row.
        EXPECT_EQ(spec.GetFileSpec(), c.fileSpec) << c.input;
        EXPECT_EQ(spec.GetPath(), c.path) << c.input;
        EXPECT_EQ(spec.GetTitle(), c.title) << c.input;
        EXPECT_EQ(spec.GetExt(), c.ext) << c.input;
        EXPECT_EQ(spec.GetName(), c.name) << c.input;
    }
}

TEST(FileSpecTests, DefaultAndNullAreEmpty) {
    const CFileSpec empty;
    const CFileSpec fromNull(nullptr);
    // The default and the null construction must not differ, so both run through the same checks.
    for (const CFileSpec* spec : {&empty, &fromNull}) {
        EXPECT_TRUE(spec->GetFileSpec().IsEmpty());
        EXPECT_TRUE(spec->GetName().IsEmpty());
        EXPECT_TRUE(spec->GetTitle().IsEmpty());
        EXPECT_TRUE(spec->GetPath().IsEmpty());
        EXPECT_TRUE(spec->GetExt().IsEmpty());
        // An empty spec names no file, so it must not be reported as existing.
        EXPECT_FALSE(spec->Exists());
    }
}

// The old spec has a folder and an extension and the new one has neither, so a part carried over
// would show.
TEST(FileSpecTests, SetFileSpecReplacesEveryPart) {
    CFileSpec spec("C:\\old\\one.bmp");
    spec.SetFileSpec("two");
    EXPECT_EQ(spec.GetPath(), "");
    EXPECT_EQ(spec.GetExt(), "");
    EXPECT_EQ(spec.GetName(), "two");
}

TEST(FileSpecTests, ExistsAsksTheFileSystemInWindowsForm) {
    // A writable array, since mkdtemp replaces the X characters in place.
    char folder[] = "/tmp/annovex-filespec-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string file = std::string(folder) + "/present.txt";
    std::FILE* handle = std::fopen(file.c_str(), "w");
    ASSERT_NE(handle, nullptr);
    std::fclose(handle);

    // The same file is asked for with a drive and backslashes, then in its Unix form; the third
    // check shows that a folder counts as existing too.
    EXPECT_TRUE(CFileSpec(("C:" + ToWindowsPath(file)).c_str()).Exists());
    EXPECT_TRUE(CFileSpec(file.c_str()).Exists());
    EXPECT_TRUE(CFileSpec(ToWindowsPath(folder).c_str()).Exists());
    EXPECT_FALSE(CFileSpec((ToWindowsPath(folder) + "\\absent.txt").c_str()).Exists());

    // The file goes first, because rmdir removes only an empty folder.
    std::remove(file.c_str());
    rmdir(folder);
}

}  // namespace
