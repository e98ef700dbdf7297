// The stand-in host markup's part anchors and wide text: the anchors the module hands to an
// anchored text or callout, given back two-call with a reference each, and the text kept in the
// ANSI code page as the floating text's placing gives it.
#include <string>

#include "host/TwoCall.h"
#include "host/markups/HostMarkup.h"
#include "platform/codepage/CodePage.h"

namespace host {

HRESULT HostMarkup::GetAnchors(LONG* count, IPartAnchor** anchors) {
    if (auto failure = Enter("GetAnchors", anchors)) {
        return *failure;
    }
    if (count == nullptr) {
        return E_POINTER;
    }
    const LONG room = *count;
    *count = static_cast<LONG>(anchors_.size());
    if (anchors == nullptr) {
        return S_OK;
    }
    if (room < *count) {
        return E_INVALIDARG;
    }
    for (size_t index = 0; index < anchors_.size(); ++index) {
        anchors_[index]->AddRef();
        anchors[index] = anchors_[index];
    }
    return S_OK;
}

HRESULT HostMarkup::AddAnchor(IPartAnchor* anchor) {
    if (auto failure = Enter("AddAnchor", anchor)) {
        return *failure;
    }
    if (anchor == nullptr) {
        return E_POINTER;
    }
    // Only the host's own anchors can be kept: the markup holds them without a reference.
    auto* own = dynamic_cast<PartAnchor*>(anchor);
    if (own == nullptr) {
        return E_INVALIDARG;
    }
    anchors_.push_back(own);
    dirty_ = true;
    return S_OK;
}

HRESULT HostMarkup::SetText(const WCHAR* text) {
    if (auto failure = Enter("SetText", text)) {
        return *failure;
    }
    state_.text.clear();
    if (text != nullptr && text[0] != 0) {
        const int bytes = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
        if (bytes <= 0) {
            return E_INVALIDARG;
        }
        std::string converted(static_cast<size_t>(bytes), '\0');
        WideCharToMultiByte(CP_ACP, 0, text, -1, converted.data(), bytes, nullptr, nullptr);
        converted.resize(static_cast<size_t>(bytes) - 1);
        state_.text = std::move(converted);
    }
    dirty_ = true;
    return S_OK;
}

HRESULT HostMarkup::GetText(ULONG* length, WCHAR* text) {
    if (auto failure = Enter("GetText", text)) {
        return *failure;
    }
    if (length == nullptr) {
        return E_POINTER;
    }
    std::u16string wide;
    if (!state_.text.empty()) {
        const int source = static_cast<int>(state_.text.size());
        const int chars = MultiByteToWideChar(CP_ACP, 0, state_.text.data(), source, nullptr, 0);
        wide.assign(static_cast<size_t>(chars > 0 ? chars : 0), u'\0');
        if (chars > 0) {
            MultiByteToWideChar(CP_ACP, 0, state_.text.data(), source, wide.data(), chars);
        }
    }
    return HandOutText(wide, length, text);
}

}  // namespace host
