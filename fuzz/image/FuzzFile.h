// Feeds libFuzzer's bytes to a reader that takes a path: one temporary file per process,
// rewritten for every input, and message boxes answered silently so runs stay quiet.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/user/MessageBox.h"

class FuzzFile {
public:
    FuzzFile() {
        char name[] = "/tmp/annovex-fuzz-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd < 0)
            std::abort();
        ::close(fd);
        path_ = name;
        SetMessageBoxResponder([](const MessageBoxRequest&) { return IDOK; });
    }
    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;
    ~FuzzFile() { std::remove(path_.c_str()); }

    // Replaces the file's content with the input and returns its path.
    const char* Write(const std::uint8_t* data, std::size_t size) {
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        if (file == nullptr)
            std::abort();
        if (size != 0 && std::fwrite(data, 1, size, file) != size)
            std::abort();
        std::fclose(file);
        return path_.c_str();
    }

private:
    std::string path_;
};
