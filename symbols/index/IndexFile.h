// An index file on disk as a reader's source: opened by its Windows-form path, its size known
// up front, so that no length read from it can ask for more bytes than it holds.
#pragma once

#include <cstdio>
#include <string>

#include "symbols/index/IndexFormat.h"

namespace symbols {

class FileIndexSource final : public IndexSource {
public:
    FileIndexSource() = default;
    ~FileIndexSource() override;
    FileIndexSource(const FileIndexSource&) = delete;
    FileIndexSource& operator=(const FileIndexSource&) = delete;

    // False when the file cannot be opened for reading (or is not a regular file).
    bool Open(const std::string& windowsPath);

    bool Read(void* bytes, std::size_t count) override;
    std::uint64_t Remaining() const override { return remaining_; }

private:
    std::FILE* file_ = nullptr;
    std::uint64_t remaining_ = 0;
};

}  // namespace symbols
