// The host's layer and layer item classes, which the module creates by class id and hands to a
// view's layer manager: a layer's name, description and command option, an item's object, type
// and state. The layer manager keeps them by raw pointer (they live as long as the host); an
// item's object is the markup's own object, not a counted reference, so that the ledger sees
// only the module's references.
#pragma once

#include <string>

#include "host/HostObject.h"
#include "hostapi/host/LayerService.h"

namespace host {

// A wide text as the call record and the listings write it (in the ANSI code page).
std::string NarrowLayerText(const std::u16string& text);
// An 8-bit text of the module or the script as a layer name.
std::u16string WideLayerText(const char* text);

class Layer : public HostObject<ILayer> {
public:
    Layer(HostContext& context, const std::string& name);

    const std::u16string& LayerName() const { return layerName_; }
    void SetLayerName(std::u16string name) { layerName_ = std::move(name); }
    const std::u16string& Description() const { return description_; }
    LONG CommandOption() const { return commandOption_; }

    HOST_UNMODELLED(LayerReserved3)
    HOST_UNMODELLED(LayerReserved4)
    HOST_UNMODELLED(LayerReserved5)
    HOST_UNMODELLED(LayerReserved6)
    HRESULT SetName(LPCWSTR name) override;
    HRESULT GetName(ULONG* length, WCHAR* buffer) override;
    HRESULT SetDescription(LPCWSTR description) override;
    HRESULT GetDescription(ULONG* length, WCHAR* buffer) override;
    HRESULT SetCommandOption(LONG value) override;

private:
    std::u16string layerName_;
    std::u16string description_;
    LONG commandOption_ = -1;  // -1: never set
};

class LayerItem : public HostObject<ILayerItem> {
public:
    LayerItem(HostContext& context, const std::string& name);

    ULONG ItemId() const { return itemId_; }
    void SetItemId(ULONG itemId) { itemId_ = itemId; }
    IUnknown* Object() const { return object_; }
    LONG Type() const { return type_; }
    LONG State() const { return state_; }
    void SetItemState(LONG state) { state_ = state; }
    // Whether the host shows the item as selected in its layer list.
    bool Selected() const { return selected_; }
    void SetSelected(bool selected) { selected_ = selected; }

    HOST_UNMODELLED(ItemReserved3)
    HRESULT GetItemId(ULONG* itemId) override;
    HRESULT SetObject(IUnknown* object) override;
    HRESULT GetObject(IUnknown** object) override;
    HRESULT SetType(LONG type) override;
    HOST_UNMODELLED(ItemReserved8)
    HOST_UNMODELLED(ItemReserved9)
    HOST_UNMODELLED(ItemReserved10)
    HOST_UNMODELLED(ItemReserved11)
    HOST_UNMODELLED(ItemReserved12)
    HRESULT SetState(LONG state) override;
    HRESULT GetState(LONG* state) override;

private:
    ULONG itemId_ = 0;
    IUnknown* object_ = nullptr;
    LONG type_ = -1;
    LONG state_ = 0;
    bool selected_ = false;
};

}  // namespace host
