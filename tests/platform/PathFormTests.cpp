// Windows-form paths reach the file system as POSIX paths, and paths handed to the module come
// back in Windows form that converts to the same POSIX path again.
#include "platform/kernel/PathForm.h"

#include <gtest/gtest.h>

namespace {

TEST(PathFormTests, WindowsFormToPosix) {
    struct Case {
        const char* windows;
        const char* posix;
    };
    const Case cases[] = {
        {"C:\\data\\a.png", "/data/a.png"},
        {"c:/data/a.png", "/data/a.png"},
        {"D:\\", "/"},
        {"C:a.png", "a.png"},  // drive-relative is relative
        {"\\tmp\\mixed/sep\\x", "/tmp/mixed/sep/x"},
        {"Images\\sym.bmp", "Images/sym.bmp"},
        {"/already/posix", "/already/posix"},
        {"", ""},
        {"1:\\x", "1:/x"},  // only a letter makes a drive
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToPosixPath(c.windows), c.posix) << c.windows;
    }
}

TEST(PathFormTests, PosixToWindowsFormRoundTrips) {
    for (const char* posix : {"/usr/lib/annovex/Annovex.so", "relative/dir/", "/"}) {
        const std::string windows = ToWindowsPath(posix);
        EXPECT_EQ(windows.find('/'), std::string::npos);
        EXPECT_EQ(ToPosixPath(windows), posix);
    }
    EXPECT_EQ(ToWindowsPath("/home/u/lib"), "\\home\\u\\lib");
}

TEST(PathFormTests, SplitsAtTheLastSeparatorOfEitherKind) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    const Case cases[] = {
        {"C:\\data/sub\\a.png", "C:\\data/sub", "a.png"},
        {"C:/data\\sub/a.png", "C:/data\\sub", "a.png"},
        {"a.png", "", "a.png"},
        {"\\a.png", "", "a.png"},
        {"C:\\data\\", "C:\\data", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathFolder(c.path), c.folder) << c.path;
        EXPECT_EQ(PathName(c.path), c.name) << c.path;
    }
}

}  // namespace
