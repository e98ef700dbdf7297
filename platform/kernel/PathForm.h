// Windows-form paths inside the module, POSIX paths at the file system. Both separators count
// in a Windows-form path. There is one file-system root, so a drive letter names it:
// "C:\data\a.png" is "/data/a.png", and a drive-relative "C:a.png" is the relative "a.png".
// Paths the platform hands the module take backslashes and no drive letter: "/data/a.png" is
// "\data\a.png", which turns back into the same POSIX path.
#pragma once

#include <string>
#include <string_view>

constexpr bool IsPathSeparator(char ch) {
    return ch == '\\' || ch == '/';
}

std::string ToPosixPath(std::string_view windowsPath);
std::string ToWindowsPath(std::string_view posixPath);

// A path's folder, before its last separator ("" when it has none), and its name, after it
// (the whole path when it has none).
std::string PathFolder(std::string_view path);
std::string PathName(std::string_view path);
