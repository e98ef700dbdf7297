// Folder listings, file copies and file status over POSIX.
#include "platform/kernel/FileSearch.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/HResult.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/PathForm.h"
#include "platform/kernel/WholeFile.h"

namespace {

// Lists folders from a snapshot, copies single files and reports file status, turning each path
// into POSIX form before it reaches the file system. FindFirstFileA gathers all the entries at
// once through Describe and hands the caller a heap-allocated Search as the handle. FindNextFileA
// only steps through that stored list, so later changes in the folder do not show, and FindClose
// frees it. CopyFileA and _stat keep no state between calls.
struct Search {
    std::vector<WIN32_FIND_DATAA> entries;
    std::size_t next = 0;
};

// The seconds added are those between 1601 and 1970, so the Unix epoch itself gives
// 116444736000000000 ticks, split into high 0x019DB1DE and low 0xD53E8000.
FILETIME ToFileTime(const struct timespec& when) {
    // 100-nanosecond steps since 1601, as Windows counts.
    const std::uint64_t ticks =
        (static_cast<std::uint64_t>(when.tv_sec) + 11644473600ull) * 10000000ull +
        static_cast<std::uint64_t>(when.tv_nsec) / 100;
    return {static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

bool Describe(const std::string& posixPath, const std::string& name, WIN32_FIND_DATAA& entry) {
    // Leaves room for the terminator, which the memcpy into cFileName below relies on.
    if (name.size() >= MAX_PATH)
        return false;
    struct stat status {};
    // lstat looks at a link itself, so a link whose target is gone is still listed.
    if (lstat(posixPath.c_str(), &status) != 0)
        return false;
    entry = WIN32_FIND_DATAA{};
    if (S_ISLNK(status.st_mode)) {
        entry.dwFileAttributes = FILE_ATTRIBUTE_REPARSE_POINT;
        struct stat target {};
        // Only here is the link followed: one to a folder gets 0x400 | 0x10 = 0x410, while a
        // broken one stays a plain reparse point.
        if (stat(posixPath.c_str(), &target) == 0 && S_ISDIR(target.st_mode))
            entry.dwFileAttributes |= FILE_ATTRIBUTE_DIRECTORY;
    } else if (S_ISDIR(status.st_mode)) {
        entry.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
    } else {
        entry.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
    }
    if (access(posixPath.c_str(), W_OK) != 0 && !S_ISDIR(status.st_mode))
        entry.dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
    const std::uint64_t size = static_cast<std::uint64_t>(status.st_size);
    // A file of 5 GiB, 0x140000000 bytes, gives high 1 and low 0x40000000.
    entry.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    entry.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    entry.ftLastWriteTime = ToFileTime(status.st_mtim);
    entry.ftLastAccessTime = ToFileTime(status.st_atim);
    // POSIX stat has no creation time, so the last write stands in for it.
    entry.ftCreationTime = entry.ftLastWriteTime;
    std::memcpy(entry.cFileName, name.c_str(), name.size() + 1);
    return true;
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* found) {
    if (pattern == nullptr || found == nullptr || *pattern == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string path = pattern;
    const std::string::size_type slash = path.find_last_of("\\/");
    // A bare "a.png" is looked up in "."; for "\a.png" the folder part is empty, and the root is
    // put back when posixFolder is made.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string wanted = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const bool everything = wanted == "*.*" || wanted == "*";
    const std::string posixFolder = ToPosixPath(folder.empty() ? "\\" : folder);
    auto search = std::make_unique<Search>();
    if (everything) {
        DIR* listing = opendir(posixFolder.c_str());
        if (listing == nullptr) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return INVALID_HANDLE_VALUE;
        }
        // Seeded by hand because readdir promises no order; the loop then skips both names so that
        // they do not appear twice.
        std::vector<std::string> names = {".", ".."};
        while (const dirent* item = readdir(listing)) {
            const std::string name = item->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(listing);
        for (const std::string& name : names) {
            WIN32_FIND_DATAA entry;
            // An entry that vanished since readdir, or whose name is too long, is dropped without
            // failing the listing.
            if (Describe(posixFolder + "/" + name, name, entry))
                search->entries.push_back(entry);
        }
    } else {
        WIN32_FIND_DATAA entry;
        if (Describe(posixFolder + "/" + wanted, wanted, entry))
            search->entries.push_back(entry);
    }
    if (search->entries.empty()) {
        struct stat status {};
        // Tells a missing name in an existing folder from a folder that is not there.
        SetLastError(stat(posixFolder.c_str(), &status) == 0 ? ERROR_FILE_NOT_FOUND
                                                             : ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    *found = search->entries[0];
    // Entry 0 has just been delivered, so FindNextFileA goes on from 1.
    search->next = 1;
    // Ownership passes to the caller here; the memory is held until FindClose.
    return search.release();
}

BOOL FindNextFileA(HANDLE handle, WIN32_FIND_DATAA* found) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || found == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Search* search = static_cast<Search*>(handle);
    // The position stays at the end, so further calls keep failing the same way.
    if (search->next >= search->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *found = search->entries[search->next++];
    return TRUE;
}

BOOL FindClose(HANDLE handle) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    delete static_cast<Search*>(handle);
    return TRUE;
}

BOOL CopyFileA(LPCSTR existing, LPCSTR target, BOOL failIfExists) {
    if (existing == nullptr || target == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string from = ToPosixPath(existing);
    const std::string to = ToPosixPath(target);
    struct stat status {};
    // stat follows links, so a link to a regular file is copied as that file's contents; a folder
    // counts as not found.
    if (stat(from.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    if (failIfExists && access(to.c_str(), F_OK) == 0) {
        SetLastError(ERROR_FILE_EXISTS);
        return FALSE;
    }
    std::FILE* source = std::fopen(from.c_str(), "rb");
    if (source == nullptr) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    whole_file::Writer writer(to);
    char block[65536];
    std::size_t got = 0;
    // A file of 150000 bytes arrives as 65536, 65536 and 18928 bytes, then 0 ends the loop.
    while ((got = std::fread(block, 1, sizeof block, source)) > 0)
        writer.Write(block, got);
    // fread gives 0 at the end and on an error alike; ferror tells them apart and must be asked
    // before fclose.
    const bool read = std::ferror(source) == 0;
    std::fclose(source);
    // After a read error Commit is not reached, so a truncated copy is never committed.
    if (!read || writer.Commit() != whole_file::Result::Written) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}

// Failure is told by -1 alone: the last error is not set here and the caller's record stays
// untouched.
int _stat(LPCSTR path, _stat_record* status) {
    if (path == nullptr || status == nullptr)
        return -1;
    struct stat found {};
    if (stat(ToPosixPath(path).c_str(), &found) != 0)
        return -1;
    status->st_size = static_cast<std::uint64_t>(found.st_size);
    status->st_mode = S_ISDIR(found.st_mode) ? _S_IFDIR : S_ISREG(found.st_mode) ? _S_IFREG : 0;
    return 0;
}
