// The object maps of both editions: the current edition's six classes, and the earlier
// edition's five (it has no symbol manager).
#include "module/ObjectMap.h"

#include "markup/AnnovexManager.h"
#include "markup/AnnovexUndoRedo.h"
#include "markup/UndoRedoObj.h"
#include "module/Edition.h"
#include "module/objects/AnnovexModuleManager.h"
#include "report/AnnovexPart.h"
#include "symbols/SymbolManager.h"

// Two tables tie class ids to their classes, and one function picks the table for the edition.
// Both keep the same order, and registration walks the chosen one until an entry with a null
// pclsid.
BEGIN_OBJECT_MAP(CurrentObjectMap)
OBJECT_ENTRY(CLSID_SymbolManager, SymbolManager)
OBJECT_ENTRY(CLSID_AnnovexPart, AnnovexPart)
OBJECT_ENTRY(CLSID_UndoRedoObj, UndoRedoObj)
OBJECT_ENTRY(CLSID_AnnovexUndoRedo, AnnovexUndoRedo)
OBJECT_ENTRY(CLSID_AnnovexModuleManager, AnnovexModuleManager)
OBJECT_ENTRY(CLSID_AnnovexManager, AnnovexManager)
END_OBJECT_MAP()

BEGIN_OBJECT_MAP(EarlierObjectMap)
OBJECT_ENTRY(CLSID_AnnovexPart, AnnovexPart)
OBJECT_ENTRY(CLSID_UndoRedoObj, UndoRedoObj)
OBJECT_ENTRY(CLSID_AnnovexUndoRedo, AnnovexUndoRedo)
OBJECT_ENTRY(CLSID_AnnovexModuleManager, AnnovexModuleManager)
OBJECT_ENTRY(CLSID_AnnovexManager, AnnovexManager)
END_OBJECT_MAP()

_ATL_OBJMAP_ENTRY* ModuleObjectMap() {
    // A zero symbolManagerScript means the edition has no script to register SymbolManager with,
    // so the map without that class is used.
    return Edition().symbolManagerScript != 0 ? CurrentObjectMap : EarlierObjectMap;
}
