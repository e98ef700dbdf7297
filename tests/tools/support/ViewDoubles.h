// Small doubles of the view services attribute application and the preference exchange use:
// a view that maps world points and has a camera, a model tree that gives node paths, keys and
// boxes, and a unit converter whose unit u is 2^u units of 0. Every call is logged and can be
// planned to fail, as the stand-in host's own objects.
#pragma once

#include <string>
#include <vector>

#include "host/HostObject.h"
#include "hostapi/host/ModelTree.h"
#include "hostapi/host/View3D.h"
#include "hostapi/host/ViewSettings.h"

namespace tools_testing {

// Answers the view interfaces with small fixed or settable values, so a test can predict each
// result by hand. A test sets the public fields, the code under test calls through the interfaces,
// and each modelled method first passes its name and chosen arguments to Enter. A failure from
// Enter is returned at once, before any result is computed. The view holds its camera and hands it
// out through GetCameraMount, while the model tree and the settings stand alone and share only the
// host context they are built with.
class CameraDouble : public host::HostObject<ICameraMount> {
public:
    explicit CameraDouble(host::HostContext& context) : HostObject(context, "Camera") {}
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
    HOST_UNMODELLED(Reserved16)
    HOST_UNMODELLED(Reserved17)
    HOST_UNMODELLED(Reserved18)
    HOST_UNMODELLED(Reserved19)
    HOST_UNMODELLED(Reserved20)
    HOST_UNMODELLED(Reserved21)
    HOST_UNMODELLED(Reserved22)
    HOST_UNMODELLED(Reserved23)
    HOST_UNMODELLED(Reserved24)
    HRESULT GetViewVectorLength(float* length) override {
        // Enter runs before the output is written, so on a planned failure the caller's length
        // keeps its old value.
        if (auto failure = Enter("GetViewVectorLength")) {
            return *failure;
        }
        *length = 42.5f;
        return S_OK;
    }
};

// One object carries both interfaces: the attribute value is reached by querying the view for
// IViewAttribute, and hasAttribute decides whether that query succeeds.
class ViewDouble : public host::HostObject<IView3DObjects, IViewAttribute> {
public:
    explicit ViewDouble(host::HostContext& context)
        : HostObject(context, "View"), camera(context) {}
    // Held by value, so a mount pointer handed out by GetCameraMount must not be used after the
    // view is gone.
    CameraDouble camera;
    // Set to false to play a view without the attribute interface; it is read at each query, so a
    // test may change it between calls.
    bool hasAttribute = true;

    HRESULT QueryInterface(REFIID iid, void** object) override {
        // Only the attribute interface can be refused here. The output is nulled along with
        // E_NOINTERFACE, as COM requires of a failed query; other ids go to the base class.
        if (!hasAttribute && iid == IID_IViewAttribute) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return HostObject::QueryInterface(iid, object);
    }
    HRESULT GetValue(LONG* value) override {
        if (auto failure = Enter("GetValue")) {
            return *failure;
        }
        *value = 5;
        return S_OK;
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
    HOST_UNMODELLED(Reserved4)  // of IViewAttribute; slot 4 of the view is Draw
    HRESULT Draw() override { return Unmodelled("Draw"); }
    HRESULT GetCameraMount(ICameraMount** mount) override {
        *mount = nullptr;
        // The output is already null at this point, so a planned failure leaves the caller no
        // stale pointer to release.
        if (auto failure = Enter("GetCameraMount")) {
            return *failure;
        }
        // The reference belongs to the caller, who must release it, as for any COM out parameter.
        camera.AddRef();
        *mount = &camera;
        return S_OK;
    }
    // A world point lands at a tenth of its x and y.
    HRESULT NormalizedScreenPointFromWorldPoint(const float world[3],
                                                float normalized[2]) override {
        // All three coordinates are passed to Enter, though z has no part in the result.
        if (auto failure =
                Enter("NormalizedScreenPointFromWorldPoint", world[0], world[1], world[2])) {
            return *failure;
        }
        // The world point (5, 2.5, 9) gives (0.5, 0.25). Nothing is clamped, so x = 20 gives 2.0,
        // a point outside the 0-to-1 range.
        normalized[0] = world[0] / 10.0f;
        normalized[1] = world[1] / 10.0f;
        return S_OK;
    }
    HRESULT NormalizedScreenPointFromScreenPoint(const float*, float*) override {
        return Unmodelled("NormalizedScreenPointFromScreenPoint");
    }
    HRESULT ScreenPointFromNormalizedScreenPoint(const float*, float*) override {
        return Unmodelled("ScreenPointFromNormalizedScreenPoint");
    }
};

class ModelTreeDouble : public host::HostObject<IManage3DObjects> {
public:
    explicit ModelTreeDouble(host::HostContext& context) : HostObject(context, "ModelTree") {}
    // GetID returns these bytes for every key; a test may replace them to change both content and
    // length.
    std::vector<BYTE> path = {7, 8, 9};
    HOST_UNMODELLED(Reserved3)
    HOST_UNMODELLED(Reserved4)
    HOST_UNMODELLED(Reserved5)
    HOST_UNMODELLED(Reserved6)
    HOST_UNMODELLED(Reserved9)
    HOST_UNMODELLED(Reserved10)
    HOST_UNMODELLED(Reserved13)
    HOST_UNMODELLED(Reserved14)
    HOST_UNMODELLED(Reserved15)
    HOST_UNMODELLED(Reserved16)
    HOST_UNMODELLED(Reserved19)
    HOST_UNMODELLED(Reserved20)
    HOST_UNMODELLED(Reserved21)
    HOST_UNMODELLED(Reserved22)
    HOST_UNMODELLED(Reserved23)
    HOST_UNMODELLED(Reserved24)
    HOST_UNMODELLED(Reserved26)
    HRESULT GetParent(ULONG, ULONG*) override { return Unmodelled("GetParent"); }
    HRESULT GetName(ULONG, LONG*, BYTE**) override { return Unmodelled("GetName"); }
    HRESULT GetSelectionManager(ISelectionManager**) override {
        return Unmodelled("GetSelectionManager");
    }
    HRESULT GetVisibilityManager(IVisibilityManager**) override {
        return Unmodelled("GetVisibilityManager");
    }
    // Works in two calls: with null bytes it only reports the length, 3 for the default path; with
    // a buffer it copies the path and reports the length again. The bytes pointer is passed to
    // Enter too, which tells the two kinds of call apart.
    HRESULT GetID(ULONG key, ULONG* size, BYTE* bytes) override {
        if (auto failure = Enter("GetID", key, bytes)) {
            return *failure;
        }
        if (bytes != nullptr) {
            // On a copy, size comes in as the buffer's capacity. With the default path a capacity
            // of 2 is refused, and neither size nor buffer is changed.
            if (*size < path.size()) {
                return E_INVALIDARG;
            }
            std::copy(path.begin(), path.end(), bytes);
        }
        *size = static_cast<ULONG>(path.size());
        return S_OK;
    }
    // The path's bytes are ignored: any path resolves to key 77, and only its size is passed to
    // Enter.
    HRESULT GetKey(ULONG size, const BYTE*, ULONG* key) override {
        if (auto failure = Enter("GetKey", size)) {
            return *failure;
        }
        *key = 77;
        return S_OK;
    }
    HRESULT GetLoadedParts(INodeSet*) override { return Unmodelled("GetLoadedParts"); }
    HRESULT GetExtents(ULONG key, float minimum[3], float maximum[3]) override {
        if (auto failure = Enter("GetExtents", key)) {
            return *failure;
        }
        // The box runs from the origin to (2, 4, 6) whatever the key; the three edges differ, so
        // swapped axes show in a result.
        for (int i = 0; i < 3; ++i) {
            minimum[i] = 0.0f;
            maximum[i] = 2.0f * static_cast<float>(i + 1);
        }
        return S_OK;
    }
};

class ViewSettingsDouble : public host::HostObject<IViewSettings> {
public:
    explicit ViewSettingsDouble(host::HostContext& context) : HostObject(context, "ViewSettings") {}
    LONG unitsEnabled = 0;
    // Reported by GetCurrentUnit even while unitsEnabled is 0; the two fields are independent.
    LONG currentUnit = 2;
    // Units of 0 in one of the given unit: unit 2 gives 4. The shift needs a unit from 0 to 30.
    static float Scale(LONG unit) { return static_cast<float>(1 << unit); }

    HRESULT GetUnitsEnabled(LONG* enabled) override {
        if (auto failure = Enter("GetUnitsEnabled")) {
            return *failure;
        }
        *enabled = unitsEnabled;
        return S_OK;
    }
    HOST_UNMODELLED(Reserved4)
    HRESULT GetCurrentUnit(ViewUnitRecord* record, LONG* reserved1, LONG* reserved2) override {
        // The record is read before it is written, so the caller must fill in its words and unit
        // beforehand.
        if (auto failure = Enter("GetCurrentUnit", record->word1, record->word2, record->word3,
                                 record->unit)) {
            return *failure;
        }
        // Only the unit is replaced; the three words stay as the caller set them.
        record->unit = currentUnit;
        *reserved1 = *reserved2 = 0;
        return S_OK;
    }
    HOST_UNMODELLED(Reserved6)
    HRESULT ConvertWidth(float* value, LONG from, LONG to) override {
        // Enter gets the width before conversion, since the result overwrites it in place. A width
        // of 3 from unit 2 to unit 0 becomes 3 * 4 / 1 = 12.
        if (auto failure = Enter("ConvertWidth", *value, from, to)) {
            return *failure;
        }
        *value = *value * Scale(from) / Scale(to);
        return S_OK;
    }
    // Unlike ConvertWidth, leaves the input alone and writes to result: 10 from unit 1 to unit 2
    // gives 10 * 2 / 4 = 5. The axis is passed to Enter but does not affect the value.
    HRESULT ConvertLength(float value, LONG from, float* result, LONG to, LONG axis) override {
        if (auto failure = Enter("ConvertLength", value, from, to, axis)) {
            return *failure;
        }
        *result = value * Scale(from) / Scale(to);
        return S_OK;
    }
    HRESULT Advise(IViewSettingsSink*) override { return Unmodelled("Advise"); }
    HRESULT Unadvise(IViewSettingsSink*) override { return Unmodelled("Unadvise"); }
};

}  // namespace tools_testing
