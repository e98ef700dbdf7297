// Making folders and finding the documents folder: the Windows results the module checks, on
// paths in either form, without touching the real home of whoever runs the tests.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/base/HResult.h"
#include "platform/kernel/Directories.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/PathForm.h"
#include "platform/loader/Module.h"
#include "platform/shell/DocumentsFolder.h"
#include "tests/support/TempFolder.h"

namespace {

// Sets an environment variable for one test and puts the former value back.
class ScopedVariable {
public:
    // A null value unsets the variable for the lifetime of the object.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // The former value is copied into a string because the pointer from getenv may stop being
        // valid once setenv or unsetenv runs.
        if (const char* former = getenv(name)) {
            former_ = former;
            hadFormer_ = true;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        // The flag, not the string, decides, so a variable that was set but empty comes back empty
        // instead of being removed.
        if (hadFormer_) {
            setenv(name_, former_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly over a later change.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::string former_;
    bool hadFormer_ = false;
};

// Expects a POSIX path; a path that does not exist gives false.
bool IsFolder(const std::string& path) {
    return std::filesystem::is_directory(path);
}

TEST(FolderTests, CreateDirectoryGivesWindowsResults) {
    TempFolder temp;
    TempFolder::WriteFile(temp.File("file"), "x");
    // Made with mkdir so that the existing-folder case does not depend on the call being tested.
    ASSERT_EQ(mkdir(temp.File("made").c_str(), 0777), 0);
    const std::string windowsForm = ToWindowsPath(temp.Path());
    struct Case {
        std::string path;
        BOOL made;
        LONG error;
    };
    // Only the last part of a path is created, so a missing parent or a file used as a parent
    // gives ERROR_PATH_NOT_FOUND. An existing file counts as already existing, just as a folder
    // does.
    const Case cases[] = {
        {windowsForm + "\\Images", TRUE, ERROR_SUCCESS},
        {temp.File("Slash") + "/", TRUE, ERROR_SUCCESS},
        {windowsForm + "\\made", FALSE, ERROR_ALREADY_EXISTS},
        {temp.File("file"), FALSE, ERROR_ALREADY_EXISTS},
        {temp.File("missing/child"), FALSE, ERROR_PATH_NOT_FOUND},
        {temp.File("file/child"), FALSE, ERROR_PATH_NOT_FOUND},
        {"", FALSE, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        // No case expects this error, so each row proves that the call sets the last error, on
        // success too.
        SetLastError(ERROR_INVALID_DATA);
        EXPECT_EQ(CreateDirectory(c.path.c_str(), nullptr), c.made) << c.path;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(c.error)) << c.path;
    }
    // Looking the folder up by its POSIX path shows that the backslash was taken as a separator
    // and not as part of a name.
    EXPECT_TRUE(IsFolder(temp.File("Images")));
    EXPECT_TRUE(IsFolder(temp.File("Slash")));
    EXPECT_FALSE(CreateDirectoryA(nullptr, nullptr));
}

TEST(FolderTests, DocumentsFolderIsMadeOnlyWhenAsked) {
    TempFolder temp;
    const std::string documents = temp.File("Docs");
    ScopedVariable chosen("ANNOVEX_DOCUMENTS", documents.c_str());
    char path[MAX_PATH] = "stale";

    // S_FALSE means the folder is known but does not exist. SUCCEEDED would accept it as well as
    // S_OK, so the exact value is compared.
    EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path), S_FALSE);
    EXPECT_STREQ(path, "");
    EXPECT_FALSE(IsFolder(documents));

    EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, 0, path), S_OK);
    // The right side is a std::string, so this compares text, not the address of the array.
    EXPECT_EQ(path, ToWindowsPath(documents));
    EXPECT_TRUE(IsFolder(documents));
    // The module builds on the answer with backslashes and hands it back to the file calls.
    EXPECT_TRUE(CreateDirectory((std::string(path) + "\\SymbolLibrary").c_str(), nullptr));
    EXPECT_TRUE(IsFolder(documents + "/SymbolLibrary"));
    // The same request without the create flag now gives S_OK, because the folder exists.
    EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_PERSONAL, nullptr, 0, path), S_OK);
}

TEST(FolderTests, DocumentsFolderFallsBackToHomeAndFailsCleanly) {
    TempFolder temp;
    // Unset for the whole test, so that HOME decides until a later block sets it again.
    ScopedVariable chosen("ANNOVEX_DOCUMENTS", nullptr);
    char path[MAX_PATH] = "stale";
    {
        ScopedVariable home("HOME", temp.Path().c_str());
        EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, 0, path),
                  S_OK);
        EXPECT_EQ(path, ToWindowsPath(temp.File("Documents")));
        EXPECT_TRUE(IsFolder(temp.File("Documents")));
        // A folder id other than CSIDL_PERSONAL is refused, and the path left by the previous call
        // is cleared.
        EXPECT_EQ(SHGetFolderPath(nullptr, 0x001a, nullptr, 0, path), E_INVALIDARG);
        EXPECT_STREQ(path, "");
    }
    {
        ScopedVariable home("HOME", nullptr);
        // Filled again because the block above left the path empty, which would hide a call that
        // failed to clear it.
        std::strcpy(path, "stale");
        EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_PERSONAL, nullptr, 0, path), E_FAIL);
        EXPECT_STREQ(path, "");
    }
    {
        // A file where the folder should be cannot become the documents folder.
        TempFolder::WriteFile(temp.File("NotAFolder"), "x");
        ScopedVariable blocked("ANNOVEX_DOCUMENTS", temp.File("NotAFolder").c_str());
        EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, 0, path),
                  E_FAIL);
        // MAX_PATH letters on top of the folder's own path cannot fit a buffer of MAX_PATH
        // characters.
        const std::string tooLong = temp.Path() + "/" + std::string(MAX_PATH, 'a');
        // Overrides the value set by blocked. The two are destroyed in reverse order, so the
        // variable returns to the blocked path first and then to unset.
        ScopedVariable longer("ANNOVEX_DOCUMENTS", tooLong.c_str());
        EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, 0, path),
                  E_FAIL);
        EXPECT_STREQ(path, "");
    }
}

}  // namespace
