// The temporary folder of one benchmark run, for the input files a program writes once: made
// on first use, removed with everything in it when the program ends. A run that was killed
// cannot remove its own, so each new run first removes the folders whose run is gone.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench_folder {

inline constexpr char kPrefix[] = "annovex-bench-";

// The run that made a folder of ours, from the process id in its name; 0 for other names.
inline pid_t OwnerOf(const std::string& name) {
    const std::string prefix = kPrefix;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return 0;
    pid_t owner = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9' || owner > 100000000)
            return 0;
        owner = owner * 10 + (name[i] - '0');
    }
    return owner;
}

inline bool IsGone(pid_t owner) {
    return ::kill(owner, 0) != 0 && errno == ESRCH;
}

// Removes the folders of earlier runs that are no longer running.
inline void RemoveLeftOvers(const std::filesystem::path& temporary) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(temporary, error)) {
        const pid_t owner = OwnerOf(entry.path().filename().string());
        std::error_code ignored;
        if (owner > 0 && owner != ::getpid() && IsGone(owner) && entry.is_directory(ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }
}

class Folder {
public:
    Folder() {
        const std::filesystem::path temporary = std::filesystem::temp_directory_path();
        RemoveLeftOvers(temporary);
        path_ = (temporary / (kPrefix + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(path_);
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace bench_folder

// The run's folder (its path, without a trailing slash).
inline const std::string& BenchFolder() {
    static const bench_folder::Folder folder;
    return folder.Path();
}
