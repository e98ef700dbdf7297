// The writer of a view's session data, version 2: every layer of the view's layer manager with
// its name, description and items, each item its markup's class, state and saved bytes. What the
// host reports is gathered once and the stream's size computed from that, so the stream is
// written exactly as planned or not at all.
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "markup/AnnovexManager.h"
#include "markup/SessionStream.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/ModuleState.h"
#include "module/common/TwoCall.h"
#include "platform/com/PersistMemory.h"

using module_common::QueryFor;

namespace {

// One stored item as gathered from the host.
struct ItemToSave {
    CComPtr<IPersistMemory> markup;
    ULONG size = 0;
    LONG state = 0;
    GUID classId{};
};

struct LayerToSave {
    std::u16string name;
    std::u16string description;  // empty: none
    std::vector<ItemToSave> items;
};

// What the host may claim of a layer's name or description before we allocate.
constexpr ULONG kMaxLayerTextChars = 0x7FFFFFFEu;

// An item's markup and what the stream keeps of it; S_FALSE for an item left out of the save
// (its markup cannot be saved), a failure of the host otherwise.
HRESULT GatherItem(ILayerManager* layers, ULONG layerId, ULONG itemId, ItemToSave& out) {
    CComPtr<ILayerItem> item;
    HRESULT result = layers->GetItem(layerId, itemId, &item.p);
    if (FAILED(result)) {
        return result;
    }
    if (!item) {
        return CO_E_NOT_SUPPORTED;
    }
    CComPtr<IUnknown> object;
    result = item->GetObject(&object.p);
    if (FAILED(result)) {
        return result;
    }
    // One markup that cannot be saved does not make the whole view unsaveable.
    if (FAILED(QueryFor(object.p, &out.markup.p)) || FAILED(out.markup->GetSizeMax(&out.size))) {
        out.markup.Release();
        return S_FALSE;
    }
    if (FAILED(result = item->GetState(&out.state)) ||
        FAILED(result = out.markup->GetClassID(&out.classId))) {
        return result;
    }
    return S_OK;
}

HRESULT GatherLayer(AnnovexManager& manager, ILayerManager* layers, ULONG layerId,
                    LayerToSave& out) {
    CComPtr<ILayer> layer;
    HRESULT result = manager.LayerById(layerId, layer);
    if (FAILED(result)) {
        return result;
    }
    result = module_common::ReadWideText(
        [&](ULONG* length, WCHAR* buffer) { return layer->GetName(length, buffer); }, out.name,
        kMaxLayerTextChars);
    if (FAILED(result)) {
        return result;
    }
    result = module_common::ReadWideText(
        [&](ULONG* length, WCHAR* buffer) { return layer->GetDescription(length, buffer); },
        out.description, kMaxLayerTextChars);
    if (FAILED(result)) {
        return result;
    }
    std::vector<ULONG> itemIds;
    result = manager.ReadItemIds(layerId, itemIds);
    if (FAILED(result)) {
        return result;
    }
    out.items.reserve(itemIds.size());
    for (ULONG itemId : itemIds) {
        ItemToSave item;
        result = GatherItem(layers, layerId, itemId, item);
        if (FAILED(result)) {
            return result;
        }
        if (result == S_OK) {
            out.items.push_back(std::move(item));
        }
    }
    return S_OK;
}

std::uint64_t StreamSize(const std::vector<LayerToSave>& layers) {
    std::uint64_t total = session_stream::kHeaderSize;
    for (const LayerToSave& layer : layers) {
        total += session_stream::LayerRecordSize(
            session_stream::StoredUnits(layer.name),
            layer.description.empty() ? 0 : session_stream::StoredUnits(layer.description));
        for (const ItemToSave& item : layer.items) {
            total += session_stream::kItemHeaderSize + item.size;
        }
    }
    return total;
}

bool WriteStream(const std::vector<LayerToSave>& layers, session_stream::SessionWriter& writer) {
    if (!writer.AppendU32(session_stream::kMarker) ||
        !writer.AppendU32(session_stream::kWrittenVersion) ||
        !writer.AppendU32(static_cast<DWORD>(layers.size()))) {
        return false;
    }
    for (const LayerToSave& layer : layers) {
        const bool described = !layer.description.empty();
        if (!writer.AppendU32(static_cast<DWORD>(session_stream::StoredUnits(layer.name))) ||
            !writer.AppendString(layer.name) ||
            !writer.AppendU32(
                described ? static_cast<DWORD>(session_stream::StoredUnits(layer.description))
                          : 0) ||
            (described && !writer.AppendString(layer.description)) ||
            !writer.AppendU32(static_cast<DWORD>(layer.items.size()))) {
            return false;
        }
        for (const ItemToSave& item : layer.items) {
            if (!writer.AppendU32(item.size) || !writer.AppendU32(static_cast<DWORD>(item.state)) ||
                !writer.AppendClassId(item.classId)) {
                return false;
            }
            BYTE* state = writer.AppendZeros(item.size);
            if (state == nullptr) {
                return false;
            }
            // A markup that fails to save still takes its bytes, as zeros, so the stream stays
            // in step.
            if (FAILED(item.markup->Save(state, TRUE, item.size))) {
                std::memset(state, 0, item.size);
            }
        }
    }
    return writer.Full();
}

}  // namespace

HRESULT AnnovexManager::GetSessionData(BYTE** buffer, ULONG* size) {
    ANNOVEX_MODULE_STATE();
    if (buffer == nullptr || size == nullptr) {
        return E_POINTER;
    }
    *buffer = nullptr;
    *size = 0;
    if (!layerManager_) {
        // The markups live in layers; without them only an empty view has nothing to lose.
        return currentContext_->markups.GetCount() == 0 ? S_OK : E_FAIL;
    }
    std::vector<ULONG> layerIds;
    HRESULT result = ReadLayerIds(layerIds);
    if (FAILED(result) || layerIds.empty()) {
        return result;
    }
    try {
        std::vector<LayerToSave> layers(layerIds.size());
        for (size_t index = 0; index < layerIds.size(); ++index) {
            result = GatherLayer(*this, layerManager_, layerIds[index], layers[index]);
            if (FAILED(result)) {
                return result;
            }
        }
        const std::uint64_t total = StreamSize(layers);
        if (total > session_stream::kLargestStream) {
            return E_OUTOFMEMORY;
        }
        std::vector<BYTE> stream;
        stream.reserve(static_cast<size_t>(total));
        session_stream::SessionWriter writer(stream, static_cast<size_t>(total));
        if (!WriteStream(layers, writer)) {
            return E_FAIL;
        }
        // The caller frees the bytes as a plain byte array.
        std::unique_ptr<BYTE[]> bytes(new BYTE[stream.size()]);
        std::memcpy(bytes.get(), stream.data(), stream.size());
        *size = static_cast<ULONG>(stream.size());
        *buffer = bytes.release();
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}
