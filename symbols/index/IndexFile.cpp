// Reading an index file from disk.
#include "symbols/index/IndexFile.h"

#include <sys/stat.h>

#include "platform/kernel/PathForm.h"

namespace symbols {

// Serves an index from a C stream: Open takes the byte budget from the file's size, Read draws it
// down, and the destructor closes the stream.
FileIndexSource::~FileIndexSource() {
    if (file_ != nullptr)
        std::fclose(file_);
}

bool FileIndexSource::Open(const std::string& windowsPath) {
    file_ = std::fopen(ToPosixPath(windowsPath).c_str(), "rb");
    if (file_ == nullptr)
        return false;
    struct stat status {};
    if (fstat(fileno(file_), &status) != 0 || !S_ISREG(status.st_mode)) {
        std::fclose(file_);
        file_ = nullptr;
        return false;
    }
    remaining_ = static_cast<std::uint64_t>(status.st_size);
    return true;
}

bool FileIndexSource::Read(void* bytes, std::size_t count) {
    // Refused before reading, so the stream position stays put.
    if (file_ == nullptr || count > remaining_)
        return false;
    if (count != 0 && std::fread(bytes, 1, count, file_) != count) {
        // A short read empties the budget, so later non-empty reads fail at once.
        remaining_ = 0;
        return false;
    }
    remaining_ -= count;
    return true;
}

}  // namespace symbols
