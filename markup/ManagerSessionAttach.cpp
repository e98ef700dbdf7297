// The attach of a batch of restored markups, the common end of the session loader and of the
// layer manager's notices of loaded layers and added items: each markup is attached with its
// layer item (a new one where it has none), then shown or hidden as its item state and its
// anchors say. One markup that cannot be attached does not keep the others out.
#include <vector>

#include "hostapi/host/MarkupObjects.h"
#include "markup/AnnovexManager.h"
#include "module/common/InterfaceQuery.h"

using module_common::QueryFor;

bool AnnovexManager::BeginAttachBatch(AttachBatch& batch) {
    if (attachBatch_ != nullptr) {
        return false;
    }
    for (MarkupModeContext* context : {markupContext_.get(), calloutContext_.get()}) {
        for (int index = 0; index < context->markups.GetCount(); ++index) {
            batch.listed.insert(context->markups[index].markup);
        }
    }
    attachBatch_ = &batch;
    return true;
}

void AnnovexManager::EndAttachBatch() {
    AttachBatch& batch = *attachBatch_;
    attachBatch_ = nullptr;
    if (batch.entries.empty()) {
        return;
    }
    const bool noneListed = ListedMarkupCount() == 0;
    for (MarkupModeContext* context : {markupContext_.get(), calloutContext_.get()}) {
        // As if each had been inserted at the front in turn: the last attached first.
        std::vector<MarkupEntry> newestFirst;
        for (auto entry = batch.entries.rbegin(); entry != batch.entries.rend(); ++entry) {
            if (entry->owner == context) {
                newestFirst.push_back(
                    {static_cast<IUnknown*>(entry->markup.p), entry->layerId, entry->itemId});
            }
        }
        if (!newestFirst.empty() &&
            !context->markups.InsertAt(0, newestFirst.data(),
                                       static_cast<int>(newestFirst.size()))) {
            // No room in the list: the markups leave the host again rather than stay unlisted.
            for (const MarkupEntry& entry : newestFirst) {
                AbandonAttached(static_cast<IAnnotationObject3D*>(entry.markup), entry.layerId,
                                entry.itemId);
            }
        }
    }
    if (noneListed && ListedMarkupCount() > 0) {
        AdviseNodeChangeSink(true);
    }
    currentContext_ = batch.entries.back().owner;
    CComPtr<IAnnotationEventSink> undoSink;
    if (undoBridge_) {
        QueryFor(undoBridge_.p, &undoSink.p);
    }
    for (const AttachBatch::Entry& entry : batch.entries) {
        MarkupModeContext& owner = *entry.owner;
        if (owner.suppressNextUndo) {
            owner.suppressNextUndo = FALSE;
        } else if (undoSink) {
            LONG handled = 0;
            undoSink->OnAnnotationEvent(&handled, hostapi::annotation_event::kCreated, entry.markup,
                                        static_cast<LONG>(entry.layerId));
        }
        if (owner.markups.GetCount() > 0) {
            owner.guiState |= kGuiHoldsMarkups | kGuiAttachedSinceDetach;
        }
    }
}

void AnnovexManager::AbandonAttached(IAnnotationObject3D* markup, ULONG layerId, ULONG itemId) {
    if (layerManager_ && itemId != 0) {
        layerManager_->RemoveItem(layerId, itemId);
    }
    CComPtr<IAnnotationManager3D> annotations;
    if (annotationService_ &&
        SUCCEEDED(annotationService_->GetAnnotationManager(viewHandle_, &annotations.p)) &&
        annotations) {
        annotations->RemoveAnnotation(markup);
    }
    CComPtr<IAnnotationEventSource> source;
    if (SUCCEEDED(QueryFor(markup, &source.p))) {
        source->Unadvise(this);
    }
}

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
    AttachBatch batch;
    const bool ownBatch = BeginAttachBatch(batch);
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
        // Already listed, or its attach is running (the layer manager's echo of a new item):
        // that attach shows it.
        if (result == S_FALSE) {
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
    if (ownBatch) {
        EndAttachBatch();
    }
    if (failed != nullptr) {
        *failed = passedOver;
    }
    return first;
}
