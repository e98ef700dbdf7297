// The per-view markup manager's interfaces as the module manager and the host call them:
// IAnnovexManager (27 methods), the module-internal IAnnovexManagerPrivate (8 methods),
// IAuthoringBinding and IRemoveAllPromptSetting. Slots count from 0; slot 3 is the first after
// IUnknown's three.
#pragma once

#include "hostapi/Com.h"
#include "hostapi/host/AnnotationService.h"
#include "hostapi/host/AuthoringService.h"
#include "hostapi/host/LayerService.h"
#include "hostapi/module/AnnovexTypes.h"
#include "platform/com/InterfaceId.h"

struct IAnnovexModuleManager;
struct IAnnovexUndoRedo;

struct IAnnovexManager : IUnknown {
    virtual HRESULT BindViewHandle(ULONG viewHandle) = 0;  // slot 3
    virtual HRESULT BindAnnovexModuleManager(IAnnovexModuleManager* moduleManager) = 0;
    virtual HRESULT GetGUIState(ULONG* state) = 0;
    virtual HRESULT HandleMenuCommand(ULONG commandId) = 0;
    virtual HRESULT NotifyObjDestroy() = 0;
    // Slot 8: bytes allocated by the manager as a plain byte array, freed by the caller.
    virtual HRESULT GetSessionData(BYTE** buffer, ULONG* size) = 0;
    virtual HRESULT LoadSessionData(BYTE* buffer, ULONG* size) = 0;
    virtual HRESULT ProcessTextDialog(BYTE* text, LONG AddPartName, LONG AddFamilyName,
                                      LONG AddTextToSiblings) = 0;  // slot 10
    virtual HRESULT ProcessFloatTextDialog(BYTE* text) = 0;
    virtual HRESULT WalkTreeAndAddMarkup(LONG* topOfTree) = 0;
    virtual HRESULT RemoveAllMarkups(LONG fPrompt) = 0;
    virtual HRESULT NotifyObjCreate() = 0;
    virtual HRESULT SyncSessionData() = 0;  // slot 15
    virtual HRESULT GetShapeToDrawMode(annotationType* shape) = 0;
    virtual HRESULT GetAnchorMode(annotationAnchorType* anchor) = 0;
    virtual HRESULT GetFillMode(annotationFillType* fill) = 0;
    virtual HRESULT TextDialogOk() = 0;
    virtual HRESULT FloatTextDialogOk() = 0;  // slot 20
    virtual HRESULT MarkupExists(IAnnotationObject3D* markup, LONG* exists) = 0;
    virtual HRESULT MarkupSelected(IAnnotationObject3D* markup, LONG selected) = 0;
    virtual HRESULT GetSelectedMarkup(IAnnotationObject3D** markup) = 0;
    virtual HRESULT Redraw() = 0;
    virtual HRESULT DeleteMarkup(IAnnotationObject3D* markup) = 0;  // slot 25
    virtual HRESULT AddMarkup(GUID classId, ULONG length, BYTE* bytes,
                              IAnnotationObject3D** markup) = 0;
    virtual HRESULT GetActiveMode(MARKUP_MODE* mode) = 0;
    virtual HRESULT SetActiveMode(MARKUP_MODE mode) = 0;
    virtual HRESULT AddAnnotationMarkup(IAnnotationObject3D* markup, LONG addToLayer, ULONG layerId,
                                        ULONG itemId,
                                        LONG itemState) = 0;  // slot 29

protected:
    ~IAnnovexManager() = default;
};
DECLARE_INTERFACE_ID(IAnnovexManager, "2750FBCD-61EC-11D2-B6AE-00105A1B0657");

struct IAnnovexManagerPrivate : IUnknown {
    // Slot 3: a markup record list restored into a layer (0: the current layer).
    virtual HRESULT LoadMarkupRecords(BYTE* buffer, ULONG* size, ULONG layerId) = 0;
    virtual HRESULT SetLayerManager(ILayerManager* layerManager) = 0;
    virtual HRESULT GetMarkupLayer(IAnnotationObject3D* markup, ULONG* layerId) = 0;
    virtual HRESULT SetUndoObject(IAnnovexUndoRedo* bridge) = 0;  // slot 6
    virtual HRESULT NotifyLayerChanged(ULONG layerId) = 0;
    // Slot 8: two-call list of the positions of the anchored text markups.
    virtual HRESULT GetTextMarkupIndices(ULONG* count, LONG* indices) = 0;
    virtual HRESULT GetMarkupAt(LONG index, IAnnotationObject3D** markup) = 0;
    virtual HRESULT AddMarkupFromBytes(GUID classId, ULONG length, BYTE* bytes, LONG suppressUndo,
                                       ULONG layerId,
                                       IAnnotationObject3D** markup) = 0;  // slot 10

protected:
    ~IAnnovexManagerPrivate() = default;
};
DECLARE_INTERFACE_ID(IAnnovexManagerPrivate, "01D1EC10-D28D-11D3-B708-00105A1B0657");

struct IAuthoringBinding : IUnknown {
    virtual HRESULT SetAuthoringService(IAuthoringObject* authoring) = 0;  // slot 3

protected:
    ~IAuthoringBinding() = default;
};
DECLARE_INTERFACE_ID(IAuthoringBinding, "E6007FFD-7377-4486-BAD4-C18F910129C7");

// Whether markup-mode Remove All asks before it removes (1, the default) or not (0).
struct IRemoveAllPromptSetting : IUnknown {
    virtual HRESULT SetRemoveAllPrompt(LONG prompt) = 0;   // slot 3
    virtual HRESULT GetRemoveAllPrompt(LONG* prompt) = 0;  // slot 4

protected:
    ~IRemoveAllPromptSetting() = default;
};
DECLARE_INTERFACE_ID(IRemoveAllPromptSetting, "878423C3-4FE1-42DA-BC8E-C7B5CEBBFD26");
