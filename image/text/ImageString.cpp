// The shared text blocks behind ImageString: a header of capacity, reference count and cached
// length, then the text. One immortal empty block serves every empty string.
#include "image/text/ImageString.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>

// The block header, then the text; its layout is the one every string shares.
struct ImageStringBlock {
    // Never below 1, since NewBlock writes a terminator at once. A text of n bytes fits when
    // capacity is at least n + 1.
    int capacity;  // bytes for text and terminator
    // The number of ImageString objects on this block; Drop frees it when the last one leaves.
    int references;
    int length;  // -1 until counted
    char text[1];
};

namespace {

using Block = ImageStringBlock;

constexpr int kUnknownLength = -1;

// Never freed and never counted, so strings may outlive static destruction safely.
Block* EmptyBlock() {
    static Block empty{1, 1, 0, {'\0'}};
    return &empty;
}

// The new block already carries one reference, meant for the string that attaches it. The
// character declared in the struct is part of `capacity`, so the size is the header up to `text`
// plus capacity.
Block* NewBlock(int capacity) {
    const std::size_t bytes = offsetof(Block, text) + static_cast<std::size_t>(capacity);
    void* memory = std::malloc(bytes);
    if (memory == nullptr)
        throw std::bad_alloc();
    auto* block = static_cast<Block*>(memory);
    block->capacity = capacity;
    block->references = 1;
    block->length = 0;
    block->text[0] = '\0';
    return block;
}

// A negative count measures the whole text; otherwise counting stops at a terminator or at count,
// whichever comes first. "ab" with count 4 gives 2, "abcdef" with count 4 gives 4.
int CountBytes(LPCSTR text, int count) {
    if (text == nullptr)
        return 0;
    if (count >= 0) {
        const void* end = std::memchr(text, '\0', static_cast<std::size_t>(count));
        return end != nullptr ? static_cast<int>(static_cast<const char*>(end) - text) : count;
    }
    return static_cast<int>(std::strlen(text));
}

}  // namespace

// Relies on text_ pointing at the `text` member of a block at all times, the empty one included;
// the header is found by stepping back from it.
Block* ImageString::GetBlock() const {
    return reinterpret_cast<Block*>(text_ - offsetof(Block, text));
}

// Neither releases the old block nor counts the new one; the caller does both.
void ImageString::Attach(Block* block) {
    text_ = block->text;
}

// Leaves text_ pointing at a block that may be gone, so every caller but the destructor attaches
// another one straight away.
void ImageString::Drop() {
    Block* block = GetBlock();
    if (block == EmptyBlock())
        return;
    if (--block->references <= 0)
        std::free(block);
}

ImageString::ImageString() : text_(EmptyBlock()->text) {}

// The assignment drops the current block, so text_ must be valid before it runs. A null text gives
// an empty string.
ImageString::ImageString(LPCSTR text) : text_(EmptyBlock()->text) {
    *this = text;
}

ImageString::ImageString(const ImageString& other) : text_(other.text_) {
    Block* block = GetBlock();
    if (block != EmptyBlock())
        ++block->references;
}

ImageString& ImageString::operator=(const ImageString& other) {
    // Both strings already share the block and are counted in it.
    if (other.text_ == text_)
        return *this;
    Block* block = other.GetBlock();
    if (block != EmptyBlock())
        ++block->references;
    Drop();
    Attach(block);
    return *this;
}

ImageString& ImageString::operator=(LPCSTR text) {
    const int length = CountBytes(text, -1);
    if (length == 0) {
        Drop();
        Attach(EmptyBlock());
        return *this;
    }
    // The source may be our own text: copy it out before the block can change.
    Block* block = GetBlock();
    // A shared block must not be written, as the other strings would change too. Capacity at least
    // doubles on regrowth: "abc" gets 5 bytes, and a following text of 5 characters needs 6 and
    // gets 10.
    if (block == EmptyBlock() || block->references > 1 || block->capacity < length + 1) {
        Block* fresh =
            NewBlock(std::max(length + 2, block == EmptyBlock() ? 0 : 2 * block->capacity));
        std::memcpy(fresh->text, text, static_cast<std::size_t>(length));
        fresh->text[length] = '\0';
        fresh->length = length;
        // Dropped only after the copy, since `text` may point into the old block.
        Drop();
        Attach(fresh);
        return *this;
    }
    // memmove, because `text` may be a later part of this same block.
    std::memmove(block->text, text, static_cast<std::size_t>(length));
    block->text[length] = '\0';
    block->length = length;
    return *this;
}

ImageString::~ImageString() {
    Drop();
}

int ImageString::GetLength() const {
    Block* block = GetBlock();
    // operator[] resets the length to -1, and the next call here counts it again.
    if (block->length < 0)
        block->length = static_cast<int>(std::strlen(block->text));
    return block->length;
}

// Afterwards the block is unshared and has room for `length` characters and a terminator. With
// keepText false a fresh block starts empty, but a block that already suffices keeps its text.
void ImageString::Reserve(int length, bool keepText) {
    Block* block = GetBlock();
    if (block != EmptyBlock() && block->references == 1 && block->capacity >= length + 1)
        return;
    const int doubled = block == EmptyBlock() ? 0 : 2 * block->capacity;
    Block* fresh = NewBlock(std::max(length + 2, doubled));
    if (keepText) {
        const int oldLength = GetLength();
        std::memcpy(fresh->text, block->text, static_cast<std::size_t>(oldLength) + 1);
        fresh->length = oldLength;
    }
    Drop();
    Attach(fresh);
}

void ImageString::Append(LPCSTR text, int count) {
    const int added = CountBytes(text, count);
    if (added == 0)
        return;
    const int oldLength = GetLength();
    // Appending our own text: keep a private copy of the source while the block moves.
    const bool overlaps = text >= text_ && text <= text_ + oldLength;
    if (overlaps) {
        // The copy adds a reference, so Reserve sees a shared block and must move to a fresh one.
        // The old block stays alive through `source`, and the offset of `text` within it still
        // holds.
        const ImageString source(*this);
        Reserve(oldLength + added, true);
        std::memcpy(text_ + oldLength, source.text_ + (text - source.text_),
                    static_cast<std::size_t>(added));
    } else {
        Reserve(oldLength + added, true);
        std::memcpy(text_ + oldLength, text, static_cast<std::size_t>(added));
    }
    text_[oldLength + added] = '\0';
    GetBlock()->length = oldLength + added;
}

int ImageString::Find(LPCSTR pattern, int start) const {
    const int length = GetLength();
    // A start at or past the end finds nothing, and neither does an empty pattern.
    if (start < 0 || start >= length || pattern == nullptr || pattern[0] == '\0')
        return -1;
    const int patternLength = static_cast<int>(std::strlen(pattern));
    if (patternLength > length)
        return -1;
    const char* hit = std::strstr(text_ + start, pattern);
    return hit != nullptr ? static_cast<int>(hit - text_) : -1;
}

// Gives this string a block of its own before its characters change in place. The empty block is
// replaced as well, since it serves all empty strings.
void ImageString::MakePrivate() {
    Block* block = GetBlock();
    if (block != EmptyBlock() && block->references == 1)
        return;
    const int length = GetLength();
    Block* fresh = NewBlock(length + 1);
    std::memcpy(fresh->text, block->text, static_cast<std::size_t>(length) + 1);
    fresh->length = length;
    Drop();
    Attach(fresh);
}

void ImageString::MakeLower() {
    if (IsEmpty())
        return;
    MakePrivate();
    // The cast matters: tolower is undefined for negative values, which a plain char above 127 can
    // be.
    for (char* cursor = text_; *cursor != '\0'; ++cursor)
        *cursor = static_cast<char>(std::tolower(static_cast<unsigned char>(*cursor)));
}

char& ImageString::operator[](int index) {
    MakePrivate();
    // The caller may write a terminator through the returned reference, so the cached length can
    // no longer be relied on.
    GetBlock()->length = kUnknownLength;
    return text_[index];
}

bool operator==(const ImageString& left, const ImageString& right) {
    return std::strcmp(left.GetText(), right.GetText()) == 0;
}
