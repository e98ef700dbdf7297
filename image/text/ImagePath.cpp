// Path helpers: the current directory is read at every call, so a change of directory during
// the process is seen by the next existence check.
#include "image/text/ImagePath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/kernel/PathForm.h"

namespace {

ImageString CurrentDirectory() {
    std::vector<char> buffer(256);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return ImageString();
        buffer.resize(buffer.size() * 2);
    }
    return ImageString(buffer.data());
}

}  // namespace

std::string NativeFilePath(LPCSTR path) {
    return ToPosixPath(path != nullptr ? path : "");
}

bool PathExists(LPCSTR path) {
    if (path == nullptr || path[0] == '\0')
        return false;
    struct stat info {};
    return stat(NativeFilePath(path).c_str(), &info) == 0;
}

ImageString AbsolutePathString(LPCSTR path) {
    if (path != nullptr &&
        (path[0] == '/' || path[0] == '\\' || (path[0] != '\0' && path[1] == ':')))
        return ImageString(path);
    ImageString result = CurrentDirectory();
    if (path == nullptr)
        return result;
    const int length = result.GetLength();
    if (length == 0 || (result[length - 1] != '/' && result[length - 1] != '\\'))
        result.Append("/");
    result.Append(path);
    return result;
}
