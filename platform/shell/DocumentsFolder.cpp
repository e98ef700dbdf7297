// SHGetFolderPathA for the documents folder, over the environment and std::filesystem.
#include "platform/shell/DocumentsFolder.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/base/HResult.h"
#include "platform/kernel/PathForm.h"
#include "platform/loader/Module.h"

namespace {

// The documents folder as a POSIX path, empty when there is no home to put it under.
std::string DocumentsFolder() {
    const char* chosen = std::getenv("ANNOVEX_DOCUMENTS");
    if (chosen != nullptr && *chosen != '\0') {
        // Only the override passes through ToPosixPath; the HOME value below is used as it stands.
        return ToPosixPath(chosen);
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        return {};
    }
    return std::string(home) + "/Documents";
}

}  // namespace

HRESULT SHGetFolderPathA(HWND, int folder, void*, DWORD, LPSTR path) {
    if (path == nullptr) {
        return E_INVALIDARG;
    }
    // Emptied before the other checks, so each later return except S_OK leaves an empty string.
    path[0] = '\0';
    // Only the create flag is masked off: 0x8005 becomes 5 and passes, while any other extra bit
    // is refused.
    if ((folder & ~CSIDL_FLAG_CREATE) != CSIDL_PERSONAL) {
        return E_INVALIDARG;
    }
    const std::string posix = DocumentsFolder();
    if (posix.empty()) {
        return E_FAIL;
    }
    const std::string windows = ToWindowsPath(posix);
    // MAX_PATH counts the terminator. The check precedes the creation below, so a path that does
    // not fit leaves no new folder behind.
    if (windows.size() >= MAX_PATH) {
        return E_FAIL;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(posix, error)) {
        if ((folder & CSIDL_FLAG_CREATE) == 0) {
            return S_FALSE;
        }
        std::filesystem::create_directories(posix, error);
        // The error from the creation is read first, because is_directory then overwrites it.
        if (error || !std::filesystem::is_directory(posix, error)) {
            return E_FAIL;
        }
    }
    std::memcpy(path, windows.c_str(), windows.size() + 1);
    return S_OK;
}
