// The product key and the resource module's file name.
#include "module/ProductName.h"

#include <cstdio>
#include <cstring>

#include "platform/kernel/PathForm.h"

namespace {

// The first line of a text file without its line end (CR LF or LF), at most
// kMaxProductName characters; empty when the file can't be read or has no line.
std::string FirstLine(const std::string& windowsPath) {
    std::FILE* file = std::fopen(ToPosixPath(windowsPath).c_str(), "rb");
    if (!file)
        return std::string();
    char line[kMaxProductName + 1] = {};
    std::string text;
    if (std::fgets(line, sizeof(line), file))
        text = line;
    std::fclose(file);
    size_t end = text.find_first_of("\r\n");
    if (end != std::string::npos)
        text.resize(end);
    return text;
}

}  // namespace

std::string DetermineProductName(const char* developerValue, const std::string& moduleFileName) {
    if (developerValue && *developerValue) {
        std::string name = developerValue;
        if (name.size() > kMaxProductName)
            name.resize(kMaxProductName);
        return name;
    }
    size_t slash = moduleFileName.find_last_of('\\');
    std::string folder =
        slash == std::string::npos ? std::string() : moduleFileName.substr(0, slash + 1);
    std::string path = folder + "DLLPROD.TXT";
    if (path.size() < kFileNameBuffer) {
        std::string line = FirstLine(path);
        if (!line.empty())
            return line;
    }
    return "CLSID";
}

bool ResourceModuleFileName(const std::string& resPath, std::string& fileName) {
    std::string name = resPath + "Annovex" + "_res.dll";
    if (name.size() >= kFileNameBuffer)
        return false;
    fileName = name;
    return true;
}
