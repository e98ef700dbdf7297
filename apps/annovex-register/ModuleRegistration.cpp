// Loading a module and calling its registration entry, and what the hive then says of it.
#include "apps/annovex-register/ModuleRegistration.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/kernel/PathForm.h"
#include "platform/loader/Module.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryWalk.h"

namespace {

using ServerFunction = HRESULT (*)();

// Why a file is not a module we can use, or empty when it may be one.
std::string ModuleFileProblem(const std::string& modulePath) {
    struct stat info {};
    // stat follows symbolic links, so a link to a folder is turned down below just like the folder
    // itself.
    if (stat(ToPosixPath(modulePath).c_str(), &info) != 0)
        return modulePath + ": " + std::strerror(errno);
    if (S_ISDIR(info.st_mode))
        return modulePath + ": is a folder, not a module library";
    return std::string();
}

// Reads a key's unnamed value as text. A missing key, a failed query and a type other than REG_SZ
// all give an empty string, so callers cannot tell them apart.
std::string ReadDefault(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::string();
    char value[1024] = {};
    // One byte less than the buffer is offered, so the zero at its end survives and the text is
    // terminated even when the stored data is not.
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    std::string text;
    if (RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) ==
            ERROR_SUCCESS &&
        type == REG_SZ)
        text = value;
    RegCloseKey(key);
    return text;
}

// The file a path names, absolute and without links; empty when there is none.
std::string CanonicalFile(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(ToPosixPath(path).c_str(), resolved) != nullptr ? std::string(resolved)
                                                                    : std::string();
}

}  // namespace

std::string DescribeResult(HRESULT result) {
    const struct {
        HRESULT code;
        const char* words;
    } known[] = {
        {HRESULT_FROM_WIN32(ERROR_BADDB), "the registry hive is damaged"},
        {HRESULT_FROM_WIN32(ERROR_CANTREAD), "the registry hive cannot be read"},
        {HRESULT_FROM_WIN32(ERROR_CANTWRITE), "the registry hive cannot be written"},
        {HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), "access to the registry was denied"},
        {E_OUTOFMEMORY, "out of memory"},
        {E_FAIL, "the module reported a failure"},
        {E_UNEXPECTED, "the module reported an unexpected failure"},
    };
    // Ten characters and the terminator fit. The cast matters because HRESULT is signed while %08X
    // takes an unsigned value.
    char number[16];
    std::snprintf(number, sizeof number, "0x%08X", static_cast<unsigned>(result));
    for (const auto& entry : known) {
        if (entry.code == result)
            return std::string(entry.words) + " (" + number + ")";
    }
    return std::string("failure ") + number;
}

// Goes from the cheapest check to the module's own code: hive, file, load, entry point, call. The
// outcome starts as E_FAIL, so the early returns that set only the error text still count as
// failures; only the hive check and the entry itself replace that result.
RegistrationOutcome RunModuleRegistration(const std::string& modulePath, bool doRegister) {
    RegistrationOutcome outcome;
    std::string problem;
    const LONG hive = CheckRegistryHive(&problem);
    if (hive != ERROR_SUCCESS) {
        outcome.result = HRESULT_FROM_WIN32(hive);
        outcome.error = problem;
        return outcome;
    }
    problem = ModuleFileProblem(modulePath);
    if (!problem.empty()) {
        outcome.error = problem;
        return outcome;
    }
    HMODULE module = LoadLibraryA(modulePath.c_str());
    if (!module) {
        // dlerror forgets its message once read, so it is called a single time, straight after the
        // failed load, and the pointer is tested before use.
        const char* reason = dlerror();
        outcome.error = modulePath + ": not a module library" +
                        (reason != nullptr ? std::string(" (") + reason + ")" : std::string());
        return outcome;
    }
    const char* entry = doRegister ? "DllRegisterServer" : "DllUnregisterServer";
    auto server = ProcAs<ServerFunction>(GetProcAddress(module, entry));
    if (!server) {
        outcome.error = modulePath + ": a library without " + entry + ", not an Annovex module";
        // From here on the module is loaded, so this early return has to free it as the normal
        // path does.
        FreeLibrary(module);
        return outcome;
    }
    outcome.result = server();
    // The entry's address is dead after this; only the HRESULT it returned is used below.
    FreeLibrary(module);
    if (FAILED(outcome.result)) {
        // The hive is checked again because the entry may have failed over it. The problem text is
        // empty on arrival here, so a reason is added only when this check supplies one.
        CheckRegistryHive(&problem);
        outcome.error = std::string(entry) + " failed: " + DescribeResult(outcome.result) +
                        (problem.empty() ? std::string() : ": " + problem);
    }
    return outcome;
}

// Compares files rather than spellings: the given path and each registered server path are both
// resolved first, so a relative path or a link still matches the absolute one in the hive.
std::vector<std::string> ClassesServedBy(const std::string& modulePath) {
    std::vector<std::string> classes;
    const std::string module = CanonicalFile(modulePath);
    // Must stay ahead of the loops. A class with no server path, or one whose file is gone, also
    // resolves to an empty string and would otherwise match a module that does not exist.
    if (module.empty())
        return classes;
    // Looks exactly two levels down, as in CLSID\{...}; names not starting with a brace are passed
    // over without reading their values.
    for (const std::string& root : registry::SubkeyNames(HKEY_CLASSES_ROOT, "")) {
        for (const std::string& name : registry::SubkeyNames(HKEY_CLASSES_ROOT, root)) {
            if (name.empty() || name.front() != '{')
                continue;
            const std::string key = root + "\\" + name;
            if (CanonicalFile(ReadDefault(HKEY_CLASSES_ROOT, key + "\\InprocServer32")) != module)
                continue;
            const std::string progId = ReadDefault(HKEY_CLASSES_ROOT, key + "\\ProgID");
            classes.push_back(progId.empty() ? name : progId);
        }
    }
    return classes;
}
