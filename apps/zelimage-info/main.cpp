// zelimage-info: loads a file through the 2D image library (as the module does, or with the
// reader's own layout) and writes its type, size, layout, resolution, metadata and pixels.
//
//   zelimage-info [--raw] [--page N] FILE [OUT.pam]
//   zelimage-info --check FOLDER     loads every file in the folder; fails when one does not
// Palette BMPs are expanded to the colours they show, unless --raw keeps the reader's layout.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "apps/common/CommandLine.h"
#include "apps/zelimage-info/ImageReport.h"
#include "apps/zelimage-info/PamWriter.h"
#include "image/bmp/BmpReader.h"
#include "image/core/ImageHandle.h"
#include "image/text/ImagePath.h"

namespace {

constexpr const char* kUsage =
    "usage: zelimage-info [--raw] [--page N] FILE [OUT.pam]\n"
    "       zelimage-info --check FOLDER\n"
    "Loads an image through the 2D image library and prints its type, pages, size, layout,\n"
    "resolution and metadata; writes its pixels as a PAM file (the colours it shows, or with\n"
    "--raw the reader's own layout).\n";

constexpr command_line::Program kProgram{"zelimage-info", kUsage};

// Why a load of the file failed, in words.
std::string LoadFailure(const std::string& path, int page) {
    struct stat info {};
    const std::string native = NativeFilePath(path.c_str());
    if (stat(native.c_str(), &info) != 0)
        return path + ": " + std::strerror(errno);
    if (S_ISDIR(info.st_mode))
        return path + ": is a folder, not an image";
    const ImageType type = GetImageTypeFromName(path.c_str()) != kImageUnknown
                               ? GetImageTypeFromName(path.c_str())
                               : GetImageTypeFromData(path.c_str());
    if (type == kImageUnknown)
        return path + ": not an image of a type the library reads";
    const int pages = GetImagePageCount(path.c_str());
    if (page < 0 || (pages > 0 && page >= pages))
        return path + ": no page " + std::to_string(page) + " (the file has " +
               std::to_string(pages) + (pages == 1 ? " page)" : " pages)");
    return path + ": did not load (the library's messages above say why)";
}

// True when writing `output` would overwrite `input` (the same file by any name).
bool SameFile(const std::string& input, const std::string& output) {
    struct stat in {};
    struct stat out {};
    return stat(NativeFilePath(input.c_str()).c_str(), &in) == 0 &&
           stat(NativeFilePath(output.c_str()).c_str(), &out) == 0 && in.st_dev == out.st_dev &&
           in.st_ino == out.st_ino;
}

// Conversion flags 3 (true colour to BGR) as the module's loads, or 0 for the reader's layout.
bool LoadInto(ImageHandle& handle, const char* path, bool raw, int page) {
    handle.conversionFlags = raw ? 0 : 3;
    return handle.Load(path, kImageUnknown, page);
}

int CheckFolder(const std::string& folder) {
    SetBmpExpandPalette(true);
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
        return kProgram.Fail("cannot read " + folder);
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
    if (kProgram.AnswersHelp(argc, argv))
        return 0;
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
                return kProgram.Usage();
            page = static_cast<int>(value);
        } else if (argument == "--check" && i + 1 < argc) {
            return CheckFolder(argv[++i]);
        } else if (!argument.empty() && argument[0] == '-') {
            return kProgram.Usage();
        } else {
            operands.push_back(argument);
        }
    }
    if (operands.empty() || operands.size() > 2)
        return kProgram.Usage();
    if (operands.size() == 2 && SameFile(operands[0], operands[1])) {
        return kProgram.Fail(operands[1] + " is the input file; name another output");
    }
    // A person sees a palette image's colours, not its indices.
    SetBmpExpandPalette(!raw);

    const char* path = operands[0].c_str();
    ImageHandle handle;
    if (!LoadInto(handle, path, raw, page)) {
        return kProgram.Fail(LoadFailure(operands[0], page));
    }
    WriteImageReport(std::cout, path, *handle.buffer);
    if (operands.size() == 2) {
        std::string reason;
        if (!WritePam(*handle.buffer, operands[1], reason)) {
            return kProgram.Fail("no PAM written: " + reason);
        }
        std::cout << "pixels: " << operands[1] << "\n";
    }
    return 0;
}
