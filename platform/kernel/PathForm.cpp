// Conversion between the module's Windows-form paths and the file system's POSIX paths.
#include "platform/kernel/PathForm.h"

namespace {

// Rewrites paths between backslash and slash form and splits them at their last separator. The
// work is on text alone: nothing is looked up on disk, and "." or ".." stay as they are.
bool IsDriveLetter(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

}  // namespace

std::string ToPosixPath(std::string_view windowsPath) {
    // The size test comes first so that an empty or one-character path is not read past its end.
    if (windowsPath.size() >= 2 && IsDriveLetter(windowsPath[0]) && windowsPath[1] == ':') {
        windowsPath.remove_prefix(2);
    }
    std::string posix(windowsPath);
    for (char& ch : posix) {
        if (ch == '\\') {
            ch = '/';
        }
    }
    return posix;
}

std::string ToWindowsPath(std::string_view posixPath) {
    std::string windows(posixPath);
    for (char& ch : windows) {
        if (ch == '/') {
            ch = '\\';
        }
    }
    return windows;
}

std::string PathFolder(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/");
    // "\a.png" and "a.png" both give an empty folder.
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::string PathName(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/");
    // A path ending in a separator has an empty name.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
