// The part of the Windows module API the module and its host call: LoadLibrary over
// dlopen with DllMain called as Windows calls it (after loading, before unloading),
// GetProcAddress, FreeLibrary, GetModuleFileName in Windows form, and module handles that
// carry the module's resources. A file that holds a resource bundle loads as data only.
#pragma once

#include "platform/base/Types.h"

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
using FARPROC = INT_PTR (*)();

inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD DLL_PROCESS_ATTACH = 1;
inline constexpr DWORD LOAD_LIBRARY_AS_DATAFILE = 0x00000002;
inline constexpr DWORD MAX_PATH = 260;

// The entry every module exports; the loader calls it with the module's own handle.
using DllMainFunction = BOOL (*)(HINSTANCE instance, DWORD reason, LPVOID reserved);

// A name without a folder is looked for beside the running program, then in the current
// folder, then on the system's library path; either separator is accepted.
HMODULE LoadLibraryA(LPCSTR fileName);
HMODULE LoadLibraryW(LPCWSTR fileName);
// With LOAD_LIBRARY_AS_DATAFILE only a resource bundle loads; nothing of the file runs.
HMODULE LoadLibraryExA(LPCSTR fileName, void* reserved, DWORD flags);
HMODULE LoadLibraryExW(LPCWSTR fileName, void* reserved, DWORD flags);
BOOL FreeLibrary(HMODULE module);
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
// The module's full file name with backslashes; a null module names the running program.
// Returns the characters copied without the terminator; a short buffer is filled and
// terminated (cut), as on Windows.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);

// Calls a module's procedure through its FARPROC with the real signature.
template <typename Function>
Function ProcAs(FARPROC proc) {
    // Through void (*)(), the type that stands for "any function" in such casts.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(proc));
}
