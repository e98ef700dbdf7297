// Doubles of one view's host services as the markup manager binds them: the view (its 3D view,
// model tree, document view and view settings on one object under the view's handle), the
// selection and visibility managers, and the optional transform and anchor-file services. Each
// logs its calls in the stand-in host's record ("View3D.Draw()"), answers the planned failures,
// counts its references through the ledger, and holds an advised sink as a connection point
// does, so that a sink left advised shows as a reference.
#pragma once

#include <set>
#include <string>

#include "host/HostObject.h"
#include "host/ObjectBroker.h"
#include "hostapi/host/DocumentView.h"
#include "hostapi/host/HostClassIds.h"
#include "hostapi/host/ModelTree.h"
#include "hostapi/host/PartInstances.h"
#include "hostapi/host/View3D.h"
#include "hostapi/host/ViewSettings.h"
#include "platform/atl/ComPtr.h"

namespace markup_testing {

class SelectionManagerDouble : public host::HostObject<ISelectionManager> {
public:
    explicit SelectionManagerDouble(host::HostContext& context)
        : HostObject(context, "SelectionManager") {}
    HRESULT GetSelectedNodeSet(INodeSet*) override { return Unmodelled("GetSelectedNodeSet"); }
    HOST_UNMODELLED(Reserved3)
    HOST_UNMODELLED(Reserved4)
    HOST_UNMODELLED(Reserved5)
    HOST_UNMODELLED(Reserved6)
    HOST_UNMODELLED(Reserved7)
    HOST_UNMODELLED(Reserved8)
    HOST_UNMODELLED(Reserved9)
    HOST_UNMODELLED(Reserved10)
    HOST_UNMODELLED(Reserved11)
    HOST_UNMODELLED(Reserved12)
    HOST_UNMODELLED(Reserved13)
    HOST_UNMODELLED(Reserved14)
    HOST_UNMODELLED(Reserved15)
};

class VisibilityManagerDouble : public host::HostObject<IVisibilityManager> {
public:
    explicit VisibilityManagerDouble(host::HostContext& context)
        : HostObject(context, "VisibilityManager") {}
    bool Advised() const { return static_cast<bool>(sink_); }

    HRESULT Advise(IVisibilitySink* sink) override {
        if (auto failure = Enter("Advise", sink)) {
            return *failure;
        }
        sink_ = sink;
        return S_OK;
    }
    HRESULT Unadvise(IVisibilitySink* sink) override {
        if (auto failure = Enter("Unadvise", sink)) {
            return *failure;
        }
        if (sink_.p != sink) {
            return E_INVALIDARG;
        }
        sink_.Release();
        return S_OK;
    }
    HRESULT GetVisibilityState(INodeSet*) override { return Unmodelled("GetVisibilityState"); }
    HRESULT GetVisibility(ULONG, LONG*) override { return Unmodelled("GetVisibility"); }
    HOST_UNMODELLED(Reserved3)
    HOST_UNMODELLED(Reserved4)
    HOST_UNMODELLED(Reserved8)

private:
    CComPtr<IVisibilitySink> sink_;
};

// The view: what the broker hands out for the view's handle, and what is queried from it.
class ViewDouble
    : public host::HostObject<IView3DObjects, IManage3DObjects, IQDDocumentView, IViewSettings> {
public:
    explicit ViewDouble(host::HostContext& context)
        : HostObject(context, "View3D"), selection(context), visibility(context) {}

    SelectionManagerDouble selection;
    VisibilityManagerDouble visibility;
    // What the test sets: interfaces the view does not have, its document, its units flag, the
    // factor ConvertWidth multiplies by per unit step ((to - from) steps).
    std::set<std::string> missing;
    ULONG documentHandle = 0x5001;
    LONG unitsEnabled = 0;
    float unitFactor = 10.0f;
    bool SettingsSinkAdvised() const { return static_cast<bool>(settingsSink_); }

    HRESULT QueryInterface(REFIID iid, void** object) override {
        static const std::pair<const IID*, const char*> kNames[] = {
            {&IID_IView3DObjects, "IView3DObjects"},
            {&IID_IManage3DObjects, "IManage3DObjects"},
            {&IID_IQDDocumentView, "IQDDocumentView"},
            {&IID_IViewSettings, "IViewSettings"},
        };
        for (const auto& [id, name] : kNames) {
            if (iid == *id && missing.count(name) != 0) {
                *object = nullptr;
                return E_NOINTERFACE;
            }
        }
        return HostObject::QueryInterface(iid, object);
    }

    // IView3DObjects
    HRESULT Draw() override { return Answer("Draw"); }
    HRESULT GetCameraMount(ICameraMount**) override { return Unmodelled("GetCameraMount"); }
    HRESULT NormalizedScreenPointFromWorldPoint(const float*, float*) override {
        return Unmodelled("NormalizedScreenPointFromWorldPoint");
    }
    HRESULT NormalizedScreenPointFromScreenPoint(const float*, float*) override {
        return Unmodelled("NormalizedScreenPointFromScreenPoint");
    }
    HRESULT ScreenPointFromNormalizedScreenPoint(const float*, float*) override {
        return Unmodelled("ScreenPointFromNormalizedScreenPoint");
    }
    HOST_UNMODELLED(Reserved3)
    HOST_UNMODELLED(Reserved5)
    HOST_UNMODELLED(Reserved6)
    HOST_UNMODELLED(Reserved7)
    HOST_UNMODELLED(Reserved8)
    HOST_UNMODELLED(Reserved9)
    HOST_UNMODELLED(Reserved10)
    HOST_UNMODELLED(Reserved11)
    HOST_UNMODELLED(Reserved12)
    HOST_UNMODELLED(Reserved13)
    HOST_UNMODELLED(Reserved14)
    HOST_UNMODELLED(Reserved15)
    HOST_UNMODELLED(Reserved16)
    HOST_UNMODELLED(Reserved17)
    HOST_UNMODELLED(Reserved18)
    HOST_UNMODELLED(Reserved19)
    HOST_UNMODELLED(Reserved20)
    HOST_UNMODELLED(Reserved21)
    HOST_UNMODELLED(Reserved23)
    HOST_UNMODELLED(Reserved24)
    HOST_UNMODELLED(Reserved25)
    HOST_UNMODELLED(Reserved26)
    HOST_UNMODELLED(Reserved28)

    // IManage3DObjects
    HRESULT GetParent(ULONG, ULONG*) override { return Unmodelled("GetParent"); }
    HRESULT GetName(ULONG, LONG*, BYTE**) override { return Unmodelled("GetName"); }
    HRESULT GetSelectionManager(ISelectionManager** manager) override {
        return HandOut("GetSelectionManager", &selection, manager);
    }
    HRESULT GetVisibilityManager(IVisibilityManager** manager) override {
        return HandOut("GetVisibilityManager", &visibility, manager);
    }
    HRESULT GetID(ULONG, ULONG*, BYTE*) override { return Unmodelled("GetID"); }
    // The key of a path is its first byte plus 100.
    HRESULT GetKey(ULONG size, const BYTE* bytes, ULONG* key) override {
        if (auto failure = Enter("GetKey", size)) {
            return *failure;
        }
        *key = 100u + bytes[0];
        return S_OK;
    }
    HRESULT GetLoadedParts(INodeSet*) override { return Unmodelled("GetLoadedParts"); }
    HRESULT GetExtents(ULONG, float*, float*) override { return Unmodelled("GetExtents"); }
    // Placeholders of the model tree's and the view settings' own (the other slots of the same
    // numbers are the 3D view's above).
    HOST_UNMODELLED(Reserved4)
    HOST_UNMODELLED(Reserved22)

    // IQDDocumentView
    HRESULT GetDocumentHandle(ULONG* handle) override {
        if (auto failure = Enter("GetDocumentHandle")) {
            return *failure;
        }
        *handle = documentHandle;
        return S_OK;
    }

    // IViewSettings
    HRESULT GetUnitsEnabled(LONG* enabled) override {
        if (auto failure = Enter("GetUnitsEnabled")) {
            return *failure;
        }
        *enabled = unitsEnabled;
        return S_OK;
    }
    HRESULT GetCurrentUnit(ViewUnitRecord*, LONG*, LONG*) override {
        return Unmodelled("GetCurrentUnit");
    }
    HRESULT ConvertWidth(float* value, LONG fromUnit, LONG toUnit) override {
        if (auto failure = Enter("ConvertWidth", *value, fromUnit, toUnit)) {
            return *failure;
        }
        for (LONG step = fromUnit; step < toUnit; ++step) {
            *value *= unitFactor;
        }
        for (LONG step = toUnit; step < fromUnit; ++step) {
            *value /= unitFactor;
        }
        return S_OK;
    }
    HRESULT ConvertLength(float, LONG, float*, LONG, LONG) override {
        return Unmodelled("ConvertLength");
    }
    HRESULT Advise(IViewSettingsSink* sink) override {
        if (auto failure = Enter("Advise", sink)) {
            return *failure;
        }
        settingsSink_ = sink;
        return S_OK;
    }
    HRESULT Unadvise(IViewSettingsSink* sink) override {
        if (auto failure = Enter("Unadvise", sink)) {
            return *failure;
        }
        if (settingsSink_.p != sink) {
            return E_INVALIDARG;
        }
        settingsSink_.Release();
        return S_OK;
    }
    // The view tells its sink of a change, as the host does after the user changed units.
    HRESULT ChangeSettings(ViewSettingsRecord record) {
        return settingsSink_ ? settingsSink_->OnViewSettingsChanged(&record, 0, 0) : S_FALSE;
    }

private:
    HRESULT Answer(const char* method) {
        if (auto failure = Enter(method)) {
            return *failure;
        }
        return S_OK;
    }
    template <class Manager, class Interface>
    HRESULT HandOut(const char* method, Manager* manager, Interface** out) {
        *out = nullptr;
        if (auto failure = Enter(method)) {
            return *failure;
        }
        *out = manager;
        manager->AddRef();
        return S_OK;
    }
    CComPtr<IViewSettingsSink> settingsSink_;
};

class TransformServiceDouble : public host::HostObject<ITransformService> {
public:
    explicit TransformServiceDouble(host::HostContext& context)
        : HostObject(context, "TransformService") {}
    HRESULT GetNodeTransform(IUnknown**) override { return Unmodelled("GetNodeTransform"); }
    HOST_UNMODELLED(Reserved3)
    HOST_UNMODELLED(Reserved4)
};

class AnchorFileServiceDouble : public host::HostObject<IAnchorFileService> {
public:
    explicit AnchorFileServiceDouble(host::HostContext& context)
        : HostObject(context, "AnchorFileService") {}
    HRESULT FindPartInstance(ULONG, IPartLocation*, IPartInstance**) override {
        return Unmodelled("FindPartInstance");
    }
    HRESULT GetAnchorFile(ULONG, IAnchorFile**) override { return Unmodelled("GetAnchorFile"); }
    HOST_UNMODELLED(Reserved4)
};

}  // namespace markup_testing
