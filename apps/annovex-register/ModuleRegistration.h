// Running a module library's own registration entry (DllRegisterServer or DllUnregisterServer)
// against the registry hive in force, as an installer does; shared by annovex-register and the
// host program, which registers the module before it looks for it.
#pragma once

#include <string>

#include "platform/base/HResult.h"

struct RegistrationOutcome {
    HRESULT result = E_FAIL;
    std::string error;  // what went wrong, readable, when the result is a failure
};

// Loads the module, calls the entry and frees the module again.
RegistrationOutcome RunModuleRegistration(const std::string& modulePath, bool doRegister);
