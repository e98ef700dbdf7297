// LoadLibrary and friends over dlopen, with a table of loaded modules counted by reference.
#include "platform/loader/Module.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/HResult.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/PathForm.h"
#include "platform/kernel/ProcessSlots.h"
#include "platform/loader/ModuleRecord.h"

namespace {

// Loads modules from built-in export tables, resource bundles or shared libraries and hands out
// reference-counted records as handles. The LoadLibrary entry points go through LoadByName, which
// settles an identity for the file, looks it up in ModuleTable and either adds a reference or
// builds a new record. Loading and FreeLibrary hold the table's mutex throughout, DllMain calls
// included. GetProcAddress and GetModuleFileName read the record straight from the handle without
// asking the table, so the handle must still be loaded.
std::string Narrow(LPCWSTR text) {
    // Module file names are taken as UTF-16 of ASCII and Latin-1; others become '?'.
    std::string out;
    for (; text && *text; ++text) {
        char16_t c = *text;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // Two UTF-8 bytes carry the character: U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29
            // = 0xA9.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back('?');
        }
    }
    return out;
}

std::string ProgramPath() {
    char buffer[PATH_MAX] = {};
    // readlink writes no terminator, so the string is built from the returned length; a failure
    // gives an empty path.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

// "/opt/app/host" gives "/opt/app"; a path without a slash gives an empty string.
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Resolving links and relative parts gives one file one spelling, which lets the table recognise
// it when it is requested by another route. A path that cannot be resolved comes back as it was.
std::string AbsolutePath(const std::string& path) {
    char buffer[PATH_MAX] = {};
    if (realpath(path.c_str(), buffer))
        return buffer;
    return path;
}

bool FileExists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

bool ReadFile(const std::string& path, std::vector<BYTE>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    bytes.clear();
    BYTE chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    // fread returns 0 both at the end and on an error; ferror tells them apart. After a failure
    // the vector may hold part of the file.
    bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

bool FileIsBundle(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char head[sizeof(resources::kBundleMagic)] = {};
    // A file shorter than the magic fails this read and so counts as no bundle.
    if (!in.read(head, sizeof(head)))
        return false;
    return resources::LooksLikeBundle(reinterpret_cast<const BYTE*>(head), sizeof(head));
}

// Owns the records of the loaded modules. They are held by unique_ptr, so a handle keeps its
// address when the vector grows. The methods take no lock themselves: callers hold Mutex() across
// the lookup and whatever they do with the result. The mutex is recursive because a DllMain run
// under it may load or free other modules on the same thread.
class ModuleTable {
public:
    static ModuleTable& Instance() {
        static ModuleTable table;
        return table;
    }
    std::recursive_mutex& Mutex() { return mutex_; }
    HINSTANCE Find(const std::string& identity) {
        for (auto& module : modules_) {
            if (module->fileSystemPath == identity)
                return module.get();
        }
        return nullptr;
    }
    // Compares addresses without reading through the handle, so a pointer that is not in the table
    // can be tested.
    bool Contains(HINSTANCE module) const {
        for (const auto& owned : modules_) {
            if (owned.get() == module)
                return true;
        }
        return false;
    }
    HINSTANCE Add(std::unique_ptr<HINSTANCE__> module) {
        modules_.push_back(std::move(module));
        return modules_.back().get();
    }
    void Remove(HINSTANCE module) {
        for (auto it = modules_.begin(); it != modules_.end(); ++it) {
            if (it->get() == module) {
                modules_.erase(it);
                return;
            }
        }
    }

private:
    std::recursive_mutex mutex_;
    std::vector<std::unique_ptr<HINSTANCE__>> modules_;
};

// Resolves a requested name to a file: as given when it names a folder, else beside the
// program, then in the current folder; empty when none exists.
std::string Locate(const std::string& requested) {
    if (requested.find('/') != std::string::npos)
        return FileExists(requested) ? AbsolutePath(requested) : std::string();
    std::string beside = FolderOf(ProgramPath()) + "/" + requested;
    if (FileExists(beside))
        return AbsolutePath(beside);
    if (FileExists(requested))
        return AbsolutePath(requested);
    return std::string();
}

// Fills the record's resources from a bundle linked into the library. The size symbol is a
// variable, so its address is read through to get the byte count. A library lacking either symbol
// keeps an empty resource list.
void LoadBundleSymbols(HINSTANCE module) {
    void* data = dlsym(module->code, "AnnovexResourceData");
    void* size = dlsym(module->code, "AnnovexResourceSize");
    if (!data || !size)
        return;
    std::string reason;
    resources::ParseBundle(static_cast<const BYTE*>(data), *static_cast<const size_t*>(size),
                           module->resources, reason);
}

// Tries the sources in order: built-in table, a module already loaded from the located file,
// resource bundle, then shared library. A null result leaves no new record in the table. The
// caller owns one reference to a returned handle and gives it back through FreeLibrary.
HMODULE LoadByName(const std::string& name, bool dataOnly) {
    if (name.empty())
        return nullptr;
    std::string requested = ToPosixPath(name);
    ModuleTable& table = ModuleTable::Instance();
    std::lock_guard<std::recursive_mutex> lock(table.Mutex());

    // Built-ins are matched before the disk is searched, so a file of the same name beside the
    // program does not replace them. A request that names a folder skips this step.
    if (requested.find('/') == std::string::npos) {
        if (const loader::BuiltinModule* builtin = loader::FindBuiltinModule(requested)) {
            // The prefix keeps built-in identities apart from the absolute paths that identify
            // files.
            std::string identity = std::string("builtin:") + builtin->fileName;
            if (HINSTANCE existing = table.Find(identity)) {
                ++existing->references;
                return existing;
            }
            auto module = std::make_unique<HINSTANCE__>();
            module->fileSystemPath = identity;
            module->windowsPath = std::string("C:\\Windows\\System32\\") + builtin->fileName;
            module->builtinExports = builtin->exports;
            module->builtinExportCount = builtin->exportCount;
            module->references = 1;
            return table.Add(std::move(module));
        }
    }

    std::string path = Locate(requested);
    // An empty path means that no file was located; such a request is looked up again after
    // dlopen, once its path is known.
    if (HINSTANCE existing = path.empty() ? nullptr : table.Find(path)) {
        ++existing->references;
        return existing;
    }
    auto module = std::make_unique<HINSTANCE__>();
    module->references = 1;
    if (!path.empty() && (dataOnly || FileIsBundle(path))) {
        // A resource file: its bytes are the bundle, nothing of it ever runs.
        std::vector<BYTE> bytes;
        std::string reason;
        if (!ReadFile(path, bytes) ||
            !resources::ParseBundle(bytes.data(), bytes.size(), module->resources, reason))
            return nullptr;
        // The code pointer stays null here, which makes FreeLibrary and GetProcAddress pass over
        // the dynamic linker calls.
        module->fileSystemPath = path;
        module->windowsPath = ToWindowsPath(path);
        return table.Add(std::move(module));
    }
    if (dataOnly)
        return nullptr;
    // A bare name that was not located goes to dlopen unchanged, which makes the linker search its
    // library path. RTLD_NOW brings unresolved symbols to light here rather than at a later call,
    // and RTLD_LOCAL keeps the module's symbols from serving libraries loaded after it.
    module->code = dlopen(path.empty() ? requested.c_str() : path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module->code)
        return nullptr;
    if (path.empty()) {
        // Found on the system's library path: ask the dynamic linker where.
        Dl_info info{};
        void* any = dlsym(module->code, "DllMain");
        path = (any && dladdr(any, &info) && info.dli_fname) ? AbsolutePath(info.dli_fname)
                                                             : requested;
        // The same library may already be loaded under its full path. dlopen counted this second
        // opening, so dlclose takes that count back and the existing record gains the reference
        // instead.
        if (HINSTANCE existing = table.Find(path)) {
            dlclose(module->code);
            ++existing->references;
            return existing;
        }
    }
    module->fileSystemPath = path;
    module->windowsPath = ToWindowsPath(path);
    LoadBundleSymbols(module.get());
    // The module's own copy of the platform takes this program's process-wide state.
    if (void* bind = dlsym(module->code, "AnnovexBindProcess")) {
        void (*bindProcess)(void*) = nullptr;
        // dlsym returns an object pointer; copying its bytes avoids a direct cast to a function
        // pointer.
        std::memcpy(&bindProcess, &bind, sizeof(bind));
        bindProcess(process_slots::Table());
    }
    // The record enters the table before DllMain runs, so a nested load of the same file finds it
    // instead of starting a second attach.
    HINSTANCE handle = table.Add(std::move(module));
    if (void* entry = dlsym(handle->code, "DllMain")) {
        DllMainFunction dllMain = nullptr;
        std::memcpy(&dllMain, &entry, sizeof(entry));
        if (!dllMain(handle, DLL_PROCESS_ATTACH, nullptr)) {
            // As on Windows: a refused attach is followed by the detach, then the unload.
            dllMain(handle, DLL_PROCESS_DETACH, nullptr);
            dlclose(handle->code);
            table.Remove(handle);
            return nullptr;
        }
    }
    return handle;
}

// Copies as much as fits and terminates it. With "abcdef" and size 4, count is 3, the buffer holds
// "abc" and its terminator, and 3 is returned. Size 7 is the smallest that takes all six
// characters. A null buffer or size 0 writes nothing and returns 0.
template <typename Char>
DWORD CopyOut(const std::string& text, Char* buffer, DWORD size) {
    if (!buffer || size == 0)
        return 0;
    size_t count = text.size() < size ? text.size() : size - 1;
    for (size_t i = 0; i < count; ++i)
        buffer[i] = static_cast<Char>(static_cast<unsigned char>(text[i]));
    buffer[count] = 0;
    return static_cast<DWORD>(count);
}

std::string WindowsFileName(HMODULE module) {
    if (!module)
        return ToWindowsPath(ProgramPath());
    return module->windowsPath;
}

}  // namespace

namespace {

// Failures leave ERROR_MOD_NOT_FOUND as the last error, as Windows does for a missing module.
HMODULE Loaded(HMODULE module) {
    if (!module)
        SetLastError(ERROR_MOD_NOT_FOUND);
    return module;
}

}  // namespace

HMODULE LoadLibraryA(LPCSTR fileName) {
    return Loaded(fileName ? LoadByName(fileName, false) : nullptr);
}

HMODULE LoadLibraryW(LPCWSTR fileName) {
    return Loaded(fileName ? LoadByName(Narrow(fileName), false) : nullptr);
}

HMODULE LoadLibraryExA(LPCSTR fileName, void*, DWORD flags) {
    return Loaded(fileName ? LoadByName(fileName, (flags & LOAD_LIBRARY_AS_DATAFILE) != 0)
                           : nullptr);
}

HMODULE LoadLibraryExW(LPCWSTR fileName, void*, DWORD flags) {
    return Loaded(fileName ? LoadByName(Narrow(fileName), (flags & LOAD_LIBRARY_AS_DATAFILE) != 0)
                           : nullptr);
}

BOOL FreeLibrary(HMODULE module) {
    ModuleTable& table = ModuleTable::Instance();
    std::lock_guard<std::recursive_mutex> lock(table.Mutex());
    if (!module || !table.Contains(module))
        return FALSE;
    // A module loaded twice has a count of 2: the first call leaves 1 and returns, the second
    // reaches 0 and unloads.
    if (--module->references > 0)
        return TRUE;
    // The order matters: DllMain must run while its code is still mapped, and it receives the
    // handle, so the record is removed last.
    if (module->code) {
        if (void* entry = dlsym(module->code, "DllMain")) {
            DllMainFunction dllMain = nullptr;
            std::memcpy(&dllMain, &entry, sizeof(entry));
            dllMain(module, DLL_PROCESS_DETACH, nullptr);
        }
        dlclose(module->code);
    }
    table.Remove(module);
    return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
    if (!module || !procName)
        return nullptr;
    for (size_t i = 0; i < module->builtinExportCount; ++i) {
        if (std::strcmp(module->builtinExports[i].name, procName) == 0)
            return module->builtinExports[i].proc;
    }
    // Data-only and built-in modules have no library to search.
    if (!module->code)
        return nullptr;
    void* symbol = dlsym(module->code, procName);
    FARPROC proc = nullptr;
    std::memcpy(&proc, &symbol, sizeof(symbol));
    if (!proc)
        SetLastError(ERROR_PROC_NOT_FOUND);
    return proc;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
    return CopyOut(WindowsFileName(module), buffer, size);
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
    return CopyOut(WindowsFileName(module), buffer, size);
}
