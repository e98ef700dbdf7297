// The subset of the shell's folder API the module calls: the user's documents folder.
// It is the folder named by ANNOVEX_DOCUMENTS when that is set (tests point it at a temporary
// folder), else "Documents" under the user's home ($HOME). The path comes back in Windows form.
#pragma once

#include "platform/base/Types.h"
#include "platform/user/Handles.h"

inline constexpr int CSIDL_PERSONAL = 0x0005;
// Or-ed into the folder id: the folder is made (with its parents) when it is missing.
inline constexpr int CSIDL_FLAG_CREATE = 0x8000;
inline constexpr DWORD SHGFP_TYPE_CURRENT = 0;

// Writes the folder's path and its terminator into path (room for MAX_PATH characters); S_OK.
// A folder that is missing without CSIDL_FLAG_CREATE gives S_FALSE and an empty path; a folder id
// other than CSIDL_PERSONAL gives E_INVALIDARG; no home, a path longer than MAX_PATH - 1 or a
// folder that cannot be made gives E_FAIL with an empty path. window and token are not used.
HRESULT SHGetFolderPathA(HWND window, int folder, void* token, DWORD flags, LPSTR path);

inline HRESULT SHGetFolderPath(HWND window, int folder, void* token, DWORD flags, LPSTR path) {
    return SHGetFolderPathA(window, folder, token, flags, path);
}
