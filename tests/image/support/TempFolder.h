// A temporary folder for one test, removed with everything in it when the test ends; tests
// write their fixture files into it.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Types.h"

class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::string& Path() const { return path_; }
    // The path of a file in the folder (not created).
    std::string PathOf(const std::string& name) const;
    // Writes the bytes as a file of that name and returns its path.
    std::string Write(const std::string& name, const std::vector<BYTE>& bytes) const;
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};

// The whole content of a file, empty when it cannot be read.
std::vector<BYTE> ReadWholeFile(const std::string& path);
