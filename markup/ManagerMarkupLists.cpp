// The markup lists of the manager's two mode contexts: how a markup is found, attached (to the
// view's annotation manager, a layer and the list, and reported to the undo bridge), detached,
// deleted one by one or all together, how the selection is kept, and the manager's own sink on
// which the host reports markups its user interface deleted.
#include "hostapi/host/MarkupObjects.h"
#include "markup/AnnovexManager.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/ModuleState.h"
#include "tools/RemoveAllDlg.h"

using module_common::QueryFor;

namespace {

// The list's element holds the markup as IUnknown; the markup's own pointer is that pointer.
IUnknown* Listed(IAnnotationObject3D* markup) {
    return static_cast<IUnknown*>(markup);
}

// Casting back is valid because AttachMarkup fills each entry it lists through Listed. No
// reference is added, so a caller that needs the markup to outlive its entry takes its own, as
// DetachMarkup does.
IAnnotationObject3D* MarkupOf(const MarkupEntry& entry) {
    return static_cast<IAnnotationObject3D*>(entry.markup);
}

// Compares pointers as they stand, without asking COM for the object's identity, so the caller
// must pass the same interface pointer that was listed. A negative start counts as 0, and -1 means
// not found.
int FindIn(const MarkupModeContext& context, const IAnnotationObject3D* markup, int start = 0) {
    for (int index = start < 0 ? 0 : start; index < context.markups.GetCount(); ++index) {
        if (context.markups[index].markup == markup) {
            return index;
        }
    }
    return -1;
}

}  // namespace

// The kind is decided by the interface the object answers to, not by the active mode. Null is not
// a callout, so ContextOfKind sends it to the markup context.
bool AnnovexManager::IsCallout(IAnnotationObject3D* markup) {
    CComPtr<IAnnotationPinnote> callout;
    return markup != nullptr && SUCCEEDED(markup->QueryInterface(IID_PPV_ARGS(&callout.p))) &&
           callout;
}

MarkupModeContext& AnnovexManager::ContextOfKind(IAnnotationObject3D* markup) {
    return IsCallout(markup) ? *calloutContext_ : *markupContext_;
}

MarkupModeContext& AnnovexManager::OtherContext() {
    return currentContext_ == markupContext_.get() ? *calloutContext_ : *markupContext_;
}

int AnnovexManager::ListedMarkupCount() const {
    return markupContext_->markups.GetCount() + calloutContext_->markups.GetCount();
}

// The current context is searched first, then the other. The found index holds only until that
// list changes, and it belongs to found.context, which need not be the current one. On failure
// found is left untouched.
HRESULT AnnovexManager::FindMarkupEntry(IAnnotationObject3D* markup, MarkupFound& found) {
    for (MarkupModeContext* context : {currentContext_, &OtherContext()}) {
        const int index = FindIn(*context, markup);
        if (index >= 0) {
            found = {index, context->markups[index].layerId, context->markups[index].itemId,
                     context};
            return S_OK;
        }
    }
    return E_FAIL;
}

// Undoes the steps of an attach that were done, latest first.
void AnnovexManager::UndoAttach(IAnnotationObject3D* markup, IAnnotationManager3D* annotations,
                                IAnnotationEventSource* source, bool added) {
    // The flag is false when AddAnnotation itself failed and the view has nothing to give back.
    // The results here are dropped, so the caller returns the error that started the undoing.
    if (added) {
        annotations->RemoveAnnotation(markup);
    }
    source->Unadvise(this);
}

HRESULT AnnovexManager::AttachMarkup(IAnnotationObject3D* markup, LONG addToLayer, ULONG layerId,
                                     ULONG itemId, LONG itemState) {
    if (markup == nullptr) {
        return E_POINTER;
    }
    // A markup is attached once: a listed one, or one whose attach is running (a layer
    // notification can call back with it), is left as it is.
    MarkupFound listed;
    // While a batch runs its own set is asked, because its new entries reach the lists only when
    // it ends.
    const bool isListed = attachBatch_ != nullptr ? attachBatch_->listed.count(Listed(markup)) != 0
                                                  : SUCCEEDED(FindMarkupEntry(markup, listed));
    if (isListed || attaching_.count(Listed(markup)) != 0) {
        return S_FALSE;
    }
    // Without the annotation service nothing is attached and the answer is still S_OK. Success
    // therefore does not prove that the markup is listed, which is why LoadRecords reads back the
    // batch's entries.
    if (!annotationService_) {
        return S_OK;
    }
    CComPtr<IAnnotationManager3D> annotations;
    HRESULT result = annotationService_->GetAnnotationManager(viewHandle_, &annotations.p);
    if (FAILED(result)) {
        return result;
    }
    if (!annotations) {
        return CO_E_NOT_SUPPORTED;
    }
    CComPtr<IAnnotationEventSource> source;
    // Being advised is the first step that has to be taken back. A failure up to here returns
    // directly; each later one goes through UndoAttach.
    if (FAILED(result = QueryFor(markup, &source.p)) || FAILED(result = source->Advise(this))) {
        return result;
    }
    // The mark covers the host calls below, which may come back with the same markup. Done takes
    // it away on every return path, and hold keeps the markup alive meanwhile.
    attaching_.insert(Listed(markup));
    CComPtr<IAnnotationObject3D> hold(markup);
    struct Done {
        std::set<const IUnknown*>& attaching;
        const IUnknown* markup;
        ~Done() { attaching.erase(markup); }
    } done{attaching_, Listed(markup)};

    result = annotations->AddAnnotation(markup);
    if (FAILED(result)) {
        UndoAttach(markup, annotations, source, false);
        return result;
    }
    CComPtr<IAnnotationSelect> select;
    // A new markup starts out selected. The view already holds it here, so from this step on a
    // failure must also remove the annotation.
    if (FAILED(result = QueryFor(markup, &select.p)) ||
        FAILED(result = select->SetSelectState(1))) {
        UndoAttach(markup, annotations, source, true);
        return result;
    }

    // A new item in the given layer (0: the current one) once a layer manager is bound; until
    // then the entry keeps the given layer id and no item. A markup given with its item keeps it.
    ULONG entryLayer = layerId;
    // With addToLayer 1 and itemId 7 the entry starts with item 0, and AddMarkupToLayer may fill
    // in the new one. With addToLayer 0 the 7 is kept.
    ULONG entryItem = addToLayer != 0 ? 0 : itemId;
    if (addToLayer != 0 && layerManager_) {
        if (FAILED(result = AddMarkupToLayer(markup, itemState, &entryLayer, &entryItem))) {
            UndoAttach(markup, annotations, source, true);
            return result;
        }
        selectedMarkup_ = markup;
    }
    // The identity bytes are not used further. The call serves as a check that the layer manager
    // knows the layer, and the attach fails if it does not.
    if (entryLayer != 0 && layerManager_) {
        CComPtr<ILayerManagerExt> layers;
        BYTE identity[16] = {};
        if (FAILED(result = QueryFor(layerManager_.p, &layers.p)) ||
            FAILED(result = layers->GetLayerIdentity(entryLayer, identity))) {
            UndoAttach(markup, annotations, source, true);
            return result;
        }
    }

    // A batch lists its markups together when it ends.
    if (attachBatch_ != nullptr) {
        // Returning here leaves the lists, the current context, the node-change sink and the undo
        // bridge untouched for this markup. The entry takes its own reference through hold.
        attachBatch_->entries.push_back({&ContextOfKind(markup), hold, entryLayer, entryItem});
        attachBatch_->listed.insert(Listed(markup));
        return S_OK;
    }

    // The anchors' node-change sink listens while either list holds a markup.
    if (ListedMarkupCount() == 0) {
        // This must be tested before the insertion below, since afterwards the count is at least
        // 1.
        AdviseNodeChangeSink(true);
    }
    MarkupModeContext& owner = ContextOfKind(markup);
    // The current context follows the kind of the markup. Attaching a callout in markup mode makes
    // the callout list current until SwitchActiveMode brings the mode's own context back.
    currentContext_ = &owner;
    MarkupEntry entry{Listed(markup), entryLayer, entryItem};
    // The newest markup goes to index 0 and moves the others up by one, so an index obtained
    // before an attach no longer fits.
    owner.markups.InsertAt(0, &entry, 1);

    // The flag is used up by one attach: it skips the report and is reset, so the next markup
    // listed in this context is reported again.
    if (owner.suppressNextUndo) {
        owner.suppressNextUndo = FALSE;
    } else if (undoBridge_) {
        CComPtr<IAnnotationEventSink> undoSink;
        result = QueryFor(undoBridge_.p, &undoSink.p);
        if (FAILED(result)) {
            // Index 0 is the entry inserted above. If it was the only one in both lists, the
            // node-change sink is switched off again.
            owner.markups.RemoveAt(0, 1);
            if (ListedMarkupCount() == 0) {
                AdviseNodeChangeSink(false);
            }
            UndoAttach(markup, annotations, source, true);
            return result;
        }
        LONG handled = 0;
        undoSink->OnAnnotationEvent(&handled, hostapi::annotation_event::kCreated, markup,
                                    static_cast<LONG>(entryLayer));
    }
    owner.guiState |= kGuiHoldsMarkups | kGuiAttachedSinceDetach;
    return S_OK;
}

// Pass removeAnnotation as FALSE when the host is already deleting the markup itself, and
// removeItem as FALSE to leave the layer's item in place. The index counts in the given context,
// not in the current one.
HRESULT AnnovexManager::DetachMarkup(int index, BOOL removeItem, BOOL removeAnnotation,
                                     MarkupModeContext& context) {
    if (index < 0 || index >= context.markups.GetCount()) {
        return E_INVALIDARG;
    }
    // This reference keeps the markup usable to the end of the method, after the view and the list
    // have let go of it.
    CComPtr<IAnnotationObject3D> markup(MarkupOf(context.markups[index]));
    if (!markup) {
        return E_POINTER;
    }
    CComPtr<IAnnotationEventSource> source;
    HRESULT result = QueryFor(markup.p, &source.p);
    if (FAILED(result) || FAILED(result = source->Unadvise(this))) {
        return result;
    }
    if (removeAnnotation && annotationService_) {
        CComPtr<IAnnotationManager3D> annotations;
        if (SUCCEEDED(annotationService_->GetAnnotationManager(viewHandle_, &annotations.p)) &&
            annotations) {
            result = annotations->RemoveAnnotation(markup);
            if (FAILED(result)) {
                return result;
            }
        }
    }
    if (selectedMarkup_ == markup) {
        selectedMarkup_.Release();
    }
    // MarkupExists goes on answering 1 for this pointer until another markup is detached.
    lastDetachedMarkup_ = Listed(markup);
    MarkupEntry& entry = context.markups[index];
    if (removeItem) {
        // The ids are copied and cleared first, so the entry no longer names the item while the
        // layer manager removes it.
        const ULONG layerId = entry.layerId;
        const ULONG itemId = entry.itemId;
        entry.layerId = 0;
        entry.itemId = 0;
        if (layerManager_) {
            layerManager_->RemoveItem(layerId, itemId);
        }
    }
    context.markups.RemoveAt(index, 1);
    context.guiState &= ~kGuiAttachedSinceDetach;
    if (context.markups.GetCount() == 0) {
        context.guiState &= ~kGuiHoldsMarkups;
    }
    // Both lists count here: emptying one leaves the node-change sink advised while the other
    // still holds a markup.
    if (ListedMarkupCount() == 0) {
        AdviseNodeChangeSink(false);
    }
    return S_OK;
}

HRESULT AnnovexManager::DeleteAllMarkupsOf(MarkupModeContext& context, BOOL removeItems) {
    const bool hadMarkups = context.markups.GetCount() > 0;
    // Going from the end keeps the remaining indexes valid as entries are removed: three markups
    // are taken as 2, 1, 0. The first failure ends the loop with the lower indexes still listed.
    for (int index = context.markups.GetCount() - 1; index >= 0; --index) {
        // The calls made in the loop may shorten the list further. If it drops from 3 to 1 entries
        // while index 2 is handled, index 1 is passed over and 0 is still deleted.
        if (index >= context.markups.GetCount()) {
            continue;
        }
        IAnnotationObject3D* markup = MarkupOf(context.markups[index]);
        if (markup == nullptr) {
            continue;
        }
        // The bridge is told before the detach, while the entry still has its layer id and the
        // markup is still in the view.
        if (undoBridge_) {
            CComPtr<IAnnotationEventSink> undoSink;
            const HRESULT result = QueryFor(undoBridge_.p, &undoSink.p);
            if (FAILED(result)) {
                return result;
            }
            LONG handled = 0;
            undoSink->OnAnnotationEvent(&handled, hostapi::annotation_event::kDeleted, markup,
                                        static_cast<LONG>(context.markups[index].layerId));
        }
        const HRESULT result = DetachMarkup(index, removeItems, TRUE, context);
        if (FAILED(result)) {
            return result;
        }
    }
    if (hadMarkups) {
        RedrawView();
    }
    return S_OK;
}

HRESULT AnnovexManager::DeleteAllMarkups(BOOL removeItems) {
    return DeleteAllMarkupsOf(*currentContext_, removeItems);
}

void AnnovexManager::DeleteAllMarkupsKeepingLayerItems() {
    // Both lists: the other mode's markups would otherwise stay advised with the host.
    for (MarkupModeContext* context : {markupContext_.get(), calloutContext_.get()}) {
        context->layerNotify = FALSE;
        // The result is passed over, so a failure in the first list does not keep the second from
        // being worked through. FALSE leaves the items with the layer manager.
        DeleteAllMarkupsOf(*context, FALSE);
    }
}

HRESULT AnnovexManager::RemoveAllMarkupsPrompted(BOOL prompt) {
    // A text dialog hidden here had withdrawn the tool's sink; the tool gets it back.
    const bool dialogShown = textDialogPending_ != FALSE;
    // CancelDrawing resets textDialogPending_, so the flag has to be read before this call.
    CancelDrawing();
    if (dialogShown) {
        UpdateInputSinks();
    }
    if (currentContext_->markups.GetCount() == 0) {
        return S_OK;
    }
    // Nobody is asked when the list is empty or a text source is set. Declining counts as success,
    // with the markups kept.
    if (prompt && !textSource_ && !ConfirmRemoveAll()) {
        return S_OK;
    }
    return DeleteAllMarkups(TRUE);
}

HRESULT AnnovexManager::RemoveAllMarkups(LONG fPrompt) {
    ANNOVEX_MODULE_STATE();
    RemoveAllMarkupsPrompted(fPrompt);
    return S_OK;
}

HRESULT AnnovexManager::AddAnnotationMarkup(IAnnotationObject3D* markup, LONG addToLayer,
                                            ULONG layerId, ULONG itemId, LONG itemState) {
    ANNOVEX_MODULE_STATE();
    return AttachMarkup(markup, addToLayer, layerId, itemId, itemState);
}

// Finds the markup in either list, whichever mode is active, and answers S_FALSE for one that is
// in neither. Unlike DeleteAllMarkupsOf, it sends the undo bridge no report.
HRESULT AnnovexManager::DeleteMarkup(IAnnotationObject3D* markup) {
    ANNOVEX_MODULE_STATE();
    MarkupFound found;
    if (markup == nullptr || FAILED(FindMarkupEntry(markup, found))) {
        return S_FALSE;
    }
    const HRESULT result = DetachMarkup(found.index, TRUE, TRUE, *found.context);
    if (FAILED(result)) {
        return result;
    }
    RedrawView();
    return S_OK;
}

HRESULT AnnovexManager::MarkupExists(IAnnotationObject3D* markup, LONG* exists) {
    ANNOVEX_MODULE_STATE();
    if (exists == nullptr) {
        return E_POINTER;
    }
    MarkupFound found;
    *exists = markup != nullptr && (SUCCEEDED(FindMarkupEntry(markup, found)) ||
                                    lastDetachedMarkup_ == Listed(markup))
                  ? 1
                  : 0;
    return S_OK;
}

HRESULT AnnovexManager::MarkupSelected(IAnnotationObject3D* markup, LONG selected) {
    ANNOVEX_MODULE_STATE();
    MarkupFound found;
    if (markup != nullptr && SUCCEEDED(FindMarkupEntry(markup, found)) && layerManager_) {
        layerManager_->SetItemSelected(found.layerId, found.itemId, selected);
    }
    // Deselecting clears the selection only if it is this markup. If B is selected first and the
    // notice that A was deselected comes afterwards, B stays selected.
    if (selected) {
        selectedMarkup_ = markup;
    } else if (selectedMarkup_ == markup) {
        selectedMarkup_.Release();
    }
    return S_OK;
}

HRESULT AnnovexManager::GetSelectedMarkup(IAnnotationObject3D** markup) {
    ANNOVEX_MODULE_STATE();
    if (markup == nullptr) {
        return E_POINTER;
    }
    *markup = selectedMarkup_;
    if (*markup != nullptr) {
        (*markup)->AddRef();
    }
    return S_OK;
}

// Works on the current context only. State 0 also forgets the selected markup, while any other
// state leaves selectedMarkup_ as it was.
HRESULT AnnovexManager::SetAllMarkupsState(LONG state) {
    MarkupModeContext& context = *currentContext_;
    for (int index = 0; index < context.markups.GetCount(); ++index) {
        IAnnotationObject3D* markup = MarkupOf(context.markups[index]);
        if (markup == nullptr) {
            continue;
        }
        CComPtr<IAnnotationSelect> select;
        const HRESULT result = QueryFor(markup, &select.p);
        if (FAILED(result)) {
            return result;
        }
        select->SetSelectState(state);
    }
    if (state == 0) {
        selectedMarkup_.Release();
    }
    return S_OK;
}

// A markup whose state cannot be read counts as not selected. Callers that redraw on the answer
// must ask before SetAllMarkupsState(0), after which the states have been cleared.
bool AnnovexManager::AnyMarkupInState() {
    MarkupModeContext& context = *currentContext_;
    for (int index = 0; index < context.markups.GetCount(); ++index) {
        CComPtr<IAnnotationSelect> select;
        LONG state = 0;
        IAnnotationObject3D* markup = MarkupOf(context.markups[index]);
        if (markup != nullptr && SUCCEEDED(markup->QueryInterface(IID_PPV_ARGS(&select.p))) &&
            select && SUCCEEDED(select->GetSelectState(&state)) && state != 0) {
            return true;
        }
    }
    return false;
}

HRESULT AnnovexManager::OnAnnotationEvent(LONG* handled, LONG code, IUnknown* object, LONG) {
    ANNOVEX_MODULE_STATE();
    if (handled != nullptr) {
        *handled = 0;
    }
    if (code != hostapi::annotation_event::kDeleted || object == nullptr) {
        return S_OK;
    }
    CComPtr<IAnnotationObject3D> markup;
    if (FAILED(object->QueryInterface(IID_PPV_ARGS(&markup.p))) || !markup) {
        return S_OK;
    }
    // The list is chosen by the markup's kind and becomes the current one, even if the markup
    // turns out not to be listed.
    MarkupModeContext& context = ContextOfKind(markup);
    currentContext_ = &context;
    const bool hadMarkups = context.markups.GetCount() > 0;
    const int index = FindIn(context, markup);
    // The host is deleting the annotation itself, so only the layer item, the entry and the advise
    // are removed here. The host sees 1 only when a listed markup was really detached.
    if (index >= 0 && SUCCEEDED(DetachMarkup(index, TRUE, FALSE, context)) && handled != nullptr) {
        *handled = 1;
    }
    if (hadMarkups) {
        RedrawView();
    }
    return S_OK;
}

HRESULT AnnovexManager::GetMarkupLayer(IAnnotationObject3D* markup, ULONG* layerId) {
    ANNOVEX_MODULE_STATE();
    if (layerId == nullptr) {
        return E_POINTER;
    }
    *layerId = 0;
    MarkupFound found;
    if (markup == nullptr || FAILED(FindMarkupEntry(markup, found))) {
        return E_FAIL;
    }
    *layerId = found.layerId;
    return S_OK;
}

// Called first without indices to get the count, then with an array of that size. With text
// markups at 1 and 4, the first call gives 2 and the second writes 1 and 4. With room for one, it
// writes 1 and returns E_INVALIDARG with the count at 1.
HRESULT AnnovexManager::GetTextMarkupIndices(ULONG* count, LONG* indices) {
    ANNOVEX_MODULE_STATE();
    if (count == nullptr) {
        return E_POINTER;
    }
    // With indices the caller's count is the room it made from the first call.
    const ULONG room = *count;
    *count = 0;
    MarkupModeContext& context = *currentContext_;
    for (int index = 0; index < context.markups.GetCount(); ++index) {
        CComPtr<ITextMarkup> text;
        IAnnotationObject3D* markup = MarkupOf(context.markups[index]);
        if (markup == nullptr || FAILED(markup->QueryInterface(IID_PPV_ARGS(&text.p))) || !text) {
            continue;
        }
        if (indices != nullptr) {
            if (*count >= room) {
                return E_INVALIDARG;
            }
            indices[*count] = index;
        }
        ++*count;
    }
    return S_OK;
}

// The index counts in the current context, newest first, as GetTextMarkupIndices reports it, and
// fits only while that list and the context stay the same. The caller must release the markup it
// receives.
HRESULT AnnovexManager::GetMarkupAt(LONG index, IAnnotationObject3D** markup) {
    ANNOVEX_MODULE_STATE();
    if (markup == nullptr) {
        return E_POINTER;
    }
    *markup = nullptr;
    MarkupModeContext& context = *currentContext_;
    if (index < 0 || index >= context.markups.GetCount()) {
        return E_INVALIDARG;
    }
    *markup = MarkupOf(context.markups[index]);
    if (*markup != nullptr) {
        (*markup)->AddRef();
    }
    return S_OK;
}

// A null bridge ends the reporting: later attaches and deletions skip the undo step and go on as
// usual.
HRESULT AnnovexManager::SetUndoObject(IAnnovexUndoRedo* bridge) {
    ANNOVEX_MODULE_STATE();
    undoBridge_ = bridge;
    return S_OK;
}
