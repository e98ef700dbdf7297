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
#include "hostapi/module/AnnovexManager.h"
#include "hostapi/module/MarkupLayers.h"
#include "hostapi/module/MarkupSettings.h"
#include "hostapi/module/ModuleManager.h"
#include "hostapi/module/TextSourceAndParts.h"
#include "hostapi/module/UndoBridge.h"
#include "platform/atl/ComPtr.h"

namespace module_testing {

// A method that only logs its name and gives the planned answer.
#define ANSWER_ONLY(name, params)  \
    HRESULT name params override { \
        return Answer(#name);      \
    }

class MarkupManagerDouble
    : public host::HostObject<IAnnovexManager, IAnnovexManagerPrivate, IMarkupSettings,
                              ITextOptionSettings, ITextLabelSettings, IPreferenceSync,
                              ITextSourceRegistration, IMarkupLayers, ILineEndSettings,
                              IMarkupSettingsQuery, ITextFrameStyle, IBuildPartInstanceData,
                              ILayerClient, IAuthoringBinding> {
public:
    MarkupManagerDouble(host::HostContext& context, std::string name)
        : HostObject(context, std::move(name)) {}

    // What the test sets.
    HRESULT answer = S_OK;           // every method's result
    std::set<std::string> missing;   // interface names QueryInterface refuses
    std::vector<BYTE> sessionBytes;  // what GetSessionData hands out
    HRESULT sessionResult = S_OK;    // GetSessionData's result (bytes handed out anyway)
    // What the double saw.
    std::vector<BYTE> loadedBytes;  // the last LoadSessionData or LoadMarkupRecords
    LONG loadingDuringLoad = -1;    // IsLoadingSession while LoadSessionData ran
    FLOAT lastRed = 0, lastGreen = 0, lastBlue = 0;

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
        };
        for (const auto& [id, name] : kNames) {
            if (iid == *id && missing.count(name) != 0) {
                *object = nullptr;
                return E_NOINTERFACE;
            }
        }
        return HostObject::QueryInterface(iid, object);
    }

    bool HoldsModuleManager() const { return static_cast<bool>(moduleManager_); }

    // The real manager is destroyed by its last release and lets the module manager go then;
    // the double lives on for the test, so it lets go at that release.
    ULONG Release() override {
        const ULONG left = HostObject::Release();
        if (left == 0) {
            moduleManager_.Release();
        }
        return left;
    }

    // IAnnovexManager
    HRESULT BindViewHandle(ULONG viewHandle) override {
        return Answer("BindViewHandle", NamedHandle(viewHandle));
    }
    HRESULT BindAnnovexModuleManager(IAnnovexModuleManager* moduleManager) override {
        moduleManager_ = moduleManager;  // the real manager holds it until it is destroyed
        return Answer("BindAnnovexModuleManager", moduleManager);
    }
    HRESULT NotifyObjDestroy() override {
        moduleManager_.Release();
        return Answer("NotifyObjDestroy");
    }
    HRESULT GetSessionData(BYTE** buffer, ULONG* size) override {
        if (auto failure = Enter("GetSessionData")) {
            return *failure;
        }
        *buffer = nullptr;
        *size = static_cast<ULONG>(sessionBytes.size());
        if (!sessionBytes.empty()) {
            *buffer = new BYTE[sessionBytes.size()];
            std::copy(sessionBytes.begin(), sessionBytes.end(), *buffer);
        }
        return sessionResult;
    }
    HRESULT LoadSessionData(BYTE* buffer, ULONG* size) override {
        loadedBytes.assign(buffer, buffer + *size);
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
    ANSWER_ONLY(GetGUIState, (ULONG*))
    ANSWER_ONLY(HandleMenuCommand, (ULONG))
    ANSWER_ONLY(ProcessTextDialog, (BYTE*, LONG, LONG, LONG))
    ANSWER_ONLY(ProcessFloatTextDialog, (BYTE*))
    ANSWER_ONLY(WalkTreeAndAddMarkup, (LONG*))
    ANSWER_ONLY(GetShapeToDrawMode, (annotationType*))
    ANSWER_ONLY(GetAnchorMode, (annotationAnchorType*))
    ANSWER_ONLY(GetFillMode, (annotationFillType*))
    ANSWER_ONLY(TextDialogOk, ())
    ANSWER_ONLY(FloatTextDialogOk, ())
    ANSWER_ONLY(MarkupExists, (IAnnotationObject3D*, LONG*))
    ANSWER_ONLY(MarkupSelected, (IAnnotationObject3D*, LONG))
    ANSWER_ONLY(GetSelectedMarkup, (IAnnotationObject3D**))
    ANSWER_ONLY(Redraw, ())
    ANSWER_ONLY(DeleteMarkup, (IAnnotationObject3D*))
    ANSWER_ONLY(AddMarkup, (GUID, ULONG, BYTE*, IAnnotationObject3D**))
    ANSWER_ONLY(GetActiveMode, (MARKUP_MODE*))
    ANSWER_ONLY(SetActiveMode, (MARKUP_MODE))
    ANSWER_ONLY(AddAnnotationMarkup, (IAnnotationObject3D*, LONG, ULONG, ULONG, LONG))

    // IAnnovexManagerPrivate
    HRESULT LoadMarkupRecords(BYTE* buffer, ULONG* size, ULONG layerId) override {
        loadedBytes.assign(buffer, buffer + *size);
        return Answer("LoadMarkupRecords", *size, layerId);
    }
    HRESULT SetLayerManager(ILayerManager* layerManager) override {
        return Answer("SetLayerManager", layerManager);
    }
    HRESULT SetUndoObject(IAnnovexUndoRedo* bridge) override {
        return Answer("SetUndoObject", bridge);
    }
    ANSWER_ONLY(GetMarkupLayer, (IAnnotationObject3D*, ULONG*))
    ANSWER_ONLY(NotifyLayerChanged, (ULONG))
    ANSWER_ONLY(GetTextMarkupIndices, (ULONG*, LONG*))
    ANSWER_ONLY(GetMarkupAt, (LONG, IAnnotationObject3D**))
    ANSWER_ONLY(AddMarkupFromBytes, (GUID, ULONG, BYTE*, LONG, ULONG, IAnnotationObject3D**))

    // IAuthoringBinding
    HRESULT SetAuthoringService(IAuthoringObject* authoring) override {
        return Answer("SetAuthoringService", authoring);
    }

    // IMarkupSettings (the colour is kept to check what arrives)
    HRESULT SetLineColor(FLOAT red, FLOAT green, FLOAT blue) override {
        lastRed = red;
        lastGreen = green;
        lastBlue = blue;
        return Answer("SetLineColor");
    }
    ANSWER_ONLY(SetLineStyle, (LONG))
    ANSWER_ONLY(SetLineWidth, (FLOAT))
    ANSWER_ONLY(SetEdgeColor, (FLOAT, FLOAT, FLOAT))
    ANSWER_ONLY(SetEdgeStyle, (LONG))
    ANSWER_ONLY(SetEdgeWidth, (FLOAT))
    ANSWER_ONLY(SetFillColor, (FLOAT, FLOAT, FLOAT))
    ANSWER_ONLY(SetFillStyle, (LONG))
    ANSWER_ONLY(SetFontColor, (FLOAT, FLOAT, FLOAT))
    ANSWER_ONLY(SetFontFace, (WCHAR*))
    ANSWER_ONLY(SetFontBold, (BOOL))
    ANSWER_ONLY(SetFontItalic, (BOOL))
    ANSWER_ONLY(SetFontStrikeout, (BOOL))
    ANSWER_ONLY(SetFontUnderline, (BOOL))
    HRESULT SetFontSize(LONG value) override { return Answer("SetFontSize", value); }
    ANSWER_ONLY(SetFillTransparency, (FLOAT))
    ANSWER_ONLY(SetAddPartName, (BOOL))
    ANSWER_ONLY(SetAddFamilyName, (BOOL))
    ANSWER_ONLY(SetTextFrameShape, (LONG))

    HRESULT SetAddTextToSiblings(BOOL value) override {
        return Answer("SetAddTextToSiblings", value);
    }
    ANSWER_ONLY(SetCurrentAttribute, (WCHAR*))
    ANSWER_ONLY(SetIncludeLabels, (BOOL))
    ANSWER_ONLY(SyncPreferences, ())
    ANSWER_ONLY(RegisterTextSource, (IUnknown*))
    ANSWER_ONLY(UnregisterTextSource, (IUnknown*))

    // IMarkupLayers
    ANSWER_ONLY(AddLayerWithLegend, (WCHAR*, LONG))
    ANSWER_ONLY(AddLayerByName, (WCHAR*))
    ANSWER_ONLY(RenameLayer, (LONG, WCHAR*))
    ANSWER_ONLY(AddLayer, (WCHAR*, LONG))
    ANSWER_ONLY(RemoveAllLayers, ())
    ANSWER_ONLY(RemoveLayer, (LONG))
    HRESULT GetLayerCount(LONG* count) override {
        *count = 3;
        return Answer("GetLayerCount");
    }
    ANSWER_ONLY(FindLayer, (WCHAR*, LONG*))
    HRESULT GetLayerName(LONG index, ULONG* length, WCHAR* buffer) override {
        return Answer("GetLayerName", index, length, buffer);
    }
    ANSWER_ONLY(SetLayerLegend, (LONG, LONG))
    ANSWER_ONLY(QueryLayerFlagA, (LONG, BOOL*))
    ANSWER_ONLY(SetLayerFlagA, (LONG, LONG))
    ANSWER_ONLY(ApplyLayerOperation, (LONG))
    ANSWER_ONLY(GetCurrentLayer, (LONG*))
    ANSWER_ONLY(QueryLayerFlagB, (LONG, BOOL*))
    ANSWER_ONLY(SetCurrentLayer, (LONG, LONG))
    HRESULT SetLayerDisplay(LONG value) override { return Answer("SetLayerDisplay", value); }
    ANSWER_ONLY(GetLayerDisplay, (LONG*))
    ANSWER_ONLY(GetLayerItemCount, (LONG, LONG*))

    // ILineEndSettings
    HRESULT SetLineStartStyle(LONG value) override { return Answer("SetLineStartStyle", value); }
    ANSWER_ONLY(SetLineStartSize, (LONG))
    ANSWER_ONLY(SetLineEndStyle, (LONG))
    ANSWER_ONLY(SetLineEndSize, (LONG))
    ANSWER_ONLY(SetLineStartLength, (LONG))
    ANSWER_ONLY(SetLineStartWidth, (LONG))
    ANSWER_ONLY(SetLineEndLength, (LONG))
    ANSWER_ONLY(SetLineEndWidth, (LONG))

    // IMarkupSettingsQuery
    ANSWER_ONLY(GetLineColor, (FLOAT*, FLOAT*, FLOAT*))
    ANSWER_ONLY(GetLineStyle, (LONG*))
    HRESULT GetLineWidth(FLOAT* value) override {
        *value = 2.5f;
        return Answer("GetLineWidth");
    }
    ANSWER_ONLY(GetEdgeColor, (FLOAT*, FLOAT*, FLOAT*))
    ANSWER_ONLY(GetEdgeStyle, (LONG*))
    ANSWER_ONLY(GetEdgeWidth, (FLOAT*))
    ANSWER_ONLY(GetFillColor, (FLOAT*, FLOAT*, FLOAT*))
    ANSWER_ONLY(GetFillStyle, (LONG*))
    ANSWER_ONLY(GetFontColor, (FLOAT*, FLOAT*, FLOAT*))
    ANSWER_ONLY(GetFontFace, (ULONG*, WCHAR*))
    ANSWER_ONLY(GetFontBold, (BOOL*))
    ANSWER_ONLY(GetFontItalic, (BOOL*))
    ANSWER_ONLY(GetFontStrikeout, (BOOL*))
    ANSWER_ONLY(GetFontUnderline, (BOOL*))
    ANSWER_ONLY(GetFontSize, (LONG*))
    ANSWER_ONLY(GetFillTransparency, (FLOAT*))
    ANSWER_ONLY(GetAddPartName, (BOOL*))
    ANSWER_ONLY(GetAddFamilyName, (BOOL*))
    ANSWER_ONLY(GetTextFrameShape, (LONG*))
    ANSWER_ONLY(GetAddTextToSiblings, (BOOL*))
    ANSWER_ONLY(GetCurrentAttribute, (ULONG*, WCHAR*))
    ANSWER_ONLY(GetIncludeLabels, (BOOL*))
    ANSWER_ONLY(GetLineStartStyle, (LONG*))
    ANSWER_ONLY(GetLineStartSize, (LONG*))
    ANSWER_ONLY(GetLineEndStyle, (LONG*))
    ANSWER_ONLY(GetLineEndSize, (LONG*))
    ANSWER_ONLY(GetLineStartLength, (LONG*))
    ANSWER_ONLY(GetLineStartWidth, (LONG*))
    ANSWER_ONLY(GetLineEndLength, (LONG*))
    ANSWER_ONLY(GetLineEndWidth, (LONG*))
    ANSWER_ONLY(GetCalloutValue1, (LONG*))
    ANSWER_ONLY(GetCalloutValue2, (LONG*))
    ANSWER_ONLY(GetNextAlphaCalloutId, (ULONG*, char*))
    ANSWER_ONLY(GetCalloutValue3, (LONG*))
    ANSWER_ONLY(GetCalloutValue4, (LONG*))
    ANSWER_ONLY(GetCalloutValue5, (LONG*))

    // ITextFrameStyle, IBuildPartInstanceData
    ANSWER_ONLY(SetTextFrameStyle, (LONG))
    ANSWER_ONLY(GetTextFrameStyle, (LONG*))
    ANSWER_ONLY(BuildPartInstanceData, (IPartInstance**, ULONG, ULONG, LPWSTR))

private:
    template <class... Args>
    HRESULT Answer(const char* method, const Args&... args) {
        if (auto failure = Enter(method, args...)) {
            return *failure;
        }
        return answer;
    }

    CComPtr<IAnnovexModuleManager> moduleManager_;
};

#undef ANSWER_ONLY

// The undo bridge holds the module manager and the view's manager while it is bound, as the
// real bridge does.
class UndoBridgeDouble : public host::HostObject<IAnnovexUndoRedo> {
public:
    UndoBridgeDouble(host::HostContext& context, std::string name)
        : HostObject(context, std::move(name)) {}

    bool Bound() const { return static_cast<bool>(manager_); }

    HRESULT BindData(ULONG viewHandle, IAnnotationManager3D* annotationManager,
                     IUndoRedoManager* undoManager, IAnnovexModuleManager* moduleManager,
                     IAnnovexManager* manager) override {
        if (auto failure = Enter("BindData", NamedHandle(viewHandle), annotationManager,
                                 undoManager, moduleManager, manager)) {
            return *failure;
        }
        moduleManager_ = moduleManager;
        manager_ = manager;
        return S_OK;
    }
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
    DoubleClassObject(host::HostContext& context, std::string prefix)
        : HostObject(context, prefix + "ClassObject"), prefix_(std::move(prefix)) {}

    const std::vector<std::unique_ptr<Double>>& Made() const { return made_; }
    Double& operator[](size_t index) { return *made_.at(index); }
    // Set up each double as it is made.
    std::function<void(Double&)> prepare;

    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        *object = nullptr;
        if (outer != nullptr) {
            return CLASS_E_NOAGGREGATION;
        }
        made_.push_back(
            std::make_unique<Double>(context_, prefix_ + std::to_string(made_.size() + 1)));
        if (prepare) {
            prepare(*made_.back());
        }
        return made_.back()->QueryInterface(iid, object);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    std::string prefix_;
    std::vector<std::unique_ptr<Double>> made_;
};

}  // namespace module_testing
