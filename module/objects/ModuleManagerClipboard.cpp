// The module clipboard: one markup copied as its class and saved bytes with its layer, pasted
// back as a new markup of the active view, and the deletion of the selected markup through
// the view's undo bridge so that it can be undone.
#include <vector>

#include "module/common/InterfaceQuery.h"
#include "module/common/MarkupBytes.h"
#include "module/objects/AnnovexModuleManager.h"
#include "platform/com/PersistMemory.h"

using module_common::QueryFor;

namespace {

// The deletion notice the undo bridge records as a step.
constexpr LONG kMarkupDeleted = 2;

// The view's selected markup: the manager's failure, or S_FALSE when none is selected.
HRESULT SelectedMarkup(IAnnovexManager* manager, CComPtr<IAnnotationObject3D>& markup) {
    const HRESULT result = manager->GetSelectedMarkup(&markup);
    if (FAILED(result)) {
        return result;
    }
    return markup ? S_OK : S_FALSE;
}

}  // namespace

HRESULT AnnovexModuleManager::CopyMarkup(IAnnovexManager* manager, bool cut) {
    CComPtr<IAnnotationObject3D> markup;
    HRESULT result = SelectedMarkup(manager, markup);
    if (result != S_OK) {
        return FAILED(result) ? result : S_OK;  // nothing selected: nothing to do
    }
    clipboard_.Clear();

    // The copy is made apart and becomes the clipboard only whole: a failure leaves it empty.
    CComPtr<IAnnovexManagerPrivate> lists;
    result = QueryFor(manager, &lists);
    if (FAILED(result)) {
        return result;
    }
    ULONG layerId = 0;
    result = lists->GetMarkupLayer(markup, &layerId);
    if (FAILED(result)) {
        return result;
    }
    CComPtr<IPersistMemory> persist;
    result = QueryFor(markup, &persist);
    if (FAILED(result)) {
        return result;
    }
    CLSID classId = GUID_NULL;
    result = persist->GetClassID(&classId);
    if (FAILED(result)) {
        return result;
    }
    std::vector<BYTE> bytes;
    result = module_common::SaveMarkupBytes(markup, bytes);
    if (FAILED(result)) {
        return result;
    }
    clipboard_.bytes = std::move(bytes);
    clipboard_.classId = classId;
    clipboard_.layerId = layerId;

    if (cut) {
        result = manager->DeleteMarkup(markup);
        if (FAILED(result)) {
            return result;
        }
    }
    return S_OK;
}

HRESULT AnnovexModuleManager::PasteMarkup(IAnnovexManager* manager) {
    // Nothing was copied (or the last copy failed): there is nothing to paste.
    if (clipboard_.Empty()) {
        return S_OK;
    }
    CComPtr<IAnnovexManagerPrivate> lists;
    HRESULT result = QueryFor(manager, &lists);
    if (FAILED(result)) {
        return result;
    }
    CComPtr<IAnnotationObject3D> pasted;
    result =
        lists->AddMarkupFromBytes(clipboard_.classId, static_cast<ULONG>(clipboard_.bytes.size()),
                                  clipboard_.bytes.data(), 0, clipboard_.layerId, &pasted);
    if (FAILED(result)) {
        return result;
    }
    result = manager->MarkupSelected(pasted, TRUE);
    if (FAILED(result)) {
        return result;
    }
    // The clipboard keeps its content: the same markup can be pasted again.
    return manager->Redraw();
}

HRESULT AnnovexModuleManager::DeleteSelectedMarkup(IAnnovexManager* manager) {
    CComPtr<IAnnotationObject3D> markup;
    HRESULT result = SelectedMarkup(manager, markup);
    if (result != S_OK) {
        return FAILED(result) ? result : S_OK;  // nothing selected: nothing to do
    }
    // Without the view's undo bridge the deletion could not be undone: nothing is deleted.
    auto bridge = undoMap_.find(activeView_);
    if (bridge == undoMap_.end()) {
        return E_FAIL;
    }
    CComPtr<IAnnotationEventSink> history;
    result = QueryFor(bridge->second, &history);
    if (FAILED(result)) {
        return result;
    }
    CComPtr<IAnnovexManagerPrivate> lists;
    result = QueryFor(manager, &lists);
    if (FAILED(result)) {
        return result;
    }
    // The layer is kept where the clipboard keeps its own: a later paste goes to this layer.
    result = lists->GetMarkupLayer(markup, &clipboard_.layerId);
    if (FAILED(result)) {
        return result;
    }
    LONG handled = 0;
    history->OnAnnotationEvent(&handled, kMarkupDeleted, markup,
                               static_cast<LONG>(clipboard_.layerId));
    return manager->DeleteMarkup(markup);
}
