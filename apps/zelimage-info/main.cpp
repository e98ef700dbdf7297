// zelimage-info: loads a file through the 2D image library (as the module does, or with the
// reader's own layout) and writes its type, size, layout, resolution, metadata and pixels.
//
//   zelimage-info [--raw] [--page N] FILE [OUT.pam]
//   zelimage-info --check FOLDER     loads every file in the folder; fails when one does not
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "apps/zelimage-info/ImageReport.h"
#include "apps/zelimage-info/PamWriter.h"
#include "image/core/ImageHandle.h"

namespace {

int Usage() {
    std::cerr << "usage: zelimage-info [--raw] [--page N] FILE [OUT.pam]\n"
                 "       zelimage-info --check FOLDER\n";
    return 2;
}

// Conversion flags 3 (true colour to BGR) as the module's loads, or 0 for the reader's layout.
bool LoadInto(ImageHandle& handle, const char* path, bool raw, int page) {
    handle.conversionFlags = raw ? 0 : 3;
    return handle.Load(path, kImageUnknown, page);
}

int CheckFolder(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            struct stat info {};
            // Files only: a subfolder holds the tools that made the fixtures.
            if (stat((folder + "/" + name).c_str(), &info) == 0 && S_ISREG(info.st_mode))
                names.push_back(name);
        }
        closedir(dir);
    } else {
        std::cerr << "zelimage-info: cannot read " << folder << "\n";
        return 1;
    }
    std::sort(names.begin(), names.end());
    int failures = 0;
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        ImageHandle handle;
        const bool loaded = LoadInto(handle, path.c_str(), false, 0);
        std::cout << (loaded ? "ok   " : "FAIL ") << name;
        if (loaded)
            std::cout << "  " << handle.buffer->width << " x " << handle.buffer->height << ", "
                      << handle.buffer->bitsPerPixel << " bits";
        std::cout << "\n";
        failures += loaded ? 0 : 1;
    }
    std::cout << names.size() - static_cast<std::size_t>(failures) << " of " << names.size()
              << " loaded\n";
    return failures == 0 && !names.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    bool raw = false;
    int page = 0;
    std::vector<std::string> operands;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--raw") {
            raw = true;
        } else if (argument == "--page" && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (end == argv[i] || *end != '\0' || value < -0x7FFFFFFF || value > 0x7FFFFFFF)
                return Usage();
            page = static_cast<int>(value);
        } else if (argument == "--check" && i + 1 < argc) {
            return CheckFolder(argv[++i]);
        } else if (!argument.empty() && argument[0] == '-') {
            return Usage();
        } else {
            operands.push_back(argument);
        }
    }
    if (operands.empty() || operands.size() > 2)
        return Usage();

    const char* path = operands[0].c_str();
    ImageHandle handle;
    if (!LoadInto(handle, path, raw, page)) {
        std::cerr << "zelimage-info: " << path << " did not load\n";
        return 1;
    }
    WriteImageReport(std::cout, path, *handle.buffer);
    if (operands.size() == 2) {
        std::string reason;
        if (!WritePam(*handle.buffer, operands[1], reason)) {
            std::cerr << "zelimage-info: no PAM written: " << reason << "\n";
            return 1;
        }
        std::cout << "pixels: " << operands[1] << "\n";
    }
    return 0;
}
