// A temporary folder holding a registry hive that ANNOVEX_REGISTRY points at for one test,
// so registry tests never touch the user's own hive. The throw-away hive skips the flush to
// disk (ANNOVEX_REGISTRY_NO_FLUSH): the rename still keeps every write whole.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class TempHive {
public:
    TempHive() {
        char pattern[] = "/tmp/annovex-hive-XXXXXX";
        const char* made = mkdtemp(pattern);
        folder_ = made ? made : "/tmp";
        path_ = folder_ + "/registry.hive";
        const char* previous = std::getenv("ANNOVEX_REGISTRY");
        hadPrevious_ = previous != nullptr;
        if (previous)
            previous_ = previous;
        setenv("ANNOVEX_REGISTRY", path_.c_str(), 1);
        setenv("ANNOVEX_REGISTRY_NO_FLUSH", "1", 1);
    }
    ~TempHive() {
        if (hadPrevious_)
            setenv("ANNOVEX_REGISTRY", previous_.c_str(), 1);
        else
            unsetenv("ANNOVEX_REGISTRY");
        unsetenv("ANNOVEX_REGISTRY_NO_FLUSH");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TempHive(const TempHive&) = delete;
    TempHive& operator=(const TempHive&) = delete;

    const std::string& Path() const { return path_; }
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
    std::string path_;
    std::string previous_;
    bool hadPrevious_ = false;
};
