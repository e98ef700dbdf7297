// Each view's markups as records of the host's viewer session: saved through the frame broker
// under the session-data key, loaded from the older markup-record list when the session still
// has one, else from the session data; the active view's session data for the host; and the
// reload the host asks for through the view-session sink.
#include <algorithm>
#include <memory>
#include <new>

#include "module/common/InterfaceQuery.h"
#include "module/common/ModuleState.h"
#include "module/objects/AnnovexModuleManager.h"

using module_common::QueryFor;

HRESULT AnnovexModuleManager::SaveViewSession(ULONG viewHandle) {
    CComPtr<IAnnovexManager> manager;
    if (FAILED(GetViewManager(viewHandle, &manager)) || !frameBroker_) {
        return E_FAIL;
    }
    BYTE* bytes = nullptr;
    ULONG size = 0;
    const HRESULT result = manager->GetSessionData(&bytes, &size);
    // The manager hands over a plain byte array, which is ours to free.
    std::unique_ptr<BYTE[]> owned(bytes);
    // A writer that failed part-way would leave a truncated record: store only a whole one.
    if (SUCCEEDED(result) && size != 0 && owned) {
        frameBroker_->WriteSessionBytes(kSessionDataRecordKey, 0, viewHandle, size, owned.get());
    }
    return S_OK;
}

HRESULT AnnovexModuleManager::ReadSessionRecord(REFGUID key, ULONG attachedHandle, ULONG size,
                                                std::unique_ptr<BYTE[]>& bytes, ULONG* read) {
    bytes.reset();
    *read = 0;
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[size]());
    if (!buffer) {
        return E_OUTOFMEMORY;
    }
    ULONG room = size;
    const HRESULT result =
        frameBroker_->ReadSessionBytes(key, 0, attachedHandle, &room, buffer.get());
    if (FAILED(result)) {
        return result;
    }
    // The host reports what it wrote; never more than the buffer holds.
    *read = std::min(room, size);
    bytes = std::move(buffer);
    return result;
}

HRESULT AnnovexModuleManager::LoadViewSession(ULONG viewHandle, ULONG attachedHandle) {
    CComPtr<IAnnovexManager> manager;
    if (FAILED(GetViewManager(viewHandle, &manager)) || !frameBroker_) {
        return E_FAIL;
    }
    ULONG size = 0;
    HRESULT sizeResult =
        frameBroker_->GetSessionByteSize(kOldMarkupRecordKey, 0, attachedHandle, &size);
    if (FAILED(sizeResult)) {
        size = 0;
    }
    if (size != 0) {
        // The older record list takes precedence. Its bytes are read before the view is
        // cleared, so a failed read leaves the view as it was.
        std::unique_ptr<BYTE[]> buffer;
        ULONG read = 0;
        HRESULT result =
            ReadSessionRecord(kOldMarkupRecordKey, attachedHandle, size, buffer, &read);
        if (FAILED(result)) {
            return result;
        }
        CComPtr<IAnnovexManagerPrivate> managerPrivate;
        result = QueryFor(manager, &managerPrivate);
        if (FAILED(result)) {
            return result;
        }
        manager->RemoveAllMarkups(0);
        result = managerPrivate->LoadMarkupRecords(buffer.get(), &read, 0);
        return FAILED(result) ? result : sizeResult;
    }

    size = 0;
    sizeResult = frameBroker_->GetSessionByteSize(kSessionDataRecordKey, 0, attachedHandle, &size);
    if (FAILED(sizeResult) || size == 0) {
        return sizeResult;
    }
    std::unique_ptr<BYTE[]> buffer;
    ULONG read = 0;
    HRESULT result = ReadSessionRecord(kSessionDataRecordKey, attachedHandle, size, buffer, &read);
    if (FAILED(result)) {
        return result;
    }
    result = manager->LoadSessionData(buffer.get(), &read);
    return FAILED(result) ? result : sizeResult;
}

void AnnovexModuleManager::SyncActiveSession() {
    CComPtr<IAnnovexManager> manager;
    if (SUCCEEDED(GetViewManager(0, &manager))) {
        manager->SyncSessionData();
    }
}

HRESULT AnnovexModuleManager::OnSessionEvent(LONG code, ULONG viewHandle, ULONG attachedHandle,
                                             LONG) {
    ANNOVEX_MODULE_STATE();
    if (code == 1) {
        // The anchor checks of the reloaded markups ask whether a reload is under way.
        loadingSession_ = TRUE;
        LoadViewSession(viewHandle, attachedHandle);
        loadingSession_ = FALSE;
    }
    return S_OK;
}

HRESULT AnnovexModuleManager::GetActiveSessionData(BYTE** bytes, ULONG* size) {
    ANNOVEX_MODULE_STATE();
    if (bytes == nullptr || size == nullptr) {
        return E_POINTER;
    }
    *bytes = nullptr;
    *size = 0;
    CComPtr<IAnnovexManager> manager;
    if (FAILED(GetViewManager(0, &manager))) {
        return E_FAIL;
    }
    const HRESULT result = manager->GetSessionData(bytes, size);
    if (FAILED(result)) {
        // A failed call hands out nothing.
        delete[] * bytes;
        *bytes = nullptr;
        *size = 0;
        return result;
    }
    return S_OK;
}

HRESULT AnnovexModuleManager::LoadActiveSessionData(BYTE* bytes, ULONG size) {
    ANNOVEX_MODULE_STATE();
    CComPtr<IAnnovexManager> manager;
    if (FAILED(GetViewManager(0, &manager))) {
        return E_FAIL;
    }
    CComPtr<IAnnovexManagerPrivate> managerPrivate;
    if (FAILED(QueryFor(manager, &managerPrivate))) {
        return CO_E_NOT_SUPPORTED;
    }
    // The bytes are a markup record list, loaded into the current layer.
    ULONG length = size;
    const HRESULT result = managerPrivate->LoadMarkupRecords(bytes, &length, 0);
    return FAILED(result) ? result : S_OK;
}
