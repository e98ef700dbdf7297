// Loading a module and calling its registration entry.
#include "apps/annovex-register/ModuleRegistration.h"

#include <cstdio>

#include "platform/loader/Module.h"

namespace {

using ServerFunction = HRESULT (*)();

std::string HexResult(HRESULT result) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(result));
    return text;
}

}  // namespace

RegistrationOutcome RunModuleRegistration(const std::string& modulePath, bool doRegister) {
    RegistrationOutcome outcome;
    HMODULE module = LoadLibraryA(modulePath.c_str());
    if (!module) {
        outcome.error = "cannot load " + modulePath;
        return outcome;
    }
    const char* entry = doRegister ? "DllRegisterServer" : "DllUnregisterServer";
    auto server = ProcAs<ServerFunction>(GetProcAddress(module, entry));
    if (!server) {
        outcome.error = modulePath + " exports no " + entry;
        FreeLibrary(module);
        return outcome;
    }
    outcome.result = server();
    FreeLibrary(module);
    if (FAILED(outcome.result))
        outcome.error = std::string(entry) + " failed with " + HexResult(outcome.result);
    return outcome;
}
