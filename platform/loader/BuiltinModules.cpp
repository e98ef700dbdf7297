// The system libraries the platform stands in for, found by LoadLibrary by file name.
#include <string_view>

#include "platform/base/NameCompare.h"
#include "platform/loader/ModuleRecord.h"
#include "platform/typelib/TypeLib.h"

namespace loader {
namespace {

// Answers lookups of built-in libraries from static tables that pair export names with functions
// of this program. ProcOf gives functions of different signatures the one FARPROC type the tables
// hold.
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
    // The match ignores ASCII case, and the returned record is static, so callers may keep the
    // pointer without owning it.
    for (const BuiltinModule& module : kModules) {
        if (EqualsNoCaseAscii(std::string_view(module.fileName), std::string_view(fileName)))
            return &module;
    }
    return nullptr;
}

}  // namespace loader
