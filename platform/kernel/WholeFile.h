// Files written whole or not at all: the bytes go to a temporary file beside the target, which is
// renamed over the target only once every byte is written (and, when asked, flushed to disk), so
// a reader sees the former file or the new one, never a part of either.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <string>

namespace whole_file {

// The temporary file a write of `path` goes through: beside it, named by the process, so that a
// program's interrupt handler can remove it by a name known beforehand.
std::string TemporaryPath(const std::string& path);

enum class Result { Written, CannotCreate, CannotWrite, CannotReplace };

struct Options {
    bool flushToDisk = false;  // survive a crash of the machine, not only of the program
    mode_t mode = 0666;        // permissions of a new file, before the umask
};

// "cannot create <temporary>", "cannot write <path>" or "cannot replace <path>"; empty when
// written.
std::string Describe(Result result, const std::string& path);

// One file written in pieces. The target is replaced at Commit; a writer dropped before that
// (or one whose write failed) removes its temporary file and leaves the target as it was.
class Writer {
public:
    explicit Writer(std::string path, Options options = {});
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // False once any write failed (or the temporary file could not be made); later writes do
    // nothing.
    bool Write(const void* data, size_t size);
    bool Write(const std::string& text) { return Write(text.data(), text.size()); }
    // Closes, flushes when asked and renames over the target. Call once.
    Result Commit();

private:
    void Abandon();

    std::string path_;
    std::string temporary_;
    Options options_;
    std::FILE* file_ = nullptr;
    Result state_ = Result::Written;
};

// The whole file in one call.
Result Write(const std::string& path, const void* data, size_t size, Options options = {});

}  // namespace whole_file
