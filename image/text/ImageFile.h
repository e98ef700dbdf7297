// The image library's thin file layer, through which the BMP, GIF, PNG, C4 and TLC readers
// read: a handle per open file, a null handle for failure, reads that report their count.
#pragma once

#include <memory>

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
// The file's size in bytes (low 32 bits).
DWORD ImageFileSize(ImageFileHandle file);
// 0 on success, -1 on failure.
int ImageFileClose(ImageFileHandle file);

// Closes the file when the owner goes out of scope, for readers with several ways out.
struct ImageFileCloser {
    void operator()(ImageFile* file) const { ImageFileClose(file); }
};
using ImageFilePtr = std::unique_ptr<ImageFile, ImageFileCloser>;
