// The attach of a batch of restored markups, the common end of the session loader and of the
// layer manager's notices of loaded layers and added items: each markup is attached with its
// layer item (a new one where it has none), then shown or hidden as its item state and its
// anchors say. One markup that cannot be attached does not keep the others out.
#include <vector>

#include "hostapi/host/MarkupObjects.h"
#include "markup/AnnovexManager.h"
#include "module/common/InterfaceQuery.h"

using module_common::QueryFor;

HRESULT AnnovexManager::AttachMarkups(ULONG count, IAnnotationObject3D* const* markups,
                                      const ULONG* layerIds, const ULONG* itemIds,
                                      const LONG* itemStates, LONG* unresolved, ULONG* failed) {
    if (unresolved != nullptr) {
        *unresolved = 0;
    }
    if (failed != nullptr) {
        *failed = 0;
    }
    if (count == 0) {
        return S_OK;
    }
    if (markups == nullptr || layerIds == nullptr || itemIds == nullptr || itemStates == nullptr) {
        return E_POINTER;
    }
    // Anchors are resolved against the current model first; a markup whose resolution cannot
    // be had keeps its stored visibility rather than being lost.
    std::vector<LONG> resolved(count, 1);
    LONG noAnchorFile = 0;
    HRESULT first = ResolveAnchors(count, markups, resolved.data(), &noAnchorFile);
    if (FAILED(first)) {
        resolved.assign(count, 1);
        noAnchorFile = 0;
    }
    if (unresolved != nullptr) {
        *unresolved = noAnchorFile;
    }
    ULONG passedOver = 0;
    for (ULONG index = 0; index < count; ++index) {
        IAnnotationObject3D* markup = markups[index];
        HRESULT result = markup == nullptr
                             ? E_POINTER
                             : AttachMarkup(markup, itemIds[index] == 0 ? 1 : 0, layerIds[index],
                                            itemIds[index], itemStates[index]);
        if (FAILED(result)) {
            ++passedOver;
            if (SUCCEEDED(first)) {
                first = result;
            }
            continue;
        }
        CComPtr<IAnnotationAttributes> attributes;
        result = QueryFor(markup, &attributes.p);
        if (SUCCEEDED(result)) {
            result = attributes->SetVisibility(resolved[index] != 0 ? itemStates[index] : 0);
        }
        if (FAILED(result) && SUCCEEDED(first)) {
            first = result;
        }
    }
    if (failed != nullptr) {
        *failed = passedOver;
    }
    return first;
}
