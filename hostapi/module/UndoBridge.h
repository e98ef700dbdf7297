// The undo bridge of a view and one recorded undo step, as the module manager and the markup
// manager call them. Slots count from 0; slot 3 is the first after IUnknown's three.
#pragma once

#include "hostapi/Com.h"
#include "hostapi/host/AnnotationService.h"
#include "hostapi/host/UndoManager.h"
#include "hostapi/module/AnnovexTypes.h"
#include "platform/com/InterfaceId.h"

struct IAnnovexModuleManager;
struct IAnnovexManager;

struct IAnnovexUndoRedo : IUnknown {
    // Slot 3: view 0 unbinds.
    virtual HRESULT BindData(ULONG viewHandle, IAnnotationManager3D* annotationManager,
                             IUndoRedoManager* undoManager, IAnnovexModuleManager* moduleManager,
                             IAnnovexManager* manager) = 0;
    virtual HRESULT ForceRedraw() = 0;
    virtual HRESULT DeleteMarkup(IAnnotationObject3D* markup) = 0;
    virtual HRESULT AddMarkup(GUID classId, ULONG length, BYTE* bytes,
                              IAnnotationObject3D* oldMarkup, ULONG layerId) = 0;  // slot 6

protected:
    ~IAnnovexUndoRedo() = default;
};
DECLARE_INTERFACE_ID(IAnnovexUndoRedo, "EA7D34A2-FCED-11D2-8F86-00104B5F200E");

struct IUndoRedoObj : IUnknown {
    virtual HRESULT BindManager(IAnnovexUndoRedo* bridge) = 0;  // slot 3
    virtual HRESULT BindAnnotation(IAnnotationObject3D* markup, BYTE* bytes, ULONG length,
                                   ULONG layerId) = 0;
    virtual HRESULT BindType(AnnovexUndoRedoType type) = 0;
    virtual HRESULT AnnotationChange(IAnnotationObject3D* markup) = 0;
    virtual HRESULT ReplaceAnnotation(IAnnotationObject3D* oldMarkup,
                                      IAnnotationObject3D* newMarkup) = 0;
    virtual HRESULT InValidate(IAnnotationObject3D* markup, LONG valid) = 0;  // slot 8

protected:
    ~IUndoRedoObj() = default;
};
DECLARE_INTERFACE_ID(IUndoRedoObj, "9BEB81B2-FE4A-11D2-8F8A-00104B5F200E");
