// A markup manager as the undo bridge meets it: it lists the markups attached to it (each with a
// layer), tells the bridge of each attach (event 999) unless asked not to, deletes and
// re-creates markups from their stored bytes through the host's markup classes, and answers the
// layers' edit permission per layer. Its calls are logged ("Manager.DeleteMarkup(Line1)") and
// its references counted by the stand-in host's ledger.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "host/HostObject.h"
#include "host/markups/MarkupStore.h"
#include "hostapi/ZELComCreate.h"
#include "hostapi/module/AnnovexManager.h"
#include "hostapi/module/MarkupPermissions.h"
#include "hostapi/module/UndoBridge.h"
#include "platform/atl/ComPtr.h"
#include "platform/com/PersistMemory.h"

namespace markup_testing {

// Keeps an ordered list of markups with their layers and passes creations and deletions between it
// and an undo bridge. Once SetUndoObject has connected a bridge, Attach and DeleteByCommand report
// to it before they return. DeleteMarkup and AddMarkupFromBytes change the same list from the
// other side: the first reports nothing, the second reports unless its caller suppresses it. Of
// the modelled interface methods, only these two and MarkupSelected go through Enter, where a
// planned failure can end the call before the list is touched.
#define LISTING_UNMODELLED(name, params) \
    HRESULT name params override {       \
        return Unmodelled(#name);        \
    }

class ListingManagerDouble
    : public host::HostObject<IAnnovexManager, IAnnovexManagerPrivate, IMarkupPermissions> {
public:
    ListingManagerDouble(host::HostContext& context, host::MarkupStore& store)
        : HostObject(context, "Manager"), store_(store) {}

    // The entry holds a reference of its own, so a listed markup stays alive until it is erased or
    // DropAll clears the list.
    struct Entry {
        CComPtr<IAnnotationObject3D> markup;
        ULONG layerId = 0;
    };
    // Newest first, as the manager's lists run.
    std::vector<Entry> listed;
    std::set<ULONG> lockedLayers;  // layers in which nothing may be created
    int redraws = 0;
    std::vector<ULONG> layersChanged;
    // A failure code set here leaves the markup listed. It is consulted only after the lookup, so
    // an unlisted markup still gets S_FALSE.
    HRESULT deleteResult = S_OK;  // what DeleteMarkup answers for a listed markup

    // The common end of every creation path: listed, then the bridge is told (event 999).
    void Attach(IAnnotationObject3D* markup, ULONG layerId = 0) {
        // Listing comes before the event, so a bridge that calls back from its handler already
        // finds the markup and its layer. Attaching A and then B gives the order B, A.
        listed.insert(listed.begin(), Entry{CComPtr<IAnnotationObject3D>(markup), layerId});
        // The flag covers one attach and is used up here even when no bridge is connected, so the
        // next attach is reported again.
        if (suppressNextUndo_) {
            suppressNextUndo_ = false;
            return;
        }
        if (bridge_) {
            CComPtr<IAnnotationEventSink> sink;
            bridge_->QueryInterface(IID_PPV_ARGS(&sink.p));
            LONG handled = 0;
            sink->OnAnnotationEvent(&handled, hostapi::annotation_event::kCreated, markup,
                                    static_cast<LONG>(layerId));
        }
    }
    // The module manager's Delete command: the deletion reported to the bridge, then made.
    HRESULT DeleteByCommand(IAnnotationObject3D* markup) {
        // The event goes out while the markup is still listed, because LayerOf answers 0 once it
        // is gone: a markup in layer 4 is reported with 4, but would be reported with 0 after the
        // deletion. The report is made even if DeleteMarkup then fails.
        if (bridge_) {
            CComPtr<IAnnotationEventSink> sink;
            bridge_->QueryInterface(IID_PPV_ARGS(&sink.p));
            LONG handled = 0;
            sink->OnAnnotationEvent(&handled, hostapi::annotation_event::kDeleted, markup,
                                    static_cast<LONG>(LayerOf(markup)));
        }
        return DeleteMarkup(markup);
    }
    bool Lists(const IAnnotationObject3D* markup) const { return Find(markup) != listed.end(); }
    // The pointer is borrowed from the list, without an added reference; it is null when nothing
    // is listed.
    IAnnotationObject3D* Newest() const { return listed.empty() ? nullptr : listed.front().markup; }
    // Gives back the references held on the markups and on the bridge. Later attaches reach no
    // bridge until SetUndoObject is called again.
    void DropAll() {
        listed.clear();
        bridge_.Release();
    }

    // IAnnovexManager
    HRESULT MarkupExists(IAnnotationObject3D* markup, LONG* exists) override {
        *exists = Lists(markup) || (markup != nullptr && markup == lastDetached_) ? 1 : 0;
        return S_OK;
    }
    HRESULT MarkupSelected(IAnnotationObject3D* markup, LONG selected) override {
        if (auto failure = Enter("MarkupSelected", Named(markup), selected)) {
            return *failure;
        }
        return S_OK;
    }
    HRESULT Redraw() override {
        ++redraws;
        return S_OK;
    }
    HRESULT DeleteMarkup(IAnnotationObject3D* markup) override {
        if (auto failure = Enter("DeleteMarkup", Named(markup))) {
            return *failure;
        }
        auto found = Find(markup);
        // An unlisted markup is answered with S_FALSE, which FAILED does not catch; a caller must
        // compare with S_OK to learn whether something was removed.
        if (found == listed.end()) {
            return S_FALSE;
        }
        if (FAILED(deleteResult)) {
            return deleteResult;
        }
        // Set only on a real removal, so a refused deletion leaves the earlier value in place.
        lastDetached_ = markup;
        listed.erase(found);
        return S_OK;
    }
    // The parameter list is passed in its own parentheses so that its commas stay inside one macro
    // argument, and the method's name is turned into the string given to Unmodelled.
    LISTING_UNMODELLED(BindViewHandle, (ULONG))
    LISTING_UNMODELLED(BindAnnovexModuleManager, (IAnnovexModuleManager*))
    LISTING_UNMODELLED(GetGUIState, (ULONG*))
    LISTING_UNMODELLED(HandleMenuCommand, (ULONG))
    LISTING_UNMODELLED(NotifyObjDestroy, ())
    LISTING_UNMODELLED(GetSessionData, (BYTE**, ULONG*))
    LISTING_UNMODELLED(LoadSessionData, (BYTE*, ULONG*))
    LISTING_UNMODELLED(ProcessTextDialog, (BYTE*, LONG, LONG, LONG))
    LISTING_UNMODELLED(ProcessFloatTextDialog, (BYTE*))
    LISTING_UNMODELLED(WalkTreeAndAddMarkup, (LONG*))
    LISTING_UNMODELLED(RemoveAllMarkups, (LONG))
    LISTING_UNMODELLED(NotifyObjCreate, ())
    LISTING_UNMODELLED(SyncSessionData, ())
    LISTING_UNMODELLED(GetShapeToDrawMode, (annotationType*))
    LISTING_UNMODELLED(GetAnchorMode, (annotationAnchorType*))
    LISTING_UNMODELLED(GetFillMode, (annotationFillType*))
    LISTING_UNMODELLED(TextDialogOk, ())
    LISTING_UNMODELLED(FloatTextDialogOk, ())
    LISTING_UNMODELLED(GetSelectedMarkup, (IAnnotationObject3D**))
    LISTING_UNMODELLED(AddMarkup, (GUID, ULONG, BYTE*, IAnnotationObject3D**))
    LISTING_UNMODELLED(GetActiveMode, (MARKUP_MODE*))
    LISTING_UNMODELLED(SetActiveMode, (MARKUP_MODE))
    LISTING_UNMODELLED(AddAnnotationMarkup, (IAnnotationObject3D*, LONG, ULONG, ULONG, LONG))

    // IAnnovexManagerPrivate
    HRESULT GetMarkupLayer(IAnnotationObject3D* markup, ULONG* layerId) override {
        *layerId = 0;
        auto found = Find(markup);
        // E_FAIL tells an unlisted markup from one listed in layer 0; the layer value is 0 in both
        // cases.
        if (found == listed.end()) {
            return E_FAIL;
        }
        *layerId = found->layerId;
        return S_OK;
    }
    HRESULT SetUndoObject(IAnnovexUndoRedo* bridge) override {
        // The smart pointer takes a reference to the new bridge and releases the previous one.
        // Null disconnects, after which attaches and deletions go unreported.
        bridge_ = bridge;
        return S_OK;
    }
    HRESULT NotifyLayerChanged(ULONG layerId) override {
        layersChanged.push_back(layerId);
        return S_OK;
    }
    // One markup re-created from its class and stored bytes, attached to the layer.
    HRESULT AddMarkupFromBytes(GUID classId, ULONG length, BYTE* bytes, LONG suppressUndo,
                               ULONG layerId, IAnnotationObject3D** markup) override {
        *markup = nullptr;
        if (auto failure = Enter("AddMarkupFromBytes", length, suppressUndo, layerId)) {
            return *failure;
        }
        CComPtr<IAnnotationObject3D> made;
        HRESULT result =
            ZELCoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&made.p));
        if (FAILED(result)) {
            return result;
        }
        // The state is loaded before the markup is attached, so bytes that fail to load leave the
        // list unchanged, send no event and release the new object on return.
        CComPtr<IPersistMemory> persist;
        made->QueryInterface(IID_PPV_ARGS(&persist.p));
        if (FAILED(result = persist->Load(bytes, length))) {
            return result;
        }
        // Attach has no parameter for suppression, so the request travels in this member and must
        // be set just before the call.
        suppressNextUndo_ = suppressUndo != 0;
        Attach(made, layerId);
        suppressNextUndo_ = false;
        *markup = made.Detach();
        return S_OK;
    }
    LISTING_UNMODELLED(LoadMarkupRecords, (BYTE*, ULONG*, ULONG))
    LISTING_UNMODELLED(SetLayerManager, (ILayerManager*))
    LISTING_UNMODELLED(GetTextMarkupIndices, (ULONG*, LONG*))
    LISTING_UNMODELLED(GetMarkupAt, (LONG, IAnnotationObject3D**))

    // IMarkupPermissions
    HRESULT CanEdit(ULONG layerId, LONG, BOOL* allowed) override {
        *allowed = lockedLayers.count(layerId) == 0 ? TRUE : FALSE;
        return S_OK;
    }
    LISTING_UNMODELLED(CanCreate, (LONG, BOOL*))
    LISTING_UNMODELLED(NotifyEditDenied, ())
    LISTING_UNMODELLED(NotifyCreateDenied, ())
    LISTING_UNMODELLED(SetEditEnabled, (ULONG, LONG, BOOL))

private:
    // Compares interface pointers directly, so a markup must be passed as the same
    // IAnnotationObject3D pointer it was listed with. The non-const overload exists because
    // DeleteMarkup assigns through its own lookup and erases.
    std::vector<Entry>::const_iterator Find(const IAnnotationObject3D* markup) const {
        return std::find_if(listed.begin(), listed.end(),
                            [&](const Entry& entry) { return entry.markup == markup; });
    }
    std::vector<Entry>::iterator Find(const IAnnotationObject3D* markup) {
        return std::find_if(listed.begin(), listed.end(),
                            [&](const Entry& entry) { return entry.markup == markup; });
    }
    ULONG LayerOf(IAnnotationObject3D* markup) const {
        auto found = Find(markup);
        return found == listed.end() ? 0 : found->layerId;
    }
    // A markup unknown to the store is logged as "?", so the call still leaves an entry.
    host::CallName Named(IAnnotationObject3D* markup) const {
        const host::HostMarkup* found = store_.Find(markup);
        return host::CallName{found != nullptr ? found->Name() : "?"};
    }

    host::MarkupStore& store_;
    CComPtr<IAnnovexUndoRedo> bridge_;
    // Holds no reference and serves only for comparing addresses; it must not be dereferenced,
    // since the markup may be gone.
    const IAnnotationObject3D* lastDetached_ = nullptr;
    bool suppressNextUndo_ = false;
};

#undef LISTING_UNMODELLED

}  // namespace markup_testing
