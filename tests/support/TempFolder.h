// A temporary folder for one test, removed with everything in it when the test ends, and the
// small file helpers fixtures placed in it need. The one temporary folder of every suite.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Types.h"

class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "annovex-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    // The path of a file in the folder (not created).
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    // Writes the bytes as a file of that name and returns its path.
    std::string Write(const std::string& name, const std::vector<BYTE>& bytes) const {
        const std::string path = File(name);
        WriteFile(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = File(name);
        WriteFile(path, bytes);
        return path;
    }
    // The whole content of a file of the folder, empty when it cannot be read.
    std::string Read(const std::string& name) const {
        const std::vector<BYTE> bytes = ReadBytes(File(name));
        return std::string(bytes.begin(), bytes.end());
    }
    // Copies a file into the folder under `name` and returns the copy's path.
    std::string Copy(const std::string& source, const std::string& name) const {
        CopyFile(source, File(name));
        return File(name);
    }

    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + path);
    }
    // Read in blocks through stdio: GCC 12 sees a null dereference in an inlined stream
    // iterator where there is none, and warnings are errors.
    static std::vector<BYTE> ReadBytes(const std::string& path) {
        std::vector<BYTE> bytes;
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr)
            return bytes;
        BYTE block[65536];
        std::size_t got = 0;
        while ((got = std::fread(block, 1, sizeof(block), file)) > 0)
            bytes.insert(bytes.end(), block, block + got);
        std::fclose(file);
        return bytes;
    }
    static void CopyFile(const std::string& source, const std::string& target) {
        std::error_code ignored;
        std::filesystem::copy_file(source, target,
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }

private:
    std::string path_;
};

// The whole content of a file, empty when it cannot be read.
inline std::vector<BYTE> ReadWholeFile(const std::string& path) {
    return TempFolder::ReadBytes(path);
}
