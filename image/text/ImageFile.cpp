// The file layer on POSIX descriptors (paths go through the platform's path conversion), and
// the same calls over bytes in memory.
#include "image/text/ImageFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <new>

#include "image/text/ImagePath.h"

// A descriptor, or (descriptor -1) bytes in memory with a position, which may stand past the
// end as a descriptor's may.
class ImageFile {
public:
    // The descriptor must not be negative, because a negative one marks the handle as memory. The
    // class has no destructor of its own, so ImageFileClose has to close the descriptor before it
    // deletes the object.
    explicit ImageFile(int descriptor) : descriptor_(descriptor) {}
    ImageFile(const BYTE* data, ULONGLONG size) : data_(data), size_(size) {}
    int Descriptor() const { return descriptor_; }
    bool InMemory() const { return descriptor_ < 0; }

    DWORD ReadMemory(void* buffer, DWORD count) {
        // Testing the position first keeps the unsigned subtraction below from wrapping when a
        // seek went past the end. With size 10 and position 8, a read of 4 takes 2 bytes, and the
        // next read returns 0.
        if (position_ >= size_)
            return 0;
        const ULONGLONG left = size_ - position_;
        const DWORD take = left < count ? static_cast<DWORD>(left) : count;
        std::memcpy(buffer, data_ + position_, take);
        position_ += take;
        return take;
    }
    // lseek's rule: a position before the start is refused and changes nothing.
    LONGLONG SeekMemory(LONGLONG offset, int origin) {
        const LONGLONG base = origin == 1   ? static_cast<LONGLONG>(position_)
                              : origin == 2 ? static_cast<LONGLONG>(size_)
                                            : 0;
        // The upper bound is tested by subtracting from the maximum, so the test itself cannot
        // overflow. From position 18 with origin 1, an offset of -20 would give -2, so the call
        // returns -1 and the position stays 18.
        if ((offset < 0 && base + offset < 0) ||
            (offset > 0 && base > std::numeric_limits<LONGLONG>::max() - offset))
            return -1;
        position_ = static_cast<ULONGLONG>(base + offset);
        return static_cast<LONGLONG>(position_);
    }
    const BYTE* Data() const { return data_; }
    ULONGLONG Size() const { return size_; }

private:
    // The memory constructor leaves this at -1, which is what InMemory tests.
    int descriptor_ = -1;
    const BYTE* data_ = nullptr;
    ULONGLONG size_ = 0;
    // Used for memory handles only; a descriptor's position is kept by the system.
    ULONGLONG position_ = 0;
};

ImageFileHandle ImageFileOpen(LPCSTR path, LPCSTR mode) {
    if (path == nullptr || mode == nullptr)
        return nullptr;
    int flags = 0;
    switch (mode[0]) {
        case 'r':
            // Reading mode[1] is within the string, since after an 'r' there is at least the
            // terminator.
            flags = mode[1] == '+' ? (O_RDWR | O_CREAT) : O_RDONLY;
            break;
        case 'w':
            flags = O_RDWR | O_CREAT | O_TRUNC;
            break;
        case 'a':
            flags = O_RDWR | O_CREAT | O_EXCL;
            break;
        default:
            return nullptr;
    }
    // The converted path is a temporary that lives until open returns. O_CLOEXEC keeps the
    // descriptor from passing to programs the process executes.
    const int descriptor = open(NativeFilePath(path).c_str(), flags | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return nullptr;
    struct stat info {};
    // Opening a directory read-only succeeds on POSIX, so it is turned away here. No ImageFile
    // owns the descriptor yet, hence the explicit close.
    if (fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(descriptor);
        return nullptr;
    }
    return new ImageFile(descriptor);
}

ImageFileHandle ImageFileOpenMemory(const void* data, std::size_t size) {
    // Null data with size 0 is accepted and behaves as an empty file.
    if (data == nullptr && size != 0)
        return nullptr;
    return new (std::nothrow) ImageFile(static_cast<const BYTE*>(data), size);
}

// Returns less than count only at the end of the file or on an error, so callers such as
// TargaReader::LoadFrom detect a short file by comparing the two.
DWORD ImageFileRead(ImageFileHandle file, void* buffer, DWORD count) {
    if (file == nullptr || buffer == nullptr)
        return 0;
    if (file->InMemory())
        return file->ReadMemory(buffer, count);
    auto* bytes = static_cast<char*>(buffer);
    std::size_t total = 0;
    // A read may return fewer bytes than asked before the end; keep reading as Windows does.
    while (total < count) {
        const ssize_t got = read(file->Descriptor(), bytes + total, count - total);
        // A signal interrupted the call before any byte arrived, so the same request is repeated.
        if (got < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file and a negative value an error; in both cases the bytes
        // already gathered are still reported.
        if (got <= 0)
            break;
        total += static_cast<std::size_t>(got);
    }
    return static_cast<DWORD>(total);
}

// The outcome of the seek is not reported; ImageFileSeek64 returns it.
void ImageFileSeek(ImageFileHandle file, LONG offset, int origin) {
    if (file == nullptr)
        return;
    if (file->InMemory()) {
        file->SeekMemory(offset, origin);
        return;
    }
    const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    lseek(file->Descriptor(), offset, whence);
}

LONGLONG ImageFileSeek64(ImageFileHandle file, LONGLONG offset, int origin) {
    if (file == nullptr)
        return -1;
    if (file->InMemory())
        return file->SeekMemory(offset, origin);
    const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    return static_cast<LONGLONG>(lseek(file->Descriptor(), static_cast<off_t>(offset), whence));
}

DWORD ImageFileSize(ImageFileHandle file) {
    if (file == nullptr)
        return 0;
    if (file->InMemory())
        return static_cast<DWORD>(file->Size() & 0xFFFFFFFFu);
    struct stat info {};
    if (fstat(file->Descriptor(), &info) != 0)
        return 0;
    // A file of 4294967297 bytes (2^32 + 1) gives 1 here, so sizes that may pass 4 GB need
    // ImageFileSize64.
    return static_cast<DWORD>(static_cast<ULONGLONG>(info.st_size) & 0xFFFFFFFFu);
}

ULONGLONG ImageFileSize64(ImageFileHandle file) {
    if (file == nullptr)
        return 0;
    if (file->InMemory())
        return file->Size();
    struct stat info {};
    // A negative size must not reach the unsigned cast, where it would become a huge value.
    if (fstat(file->Descriptor(), &info) != 0 || info.st_size < 0)
        return 0;
    return static_cast<ULONGLONG>(info.st_size);
}

// Works in steps of at most 1 MiB, so a large limit costs no memory in advance. A limit of 2500000
// on a long enough file is read as 1048576, 1048576 and 402848 bytes. A null handle reads nothing
// and still returns true.
bool ImageFileReadUpTo(ImageFileHandle file, std::vector<BYTE>& bytes, ULONGLONG limit) {
    constexpr DWORD kChunk = 1u << 20;
    ULONGLONG taken = 0;
    try {
        while (taken < limit) {
            const DWORD want = limit - taken < kChunk ? static_cast<DWORD>(limit - taken) : kChunk;
            const std::size_t had = bytes.size();
            bytes.resize(had + want);
            const DWORD got = ImageFileRead(file, bytes.data() + had, want);
            // Cuts the vector back to the bytes that arrived, so no zero filling from the resize
            // above is left after a short read.
            bytes.resize(had + got);
            taken += got;
            if (got < want)
                break;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

const void* ImageFileMapView(ImageFileHandle file, ULONGLONG& size) {
    // Set first, so every return of null leaves the size at 0.
    size = 0;
    if (file != nullptr && file->InMemory()) {
        if (file->Size() == 0)
            return nullptr;  // as an empty file
        size = file->Size();
        return file->Data();
    }
    struct stat info {};
    if (file == nullptr || fstat(file->Descriptor(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size <= 0)
        return nullptr;
    void* view = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE,
                      file->Descriptor(), 0);
    // mmap reports failure with MAP_FAILED, which is not null, so it is translated for the caller.
    if (view == MAP_FAILED)
        return nullptr;
    size = static_cast<ULONGLONG>(info.st_size);
    return view;
}

void ImageFileUnmapView(ImageFileHandle file, const void* view, ULONGLONG size) {
    // The view is the caller's own memory and was never mapped, so there is nothing to release.
    if (file != nullptr && file->InMemory())
        return;
    if (view != nullptr)
        munmap(const_cast<void*>(view), static_cast<std::size_t>(size));
}

int ImageFileClose(ImageFileHandle file) {
    if (file == nullptr)
        return -1;
    if (file->InMemory()) {
        delete file;
        return 0;
    }
    // The object is deleted even when close fails, so the handle is invalid after this call
    // whatever it returns.
    const int result = close(file->Descriptor());
    delete file;
    return result == 0 ? 0 : -1;
}
