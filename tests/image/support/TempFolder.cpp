// TempFolder over mkdtemp and the C++ file system library.
#include "tests/image/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

// Makes a new folder under the system's temporary directory for each object, and the destructor
// removes it with its contents. Both Write forms end in the same code, which replaces an existing
// file.
TempFolder::TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "annovex-image-XXXXXX").string();
    // mkdtemp puts the chosen name into pattern itself, so path_ is taken from it afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports a failed removal without throwing, which would end the
    // program in a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::PathOf(const std::string& name) const {
    return path_ + "/" + name;
}

std::string TempFolder::Write(const std::string& name, const std::vector<BYTE>& bytes) const {
    const std::string path = PathOf(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream failed, so it is caught here.
    if (!out)
        throw std::runtime_error("cannot write " + path);
    return path;
}

std::string TempFolder::Write(const std::string& name, const std::string& bytes) const {
    return Write(name, std::vector<BYTE>(bytes.begin(), bytes.end()));
}

std::vector<BYTE> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
