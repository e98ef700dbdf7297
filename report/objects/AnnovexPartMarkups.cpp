// What the part object reads of a view's markups for the part reports: the node a markup is
// anchored to, the text a text markup is known by, the part instances stored with its anchors,
// and the visible parts that carry text markups.
#include <algorithm>
#include <string>
#include <vector>

#include "hostapi/ZELComCreate.h"
#include "hostapi/host/HostClassIds.h"
#include "hostapi/host/MarkupObjects.h"
#include "hostapi/module/AnnovexManager.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/ModuleState.h"
#include "module/common/TwoCall.h"
#include "module/common/WideText.h"
#include "platform/com/PersistMemory.h"
#include "report/AnnovexPart.h"

namespace {

// What the host may claim about a markup before we allocate.
constexpr LONG kMaxAnchors = 65536;
constexpr ULONG kMaxPathBytes = 1 << 20;
constexpr ULONG kMaxInstanceBytes = 16 << 20;
constexpr ULONG kMaxTextChars = 1 << 20;
constexpr ULONG kMaxTextMarkups = 1 << 20;

HRESULT ReadAnchors(IUnknown* markup, std::vector<CComPtr<IPartAnchor>>& anchors) {
    CComPtr<IPartAnchors> partAnchors;
    const HRESULT result = module_common::QueryFor(markup, &partAnchors.p);
    if (FAILED(result))
        return result;
    return module_common::ReadObjectList(
        [&](LONG* count, IPartAnchor** out) { return partAnchors->GetAnchors(count, out); },
        anchors, kMaxAnchors);
}

// A part instance made of an anchor's stored bytes; null (S_OK) when the anchor keeps none.
HRESULT InstanceOfAnchor(IPartAnchor* anchor, CComPtr<IPartInstance>& instance) {
    CComPtr<IByteBlob> blob;
    HRESULT result = module_common::QueryFor(anchor, &blob.p);
    if (FAILED(result))
        return result;
    std::vector<BYTE> bytes;
    result = module_common::ReadByteBlock(
        [&](ULONG* size, BYTE* out) { return blob->GetBytes(size, out); }, bytes,
        kMaxInstanceBytes);
    if (FAILED(result) || bytes.empty())
        return result;
    CComPtr<IPartInstance> made;
    result = ZELCoCreateInstance(hostapi::CLSID_PartInstance, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_PPV_ARGS(&made.p));
    if (FAILED(result))
        return result;
    CComPtr<IPersistMemory> persist;
    result = module_common::QueryFor(made, &persist.p);
    if (FAILED(result))
        return result;
    result = persist->Load(bytes.data(), static_cast<ULONG>(bytes.size()));
    if (FAILED(result))
        return result;
    instance = made;
    return S_OK;
}

}  // namespace

HRESULT AnnovexPart::GetMarkupPartNode(IUnknown* markup, ULONG* node) {
    if (markup == nullptr || node == nullptr)
        return E_POINTER;
    std::vector<CComPtr<IPartAnchor>> anchors;
    HRESULT result = ReadAnchors(markup, anchors);
    if (FAILED(result))
        return result;
    // The last anchor with a path decides; each anchor is let go with the list. A failure
    // leaves *node as it was.
    ULONG found = 0;
    bool anchored = false;
    for (const CComPtr<IPartAnchor>& anchor : anchors) {
        if (anchor == nullptr)
            continue;
        std::vector<BYTE> path;
        result = module_common::ReadByteBlock(
            [&](ULONG* size, BYTE* out) { return anchor->GetNodePath(size, out); }, path,
            kMaxPathBytes);
        if (FAILED(result))
            return result;
        if (path.empty())
            continue;
        if (modelTree_ == nullptr)
            return E_FAIL;
        ULONG key = 0;
        result = modelTree_->GetKey(static_cast<ULONG>(path.size()), path.data(), &key);
        if (FAILED(result))
            return result;
        found = key;
        anchored = true;
    }
    if (anchored)
        *node = found;
    return S_OK;
}

HRESULT AnnovexPart::GetMarkupIdentifier(IUnknown* markup, std::string& text) {
    text.clear();
    if (markup == nullptr)
        return E_POINTER;
    CComPtr<IAnnotationText> annotationText;
    HRESULT result = module_common::QueryFor(markup, &annotationText.p);
    if (FAILED(result))
        return result;
    std::u16string wide;
    result = module_common::ReadWideText(
        [&](ULONG* length, WCHAR* buffer) { return annotationText->GetText(length, buffer); }, wide,
        kMaxTextChars);
    if (FAILED(result))
        return result;
    text = static_cast<const char*>(module_common::AnsiFromWide(wide.c_str()));
    return S_OK;
}

HRESULT AnnovexPart::LoadMarkupPartInstances(IUnknown* markup, LONG* count,
                                             IPartInstance** instances) {
    if (count == nullptr || markup == nullptr)
        return E_POINTER;
    CComPtr<ITextMarkup> textMarkup;
    HRESULT result = module_common::QueryFor(markup, &textMarkup.p);
    if (FAILED(result)) {
        *count = 0;
        return result;
    }
    std::vector<CComPtr<IPartAnchor>> anchors;
    result = ReadAnchors(markup, anchors);
    if (FAILED(result))
        return result;
    const LONG found = static_cast<LONG>(anchors.size());
    if (*count == 0) {
        *count = found;
        return S_OK;
    }
    if (instances == nullptr)
        return E_POINTER;
    // The caller's count is the room it made: a list that grew since is not written past it.
    if (*count < found) {
        *count = found;
        return E_INVALIDARG;
    }
    // Each anchor's own stored bytes (not the list's) give its instance; an anchor without
    // bytes leaves its entry null. A failure hands out nothing.
    std::vector<CComPtr<IPartInstance>> loaded(anchors.size());
    for (size_t index = 0; index < anchors.size(); ++index) {
        if (anchors[index] == nullptr)
            continue;
        result = InstanceOfAnchor(anchors[index], loaded[index]);
        if (FAILED(result))
            return result;
    }
    for (size_t index = 0; index < loaded.size(); ++index)
        instances[index] = loaded[index].Detach();
    *count = found;
    return S_OK;
}

HRESULT AnnovexPart::AnnotatedParts() {
    if (manager_ == nullptr)
        return E_FAIL;
    CComPtr<IAnnovexManagerPrivate> manager;
    HRESULT result = module_common::QueryFor(manager_, &manager.p);
    if (FAILED(result))
        return result;
    std::vector<LONG> indices;
    result = module_common::ReadValueList(
        [&](ULONG* count, LONG* out) { return manager->GetTextMarkupIndices(count, out); }, indices,
        kMaxTextMarkups);
    if (FAILED(result) || indices.empty())
        return result;

    CComPtr<IVisibilityManager> visibility;
    HRESULT last = S_OK;
    for (LONG index : indices) {
        CComPtr<IAnnotationObject3D> markup;
        if (FAILED(manager->GetMarkupAt(index, &markup.p)) || markup == nullptr)
            continue;
        ULONG node = 0;  // a markup without a part anchor adds nothing, nor the one before
        last = GetMarkupPartNode(markup, &node);
        if (FAILED(last) || node == 0)
            continue;
        if (visibility == nullptr) {
            if (modelTree_ == nullptr)
                return E_FAIL;
            result = modelTree_->GetVisibilityManager(&visibility.p);
            if (FAILED(result))
                return result;
            if (visibility == nullptr)
                return E_FAIL;
        }
        LONG on = 0;
        if (SUCCEEDED(visibility->GetVisibility(node, &on)) && on != 0)
            parts_.push_back(node);
    }
    return last;
}
