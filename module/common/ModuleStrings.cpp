// Loading of the module's strings through the current resource handle.
#include "module/common/ModuleStrings.h"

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

}  // namespace module_common
