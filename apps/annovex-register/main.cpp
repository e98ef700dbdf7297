// annovex-register: registers or unregisters a module (either edition's Annovex.dll) in a
// registry hive of one's choosing, the way an installer or the host's registration tool
// does, and prints the hive back.
//   annovex-register register   MODULE [--hive FILE] [--print]
//   annovex-register unregister MODULE [--hive FILE] [--print]
//   annovex-register print [--hive FILE]
// Without --hive the hive is ANNOVEX_REGISTRY's, else the user's default.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "apps/annovex-register/HivePrinter.h"
#include "platform/base/HResult.h"
#include "platform/loader/Module.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: annovex-register register|unregister MODULE [--hive FILE] [--print]\n"
                 "       annovex-register print [--hive FILE]\n");
    return 2;
}

using ServerFunction = HRESULT (*)();

int Run(const std::string& action, const std::string& modulePath) {
    HMODULE module = LoadLibraryA(modulePath.c_str());
    if (!module) {
        std::fprintf(stderr, "annovex-register: cannot load %s\n", modulePath.c_str());
        return 1;
    }
    const char* entry = action == "register" ? "DllRegisterServer" : "DllUnregisterServer";
    auto server = ProcAs<ServerFunction>(GetProcAddress(module, entry));
    if (!server) {
        std::fprintf(stderr, "annovex-register: %s exports no %s\n", modulePath.c_str(), entry);
        FreeLibrary(module);
        return 1;
    }
    HRESULT hr = server();
    FreeLibrary(module);
    if (FAILED(hr)) {
        std::fprintf(stderr, "annovex-register: %s failed with 0x%08X\n", entry,
                     static_cast<unsigned>(hr));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return Usage();
    std::string action = argv[1];
    std::string modulePath;
    bool print = action == "print";
    int next = 2;
    if (action == "register" || action == "unregister") {
        if (argc < 3)
            return Usage();
        modulePath = argv[2];
        next = 3;
    } else if (action != "print") {
        return Usage();
    }
    for (int i = next; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--hive" && i + 1 < argc) {
            setenv("ANNOVEX_REGISTRY", argv[++i], 1);
        } else if (arg == "--print") {
            print = true;
        } else {
            return Usage();
        }
    }
    int status = modulePath.empty() ? 0 : Run(action, modulePath);
    if (status == 0 && print)
        PrintRegistry(stdout);
    return status;
}
