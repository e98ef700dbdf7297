// The current edition's settings.
#include "module/Edition.h"
#include "res/resource.h"

const EditionSettings& Edition() {
    static const EditionSettings settings = {
        "current",           IDR_SYMBOLMANAGER,
        IDR_ANNOVEXPART,     IDR_UNDOREDOOBJ,
        IDR_ANNOVEXUNDOREDO, IDR_ANNOVEXMODULEMANAGER,
        IDR_ANNOVEXMANAGER,  ResourceModuleSource::ResPathVariable,
    };
    return settings;
}
