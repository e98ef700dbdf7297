// The layer operations the markup manager offers the host and the module manager: the new-layer
// command, the layers by their position in the layer manager's list (IMarkupLayers) and a layer's
// name by its id (ILayerInfo). Names pass through the ANSI code page where the host takes 8-bit
// text; every operation checks for the layer manager, which may be unbound at any time.
#include "hostapi/StringHelper.h"
#include "hostapi/host/HostClassIds.h"
#include "markup/AnnovexManager.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/ModuleState.h"
#include "module/common/RunningServices.h"
#include "module/common/TwoCall.h"
#include "module/common/WideText.h"

using module_common::AnsiFromWide;
using module_common::QueryFor;

namespace {

// What the host may claim of a layer name's length before we allocate.
constexpr ULONG kMaxLayerNameChars = 1 << 20;

// A layer's wide name through its two-call getter.
HRESULT ReadLayerName(AnnovexManager& manager, ULONG layerId, std::u16string& name) {
    // The text is cleared first, so a layer that cannot be found does not leave the previous
    // layer's name in the caller's string.
    name.clear();
    CComPtr<ILayer> layer;
    const HRESULT result = manager.LayerById(layerId, layer);
    if (FAILED(result)) {
        return result;
    }
    return module_common::ReadWideText(
        [&](ULONG* length, WCHAR* text) { return layer->GetName(length, text); }, name,
        kMaxLayerNameChars);
}

}  // namespace

// The common path of the operations that take a position: it resolves the position to an id, gets
// the items interface and hands both to the callable, whose result becomes the method's own. If
// either step fails, the callable is not run. The template is defined in this source file, so
// other source files cannot instantiate it from the class declaration alone.
template <class Call>
HRESULT AnnovexManager::WithLayerItemsAt(LONG index, Call&& call) {
    ULONG layerId = 0;
    CComPtr<ILayerManagerItems> items;
    HRESULT result = LayerIdAt(index, &layerId);
    if (FAILED(result) || FAILED(result = QueryFor(layerManager_.p, &items.p))) {
        return result;
    }
    return call(items.p, layerId);
}

// The member pointer selects which flag is asked for, so both public queries share this code. Only
// S_OK counts as set: S_FALSE and a failed query both give FALSE, and the method itself still
// returns S_OK. If the position cannot be resolved, the caller's value is left unwritten.
HRESULT AnnovexManager::QueryLayerFlag(LONG index, BOOL* set,
                                       HRESULT (ILayerManagerItems::*query)(ULONG)) {
    if (set == nullptr) {
        return E_POINTER;
    }
    return WithLayerItemsAt(index, [&](ILayerManagerItems* items, ULONG layerId) {
        *set = (items->*query)(layerId) == S_OK ? TRUE : FALSE;
        return S_OK;
    });
}

// The command option is set while the layer is still unattached, because AddNewLayer runs the
// callback before adding. The new id is not reported.
HRESULT AnnovexManager::NewLayer() {
    ANNOVEX_MODULE_STATE();
    ULONG layerId = 0;
    return AddNewLayer([](ILayer* layer) { return layer->SetCommandOption(0); }, NewLayerFlag(),
                       &layerId);
}

HRESULT AnnovexManager::AddLayerWithLegend(WCHAR* name, LONG legend) {
    ANNOVEX_MODULE_STATE();
    // The legend belongs to the layer just added: without one, no other layer's is changed.
    HRESULT result = AddLayerByName(name);
    if (FAILED(result)) {
        return result;
    }
    // The new layer is looked for at the end of the list: if there were three layers before, the
    // count is now 4 and the legend goes to position 3. A count of 0 would give position -1, which
    // LayerIdAt refuses.
    LONG count = 0;
    if (FAILED(result = GetLayerCount(&count))) {
        return result;
    }
    result = SetLayerLegend(count - 1, legend);
    // Success codes other than S_OK are evened out to S_OK.
    return FAILED(result) ? result : S_OK;
}

// Without a layer manager this fails, where AddLayer reports S_OK. AddLayerWithLegend depends on
// that: it stops at the failure and does not go on to set a legend.
HRESULT AnnovexManager::AddLayerByName(WCHAR* name) {
    ANNOVEX_MODULE_STATE();
    if (!layerManager_) {
        return E_FAIL;
    }
    CComPtr<ILayerManagerItems> items;
    HRESULT result = QueryFor(layerManager_.p, &items.p);
    if (FAILED(result)) {
        return result;
    }
    ULONG layerId = 0;
    // The converted name is a temporary that lives until the call has returned, so the callee may
    // read it only during the call.
    return items->AddLayerByName(AnsiFromWide(name), 0, &layerId);
}

HRESULT AnnovexManager::RenameLayer(LONG index, WCHAR* name) {
    ANNOVEX_MODULE_STATE();
    return WithLayerItemsAt(index, [&](ILayerManagerItems* items, ULONG layerId) {
        return items->RenameLayer(layerId, AnsiFromWide(name));
    });
}

// The name stays wide here, without the pass through the ANSI code page that AddLayerByName makes,
// and the new layer's flag follows the display setting. The second argument is ignored.
HRESULT AnnovexManager::AddLayer(WCHAR* name, LONG) {
    ANNOVEX_MODULE_STATE();
    ULONG layerId = 0;
    return AddNewLayer([&](ILayer* layer) { return layer->SetName(name); }, NewLayerFlag(),
                       &layerId);
}

// The ids are copied before the first removal, so the loop does not depend on a list that shrinks
// under it. A failure does not stop the rest, and the first one is reported: results of S_OK,
// E_FAIL and E_ABORT mean three attempts and a return of E_FAIL.
HRESULT AnnovexManager::RemoveAllLayers() {
    ANNOVEX_MODULE_STATE();
    if (!layerManager_) {
        return S_OK;
    }
    std::vector<ULONG> ids;
    HRESULT result = ReadLayerIds(ids);
    if (FAILED(result)) {
        return result;
    }
    HRESULT first = S_OK;
    for (ULONG layerId : ids) {
        // A notification during a removal may unbind the layer manager.
        if (!layerManager_) {
            break;
        }
        result = layerManager_->RemoveLayer(layerId);
        if (SUCCEEDED(first) && FAILED(result)) {
            first = result;
        }
    }
    return first;
}

HRESULT AnnovexManager::RemoveLayer(LONG index) {
    ANNOVEX_MODULE_STATE();
    ULONG layerId = 0;
    const HRESULT result = LayerIdAt(index, &layerId);
    // LayerIdAt succeeds only with a bound layer manager, so no separate test is needed before
    // this use.
    return FAILED(result) ? result : layerManager_->RemoveLayer(layerId);
}

// Having no layer manager counts as having no layers: the count is 0 and the result S_OK.
// Otherwise only the first step of the two-call read is made, with a null buffer, which yields the
// number without copying the ids.
HRESULT AnnovexManager::GetLayerCount(LONG* count) {
    ANNOVEX_MODULE_STATE();
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = 0;
    if (!layerManager_) {
        return S_OK;
    }
    ULONG listed = 0;
    const HRESULT result = layerManager_->GetLayerIds(&listed, nullptr);
    if (SUCCEEDED(result)) {
        *count = static_cast<LONG>(listed);
    }
    return result;
}

// Names are compared in the ANSI code page, so two wide names that convert to the same 8-bit text
// count as equal, and the first in list order wins. If nothing matches, the result is E_FAIL and
// the index is left unwritten.
HRESULT AnnovexManager::FindLayer(WCHAR* name, LONG* index) {
    ANNOVEX_MODULE_STATE();
    if (index == nullptr) {
        return E_POINTER;
    }
    std::vector<ULONG> ids;
    if (!layerManager_ || FAILED(ReadLayerIds(ids))) {
        return E_FAIL;
    }
    const CZELString wanted = AnsiFromWide(name);
    for (size_t position = 0; position < ids.size(); ++position) {
        std::u16string layerName;
        // A layer whose name cannot be read is skipped, so that it does not hide a match further
        // down the list.
        if (FAILED(ReadLayerName(*this, ids[position], layerName))) {
            continue;
        }
        if (wanted.Compare(AnsiFromWide(layerName.c_str())) == 0) {
            *index = static_cast<LONG>(position);
            return S_OK;
        }
    }
    return E_FAIL;
}

HRESULT AnnovexManager::GetLayerName(LONG index, ULONG* length, WCHAR* buffer) {
    ANNOVEX_MODULE_STATE();
    if (length == nullptr) {
        return E_POINTER;
    }
    ULONG layerId = 0;
    HRESULT result = LayerIdAt(index, &layerId);
    if (FAILED(result)) {
        return result;
    }
    std::u16string name;
    if (FAILED(result = ReadLayerName(*this, layerId, name))) {
        return result;
    }
    // The caller gets the name after a round through the ANSI code page, the same form that
    // FindLayer compares. GetLayerNameById, by contrast, copies the wide name directly.
    return CStringHelper::GetString(AnsiFromWide(name.c_str()), length, buffer);
}

// Legends are kept by the layer service under a layer's identity, so the position becomes an id,
// the id an identity, and the legend is applied to that. The position is resolved first, so a bad
// one fails even when no service runs.
HRESULT AnnovexManager::SetLayerLegend(LONG index, LONG legend) {
    ANNOVEX_MODULE_STATE();
    ULONG layerId = 0;
    HRESULT result = LayerIdAt(index, &layerId);
    if (FAILED(result)) {
        return result;
    }
    CComPtr<ILayerService> service;
    result =
        module_common::RunningService(objectBroker_, hostapi::CLSID_LayerService, service, S_FALSE);
    if (FAILED(result) || !service) {
        return FAILED(result) ? result : S_OK;  // no layer service runs: no legend to set
    }
    CComPtr<ILayerServiceExt> extension;
    CComPtr<ILayerLegend> legends;
    if (FAILED(result = QueryFor(service.p, &extension.p)) ||
        FAILED(result = QueryFor(extension.p, &legends.p))) {
        return result;
    }
    BYTE identity[16] = {};
    if (FAILED(result = legends->GetLayerIdentity(&layerId, identity))) {
        return result;
    }
    return legends->ApplyLegend(identity, legend);
}

HRESULT AnnovexManager::QueryLayerFlagA(LONG index, BOOL* set) {
    ANNOVEX_MODULE_STATE();
    return QueryLayerFlag(index, set, &ILayerManagerItems::QueryLayerFlagA);
}

HRESULT AnnovexManager::SetLayerFlagA(LONG index, LONG value) {
    ANNOVEX_MODULE_STATE();
    return WithLayerItemsAt(index, [&](ILayerManagerItems* items, ULONG layerId) {
        return items->SetLayerFlagA(layerId, value);
    });
}

HRESULT AnnovexManager::ApplyLayerOperation(LONG index) {
    ANNOVEX_MODULE_STATE();
    return WithLayerItemsAt(index, [](ILayerManagerItems* items, ULONG layerId) {
        return items->ApplyLayerOperation(layerId);
    });
}

// The reverse of LayerIdAt: with ids 7, 3 and 9 and 9 current, the index is 2. An empty list is a
// failure here, not an index of 0.
HRESULT AnnovexManager::GetCurrentLayer(LONG* index) {
    ANNOVEX_MODULE_STATE();
    if (index == nullptr) {
        return E_POINTER;
    }
    std::vector<ULONG> ids;
    if (!layerManager_ || FAILED(ReadLayerIds(ids)) || ids.empty()) {
        return E_FAIL;
    }
    ULONG current = 0;
    const HRESULT result = layerManager_->GetCurrentLayer(&current);
    if (FAILED(result)) {
        return result;
    }
    for (size_t position = 0; position < ids.size(); ++position) {
        if (ids[position] == current) {
            *index = static_cast<LONG>(position);
            break;
        }
    }
    // A current layer that is not listed leaves the index as it was.
    return S_OK;
}

HRESULT AnnovexManager::QueryLayerFlagB(LONG index, BOOL* set) {
    ANNOVEX_MODULE_STATE();
    return QueryLayerFlag(index, set, &ILayerManagerItems::QueryLayerFlagB);
}

// This goes straight to the layer manager and not through NotifyLayerChanged, so a paused
// layerNotify does not hold it back. The second argument is ignored.
HRESULT AnnovexManager::SetCurrentLayer(LONG index, LONG) {
    ANNOVEX_MODULE_STATE();
    ULONG layerId = 0;
    const HRESULT result = LayerIdAt(index, &layerId);
    return FAILED(result) ? result : layerManager_->SetCurrentLayer(layerId);
}

HRESULT AnnovexManager::SetLayerDisplay(LONG value) {
    ANNOVEX_MODULE_STATE();
    // The value is stored before the layer manager is tested, so it is kept even when the call
    // returns E_FAIL. NewLayerFlag uses it for layers added later.
    layerDisplay_ = value;
    if (!layerManager_) {
        return E_FAIL;
    }
    CComPtr<ILayerManagerItems> items;
    const HRESULT result = QueryFor(layerManager_.p, &items.p);
    return FAILED(result) ? result : items->SetLayerDisplay(value);
}

// The answer is the manager's own stored value, so it is available without a layer manager and
// does not show a change made directly there.
HRESULT AnnovexManager::GetLayerDisplay(LONG* value) {
    ANNOVEX_MODULE_STATE();
    if (value == nullptr) {
        return E_POINTER;
    }
    *value = layerDisplay_;
    return S_OK;
}

// The count is set to 0 before anything can fail, so after an error the caller reads 0. As in
// GetLayerCount, a null buffer asks for the number alone.
HRESULT AnnovexManager::GetLayerItemCount(LONG index, LONG* count) {
    ANNOVEX_MODULE_STATE();
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = 0;
    ULONG layerId = 0;
    HRESULT result = LayerIdAt(index, &layerId);
    if (FAILED(result)) {
        return result;
    }
    ULONG items = 0;
    if (SUCCEEDED(result = layerManager_->GetItemIds(layerId, &items, nullptr))) {
        *count = static_cast<LONG>(items);
    }
    return result;
}

HRESULT AnnovexManager::GetLayerNameById(ULONG layerId, ULONG* length, WCHAR* buffer) {
    ANNOVEX_MODULE_STATE();
    if (length == nullptr) {
        return E_POINTER;
    }
    CComPtr<ILayer> layer;
    HRESULT result = LayerById(layerId, layer);
    if (FAILED(result)) {
        return result;
    }
    // The length is asked for first, so that the caller's buffer is judged before anything is
    // written to it.
    ULONG nameLength = 0;
    if (FAILED(result = layer->GetName(&nameLength, nullptr))) {
        return result;
    }
    // The caller's length counts the terminator and must already hold the whole name.
    if (static_cast<ULONGLONG>(*length) < static_cast<ULONGLONG>(nameLength) + 1) {
        // A name of 5 characters needs a length of at least 6. The sum is made in 64 bits, because
        // in 32 bits a reported length of 4294967295 plus 1 would wrap to 0 and pass. The required
        // length is not reported back.
        return E_FAIL;
    }
    // A null buffer is an error even with a sufficient length, so this method cannot be used to
    // ask for the size as in a two-call read.
    if (buffer == nullptr) {
        return E_POINTER;
    }
    if (nameLength == 0) {
        // An empty name still leaves the caller a terminated text.
        buffer[0] = 0;
    } else {
        // The getter works on a copy of the length, so a failure leaves the caller's value
        // unchanged. After success the caller's length is the name plus its terminator, 6 for a
        // name of 5 characters.
        ULONG room = *length;
        if (FAILED(result = layer->GetName(&room, buffer))) {
            return result;
        }
    }
    *length = nameLength + 1;
    return S_OK;
}
