// The image library's thin file layer, through which every reader opens and reads its file: a
// handle per open file, a null handle for failure, reads that report their count. Paths are in
// either form; the platform's conversion turns them into the file system's. A handle may also
// stand for bytes in memory, read as a file of that content, so every reader decodes from
// memory through the same code (ImageSource).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/base/Types.h"

class ImageFile;
using ImageFileHandle = ImageFile*;

// Mode "r" reads an existing file; "r+" reads and writes, creating the file when missing; "w"
// creates or truncates; "a" creates a new file and fails when it exists. Only the first
// character, and a "+" after "r", are looked at.
ImageFileHandle ImageFileOpen(LPCSTR path, LPCSTR mode);
// A read-only handle over `size` bytes at `data`, which must outlive it (nothing is copied).
ImageFileHandle ImageFileOpenMemory(const void* data, std::size_t size);
// The number of bytes read; 0 on failure or at the end of the file.
DWORD ImageFileRead(ImageFileHandle file, void* buffer, DWORD count);
// Origin 1: from the current position; 2: from the end; anything else: from the start.
void ImageFileSeek(ImageFileHandle file, LONG offset, int origin);
// Seek in 64 bits, with the origins of ImageFileSeek; the new position, or -1 on failure.
LONGLONG ImageFileSeek64(ImageFileHandle file, LONGLONG offset, int origin);
// The file's size in bytes (low 32 bits).
DWORD ImageFileSize(ImageFileHandle file);
// The file's whole size in bytes; 0 for a null handle.
ULONGLONG ImageFileSize64(ImageFileHandle file);
// Appends what is left of the file to `bytes`, at most `limit` bytes, growing only with bytes
// really read. False when memory runs out (what was read stays).
bool ImageFileReadUpTo(ImageFileHandle file, std::vector<BYTE>& bytes, ULONGLONG limit);
// Maps the whole file read-only; null when it cannot be mapped (an empty file, a pipe), and the
// caller reads it instead. The view stays valid after the file is closed, until unmapped. A
// memory handle's view is its bytes, valid while they are.
const void* ImageFileMapView(ImageFileHandle file, ULONGLONG& size);
// Gives back a view of `file`, before the file is closed.
void ImageFileUnmapView(ImageFileHandle file, const void* view, ULONGLONG size);
// 0 on success, -1 on failure.
int ImageFileClose(ImageFileHandle file);

// Closes the file when the owner goes out of scope, for readers with several ways out.
struct ImageFileCloser {
    void operator()(ImageFile* file) const { ImageFileClose(file); }
};
using ImageFilePtr = std::unique_ptr<ImageFile, ImageFileCloser>;

// Where a reader takes its bytes from: a file by its path, or bytes in memory that outlive the
// load. Each reader's Load(path) and LoadFromMemory(data, size) meet in one decode over this.
class ImageSource {
public:
    static ImageSource File(LPCSTR path) { return ImageSource(path, nullptr, 0, false); }
    static ImageSource Memory(const void* data, std::size_t size) {
        return ImageSource(kMemoryName, data, size, true);
    }

    // A new handle on the bytes; null when the file cannot be opened.
    ImageFilePtr Open() const {
        return ImageFilePtr(inMemory_ ? ImageFileOpenMemory(data_, size_)
                                      : ImageFileOpen(path_, "r"));
    }
    // The path as the caller gave it (possibly null), or "(memory)": for messages and libtiff.
    LPCSTR Name() const { return path_; }
    bool InMemory() const { return inMemory_; }

private:
    static constexpr LPCSTR kMemoryName = "(memory)";
    ImageSource(LPCSTR path, const void* data, std::size_t size, bool inMemory)
        : path_(path), data_(data), size_(size), inMemory_(inMemory) {}

    LPCSTR path_;
    const void* data_;
    std::size_t size_;
    bool inMemory_;
};
