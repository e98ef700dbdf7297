// The stand-in layer and layer item classes.
#include "host/LayerObjects.h"

#include <vector>

#include "platform/codepage/CodePage.h"

namespace host {

namespace {

// The wide two-call copy-out of the layer's texts.
HRESULT CopyLayerText(const std::u16string& text, ULONG* length, WCHAR* buffer) {
    // The length is needed even for a size query, so a null one is refused before the buffer is
    // looked at.
    if (length == nullptr) {
        return E_POINTER;
    }
    const auto characters = static_cast<ULONG>(text.size());
    // A null buffer asks for the size, and the answer leaves out the terminator. For "Notes" it is
    // 5, yet the second call must pass at least 6, so the caller adds the one itself.
    if (buffer == nullptr) {
        *length = characters;
        return S_OK;
    }
    // A short buffer is refused whole: nothing is copied and the caller's length stays as it was.
    if (*length < characters + 1) {
        return E_INVALIDARG;
    }
    text.copy(buffer, characters);
    buffer[characters] = 0;
    *length = characters;
    return S_OK;
}

}  // namespace

std::string NarrowLayerText(const std::u16string& text) {
    if (text.empty()) {
        return {};
    }
    // The extra zero element is never offered to the conversion, which gets the text's size as its
    // limit, so the result is terminated whatever is written. The string built from it ends at the
    // first zero.
    std::vector<char> narrow(text.size() + 1, '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), narrow.data(),
                        static_cast<int>(text.size()), nullptr, nullptr);
    return std::string(narrow.data());
}

std::u16string WideLayerText(const char* text) {
    if (text == nullptr || *text == '\0') {
        return {};
    }
    // The ANSI code page has one character per byte.
    const std::string narrow(text);
    // As in the narrow direction, one element more than the conversion may fill keeps the
    // terminator in place.
    std::vector<WCHAR> wide(narrow.size() + 1, 0);
    MultiByteToWideChar(CP_ACP, 0, narrow.c_str(), static_cast<int>(narrow.size()), wide.data(),
                        static_cast<int>(narrow.size()));
    return std::u16string(wide.data());
}

Layer::Layer(HostContext& context, const std::string& name) : HostObject(context, name) {}

HRESULT Layer::SetName(LPCWSTR name) {
    // A null name is kept as an empty one. The name is stored before the call is entered, so the
    // record shows the kept text and a planned failure still leaves the new name behind.
    layerName_ = name != nullptr ? std::u16string(name) : std::u16string();
    if (auto failure = Enter("SetName", NarrowLayerText(layerName_))) {
        return *failure;
    }
    return S_OK;
}

HRESULT Layer::GetName(ULONG* length, WCHAR* buffer) {
    if (auto failure = Enter("GetName", buffer)) {
        return *failure;
    }
    return CopyLayerText(layerName_, length, buffer);
}

HRESULT Layer::SetDescription(LPCWSTR description) {
    // Follows SetName: null becomes empty, and the text is kept even when the call is planned to
    // fail.
    description_ = description != nullptr ? std::u16string(description) : std::u16string();
    if (auto failure = Enter("SetDescription", NarrowLayerText(description_))) {
        return *failure;
    }
    return S_OK;
}

HRESULT Layer::GetDescription(ULONG* length, WCHAR* buffer) {
    if (auto failure = Enter("GetDescription", buffer)) {
        return *failure;
    }
    return CopyLayerText(description_, length, buffer);
}

HRESULT Layer::SetCommandOption(LONG value) {
    return Keep("SetCommandOption", commandOption_, value);
}

LayerItem::LayerItem(HostContext& context, const std::string& name) : HostObject(context, name) {}

// The id is 0 until SetItemId gives the item one.
HRESULT LayerItem::GetItemId(ULONG* itemId) {
    return AnswerValue(itemId, itemId_, "GetItemId");
}

HRESULT LayerItem::SetObject(IUnknown* object) {
    return Keep("SetObject", object_, object);
}

HRESULT LayerItem::GetObject(IUnknown** object) {
    return AnswerObject(object, object_, "GetObject");
}

HRESULT LayerItem::SetType(LONG type) {
    return Keep("SetType", type_, type);
}

HRESULT LayerItem::SetState(LONG state) {
    return Keep("SetState", state_, state);
}

// Reads the one field that both the module's SetState and the host's SetItemState write, so the
// later of the two wins.
HRESULT LayerItem::GetState(LONG* state) {
    return AnswerValue(state, state_, "GetState");
}

}  // namespace host
