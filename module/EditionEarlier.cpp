// The earlier edition's settings: its own script ids, no symbol manager, and the resource
// module named by the installation.
#include "module/Edition.h"
#include "res/resource.h"

const EditionSettings& Edition() {
    static const EditionSettings settings = {
        "earlier",
        0,
        IDR_ANNOVEXPART_EARLIER,
        IDR_UNDOREDOOBJ_EARLIER,
        IDR_ANNOVEXUNDOREDO_EARLIER,
        IDR_ANNOVEXMODULEMANAGER_EARLIER,
        IDR_ANNOVEXMANAGER_EARLIER,
        ResourceModuleSource::ResModuleFileName,
    };
    return settings;
}
