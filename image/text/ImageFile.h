// The image library's thin file layer, through which every reader opens and reads its file: a
// handle per open file, a null handle for failure, reads that report their count. Paths are in
// either form; the platform's conversion turns them into the file system's.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/Types.h"

class ImageFile;
using ImageFileHandle = ImageFile*;

// Mode "r" reads an existing file; "r+" reads and writes, creating the file when missing; "w"
// creates or truncates; "a" creates a new file and fails when it exists. Only the first
// character, and a "+" after "r", are looked at.
ImageFileHandle ImageFileOpen(LPCSTR path, LPCSTR mode);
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
// caller reads it instead. The view stays valid after the file is closed, until unmapped.
const void* ImageFileMapView(ImageFileHandle file, ULONGLONG& size);
void ImageFileUnmapView(const void* view, ULONGLONG size);
// 0 on success, -1 on failure.
int ImageFileClose(ImageFileHandle file);

// Closes the file when the owner goes out of scope, for readers with several ways out.
struct ImageFileCloser {
    void operator()(ImageFile* file) const { ImageFileClose(file); }
};
using ImageFilePtr = std::unique_ptr<ImageFile, ImageFileCloser>;
