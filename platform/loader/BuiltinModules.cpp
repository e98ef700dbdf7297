// The system libraries the platform stands in for, found by LoadLibrary by file name.
#include <strings.h>
#include <cstring>

#include "platform/loader/ModuleRecord.h"
#include "platform/typelib/TypeLib.h"

namespace loader {
namespace {

template <typename Function>
FARPROC ProcOf(Function function) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

}  // namespace

const BuiltinModule* FindBuiltinModule(const std::string& fileName) {
    static const BuiltinExport kOleAut32[] = {
        {"LoadTypeLib", ProcOf(&LoadTypeLib)},
        {"RegisterTypeLib", ProcOf(&RegisterTypeLib)},
        {"UnRegisterTypeLib", ProcOf(&UnRegisterTypeLib)},
    };
    static const BuiltinModule kModules[] = {
        {"oleaut32.dll", kOleAut32, sizeof(kOleAut32) / sizeof(kOleAut32[0])},
    };
    for (const BuiltinModule& module : kModules) {
        if (strcasecmp(module.fileName, fileName.c_str()) == 0)
            return &module;
    }
    return nullptr;
}

}  // namespace loader
