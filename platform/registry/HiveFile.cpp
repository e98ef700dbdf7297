// Reading and atomically writing the registry hive file.
#include "platform/registry/HiveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/kernel/WholeFile.h"

namespace registry {
namespace {

// Finds the hive's path, reads the file into a Hive and writes it back. LoadHiveFile gathers the
// bytes itself and leaves their meaning to ParseHive; its result separates a file that isn't
// there, one the system can't read and one whose content is refused. SaveHiveFile first has
// MakeFolders create the folder, parents first, then passes the serialized bytes to
// whole_file::Write.
bool MakeFolders(const std::string& folder) {
    if (folder.empty())
        return true;
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash)))
        return false;
    // Another process may create the folder between the stat above and this call, so EEXIST counts
    // as success.
    return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

std::string HivePath() {
    const char* explicitPath = std::getenv("ANNOVEX_REGISTRY");
    if (explicitPath && *explicitPath)
        return explicitPath;
    std::string base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        // Without HOME the path becomes relative, ./.local/share, and depends on the working
        // directory.
        base = std::string(home && *home ? home : ".") + "/.local/share";
    }
    return base + "/annovex/registry.hive";
}

// `hive` changes on Loaded and Missing alone; after the other results it keeps its earlier
// content.
LoadResult LoadHiveFile(const std::string& path, Hive& hive, std::string& reason) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            hive = Hive{};
            return LoadResult::Missing;
        }
        reason = path + ": " + std::strerror(errno);
        return LoadResult::Unreadable;
    }
    struct stat info {};
    // Opening a folder for reading succeeds, so it has to be caught here.
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        reason = path + ": is a folder, not a registry hive";
        close(fd);
        return LoadResult::Unreadable;
    }
    // Read to the end, never past what a hive may hold (a stream could be endless).
    std::vector<BYTE> bytes;
    BYTE chunk[65536];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        // A signal arrived before any data; the read is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reason = path + ": " + std::strerror(errno);
            close(fd);
            return LoadResult::Unreadable;
        }
        if (got == 0)
            break;
        // Tested before the insert, so `bytes` stays within 256 MiB; a file of exactly that size
        // passes.
        if (bytes.size() + static_cast<size_t>(got) > kMaxHiveBytes) {
            reason = path + ": larger than a registry hive may be";
            close(fd);
            return LoadResult::Corrupt;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    close(fd);
    std::string parseReason;
    if (!ParseHive(bytes.data(), bytes.size(), hive, parseReason)) {
        reason = path + ": damaged registry hive (" + parseReason + ")";
        return LoadResult::Corrupt;
    }
    return LoadResult::Loaded;
}

bool SaveHiveFile(const std::string& path, const Hive& hive) {
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && !MakeFolders(path.substr(0, slash)))
        return false;
    // The rename keeps every write whole; the flush makes it survive a crash of the machine,
    // which a test's throw-away hive (ANNOVEX_REGISTRY_NO_FLUSH=1) does without.
    const char* noFlush = std::getenv("ANNOVEX_REGISTRY_NO_FLUSH");
    whole_file::Options options;
    // Only the first character counts: "1" and "10" both turn the flush off, while "0" or an unset
    // variable keeps it on.
    options.flushToDisk = !(noFlush && noFlush[0] == '1');
    options.mode = 0600;
    const std::vector<BYTE> bytes = SerializeHive(hive);
    return whole_file::Write(path, bytes.data(), bytes.size(), options) ==
           whole_file::Result::Written;
}

}  // namespace registry
