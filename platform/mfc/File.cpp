// CFile over the C library's streams, opened at the POSIX form of a Windows-form path.
#include "platform/mfc/File.h"

#include <string>

#include "platform/kernel/PathForm.h"

// Wraps one C stream as a binary file. Open closes whatever was open, clears the failure flag and
// picks an fopen mode from the MFC flags; the other methods work on that stream and treat a
// missing one as empty or as a failure. Failures of writing, seeking, flushing and closing gather
// in failed_ until the next Open, so a caller checks it after Close to learn whether buffered data
// was written out.
CFile::~CFile() {
    Close();
}

BOOL CFile::Open(LPCSTR fileName, UINT openFlags) {
    Close();
    // Cleared after Close, so a failure while closing the earlier file is not charged to the new
    // one.
    failed_ = FALSE;
    if (fileName == nullptr || *fileName == '\0')
        return FALSE;
    const std::string path = ToPosixPath(fileName);
    const UINT access = openFlags & 0x3;
    const char* mode = "rb";
    if (access == modeReadWrite || access == modeWrite) {
        if ((openFlags & modeCreate) == 0 || (openFlags & modeNoTruncate) != 0) {
            // Keep what the file holds; with modeCreate a missing file is made first.
            file_ = std::fopen(path.c_str(), "r+b");
            if (file_ == nullptr && (openFlags & modeCreate) != 0)
                file_ = std::fopen(path.c_str(), "w+b");
            return file_ != nullptr;
        }
        mode = access == modeWrite ? "wb" : "w+b";
    }
    file_ = std::fopen(path.c_str(), mode);
    return file_ != nullptr;
}

UINT CFile::Read(void* buffer, UINT count) {
    if (file_ == nullptr || buffer == nullptr || count == 0)
        return 0;
    return static_cast<UINT>(std::fread(buffer, 1, count, file_));
}

void CFile::Write(const void* buffer, UINT count) {
    if (count == 0)
        return;
    if (file_ == nullptr || buffer == nullptr || std::fwrite(buffer, 1, count, file_) != count)
        failed_ = TRUE;
}

// A return of 0 can mean the start of the file or a failure; HasFailed tells them apart.
ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    const int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    if (file_ == nullptr || fseeko(file_, static_cast<off_t>(offset), whence) != 0) {
        failed_ = TRUE;
        return 0;
    }
    return GetPosition();
}

ULONGLONG CFile::GetPosition() const {
    if (file_ == nullptr)
        return 0;
    const off_t position = ftello(file_);
    return position < 0 ? 0 : static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetLength() const {
    if (file_ == nullptr)
        return 0;
    // The length is found by seeking to the end, so the old position is saved first and restored
    // below to leave the next read or write where it was.
    const off_t position = ftello(file_);
    if (position < 0 || fseeko(file_, 0, SEEK_END) != 0)
        return 0;
    const off_t length = ftello(file_);
    fseeko(file_, position, SEEK_SET);
    return length < 0 ? 0 : static_cast<ULONGLONG>(length);
}

void CFile::Flush() {
    if (file_ != nullptr && std::fflush(file_) != 0)
        failed_ = TRUE;
}

void CFile::Close() {
    if (file_ == nullptr)
        return;
    if (std::fclose(file_) != 0)
        failed_ = TRUE;
    // Cleared even when fclose fails, because the stream may not be used again after that call.
    file_ = nullptr;
}
