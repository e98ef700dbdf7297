// Loading of the module's strings through the current resource handle, and their inserts.
#include "module/common/ModuleStrings.h"

#include <cstdarg>

#include "platform/mfc/AppModule.h"
#include "platform/resources/Resources.h"

namespace module_common {

CZELString LoadModuleString(UINT id) {
    char text[1024] = {};
    if (LoadStringA(AfxGetResourceHandle(), id, text, static_cast<int>(sizeof(text))) <= 0) {
        return CZELString();
    }
    return CZELString(text);
}

CZELString FormatModuleString(UINT id, ...) {
    const CZELString format = LoadModuleString(id);
    CZELString text;
    va_list args;
    va_start(args, id);
    text.FormatMessageV(format, &args);
    va_end(args);
    return text;
}

}  // namespace module_common
