// The part of MFC's file classes the module calls: CFile (binary files opened by Windows-form
// path, read, written, sized, sought) and CArchive, which hands a serialising object its file
// and direction. Failures do not throw: Open returns FALSE, Read returns what it read, and a
// failed Write or Seek is remembered (HasFailed) for the caller to check.
#pragma once

#include <cstdio>

#include "platform/base/Types.h"

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,  // accepted; CFile itself is always binary
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens the file; FALSE when it cannot be (a missing file without modeCreate, say).
    virtual BOOL Open(LPCSTR fileName, UINT openFlags);
    // Up to `count` bytes; fewer at the end of the file or on an error.
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    virtual ULONGLONG GetLength() const;
    virtual ULONGLONG GetPosition() const;
    virtual void Flush();
    virtual void Close();

    BOOL IsOpen() const { return file_ != nullptr; }
    // A Write, Seek, Flush or Close failed since the file was opened.
    BOOL HasFailed() const { return failed_; }

private:
    std::FILE* file_ = nullptr;
    BOOL failed_ = FALSE;
};

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1 };

    CArchive(CFile* file, UINT mode) : m_pFile(file), mode_(mode) {}
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (mode_ & load) != 0; }
    BOOL IsStoring() const { return (mode_ & load) == 0; }
    CFile* GetFile() const { return m_pFile; }

    CFile* m_pFile;

private:
    UINT mode_;
};
