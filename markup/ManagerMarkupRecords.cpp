// Markup record lists (class id, length, saved bytes) restored into a view: the clipboard's
// paste, the undo bridge's re-creations and the old session record. A list that arrives before
// the view is bound waits, parked, until SyncSessionData. Markups are made only of the host's
// markup classes; a record that cannot be restored is passed over and the user is told once.
#include "hostapi/ZAfxMessageBox.h"
#include "hostapi/ZELComCreate.h"
#include "markup/AnnovexManager.h"
#include "markup/HostMarkupClasses.h"
#include "markup/SessionStream.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/ModuleState.h"
#include "platform/com/PersistMemory.h"

using module_common::QueryFor;

bool AnnovexManager::RestoreMarkup(const GUID& classId, const BYTE* bytes, ULONG size,
                                   CComPtr<IAnnotationObject3D>& markup) {
    markup.Release();
    // Stored bytes may come from anyone's file: no other class is ever instantiated from them.
    if (!markup_classes::IsHostMarkupClass(classId)) {
        return false;
    }
    CComPtr<IAnnotationObject3D> made;
    if (FAILED(
            ZELCoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&made.p))) ||
        !made) {
        return false;
    }
    CComPtr<IPersistMemory> persist;
    if (FAILED(QueryFor(made.p, &persist.p)) ||
        FAILED(persist->Load(const_cast<BYTE*>(bytes), size))) {
        return false;
    }
    markup = made;
    return true;
}

void AnnovexManager::ShowMarkupsLost() {
    ZAfxMessageBox(Edition().markupsLostMessage);
}

HRESULT AnnovexManager::LoadRecords(const BYTE* bytes, ULONG size, ULONG layerId,
                                    std::vector<CComPtr<IAnnotationObject3D>>* attached) {
    const session_stream::RecordList list = session_stream::ReadMarkupRecords(bytes, size);
    bool anyFailed = !list.complete;
    std::vector<CComPtr<IAnnotationObject3D>> loaded;
    for (const session_stream::StoredRecord& record : list.records) {
        CComPtr<IAnnotationObject3D> markup;
        if (RestoreMarkup(record.classId, record.bytes, record.size, markup)) {
            loaded.push_back(markup);
        } else {
            anyFailed = true;
        }
    }
    if (!loaded.empty()) {
        // The anchors find their parts in the current model; a record list shows every markup.
        std::vector<IAnnotationObject3D*> batch(loaded.begin(), loaded.end());
        std::vector<LONG> visible(batch.size(), 1);
        LONG noAnchorFile = 0;
        ResolveAnchors(static_cast<ULONG>(batch.size()), batch.data(), visible.data(),
                       &noAnchorFile);
    }
    AttachBatch batch;
    const bool ownBatch = BeginAttachBatch(batch);
    const size_t before = attachBatch_->entries.size();
    for (CComPtr<IAnnotationObject3D>& markup : loaded) {
        if (FAILED(AttachMarkup(markup, 1, layerId, 0, 1))) {
            anyFailed = true;
        }
    }
    // What the batch took is what this call attached (without the view's annotations nothing).
    for (size_t index = before; attached != nullptr && index < attachBatch_->entries.size();
         ++index) {
        attached->push_back(attachBatch_->entries[index].markup);
    }
    if (ownBatch) {
        EndAttachBatch();
    }
    if (anyFailed) {
        ShowMarkupsLost();
    }
    return S_OK;
}

HRESULT AnnovexManager::LoadMarkupRecords(BYTE* buffer, ULONG* size, ULONG layerId) {
    ANNOVEX_MODULE_STATE();
    if (size == nullptr || (buffer == nullptr && *size != 0)) {
        return E_POINTER;
    }
    if (!modelTree_) {
        // Not bound yet: the list waits for SyncSessionData; there is room for one.
        if (recordsParked_) {
            return E_FAIL;
        }
        parkedRecords_.assign(buffer, buffer + *size);
        recordsParked_ = true;
        return S_OK;
    }
    return LoadRecords(buffer, *size, layerId, nullptr);
}

HRESULT AnnovexManager::SyncSessionData() {
    ANNOVEX_MODULE_STATE();
    // The parked list stays parked until the view is bound, so it is never dropped unread.
    if (recordsParked_ && modelTree_) {
        const std::vector<BYTE> records = std::move(parkedRecords_);
        parkedRecords_.clear();
        recordsParked_ = false;
        LoadRecords(records.data(), static_cast<ULONG>(records.size()), 0, nullptr);
    }
    return S_OK;
}

HRESULT AnnovexManager::AddMarkupFromBytes(GUID classId, ULONG length, BYTE* bytes,
                                           LONG suppressUndo, ULONG layerId,
                                           IAnnotationObject3D** markup) {
    ANNOVEX_MODULE_STATE();
    if (markup == nullptr || (bytes == nullptr && length != 0)) {
        return E_POINTER;
    }
    *markup = nullptr;
    std::vector<BYTE> record;
    if (!session_stream::WriteMarkupRecords({{classId, bytes, length}}, record)) {
        return E_INVALIDARG;
    }
    // The context the markup lands in records no creation step for it; the flag does not
    // outlive this call, whether or not the markup was attached.
    const BOOL suppress = suppressUndo == 1 ? TRUE : FALSE;
    markupContext_->suppressNextUndo = suppress;
    calloutContext_->suppressNextUndo = suppress;
    struct ClearSuppression {
        AnnovexManager& manager;
        ~ClearSuppression() {
            manager.markupContext_->suppressNextUndo = FALSE;
            manager.calloutContext_->suppressNextUndo = FALSE;
        }
    } clear{*this};

    if (!modelTree_) {
        ULONG size = static_cast<ULONG>(record.size());
        return LoadMarkupRecords(record.data(), &size, layerId);
    }
    std::vector<CComPtr<IAnnotationObject3D>> attached;
    const HRESULT result =
        LoadRecords(record.data(), static_cast<ULONG>(record.size()), layerId, &attached);
    if (FAILED(result)) {
        return result;
    }
    // Exactly the markup this call made, never an older one at the head of a list.
    if (!attached.empty()) {
        *markup = attached.front().Detach();
    }
    return S_OK;
}
