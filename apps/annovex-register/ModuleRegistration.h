// Running a module library's own registration entry (DllRegisterServer or DllUnregisterServer)
// against the registry hive in force, as an installer does; shared by annovex-register and the
// host program, which registers the module before it looks for it.
#pragma once

#include <string>
#include <vector>

#include "platform/base/HResult.h"

struct RegistrationOutcome {
    HRESULT result = E_FAIL;
    std::string error;  // what went wrong, in words, when the result is a failure
};

// Loads the module, calls the entry and frees the module again. A module that cannot be used
// says why: no such file, a folder, not a library, a library without the entry points; a hive
// that cannot be read is named with its reason before the module is loaded.
RegistrationOutcome RunModuleRegistration(const std::string& modulePath, bool doRegister);

// The classes the hive says the module serves: for every class key (under CLSID or a product
// key) whose InprocServer32 names the module, its ProgID, else its class id.
std::vector<std::string> ClassesServedBy(const std::string& modulePath);

// An HRESULT in words, with its number: "the registry hive is damaged (0x800703F1)".
std::string DescribeResult(HRESULT result);
