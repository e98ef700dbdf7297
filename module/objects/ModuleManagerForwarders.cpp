// The forwarders: the host's settings and layer calls on the module manager go to the same
// method of the active view's markup manager, with the same arguments. Without an active view
// manager the answer is E_FAIL; a manager without the interface gives CO_E_NOT_SUPPORTED.
#include "module/common/InterfaceQuery.h"
#include "module/common/ModuleState.h"
#include "module/objects/AnnovexModuleManager.h"

// Turns each call on the module manager into one call on an object looked up at that moment; no
// target pointer is kept between calls, so a change of active view takes effect with the next
// call. A macro-made method enters the module state, then Forward has ActiveTarget find the
// interface, makes the call and drops the reference. On success ActiveTarget hands its caller a
// counted pointer that must be released; on failure the pointer is null. Two groups do more than
// pass on: SetLayerDisplay also stores its value here, and the text source pair looks in viewMap_
// directly and switches menuCallsSuppressed_.
HRESULT AnnovexModuleManager::ActiveTarget(REFIID iid, Route route, void** target) {
    *target = nullptr;
    CComPtr<IAnnovexManager> manager;
    // The failure code of the lookup itself is dropped: whatever went wrong there, the host sees
    // E_FAIL.
    if (FAILED(GetViewManager(0, &manager))) {
        return E_FAIL;
    }
    // A borrowed pointer without a reference of its own; it stays valid because manager, and on
    // the other route settings, hold theirs until the function returns.
    IUnknown* asked = manager;
    // Declared outside the branch on purpose: inside it, the reference would be released at the
    // closing brace while asked still pointed to the object.
    CComPtr<IMarkupSettings> settings;
    if (route == Route::ThroughMarkupSettings) {
        // The text and preference options are reached through the manager's settings.
        if (FAILED(module_common::QueryFor(manager, &settings))) {
            return CO_E_NOT_SUPPORTED;
        }
        asked = settings;
    }
    // A query that reports success but leaves null counts as unsupported too, because Forward
    // calls through the pointer without testing it again.
    if (FAILED(asked->QueryInterface(iid, target)) || *target == nullptr) {
        *target = nullptr;
        return CO_E_NOT_SUPPORTED;
    }
    // The reference from QueryInterface now belongs to the caller, so the target outlives the
    // release of manager and settings on return.
    return S_OK;
}

// Returns a callable instead of making the call, so that the macro can put its parenthesised
// argument list straight behind it. SetLineWidth, for example, becomes
// Forward<IMarkupSettings>(Route::Manager, &IMarkupSettings::SetLineWidth)(value), and an empty
// list such as that of RemoveAllLayers works the same way.
template <class Target, class Method>
auto AnnovexModuleManager::Forward(Route route, Method method) {
    // The callable holds this as a plain pointer and must not outlive the module manager; the
    // methods here invoke it within the same statement. Arguments are taken by value, which suits
    // the numbers and pointers passed: a copied out pointer such as LONG* count still leads to the
    // host's own variable.
    return [this, route, method](auto... args) -> HRESULT {
        Target* target = nullptr;
        // The interface id and the pointer type both come from Target and have to stay paired: the
        // pointer is filled in as a void* and then used as a Target* with no further check.
        HRESULT result = ActiveTarget(UuidOf<Target>(), route, reinterpret_cast<void**>(&target));
        if (FAILED(result)) {
            // Nothing to release here, since ActiveTarget leaves target null whenever it fails.
            // Out arguments of the host are left unwritten on this path.
            return result;
        }
        result = (target->*method)(args...);
        // Gives back the reference from ActiveTarget. It has to come after the call, as this may
        // be what keeps the target alive during it.
        target->Release();
        // Failure codes reach the host unchanged, but success codes are flattened: a target
        // answering S_FALSE is reported as S_OK. A method whose host must see S_FALSE can't go
        // through here.
        return FAILED(result) ? result : S_OK;
    };
}

// One forwarded method: its route, interface, name, parameters and the arguments passed on.
#define ANNOVEX_FORWARD(route, Interface, method, params, args)           \
    HRESULT AnnovexModuleManager::method params {                         \
        ANNOVEX_MODULE_STATE();                                           \
        return Forward<Interface>(Route::route, &Interface::method) args; \
    }

// IMarkupSettings

// clang-format off
ANNOVEX_FORWARD(Manager, IMarkupSettings, SetLineColor, (FLOAT red, FLOAT green, FLOAT blue), (red, green, blue))
ANNOVEX_FORWARD(Manager, IMarkupSettings, SetLineStyle, (LONG value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettings, SetLineWidth, (FLOAT value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettings, SetEdgeColor, (FLOAT red, FLOAT green, FLOAT blue), (red, green, blue))
ANNOVEX_FORWARD(Manager, IMarkupSettings, SetEdgeStyle, (LONG value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettings, SetEdgeWidth, (FLOAT value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettings, SetFillColor, (FLOAT red, FLOAT green, FLOAT blue), (red, green, blue))
ANNOVEX_FORWARD(Manager, IMarkupSettings, SetFillStyle, (LONG value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettings, SetFontColor, (FLOAT red, FLOAT green, FLOAT blue), (red, green, blue))
ANNOVEX_FORWARD(Manager, IMarkupSettings, SetFontFace, (WCHAR* face), (face))
ANNOVEX_FORWARD(Manager, IMarkupSettings, SetFontBold, (BOOL value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettings, SetFontItalic, (BOOL value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettings, SetFontStrikeout, (BOOL value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettings, SetFontUnderline, (BOOL value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettings, SetFontSize, (LONG value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettings, SetFillTransparency, (FLOAT value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettings, SetAddPartName, (BOOL value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettings, SetAddFamilyName, (BOOL value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettings, SetTextFrameShape, (LONG value), (value))
// clang-format on

// ITextOptionSettings

// clang-format off
ANNOVEX_FORWARD(ThroughMarkupSettings, ITextOptionSettings, SetAddTextToSiblings, (BOOL value), (value))
// clang-format on

// ITextLabelSettings

// clang-format off
ANNOVEX_FORWARD(ThroughMarkupSettings, ITextLabelSettings, SetCurrentAttribute, (WCHAR* attribute), (attribute))
ANNOVEX_FORWARD(ThroughMarkupSettings, ITextLabelSettings, SetIncludeLabels, (BOOL value), (value))
// clang-format on

// IPreferenceSync

// clang-format off
ANNOVEX_FORWARD(ThroughMarkupSettings, IPreferenceSync, SyncPreferences, (), ())
// clang-format on

// IMarkupLayers

// clang-format off
ANNOVEX_FORWARD(Manager, IMarkupLayers, AddLayerWithLegend, (WCHAR* name, LONG legend), (name, legend))
ANNOVEX_FORWARD(Manager, IMarkupLayers, AddLayerByName, (WCHAR* name), (name))
ANNOVEX_FORWARD(Manager, IMarkupLayers, RenameLayer, (LONG index, WCHAR* name), (index, name))
ANNOVEX_FORWARD(Manager, IMarkupLayers, AddLayer, (WCHAR* name, LONG unused), (name, unused))
ANNOVEX_FORWARD(Manager, IMarkupLayers, RemoveAllLayers, (), ())
ANNOVEX_FORWARD(Manager, IMarkupLayers, RemoveLayer, (LONG index), (index))
ANNOVEX_FORWARD(Manager, IMarkupLayers, GetLayerCount, (LONG* count), (count))
ANNOVEX_FORWARD(Manager, IMarkupLayers, FindLayer, (WCHAR* name, LONG* index), (name, index))
ANNOVEX_FORWARD(Manager, IMarkupLayers, GetLayerName, (LONG index, ULONG* length, WCHAR* buffer), (index, length, buffer))
ANNOVEX_FORWARD(Manager, IMarkupLayers, SetLayerLegend, (LONG index, LONG legend), (index, legend))
ANNOVEX_FORWARD(Manager, IMarkupLayers, QueryLayerFlagA, (LONG index, BOOL* set), (index, set))
ANNOVEX_FORWARD(Manager, IMarkupLayers, SetLayerFlagA, (LONG index, LONG value), (index, value))
ANNOVEX_FORWARD(Manager, IMarkupLayers, ApplyLayerOperation, (LONG index), (index))
ANNOVEX_FORWARD(Manager, IMarkupLayers, GetCurrentLayer, (LONG* index), (index))
ANNOVEX_FORWARD(Manager, IMarkupLayers, QueryLayerFlagB, (LONG index, BOOL* set), (index, set))
ANNOVEX_FORWARD(Manager, IMarkupLayers, SetCurrentLayer, (LONG index, LONG unused), (index, unused))
// clang-format on

HRESULT AnnovexModuleManager::SetLayerDisplay(LONG value) {
    // Written out because the forwarding macro has no place for the extra store.
    ANNOVEX_MODULE_STATE();
    // Kept also without an active view: views bound later follow it.
    lastLayerDisplay_ = value;
    // The stored value is not taken back if this fails. With no active view, a call with 2 leaves
    // lastLayerDisplay_ at 2 and still returns E_FAIL.
    return Forward<IMarkupLayers>(Route::Manager, &IMarkupLayers::SetLayerDisplay)(value);
}

// clang-format off
ANNOVEX_FORWARD(Manager, IMarkupLayers, GetLayerDisplay, (LONG* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupLayers, GetLayerItemCount, (LONG index, LONG* count), (index, count))
// clang-format on

// ILineEndSettings

// clang-format off
ANNOVEX_FORWARD(Manager, ILineEndSettings, SetLineStartStyle, (LONG value), (value))
ANNOVEX_FORWARD(Manager, ILineEndSettings, SetLineStartSize, (LONG value), (value))
ANNOVEX_FORWARD(Manager, ILineEndSettings, SetLineEndStyle, (LONG value), (value))
ANNOVEX_FORWARD(Manager, ILineEndSettings, SetLineEndSize, (LONG value), (value))
ANNOVEX_FORWARD(Manager, ILineEndSettings, SetLineStartLength, (LONG value), (value))
ANNOVEX_FORWARD(Manager, ILineEndSettings, SetLineStartWidth, (LONG value), (value))
ANNOVEX_FORWARD(Manager, ILineEndSettings, SetLineEndLength, (LONG value), (value))
ANNOVEX_FORWARD(Manager, ILineEndSettings, SetLineEndWidth, (LONG value), (value))
// clang-format on

// IMarkupSettingsQuery

// clang-format off
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetLineColor, (FLOAT* red, FLOAT* green, FLOAT* blue), (red, green, blue))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetLineStyle, (LONG* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetLineWidth, (FLOAT* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetEdgeColor, (FLOAT* red, FLOAT* green, FLOAT* blue), (red, green, blue))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetEdgeStyle, (LONG* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetEdgeWidth, (FLOAT* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetFillColor, (FLOAT* red, FLOAT* green, FLOAT* blue), (red, green, blue))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetFillStyle, (LONG* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetFontColor, (FLOAT* red, FLOAT* green, FLOAT* blue), (red, green, blue))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetFontFace, (ULONG* length, WCHAR* buffer), (length, buffer))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetFontBold, (BOOL* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetFontItalic, (BOOL* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetFontStrikeout, (BOOL* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetFontUnderline, (BOOL* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetFontSize, (LONG* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetFillTransparency, (FLOAT* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetAddPartName, (BOOL* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetAddFamilyName, (BOOL* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetTextFrameShape, (LONG* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetAddTextToSiblings, (BOOL* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetCurrentAttribute, (ULONG* length, WCHAR* buffer), (length, buffer))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetIncludeLabels, (BOOL* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetLineStartStyle, (LONG* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetLineStartSize, (LONG* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetLineEndStyle, (LONG* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetLineEndSize, (LONG* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetLineStartLength, (LONG* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetLineStartWidth, (LONG* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetLineEndLength, (LONG* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetLineEndWidth, (LONG* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetCalloutValue1, (LONG* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetCalloutValue2, (LONG* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetNextAlphaCalloutId, (ULONG* length, char* buffer), (length, buffer))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetCalloutValue3, (LONG* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetCalloutValue4, (LONG* value), (value))
ANNOVEX_FORWARD(Manager, IMarkupSettingsQuery, GetCalloutValue5, (LONG* value), (value))
// clang-format on

// ITextFrameStyle

// clang-format off
ANNOVEX_FORWARD(Manager, ITextFrameStyle, SetTextFrameStyle, (LONG style), (style))
ANNOVEX_FORWARD(Manager, ITextFrameStyle, GetTextFrameStyle, (LONG* style), (style))
// clang-format on

// IBuildPartInstanceData

// clang-format off
ANNOVEX_FORWARD(Manager, IBuildPartInstanceData, BuildPartInstanceData, (IPartInstance** partInstance, ULONG currentNode, ULONG nodeInstance, LPWSTR partName), (partInstance, currentNode, nodeInstance, partName))
// clang-format on

// ITextSourceRegistration: while a text source is registered the menus are left alone.

HRESULT AnnovexModuleManager::ActiveTextSources(TextSourceCall call, IUnknown* source) {
    // Looks up the view without ActiveTarget, so that a missing view can be answered differently
    // from the other forwarders. Using find matters: indexing the map would insert an empty entry
    // for an unknown view.
    auto found = viewMap_.find(activeView_);
    if (found == viewMap_.end()) {
        // S_FALSE is a success code, so the FAILED tests in both callers don't treat a missing
        // view as an error, unlike the E_FAIL of the other forwarders.
        return S_FALSE;
    }
    CComPtr<ITextSourceRegistration> registration;
    // A failed query is passed on with its own code here, not turned into CO_E_NOT_SUPPORTED by
    // this function.
    HRESULT result = module_common::QueryFor(found->second, &registration);
    if (SUCCEEDED(result)) {
        // The member pointer picks registering or unregistering, so both share one lookup. The
        // smart pointer releases the interface on return.
        result = (registration->*call)(source);
    }
    return result;
}

HRESULT AnnovexModuleManager::RegisterTextSource(IUnknown* source) {
    ANNOVEX_MODULE_STATE();
    // Refused before the flag is touched, so a null source changes nothing.
    if (source == nullptr) {
        return E_INVALIDARG;
    }
    // Remembered so that a failure restores the state found, not simply FALSE: if an earlier
    // registration had set the flag to TRUE, a failed second one leaves it TRUE.
    const BOOL formerSuppression = menuCallsSuppressed_;
    // Set ahead of the call, so the flag already holds while the view's manager carries out the
    // registration.
    menuCallsSuppressed_ = TRUE;
    const HRESULT result = ActiveTextSources(&ITextSourceRegistration::RegisterTextSource, source);
    if (FAILED(result)) {
        // No source was registered: the menus must not stay frozen.
        menuCallsSuppressed_ = formerSuppression;
        return result;
    }
    // Other success codes from the call are reduced to S_OK, as in Forward.
    return S_OK;
}

HRESULT AnnovexModuleManager::UnregisterTextSource(IUnknown* source) {
    ANNOVEX_MODULE_STATE();
    // As in registering, a null source is turned away before the flag changes, so a bad call can't
    // lift the suppression.
    if (source == nullptr) {
        return E_INVALIDARG;
    }
    // Cleared before the call and not set again if that fails: the menus are released even when
    // the view's manager reports an error. This differs from registering, which puts the former
    // value back.
    menuCallsSuppressed_ = FALSE;
    const HRESULT result =
        ActiveTextSources(&ITextSourceRegistration::UnregisterTextSource, source);
    // The host still learns of a failed unregistration, though the flag has been cleared by then.
    return FAILED(result) ? result : S_OK;
}
