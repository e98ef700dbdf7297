// Whole-or-nothing file writes through a temporary file and a rename.
#include "platform/kernel/WholeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace whole_file {

// Writes a file through a temporary one that takes the target's name by rename. A Writer opens the
// temporary file when constructed, Write appends to it, and Commit flushes, closes and renames it.
// The first failure is kept in state_, which blocks later writes and becomes Commit's result. The
// one-call Write runs the same sequence.
std::string TemporaryPath(const std::string& path) {
    return path + ".tmp-" + std::to_string(getpid());
}

std::string Describe(Result result, const std::string& path) {
    switch (result) {
        case Result::Written:
            return {};
        case Result::CannotCreate:
            return "cannot create " + TemporaryPath(path);
        case Result::CannotWrite:
            return "cannot write " + path;
        case Result::CannotReplace:
            return "cannot replace " + path;
    }
    return {};
}

// O_TRUNC empties a leftover temporary file of the same name, so old bytes cannot trail the new
// ones.
Writer::Writer(std::string path, Options options)
    : path_(std::move(path)), temporary_(TemporaryPath(path_)), options_(options) {
    int fd = -1;
    do {
        fd = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, options_.mode);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
        file_ = fdopen(fd, "wb");
        if (!file_) {
            // Without a stream the destructor has nothing to abandon, so the descriptor and the
            // file are released here.
            close(fd);
            unlink(temporary_.c_str());
        }
    }
    if (!file_)
        state_ = Result::CannotCreate;
}

Writer::~Writer() {
    Abandon();
}

void Writer::Abandon() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
        unlink(temporary_.c_str());
    }
}

bool Writer::Write(const void* data, size_t size) {
    if (state_ != Result::Written || !file_)
        return false;
    // A size of zero succeeds without touching the stream, so data may then be null.
    if (size != 0 && std::fwrite(data, 1, size, file_) != size) {
        state_ = Result::CannotWrite;
        Abandon();
        return false;
    }
    return true;
}

Result Writer::Commit() {
    if (state_ != Result::Written)
        return state_;
    if (!file_)  // committed already
        return Result::CannotWrite;
    bool ok = std::fflush(file_) == 0;
    if (ok && options_.flushToDisk)
        ok = fsync(fileno(file_)) == 0;
    // fclose stands left of the && so that the stream is closed even when flushing failed.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (!ok) {
        unlink(temporary_.c_str());
        return state_ = Result::CannotWrite;
    }
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
        unlink(temporary_.c_str());
        return state_ = Result::CannotReplace;
    }
    return Result::Written;
}

Result Write(const std::string& path, const void* data, size_t size, Options options) {
    Writer writer(path, options);
    // The result can be dropped, since Commit returns the failure kept in state_.
    writer.Write(data, size);
    return writer.Commit();
}

}  // namespace whole_file
