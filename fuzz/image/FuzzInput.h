// What every image fuzz target shares: message boxes and libtiff's notices answered silently, and
// for the targets that take paths (the loader front, the symbol pictures) each input written to
// a file of this process first; the readers themselves decode the input in memory.
#pragma once

#include <fcntl.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "image/core/ImageBuffer.h"
#include "platform/user/MessageBox.h"

// Silences the boxes every damaged input would show (they would go to standard error).
inline void QuietImageLibrary() {
    SetMessageBoxResponder(
        [](const MessageBoxRequest& request) { return DefaultMessageBoxAnswer(request.type); });
    // The reader passes libtiff's notices on to the handlers it finds: none here.
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
}

// A file of this process named with the given suffix, rewritten with each input.
class FuzzInputFile {
public:
    explicit FuzzInputFile(const std::string& suffix) {
        const char* folder = std::getenv("TMPDIR");
        path_ = std::string(folder != nullptr ? folder : "/tmp") + "/annovex-fuzz-" +
                std::to_string(getpid()) + suffix;
    }
    ~FuzzInputFile() { unlink(path_.c_str()); }

    // Writes the bytes and returns the path.
    const char* Write(const std::uint8_t* data, std::size_t size) {
        const int descriptor = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (descriptor < 0)
            std::abort();
        std::size_t written = 0;
        while (written < size) {
            const ssize_t count = write(descriptor, data + written, size - written);
            if (count <= 0)
                std::abort();
            written += static_cast<std::size_t>(count);
        }
        close(descriptor);
        return path_.c_str();
    }

private:
    std::string path_;
};

// Hands the reader's result, if any, back: its first and last rows must lie inside its pixel
// memory, so both are touched before the buffer is released.
inline void CheckAndRelease(ImageBuffer* buffer) {
    if (buffer == nullptr)
        return;
    if (buffer->height > 0 && buffer->stride > 0) {
        const BYTE* first = buffer->GetRow(0);
        const BYTE* last = buffer->GetRow(buffer->height - 1);
        if (first != nullptr && last != nullptr) {
            volatile BYTE touched = static_cast<BYTE>(first[0] ^ last[buffer->stride - 1]);
            (void)touched;
        }
    }
    buffer->Release();
}
