// The image library's own 8-bit string: a reference-counted text block shared between copies
// and made private before any change (copy on write), so type detection and metadata lists
// copy strings cheaply.
#pragma once

#include "platform/base/Types.h"

struct ImageStringBlock;

class ImageString {
public:
    ImageString();
    ImageString(LPCSTR text);  // NOLINT: converts like the C string it wraps
    ImageString(const ImageString& other);
    ImageString& operator=(const ImageString& other);
    ImageString& operator=(LPCSTR text);
    ~ImageString();

    // Length in bytes up to the terminator, computed on first need and then kept.
    int GetLength() const;
    // Appends count bytes of text (a negative count: up to its terminator).
    void Append(LPCSTR text, int count = -1);
    // Byte offset of the first occurrence of pattern at or after start, or -1.
    int Find(LPCSTR pattern, int start = 0) const;
    // Lower-cases the text in place, byte by byte (the ANSI code page is single-byte).
    void MakeLower();
    // Writable access to one byte: makes the text private and forgets the cached length.
    char& operator[](int index);
    char operator[](int index) const { return text_[index]; }

    LPCSTR GetText() const { return text_; }
    operator LPCSTR() const { return text_; }  // NOLINT: reads like the C string it wraps
    bool IsEmpty() const { return text_[0] == '\0'; }

private:
    ImageStringBlock* GetBlock() const;
    void Attach(ImageStringBlock* block);
    void Drop();
    void MakePrivate();
    void Reserve(int length, bool keepText);

    char* text_;
};

bool operator==(const ImageString& left, const ImageString& right);
inline bool operator!=(const ImageString& left, const ImageString& right) {
    return !(left == right);
}
