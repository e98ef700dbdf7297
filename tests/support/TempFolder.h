// A temporary folder removed with everything in it at the end of a test, and small file
// helpers for fixtures placed in it.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/annovex-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made ? made : "/tmp";
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    void Write(const std::string& name, const std::string& bytes) const {
        std::FILE* file = std::fopen(File(name).c_str(), "wb");
        if (file) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
    }
    std::string Read(const std::string& name) const {
        std::string text;
        if (std::FILE* file = std::fopen(File(name).c_str(), "rb")) {
            char chunk[4096];
            size_t got = 0;
            while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
                text.append(chunk, got);
            std::fclose(file);
        }
        return text;
    }
    // Copies a file into the folder under `name` and returns the copy's path.
    std::string Copy(const std::string& source, const std::string& name) const {
        std::error_code ignored;
        std::filesystem::copy_file(source, File(name),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
        return File(name);
    }

    static void WriteFile(const std::string& path, const std::string& bytes) {
        if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
    }
    static void CopyFile(const std::string& source, const std::string& target) {
        std::error_code ignored;
        std::filesystem::copy_file(source, target,
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }

private:
    std::string path_;
};
