// Doubles of the per-view markup manager and of the undo bridge, made by the module manager
// through class objects the test registers under their class ids. Each records its calls in
// the stand-in host's call log ("Manager1.BindViewHandle(257)"), counts its references through
// the host's ledger, and holds what the real classes hold (the module manager, while bound), so
// that a reference cycle left behind shows as a leak.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/HostObject.h"
#include "hostapi/host/MarkupObjects.h"
#include "hostapi/module/AnnovexManager.h"
#include "hostapi/module/MarkupLayers.h"
#include "hostapi/module/MarkupPermissions.h"
#include "hostapi/module/MarkupSettings.h"
#include "hostapi/module/ModuleManager.h"
#include "hostapi/module/TextSourceAndParts.h"
#include "hostapi/module/UndoBridge.h"
#include "platform/atl/ComPtr.h"
#include "tests/host/support/LoggedLayerClient.h"
#include "tests/module/support/MarkupDouble.h"

namespace module_testing {

// A method that only logs its name and gives the planned answer.
#define ANSWER_ONLY(name, params)  \
    HRESULT name params override { \
        return Answer(#name);      \
    }

// Stands in for one view's markup manager behind all the interfaces the module asks it for. Nearly
// every method goes through Enter, which logs the call and may give a planned failure; without one
// the method returns `answer`. Methods that call Enter first do nothing more on a planned failure,
// while those that end in Answer have already stored their values and filled their outputs by
// then. Tests steer it through the public fields and read back what it saw from them.
class MarkupManagerDouble
    : public host::HostObject<IAnnovexManager, IAnnovexManagerPrivate, IMarkupSettings,
                              ITextOptionSettings, ITextLabelSettings, IPreferenceSync,
                              ITextSourceRegistration, IMarkupLayers, ILineEndSettings,
                              IMarkupSettingsQuery, ITextFrameStyle, IBuildPartInstanceData,
                              ILayerClient, IAuthoringBinding, IMarkupPermissions, IAnnovexLayer> {
public:
    MarkupManagerDouble(host::HostContext& context, std::string name)
        : HostObject(context, std::move(name)) {}

    // What the test sets.
    HRESULT answer = S_OK;                // every method's result
    // Matched against the names in QueryInterface's table, so a name that is not listed there,
    // such as "IAnnovexManager", has no effect.
    std::set<std::string> missing;        // interface names QueryInterface refuses
    std::vector<BYTE> sessionBytes;       // what GetSessionData hands out
    // Separate from `answer`, so a test can make GetSessionData fail and still hand out a buffer,
    // which the caller then has to deal with.
    HRESULT sessionResult = S_OK;         // GetSessionData's result (bytes handed out anyway)
    std::function<void()> duringDestroy;  // runs inside NotifyObjDestroy, before it withdraws
    // What the double saw.
    std::vector<BYTE> loadedBytes;  // the last LoadSessionData or LoadMarkupRecords
    // Stays -1 when no module manager is bound or it refuses IAnnovexLoadState, so "never asked"
    // differs from an answer of 0.
    LONG loadingDuringLoad = -1;    // IsLoadingSession while LoadSessionData ran
    FLOAT lastRed = 0, lastGreen = 0, lastBlue = 0;

    // What the manager reports of its tool state: the active mode and, per mode, the context's
    // GUI state, shape, anchor and fill; the selected markup; the layer permissions. A test
    // that needs the manager's side of a menu command sets onMenuCommand.
    struct ContextState {
        ULONG gui = 0;
        annotationType shape = ANNOVEX_SELECT;
        annotationAnchorType anchor = ANNOVEX_FLOAT;
        annotationFillType fill = ANNOVEX_WIREFRAME;
    };
    MARKUP_MODE mode = ANNOVEX_MODE;
    ContextState contexts[2];
    // Slot 1 belongs to PINNOTE_MODE and slot 0 to any other mode. The getters for GUI state,
    // shape, anchor and fill read through here, so changing `mode` switches all four at once.
    ContextState& Current() { return contexts[mode == PINNOTE_MODE ? 1 : 0]; }
    CComPtr<IAnnotationObject3D> selected;
    BOOL canEdit = TRUE;
    BOOL canCreate = TRUE;
    std::function<void(MarkupManagerDouble&, ULONG)> onMenuCommand;
    // The markups the manager lists, each with its layer; pasted ones are made here (the
    // double keeps them, as host objects are never deleted by their last release).
    struct ListedMarkup {
        CComPtr<IAnnotationObject3D> markup;
        ULONG layerId = 0;
    };
    // A position in this vector is the index that GetTextMarkupIndices hands out and GetMarkupAt
    // takes. Deleting an entry moves the later ones down: after position 1 of three is removed,
    // the former position 2 is found at 1.
    std::vector<ListedMarkup> listed;
    // Held by unique_ptr so that a double keeps its address when the vector grows, as `listed` and
    // callers point at it. DeleteMarkup leaves the entry here, so the number in a pasted markup's
    // name is not used twice.
    std::vector<std::unique_ptr<MarkupDouble>> pasted;

    HRESULT QueryInterface(REFIID iid, void** object) override {
        static const std::pair<const IID*, const char*> kNames[] = {
            {&IID_IAnnovexManagerPrivate, "IAnnovexManagerPrivate"},
            {&IID_IMarkupSettings, "IMarkupSettings"},
            {&IID_ITextOptionSettings, "ITextOptionSettings"},
            {&IID_ITextSourceRegistration, "ITextSourceRegistration"},
            {&IID_IMarkupLayers, "IMarkupLayers"},
            {&IID_ILineEndSettings, "ILineEndSettings"},
            {&IID_IMarkupSettingsQuery, "IMarkupSettingsQuery"},
            {&IID_ILayerClient, "ILayerClient"},
            {&IID_IAuthoringBinding, "IAuthoringBinding"},
            {&IID_IMarkupPermissions, "IMarkupPermissions"},
            {&IID_IAnnovexLayer, "IAnnovexLayer"},
        };
        // The refusal is decided before the base class sees the request, so a refused interface
        // gives E_NOINTERFACE and a null pointer although the double implements it. Everything
        // else falls through to the base.
        for (const auto& [id, name] : kNames) {
            if (iid == *id && missing.count(name) != 0) {
                *object = nullptr;
                return E_NOINTERFACE;
            }
        }
        return HostObject::QueryInterface(iid, object);
    }

    // Lets a test check that the reference taken in BindAnnovexModuleManager has been given up, by
    // NotifyObjDestroy or by the last Release.
    bool HoldsModuleManager() const { return static_cast<bool>(moduleManager_); }

    // The real manager is destroyed by its last release and lets the module manager go then;
    // the double lives on for the test, so it lets go at that release.
    ULONG Release() override {
        const ULONG left = HostObject::Release();
        // Without this the module manager would stay referenced by a double that nobody uses any
        // more, and the host's ledger would show a leak that the real manager does not cause.
        if (left == 0) {
            moduleManager_.Release();
        }
        return left;
    }

    // IAnnovexManager
    HRESULT BindViewHandle(ULONG viewHandle) override {
        return Answer("BindViewHandle", NamedHandle(viewHandle));
    }
    // The pointer is stored before the call is answered, so a planned failure here still leaves
    // the double holding the module manager.
    HRESULT BindAnnovexModuleManager(IAnnovexModuleManager* moduleManager) override {
        moduleManager_ = moduleManager;  // the real manager holds it until it is destroyed
        return Answer("BindAnnovexModuleManager", moduleManager);
    }
    // The callback runs while the module manager is still held, and the reference is dropped
    // before the call is logged. Calls logged by the callback therefore come before
    // NotifyObjDestroy in the log, and a planned failure does not keep the reference alive.
    HRESULT NotifyObjDestroy() override {
        if (duringDestroy) {
            duringDestroy();
        }
        moduleManager_.Release();
        return Answer("NotifyObjDestroy");
    }
    // A planned failure returns before the outputs are touched. Otherwise they are filled whatever
    // sessionResult says, and that result is returned in place of `answer`.
    HRESULT GetSessionData(BYTE** buffer, ULONG* size) override {
        if (auto failure = Enter("GetSessionData")) {
            return *failure;
        }
        *buffer = nullptr;
        *size = static_cast<ULONG>(sessionBytes.size());
        // With no bytes planned the caller gets a null buffer and size 0. Otherwise the array
        // comes from new[] and the double keeps no pointer to it, so the receiver has to release
        // it with delete[].
        if (!sessionBytes.empty()) {
            *buffer = new BYTE[sessionBytes.size()];
            std::copy(sessionBytes.begin(), sessionBytes.end(), *buffer);
        }
        return sessionResult;
    }
    HRESULT LoadSessionData(BYTE* buffer, ULONG* size) override {
        // The bytes are copied during the call, so a test can look at them after the caller has
        // freed its buffer. *size is only read.
        loadedBytes.assign(buffer, buffer + *size);
        // Asks the module manager, from inside the load, whether it reports a session load in
        // progress. That state can be seen only while this call runs, so the answer is kept in
        // loadingDuringLoad for the test.
        if (moduleManager_) {
            CComPtr<IAnnovexLoadState> state;
            if (SUCCEEDED(moduleManager_->QueryInterface(IID_IAnnovexLoadState,
                                                         reinterpret_cast<void**>(&state)))) {
                state->IsLoadingSession(&loadingDuringLoad);
            }
        }
        return Answer("LoadSessionData", *size);
    }
    HRESULT RemoveAllMarkups(LONG fPrompt) override { return Answer("RemoveAllMarkups", fPrompt); }
    HRESULT NotifyObjCreate() override { return Answer("NotifyObjCreate"); }
    HRESULT SyncSessionData() override { return Answer("SyncSessionData"); }
    // The state is written before Answer runs, so the caller sees it even when a failure is
    // planned. The shape, anchor, fill and mode getters work the same way.
    HRESULT GetGUIState(ULONG* state) override {
        *state = Current().gui;
        return Answer("GetGUIState");
    }
    HRESULT HandleMenuCommand(ULONG commandId) override {
        // The command is logged before the callback runs, so whatever the callback causes follows
        // it in the log. A planned failure returns without running the callback.
        if (auto failure = Enter("HandleMenuCommand", commandId)) {
            return *failure;
        }
        if (onMenuCommand) {
            onMenuCommand(*this, commandId);
        }
        return answer;
    }
    // Methods made with this macro ignore their arguments and leave output parameters untouched.
    // The log gets the bare name, so a test cannot check from it what was passed.
    ANSWER_ONLY(ProcessTextDialog, (BYTE*, LONG, LONG, LONG))
    ANSWER_ONLY(ProcessFloatTextDialog, (BYTE*))
    ANSWER_ONLY(WalkTreeAndAddMarkup, (LONG*))
    HRESULT GetShapeToDrawMode(annotationType* shape) override {
        *shape = Current().shape;
        return Answer("GetShapeToDrawMode");
    }
    HRESULT GetAnchorMode(annotationAnchorType* anchor) override {
        *anchor = Current().anchor;
        return Answer("GetAnchorMode");
    }
    HRESULT GetFillMode(annotationFillType* fill) override {
        *fill = Current().fill;
        return Answer("GetFillMode");
    }
    ANSWER_ONLY(TextDialogOk, ())
    ANSWER_ONLY(FloatTextDialogOk, ())
    ANSWER_ONLY(MarkupExists, (IAnnotationObject3D*, LONG*))
    HRESULT MarkupSelected(IAnnotationObject3D* markup, LONG select) override {
        if (auto failure = Enter("MarkupSelected", markup, select)) {
            return *failure;
        }
        // A zero `select` clears the selection whichever markup is passed, even one that is not
        // the selected one.
        selected = select ? markup : nullptr;
        return answer;
    }
    // The reference added here belongs to the caller. With nothing selected the caller gets a null
    // pointer together with the normal answer, so success alone does not mean there is a markup.
    HRESULT GetSelectedMarkup(IAnnotationObject3D** markup) override {
        *markup = selected;
        if (selected) {
            selected->AddRef();
        }
        return Answer("GetSelectedMarkup");
    }
    ANSWER_ONLY(Redraw, ())
    HRESULT DeleteMarkup(IAnnotationObject3D* markup) override {
        if (auto failure = Enter("DeleteMarkup", markup)) {
            return *failure;
        }
        auto found = FindListed(markup);
        // A markup that is not in the list gives E_FAIL whatever `answer` says, and leaves both
        // the list and the selection as they were.
        if (found == listed.end()) {
            return E_FAIL;
        }
        listed.erase(found);
        // The selection holds its own reference. Left alone, GetSelectedMarkup would go on handing
        // out a markup that is no longer listed.
        if (selected == markup) {
            selected.Release();
        }
        return answer;
    }
    ANSWER_ONLY(AddMarkup, (GUID, ULONG, BYTE*, IAnnotationObject3D**))
    HRESULT GetActiveMode(MARKUP_MODE* active) override {
        *active = mode;
        return Answer("GetActiveMode");
    }
    // The mode changes even when a failure is planned for this call, and with it the slot that
    // Current() picks.
    HRESULT SetActiveMode(MARKUP_MODE active) override {
        mode = active;
        return Answer("SetActiveMode", static_cast<LONG>(active));
    }
    ANSWER_ONLY(AddAnnotationMarkup, (IAnnotationObject3D*, LONG, ULONG, ULONG, LONG))

    // IAnnovexManagerPrivate
    HRESULT LoadMarkupRecords(BYTE* buffer, ULONG* size, ULONG layerId) override {
        // Shares loadedBytes with LoadSessionData, so the later of the two calls replaces what the
        // earlier one stored.
        loadedBytes.assign(buffer, buffer + *size);
        return Answer("LoadMarkupRecords", *size, layerId);
    }
    // The layer manager is logged but not kept, so the double holds no reference to it.
    // SetUndoObject and SetAuthoringService treat their arguments in the same way.
    HRESULT SetLayerManager(ILayerManager* layerManager) override {
        return Answer("SetLayerManager", layerManager);
    }
    HRESULT SetUndoObject(IAnnovexUndoRedo* bridge) override {
        return Answer("SetUndoObject", bridge);
    }
    HRESULT GetMarkupLayer(IAnnotationObject3D* markup, ULONG* layerId) override {
        if (auto failure = Enter("GetMarkupLayer", markup)) {
            return *failure;
        }
        // The layer comes from the list entry. For a markup that is not listed, *layerId keeps the
        // value the caller had in it.
        auto found = FindListed(markup);
        if (found == listed.end()) {
            return E_FAIL;
        }
        *layerId = found->layerId;
        return answer;
    }
    ANSWER_ONLY(NotifyLayerChanged, (ULONG))
    // The positions in `listed` of the markups that are text markups, two-call.
    HRESULT GetTextMarkupIndices(ULONG* count, LONG* indices) override {
        if (auto failure = Enter("GetTextMarkupIndices", indices)) {
            return *failure;
        }
        // *count carries the room on the way in and the number found on the way out, so the room
        // must be saved before the count is reset.
        const ULONG room = *count;
        *count = 0;
        for (size_t index = 0; index < listed.size(); ++index) {
            CComPtr<ITextMarkup> text;
            // What makes a text markup is that it answers for ITextMarkup. Empty entries and other
            // kinds are passed over but still use up a position.
            if (!listed[index].markup ||
                FAILED(listed[index].markup->QueryInterface(IID_PPV_ARGS(&text.p)))) {
                continue;
            }
            if (indices != nullptr) {
                // Checked before each write, so the array is not overrun. With three text markups
                // and room for two, both slots are filled, *count is 2 and the result is
                // E_INVALIDARG.
                if (*count >= room) {
                    return E_INVALIDARG;
                }
                indices[*count] = static_cast<LONG>(index);
            }
            ++*count;
        }
        return answer;
    }
    // The output is cleared before anything can fail, so each failure path gives the caller a null
    // pointer.
    HRESULT GetMarkupAt(LONG index, IAnnotationObject3D** markup) override {
        *markup = nullptr;
        if (auto failure = Enter("GetMarkupAt", index)) {
            return *failure;
        }
        // The sign is tested before the cast, since a negative index turned into size_t would
        // become a huge number.
        if (index < 0 || static_cast<size_t>(index) >= listed.size()) {
            return E_INVALIDARG;
        }
        *markup = listed[static_cast<size_t>(index)].markup;
        // An entry may be empty; the caller then gets null with the normal answer. Otherwise the
        // added reference is the caller's to release.
        if (*markup != nullptr) {
            (*markup)->AddRef();
        }
        return answer;
    }
    HRESULT AddMarkupFromBytes(GUID classId, ULONG length, BYTE* bytes, LONG suppressUndo,
                               ULONG layerId, IAnnotationObject3D** markup) override {
        *markup = nullptr;
        // The class id, length, undo flag and layer are logged. The undo flag has no other effect
        // here.
        if (auto failure = Enter("AddMarkupFromBytes", classId, length, suppressUndo, layerId)) {
            return *failure;
        }
        // The name is built from this double's name and a running number, such as
        // "Manager1.Pasted1" for the first markup pasted into Manager1.
        auto made = std::make_unique<MarkupDouble>(
            context_, Name() + ".Pasted" + std::to_string(pasted.size() + 1), classId,
            std::vector<BYTE>());
        // Taken before `made` is moved away. The move hands over the pointer and not the object,
        // so the reference stays valid.
        MarkupDouble& copy = *made;
        pasted.push_back(std::move(made));
        // Load copies the bytes into the new markup and logs an entry under the markup's own name,
        // after the AddMarkupFromBytes entry. Its result does not decide whether the markup is
        // listed.
        copy.Load(bytes, length);
        listed.push_back({&copy, layerId});
        // The list entry holds one reference of its own; this second one goes to the caller along
        // with the pointer.
        copy.AddRef();
        *markup = &copy;
        return answer;
    }

    // IAuthoringBinding
    HRESULT SetAuthoringService(IAuthoringObject* authoring) override {
        return Answer("SetAuthoringService", authoring);
    }

    // ILayerClient: the notifications are logged and answered.
    LOGGED_LAYER_CLIENT(Answer)

    // IMarkupPermissions, IAnnovexLayer
    HRESULT CanEdit(ULONG layerId, LONG kind, BOOL* allowed) override {
        *allowed = canEdit;
        // The arguments are logged but do not affect the permission: one canEdit value serves all
        // layers and kinds. SetEditEnabled does not change it, so a test sets the field directly.
        return Answer("CanEdit", layerId, kind);
    }
    HRESULT CanCreate(LONG kind, BOOL* allowed) override {
        *allowed = canCreate;
        return Answer("CanCreate", kind);
    }
    ANSWER_ONLY(NotifyEditDenied, ())
    ANSWER_ONLY(NotifyCreateDenied, ())
    HRESULT SetEditEnabled(ULONG layerId, LONG kind, BOOL enabled) override {
        return Answer("SetEditEnabled", layerId, kind, enabled);
    }
    ANSWER_ONLY(NewLayer, ())

    // IMarkupSettings (the colour is kept to check what arrives)
    HRESULT SetLineColor(FLOAT red, FLOAT green, FLOAT blue) override {
        // Kept before the call is logged, so the three values are there to check even if a failure
        // is planned for SetLineColor.
        lastRed = red;
        lastGreen = green;
        lastBlue = blue;
        return Forwarded("SetLineColor", red, green, blue);
    }
    // From here to the end of the public methods, calls are passed to Forwarded with all their
    // arguments and nothing is stored. Setters do not change what the getters report, and getters
    // leave their outputs as they came, except GetLayerCount and GetLineWidth.
    HRESULT SetLineStyle(LONG a0) override { return Forwarded("SetLineStyle", a0); }
    HRESULT SetLineWidth(FLOAT a0) override { return Forwarded("SetLineWidth", a0); }
    HRESULT SetEdgeColor(FLOAT a0, FLOAT a1, FLOAT a2) override {
        return Forwarded("SetEdgeColor", a0, a1, a2);
    }
    HRESULT SetEdgeStyle(LONG a0) override { return Forwarded("SetEdgeStyle", a0); }
    HRESULT SetEdgeWidth(FLOAT a0) override { return Forwarded("SetEdgeWidth", a0); }
    HRESULT SetFillColor(FLOAT a0, FLOAT a1, FLOAT a2) override {
        return Forwarded("SetFillColor", a0, a1, a2);
    }
    HRESULT SetFillStyle(LONG a0) override { return Forwarded("SetFillStyle", a0); }
    HRESULT SetFontColor(FLOAT a0, FLOAT a1, FLOAT a2) override {
        return Forwarded("SetFontColor", a0, a1, a2);
    }
    HRESULT SetFontFace(WCHAR* a0) override { return Forwarded("SetFontFace", a0); }
    HRESULT SetFontBold(BOOL a0) override { return Forwarded("SetFontBold", a0); }
    HRESULT SetFontItalic(BOOL a0) override { return Forwarded("SetFontItalic", a0); }
    HRESULT SetFontStrikeout(BOOL a0) override { return Forwarded("SetFontStrikeout", a0); }
    HRESULT SetFontUnderline(BOOL a0) override { return Forwarded("SetFontUnderline", a0); }
    HRESULT SetFontSize(LONG value) override { return Forwarded("SetFontSize", value); }
    HRESULT SetFillTransparency(FLOAT a0) override { return Forwarded("SetFillTransparency", a0); }
    HRESULT SetAddPartName(BOOL a0) override { return Forwarded("SetAddPartName", a0); }
    HRESULT SetAddFamilyName(BOOL a0) override { return Forwarded("SetAddFamilyName", a0); }
    HRESULT SetTextFrameShape(LONG a0) override { return Forwarded("SetTextFrameShape", a0); }

    HRESULT SetAddTextToSiblings(BOOL value) override {
        return Forwarded("SetAddTextToSiblings", value);
    }
    HRESULT SetCurrentAttribute(WCHAR* a0) override { return Forwarded("SetCurrentAttribute", a0); }
    HRESULT SetIncludeLabels(BOOL a0) override { return Forwarded("SetIncludeLabels", a0); }
    HRESULT SyncPreferences() override { return Forwarded("SyncPreferences"); }
    HRESULT RegisterTextSource(IUnknown* a0) override {
        return Forwarded("RegisterTextSource", a0);
    }
    HRESULT UnregisterTextSource(IUnknown* a0) override {
        return Forwarded("UnregisterTextSource", a0);
    }

    // IMarkupLayers
    HRESULT AddLayerWithLegend(WCHAR* a0, LONG a1) override {
        return Forwarded("AddLayerWithLegend", a0, a1);
    }
    HRESULT AddLayerByName(WCHAR* a0) override { return Forwarded("AddLayerByName", a0); }
    HRESULT RenameLayer(LONG a0, WCHAR* a1) override { return Forwarded("RenameLayer", a0, a1); }
    HRESULT AddLayer(WCHAR* a0, LONG a1) override { return Forwarded("AddLayer", a0, a1); }
    HRESULT RemoveAllLayers() override { return Forwarded("RemoveAllLayers"); }
    HRESULT RemoveLayer(LONG a0) override { return Forwarded("RemoveLayer", a0); }
    // Always 3, whatever layers were added or removed, so a test can see that the value written
    // here gets back to the original caller.
    HRESULT GetLayerCount(LONG* count) override {
        *count = 3;
        return Forwarded("GetLayerCount", count);
    }
    HRESULT FindLayer(WCHAR* a0, LONG* a1) override { return Forwarded("FindLayer", a0, a1); }
    // Logs the index and the two pointers but writes neither a length nor a text.
    HRESULT GetLayerName(LONG index, ULONG* length, WCHAR* buffer) override {
        return Forwarded("GetLayerName", index, length, buffer);
    }
    HRESULT SetLayerLegend(LONG a0, LONG a1) override {
        return Forwarded("SetLayerLegend", a0, a1);
    }
    HRESULT QueryLayerFlagA(LONG a0, BOOL* a1) override {
        return Forwarded("QueryLayerFlagA", a0, a1);
    }
    HRESULT SetLayerFlagA(LONG a0, LONG a1) override { return Forwarded("SetLayerFlagA", a0, a1); }
    HRESULT ApplyLayerOperation(LONG a0) override { return Forwarded("ApplyLayerOperation", a0); }
    HRESULT GetCurrentLayer(LONG* a0) override { return Forwarded("GetCurrentLayer", a0); }
    HRESULT QueryLayerFlagB(LONG a0, BOOL* a1) override {
        return Forwarded("QueryLayerFlagB", a0, a1);
    }
    HRESULT SetCurrentLayer(LONG a0, LONG a1) override {
        return Forwarded("SetCurrentLayer", a0, a1);
    }
    HRESULT SetLayerDisplay(LONG value) override { return Forwarded("SetLayerDisplay", value); }
    HRESULT GetLayerDisplay(LONG* a0) override { return Forwarded("GetLayerDisplay", a0); }
    HRESULT GetLayerItemCount(LONG a0, LONG* a1) override {
        return Forwarded("GetLayerItemCount", a0, a1);
    }

    // ILineEndSettings
    HRESULT SetLineStartStyle(LONG value) override { return Forwarded("SetLineStartStyle", value); }
    HRESULT SetLineStartSize(LONG a0) override { return Forwarded("SetLineStartSize", a0); }
    HRESULT SetLineEndStyle(LONG a0) override { return Forwarded("SetLineEndStyle", a0); }
    HRESULT SetLineEndSize(LONG a0) override { return Forwarded("SetLineEndSize", a0); }
    HRESULT SetLineStartLength(LONG a0) override { return Forwarded("SetLineStartLength", a0); }
    HRESULT SetLineStartWidth(LONG a0) override { return Forwarded("SetLineStartWidth", a0); }
    HRESULT SetLineEndLength(LONG a0) override { return Forwarded("SetLineEndLength", a0); }
    HRESULT SetLineEndWidth(LONG a0) override { return Forwarded("SetLineEndWidth", a0); }

    // IMarkupSettingsQuery
    HRESULT GetLineColor(FLOAT* a0, FLOAT* a1, FLOAT* a2) override {
        return Forwarded("GetLineColor", a0, a1, a2);
    }
    HRESULT GetLineStyle(LONG* a0) override { return Forwarded("GetLineStyle", a0); }
    // A fixed value unrelated to SetLineWidth. 2.5 has an exact FLOAT representation, so a test
    // can compare it for equality.
    HRESULT GetLineWidth(FLOAT* value) override {
        *value = 2.5f;
        return Forwarded("GetLineWidth", value);
    }
    HRESULT GetEdgeColor(FLOAT* a0, FLOAT* a1, FLOAT* a2) override {
        return Forwarded("GetEdgeColor", a0, a1, a2);
    }
    HRESULT GetEdgeStyle(LONG* a0) override { return Forwarded("GetEdgeStyle", a0); }
    HRESULT GetEdgeWidth(FLOAT* a0) override { return Forwarded("GetEdgeWidth", a0); }
    HRESULT GetFillColor(FLOAT* a0, FLOAT* a1, FLOAT* a2) override {
        return Forwarded("GetFillColor", a0, a1, a2);
    }
    HRESULT GetFillStyle(LONG* a0) override { return Forwarded("GetFillStyle", a0); }
    HRESULT GetFontColor(FLOAT* a0, FLOAT* a1, FLOAT* a2) override {
        return Forwarded("GetFontColor", a0, a1, a2);
    }
    HRESULT GetFontFace(ULONG* a0, WCHAR* a1) override { return Forwarded("GetFontFace", a0, a1); }
    HRESULT GetFontBold(BOOL* a0) override { return Forwarded("GetFontBold", a0); }
    HRESULT GetFontItalic(BOOL* a0) override { return Forwarded("GetFontItalic", a0); }
    HRESULT GetFontStrikeout(BOOL* a0) override { return Forwarded("GetFontStrikeout", a0); }
    HRESULT GetFontUnderline(BOOL* a0) override { return Forwarded("GetFontUnderline", a0); }
    HRESULT GetFontSize(LONG* a0) override { return Forwarded("GetFontSize", a0); }
    HRESULT GetFillTransparency(FLOAT* a0) override { return Forwarded("GetFillTransparency", a0); }
    HRESULT GetAddPartName(BOOL* a0) override { return Forwarded("GetAddPartName", a0); }
    HRESULT GetAddFamilyName(BOOL* a0) override { return Forwarded("GetAddFamilyName", a0); }
    HRESULT GetTextFrameShape(LONG* a0) override { return Forwarded("GetTextFrameShape", a0); }
    HRESULT GetAddTextToSiblings(BOOL* a0) override {
        return Forwarded("GetAddTextToSiblings", a0);
    }
    HRESULT GetCurrentAttribute(ULONG* a0, WCHAR* a1) override {
        return Forwarded("GetCurrentAttribute", a0, a1);
    }
    HRESULT GetIncludeLabels(BOOL* a0) override { return Forwarded("GetIncludeLabels", a0); }
    HRESULT GetLineStartStyle(LONG* a0) override { return Forwarded("GetLineStartStyle", a0); }
    HRESULT GetLineStartSize(LONG* a0) override { return Forwarded("GetLineStartSize", a0); }
    HRESULT GetLineEndStyle(LONG* a0) override { return Forwarded("GetLineEndStyle", a0); }
    HRESULT GetLineEndSize(LONG* a0) override { return Forwarded("GetLineEndSize", a0); }
    HRESULT GetLineStartLength(LONG* a0) override { return Forwarded("GetLineStartLength", a0); }
    HRESULT GetLineStartWidth(LONG* a0) override { return Forwarded("GetLineStartWidth", a0); }
    HRESULT GetLineEndLength(LONG* a0) override { return Forwarded("GetLineEndLength", a0); }
    HRESULT GetLineEndWidth(LONG* a0) override { return Forwarded("GetLineEndWidth", a0); }
    HRESULT GetCalloutValue1(LONG* a0) override { return Forwarded("GetCalloutValue1", a0); }
    HRESULT GetCalloutValue2(LONG* a0) override { return Forwarded("GetCalloutValue2", a0); }
    HRESULT GetNextAlphaCalloutId(ULONG* a0, char* a1) override {
        return Forwarded("GetNextAlphaCalloutId", a0, a1);
    }
    HRESULT GetCalloutValue3(LONG* a0) override { return Forwarded("GetCalloutValue3", a0); }
    HRESULT GetCalloutValue4(LONG* a0) override { return Forwarded("GetCalloutValue4", a0); }
    HRESULT GetCalloutValue5(LONG* a0) override { return Forwarded("GetCalloutValue5", a0); }

    // ITextFrameStyle, IBuildPartInstanceData
    HRESULT SetTextFrameStyle(LONG a0) override { return Forwarded("SetTextFrameStyle", a0); }
    HRESULT GetTextFrameStyle(LONG* a0) override { return Forwarded("GetTextFrameStyle", a0); }
    HRESULT BuildPartInstanceData(IPartInstance** a0, ULONG a1, ULONG a2, LPWSTR a3) override {
        return Forwarded("BuildPartInstanceData", a0, a1, a2, a3);
    }

private:
    // Compares interface pointers, not class ids or contents. If a markup is listed twice, the
    // first entry is found; if it is absent, the result is listed.end(), which callers must check
    // before using it.
    std::vector<ListedMarkup>::iterator FindListed(IAnnotationObject3D* markup) {
        return std::find_if(listed.begin(), listed.end(),
                            [markup](const ListedMarkup& entry) { return entry.markup == markup; });
    }
    template <class... Args>
    HRESULT Answer(const char* method, const Args&... args) {
        // The call is logged whether it succeeds or not. A failure planned for this method takes
        // precedence over `answer`, which applies to the whole double.
        if (auto failure = Enter(method, args...)) {
            return *failure;
        }
        return answer;
    }
    // A forwarded method logs every argument as it came, pointers by address, so that a test
    // tells a swapped or dropped argument apart.
    template <class... Args>
    HRESULT Forwarded(const char* method, const Args&... args) {
        // Wraps each argument separately, so SetLayerLegend(4, 1) becomes Answer("SetLayerLegend",
        // host::Exact(4), host::Exact(1)). The wrappers live until Answer returns, so passing them
        // by reference is fine.
        return Answer(method, host::Exact(args)...);
    }

    // Held from BindAnnovexModuleManager until NotifyObjDestroy or the last Release, whichever
    // comes first.
    CComPtr<IAnnovexModuleManager> moduleManager_;
};

#undef ANSWER_ONLY

// The undo bridge holds the module manager and the view's manager while it is bound, as the
// real bridge does.
class UndoBridgeDouble : public host::HostObject<IAnnovexUndoRedo, IAnnotationEventSink> {
public:
    UndoBridgeDouble(host::HostContext& context, std::string name)
        : HostObject(context, std::move(name)) {}

    // False until a BindData call gets past its planned failures with a manager, and false again
    // once BindData is called with a null one.
    bool Bound() const { return static_cast<bool>(manager_); }

    // A planned failure leaves an earlier binding as it was. Only the module manager and the
    // manager are kept; the view handle, the annotation manager and the undo manager appear in the
    // log alone.
    HRESULT BindData(ULONG viewHandle, IAnnotationManager3D* annotationManager,
                     IUndoRedoManager* undoManager, IAnnovexModuleManager* moduleManager,
                     IAnnovexManager* manager) override {
        if (auto failure = Enter("BindData", NamedHandle(viewHandle), annotationManager,
                                 undoManager, moduleManager, manager)) {
            return *failure;
        }
        // Assigning replaces the previous references, so binding with null pointers is how the
        // bridge lets both objects go.
        moduleManager_ = moduleManager;
        manager_ = manager;
        return S_OK;
    }
    // The notices the manager and the module manager send it (a deletion is recorded as a step).
    HRESULT OnAnnotationEvent(LONG* handled, LONG code, IUnknown* object, LONG data) override {
        (void)handled;
        // `handled` is neither written nor logged, so the sender keeps whatever value it put
        // there.
        if (auto failure = Enter("OnAnnotationEvent", code, object, data)) {
            return *failure;
        }
        return S_OK;
    }
    // This method and the two below succeed without logging, so a test cannot tell from the log
    // that they were called.
    HRESULT ForceRedraw() override { return S_OK; }
    HRESULT DeleteMarkup(IAnnotationObject3D*) override { return S_OK; }
    HRESULT AddMarkup(GUID, ULONG, BYTE*, IAnnotationObject3D*, ULONG) override { return S_OK; }

private:
    CComPtr<IAnnovexModuleManager> moduleManager_;
    CComPtr<IAnnovexManager> manager_;
};

// A class object that makes doubles named Prefix1, Prefix2, ... and keeps them for the test
// (host objects are never deleted by their last release).
template <class Double>
class DoubleClassObject : public host::HostObject<IClassFactory> {
public:
    // The base class is initialised before prefix_, so the prefix is still intact when the class
    // object's own name is built and is moved only afterwards.
    DoubleClassObject(host::HostContext& context, std::string prefix)
        : HostObject(context, prefix + "ClassObject"), prefix_(std::move(prefix)) {}

    const std::vector<std::unique_ptr<Double>>& Made() const { return made_; }
    // Zero-based, while the names count from 1: index 0 is the double called Prefix1. at() throws
    // if that double has not been made yet.
    Double& operator[](size_t index) { return *made_.at(index); }
    // Set up each double as it is made.
    std::function<void(Double&)> prepare;

    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        *object = nullptr;
        // Refused before anything is made, so the attempt leaves no entry in made_ and does not
        // use up a number.
        if (outer != nullptr) {
            return CLASS_E_NOAGGREGATION;
        }
        // The number is worked out before the vector grows: with two doubles made, the next one
        // gets 2 + 1 = 3.
        made_.push_back(
            std::make_unique<Double>(context_, prefix_ + std::to_string(made_.size() + 1)));
        // Runs before the QueryInterface below, so an interface name that `prepare` puts into
        // `missing` is already refused for the request that creates the double.
        if (prepare) {
            prepare(*made_.back());
        }
        // The caller gets a counted reference, but made_ still owns the object. If the interface
        // is refused, the double stays in made_ and keeps its number.
        return made_.back()->QueryInterface(iid, object);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    std::string prefix_;
    // Each double is allocated on its own, so references from operator[] and pointers held by the
    // module stay valid as more are made.
    std::vector<std::unique_ptr<Double>> made_;
};

}  // namespace module_testing
