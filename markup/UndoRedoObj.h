// The UndoRedoObj class as registered and created by the module frame; its own interfaces join its
// interface map as they are built.
#pragma once

#include "module/ClassIds.h"
#include "module/Edition.h"
#include "module/ServerModule.h"

class UndoRedoObj : public IUnknown,
                    public CComObjectRootEx<CComSingleThreadModel>,
                    public CComCoClass<UndoRedoObj, &CLSID_UndoRedoObj> {
public:
    BEGIN_COM_MAP(UndoRedoObj)
    COM_INTERFACE_ENTRY(IUnknown)
    END_COM_MAP()

    static HRESULT UpdateRegistry(BOOL doRegister) {
        return _Module.ApplyRegistryScript(Edition().undoStepScript, doRegister);
    }
};
