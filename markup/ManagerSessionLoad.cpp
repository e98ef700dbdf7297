// The reader of a view's session data (versions 0, 1 and 2): every stored layer is made again
// and every stored markup that can be restored is attached to it, hidden or shown as stored.
// The bytes come from files a person may have damaged: an item that cannot be restored is passed
// over and the user told once; an unknown version restores nothing.
#include <vector>

#include "hostapi/ZAfxMessageBox.h"
#include "markup/AnnovexManager.h"
#include "markup/SessionStream.h"
#include "module/common/ModuleState.h"

HRESULT AnnovexManager::LoadSessionData(BYTE* buffer, ULONG* size) {
    ANNOVEX_MODULE_STATE();
    if (size == nullptr || (buffer == nullptr && *size != 0)) {
        return E_POINTER;
    }
    if (anchorFileService_) {
        anchorFileService_->ResetViewAnchors(viewHandle_);
    }
    session_stream::SessionContents contents;
    if (session_stream::ReadSessionData(buffer, *size, contents) ==
        session_stream::ReadOutcome::kUnknownVersion) {
        ShowMarkupsLost();
        return E_FAIL;
    }

    bool anyFailed = !contents.complete;
    std::vector<CComPtr<IAnnotationObject3D>> held;
    std::vector<IAnnotationObject3D*> markups;
    std::vector<ULONG> layerIds;
    std::vector<LONG> itemStates;
    for (const session_stream::StoredLayer& layer : contents.layers) {
        ULONG layerId = 0;
        // A layer the host cannot make again leaves its markups to the current layer.
        if (FAILED(CreateLayer(layer.name.c_str(),
                               layer.hasDescription ? layer.description.c_str() : nullptr,
                               &layerId))) {
            layerId = 0;
        }
        for (const session_stream::StoredItem& item : layer.items) {
            CComPtr<IAnnotationObject3D> markup;
            if (!RestoreMarkup(item.classId, item.bytes, item.size, markup)) {
                anyFailed = true;
                continue;
            }
            held.push_back(markup);
            markups.push_back(markup);
            layerIds.push_back(layerId);
            itemStates.push_back(item.state);
        }
    }
    const std::vector<ULONG> itemIds(markups.size(), 0);
    LONG unresolved = 0;
    ULONG failed = 0;
    AttachMarkups(static_cast<ULONG>(markups.size()), markups.data(), layerIds.data(),
                  itemIds.data(), itemStates.data(), &unresolved, &failed);
    held.clear();

    if (anyFailed || failed != 0) {
        ShowMarkupsLost();
    }
    if (unresolved != 0 && anchorFileService_ &&
        anchorFileService_->AnchorFileMissing(viewHandle_) == S_FALSE) {
        ZAfxMessageBox(Edition().anchorsUnverifiedMessage);
    }
    return S_OK;
}
