// The forwarders: the host's settings and layer calls on the module manager go to the same
// method of the active view's markup manager, with the same arguments. Without an active view
// manager the answer is E_FAIL; a manager without the interface gives CO_E_NOT_SUPPORTED.
#include "module/objects/AnnovexModuleManager.h"
#include "module/objects/ModuleManagerHelpers.h"

HRESULT AnnovexModuleManager::ActiveTarget(REFIID iid, Route route, void** target) {
    *target = nullptr;
    CComPtr<IAnnovexManager> manager;
    if (FAILED(GetViewManager(0, &manager))) {
        return E_FAIL;
    }
    IUnknown* asked = manager;
    CComPtr<IMarkupSettings> settings;
    if (route == Route::ThroughMarkupSettings) {
        // The text and preference options are reached through the manager's settings.
        if (FAILED(module_manager::QueryFor(manager, &settings))) {
            return CO_E_NOT_SUPPORTED;
        }
        asked = settings;
    }
    if (FAILED(asked->QueryInterface(iid, target)) || *target == nullptr) {
        *target = nullptr;
        return CO_E_NOT_SUPPORTED;
    }
    return S_OK;
}

template <class Target, class Method, class... Args>
HRESULT AnnovexModuleManager::Forward(Route route, Method method, Args... args) {
    Target* target = nullptr;
    HRESULT result = ActiveTarget(UuidOf<Target>(), route, reinterpret_cast<void**>(&target));
    if (FAILED(result)) {
        return result;
    }
    result = (target->*method)(args...);
    target->Release();
    return FAILED(result) ? result : S_OK;
}

// IMarkupSettings

HRESULT AnnovexModuleManager::SetLineColor(FLOAT red, FLOAT green, FLOAT blue) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettings>(Route::Manager, &IMarkupSettings::SetLineColor, red, green,
                                    blue);
}

HRESULT AnnovexModuleManager::SetLineStyle(LONG value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettings>(Route::Manager, &IMarkupSettings::SetLineStyle, value);
}

HRESULT AnnovexModuleManager::SetLineWidth(FLOAT value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettings>(Route::Manager, &IMarkupSettings::SetLineWidth, value);
}

HRESULT AnnovexModuleManager::SetEdgeColor(FLOAT red, FLOAT green, FLOAT blue) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettings>(Route::Manager, &IMarkupSettings::SetEdgeColor, red, green,
                                    blue);
}

HRESULT AnnovexModuleManager::SetEdgeStyle(LONG value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettings>(Route::Manager, &IMarkupSettings::SetEdgeStyle, value);
}

HRESULT AnnovexModuleManager::SetEdgeWidth(FLOAT value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettings>(Route::Manager, &IMarkupSettings::SetEdgeWidth, value);
}

HRESULT AnnovexModuleManager::SetFillColor(FLOAT red, FLOAT green, FLOAT blue) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettings>(Route::Manager, &IMarkupSettings::SetFillColor, red, green,
                                    blue);
}

HRESULT AnnovexModuleManager::SetFillStyle(LONG value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettings>(Route::Manager, &IMarkupSettings::SetFillStyle, value);
}

HRESULT AnnovexModuleManager::SetFontColor(FLOAT red, FLOAT green, FLOAT blue) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettings>(Route::Manager, &IMarkupSettings::SetFontColor, red, green,
                                    blue);
}

HRESULT AnnovexModuleManager::SetFontFace(WCHAR* face) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettings>(Route::Manager, &IMarkupSettings::SetFontFace, face);
}

HRESULT AnnovexModuleManager::SetFontBold(BOOL value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettings>(Route::Manager, &IMarkupSettings::SetFontBold, value);
}

HRESULT AnnovexModuleManager::SetFontItalic(BOOL value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettings>(Route::Manager, &IMarkupSettings::SetFontItalic, value);
}

HRESULT AnnovexModuleManager::SetFontStrikeout(BOOL value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettings>(Route::Manager, &IMarkupSettings::SetFontStrikeout, value);
}

HRESULT AnnovexModuleManager::SetFontUnderline(BOOL value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettings>(Route::Manager, &IMarkupSettings::SetFontUnderline, value);
}

HRESULT AnnovexModuleManager::SetFontSize(LONG value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettings>(Route::Manager, &IMarkupSettings::SetFontSize, value);
}

HRESULT AnnovexModuleManager::SetFillTransparency(FLOAT value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettings>(Route::Manager, &IMarkupSettings::SetFillTransparency, value);
}

HRESULT AnnovexModuleManager::SetAddPartName(BOOL value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettings>(Route::Manager, &IMarkupSettings::SetAddPartName, value);
}

HRESULT AnnovexModuleManager::SetAddFamilyName(BOOL value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettings>(Route::Manager, &IMarkupSettings::SetAddFamilyName, value);
}

HRESULT AnnovexModuleManager::SetTextFrameShape(LONG value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettings>(Route::Manager, &IMarkupSettings::SetTextFrameShape, value);
}

// ITextOptionSettings

HRESULT AnnovexModuleManager::SetAddTextToSiblings(BOOL value) {
    MODULE_MANAGER_STATE();
    return Forward<ITextOptionSettings>(Route::ThroughMarkupSettings,
                                        &ITextOptionSettings::SetAddTextToSiblings, value);
}

// ITextLabelSettings

HRESULT AnnovexModuleManager::SetCurrentAttribute(WCHAR* attribute) {
    MODULE_MANAGER_STATE();
    return Forward<ITextLabelSettings>(Route::ThroughMarkupSettings,
                                       &ITextLabelSettings::SetCurrentAttribute, attribute);
}

HRESULT AnnovexModuleManager::SetIncludeLabels(BOOL value) {
    MODULE_MANAGER_STATE();
    return Forward<ITextLabelSettings>(Route::ThroughMarkupSettings,
                                       &ITextLabelSettings::SetIncludeLabels, value);
}

// IPreferenceSync

HRESULT AnnovexModuleManager::SyncPreferences() {
    MODULE_MANAGER_STATE();
    return Forward<IPreferenceSync>(Route::ThroughMarkupSettings,
                                    &IPreferenceSync::SyncPreferences);
}

// IMarkupLayers

HRESULT AnnovexModuleManager::AddLayerWithLegend(WCHAR* name, LONG legend) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupLayers>(Route::Manager, &IMarkupLayers::AddLayerWithLegend, name, legend);
}

HRESULT AnnovexModuleManager::AddLayerByName(WCHAR* name) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupLayers>(Route::Manager, &IMarkupLayers::AddLayerByName, name);
}

HRESULT AnnovexModuleManager::RenameLayer(LONG index, WCHAR* name) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupLayers>(Route::Manager, &IMarkupLayers::RenameLayer, index, name);
}

HRESULT AnnovexModuleManager::AddLayer(WCHAR* name, LONG unused) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupLayers>(Route::Manager, &IMarkupLayers::AddLayer, name, unused);
}

HRESULT AnnovexModuleManager::RemoveAllLayers() {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupLayers>(Route::Manager, &IMarkupLayers::RemoveAllLayers);
}

HRESULT AnnovexModuleManager::RemoveLayer(LONG index) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupLayers>(Route::Manager, &IMarkupLayers::RemoveLayer, index);
}

HRESULT AnnovexModuleManager::GetLayerCount(LONG* count) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupLayers>(Route::Manager, &IMarkupLayers::GetLayerCount, count);
}

HRESULT AnnovexModuleManager::FindLayer(WCHAR* name, LONG* index) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupLayers>(Route::Manager, &IMarkupLayers::FindLayer, name, index);
}

HRESULT AnnovexModuleManager::GetLayerName(LONG index, ULONG* length, WCHAR* buffer) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupLayers>(Route::Manager, &IMarkupLayers::GetLayerName, index, length,
                                  buffer);
}

HRESULT AnnovexModuleManager::SetLayerLegend(LONG index, LONG legend) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupLayers>(Route::Manager, &IMarkupLayers::SetLayerLegend, index, legend);
}

HRESULT AnnovexModuleManager::QueryLayerFlagA(LONG index, BOOL* set) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupLayers>(Route::Manager, &IMarkupLayers::QueryLayerFlagA, index, set);
}

HRESULT AnnovexModuleManager::SetLayerFlagA(LONG index, LONG value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupLayers>(Route::Manager, &IMarkupLayers::SetLayerFlagA, index, value);
}

HRESULT AnnovexModuleManager::ApplyLayerOperation(LONG index) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupLayers>(Route::Manager, &IMarkupLayers::ApplyLayerOperation, index);
}

HRESULT AnnovexModuleManager::GetCurrentLayer(LONG* index) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupLayers>(Route::Manager, &IMarkupLayers::GetCurrentLayer, index);
}

HRESULT AnnovexModuleManager::QueryLayerFlagB(LONG index, BOOL* set) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupLayers>(Route::Manager, &IMarkupLayers::QueryLayerFlagB, index, set);
}

HRESULT AnnovexModuleManager::SetCurrentLayer(LONG index, LONG unused) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupLayers>(Route::Manager, &IMarkupLayers::SetCurrentLayer, index, unused);
}

HRESULT AnnovexModuleManager::SetLayerDisplay(LONG value) {
    MODULE_MANAGER_STATE();
    // Kept also without an active view: views bound later follow it.
    lastLayerDisplay_ = value;
    return Forward<IMarkupLayers>(Route::Manager, &IMarkupLayers::SetLayerDisplay, value);
}

HRESULT AnnovexModuleManager::GetLayerDisplay(LONG* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupLayers>(Route::Manager, &IMarkupLayers::GetLayerDisplay, value);
}

HRESULT AnnovexModuleManager::GetLayerItemCount(LONG index, LONG* count) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupLayers>(Route::Manager, &IMarkupLayers::GetLayerItemCount, index, count);
}

// ILineEndSettings

HRESULT AnnovexModuleManager::SetLineStartStyle(LONG value) {
    MODULE_MANAGER_STATE();
    return Forward<ILineEndSettings>(Route::Manager, &ILineEndSettings::SetLineStartStyle, value);
}

HRESULT AnnovexModuleManager::SetLineStartSize(LONG value) {
    MODULE_MANAGER_STATE();
    return Forward<ILineEndSettings>(Route::Manager, &ILineEndSettings::SetLineStartSize, value);
}

HRESULT AnnovexModuleManager::SetLineEndStyle(LONG value) {
    MODULE_MANAGER_STATE();
    return Forward<ILineEndSettings>(Route::Manager, &ILineEndSettings::SetLineEndStyle, value);
}

HRESULT AnnovexModuleManager::SetLineEndSize(LONG value) {
    MODULE_MANAGER_STATE();
    return Forward<ILineEndSettings>(Route::Manager, &ILineEndSettings::SetLineEndSize, value);
}

HRESULT AnnovexModuleManager::SetLineStartLength(LONG value) {
    MODULE_MANAGER_STATE();
    return Forward<ILineEndSettings>(Route::Manager, &ILineEndSettings::SetLineStartLength, value);
}

HRESULT AnnovexModuleManager::SetLineStartWidth(LONG value) {
    MODULE_MANAGER_STATE();
    return Forward<ILineEndSettings>(Route::Manager, &ILineEndSettings::SetLineStartWidth, value);
}

HRESULT AnnovexModuleManager::SetLineEndLength(LONG value) {
    MODULE_MANAGER_STATE();
    return Forward<ILineEndSettings>(Route::Manager, &ILineEndSettings::SetLineEndLength, value);
}

HRESULT AnnovexModuleManager::SetLineEndWidth(LONG value) {
    MODULE_MANAGER_STATE();
    return Forward<ILineEndSettings>(Route::Manager, &ILineEndSettings::SetLineEndWidth, value);
}

// IMarkupSettingsQuery

HRESULT AnnovexModuleManager::GetLineColor(FLOAT* red, FLOAT* green, FLOAT* blue) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetLineColor, red,
                                         green, blue);
}

HRESULT AnnovexModuleManager::GetLineStyle(LONG* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetLineStyle,
                                         value);
}

HRESULT AnnovexModuleManager::GetLineWidth(FLOAT* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetLineWidth,
                                         value);
}

HRESULT AnnovexModuleManager::GetEdgeColor(FLOAT* red, FLOAT* green, FLOAT* blue) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetEdgeColor, red,
                                         green, blue);
}

HRESULT AnnovexModuleManager::GetEdgeStyle(LONG* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetEdgeStyle,
                                         value);
}

HRESULT AnnovexModuleManager::GetEdgeWidth(FLOAT* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetEdgeWidth,
                                         value);
}

HRESULT AnnovexModuleManager::GetFillColor(FLOAT* red, FLOAT* green, FLOAT* blue) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetFillColor, red,
                                         green, blue);
}

HRESULT AnnovexModuleManager::GetFillStyle(LONG* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetFillStyle,
                                         value);
}

HRESULT AnnovexModuleManager::GetFontColor(FLOAT* red, FLOAT* green, FLOAT* blue) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetFontColor, red,
                                         green, blue);
}

HRESULT AnnovexModuleManager::GetFontFace(ULONG* length, WCHAR* buffer) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetFontFace, length,
                                         buffer);
}

HRESULT AnnovexModuleManager::GetFontBold(BOOL* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetFontBold, value);
}

HRESULT AnnovexModuleManager::GetFontItalic(BOOL* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetFontItalic,
                                         value);
}

HRESULT AnnovexModuleManager::GetFontStrikeout(BOOL* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetFontStrikeout,
                                         value);
}

HRESULT AnnovexModuleManager::GetFontUnderline(BOOL* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetFontUnderline,
                                         value);
}

HRESULT AnnovexModuleManager::GetFontSize(LONG* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetFontSize, value);
}

HRESULT AnnovexModuleManager::GetFillTransparency(FLOAT* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetFillTransparency,
                                         value);
}

HRESULT AnnovexModuleManager::GetAddPartName(BOOL* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetAddPartName,
                                         value);
}

HRESULT AnnovexModuleManager::GetAddFamilyName(BOOL* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetAddFamilyName,
                                         value);
}

HRESULT AnnovexModuleManager::GetTextFrameShape(LONG* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetTextFrameShape,
                                         value);
}

HRESULT AnnovexModuleManager::GetAddTextToSiblings(BOOL* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager,
                                         &IMarkupSettingsQuery::GetAddTextToSiblings, value);
}

HRESULT AnnovexModuleManager::GetCurrentAttribute(ULONG* length, WCHAR* buffer) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetCurrentAttribute,
                                         length, buffer);
}

HRESULT AnnovexModuleManager::GetIncludeLabels(BOOL* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetIncludeLabels,
                                         value);
}

HRESULT AnnovexModuleManager::GetLineStartStyle(LONG* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetLineStartStyle,
                                         value);
}

HRESULT AnnovexModuleManager::GetLineStartSize(LONG* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetLineStartSize,
                                         value);
}

HRESULT AnnovexModuleManager::GetLineEndStyle(LONG* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetLineEndStyle,
                                         value);
}

HRESULT AnnovexModuleManager::GetLineEndSize(LONG* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetLineEndSize,
                                         value);
}

HRESULT AnnovexModuleManager::GetLineStartLength(LONG* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetLineStartLength,
                                         value);
}

HRESULT AnnovexModuleManager::GetLineStartWidth(LONG* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetLineStartWidth,
                                         value);
}

HRESULT AnnovexModuleManager::GetLineEndLength(LONG* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetLineEndLength,
                                         value);
}

HRESULT AnnovexModuleManager::GetLineEndWidth(LONG* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetLineEndWidth,
                                         value);
}

HRESULT AnnovexModuleManager::GetCalloutValue1(LONG* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetCalloutValue1,
                                         value);
}

HRESULT AnnovexModuleManager::GetCalloutValue2(LONG* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetCalloutValue2,
                                         value);
}

HRESULT AnnovexModuleManager::GetNextAlphaCalloutId(ULONG* length, char* buffer) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(
        Route::Manager, &IMarkupSettingsQuery::GetNextAlphaCalloutId, length, buffer);
}

HRESULT AnnovexModuleManager::GetCalloutValue3(LONG* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetCalloutValue3,
                                         value);
}

HRESULT AnnovexModuleManager::GetCalloutValue4(LONG* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetCalloutValue4,
                                         value);
}

HRESULT AnnovexModuleManager::GetCalloutValue5(LONG* value) {
    MODULE_MANAGER_STATE();
    return Forward<IMarkupSettingsQuery>(Route::Manager, &IMarkupSettingsQuery::GetCalloutValue5,
                                         value);
}

// ITextFrameStyle

HRESULT AnnovexModuleManager::SetTextFrameStyle(LONG style) {
    MODULE_MANAGER_STATE();
    return Forward<ITextFrameStyle>(Route::Manager, &ITextFrameStyle::SetTextFrameStyle, style);
}

HRESULT AnnovexModuleManager::GetTextFrameStyle(LONG* style) {
    MODULE_MANAGER_STATE();
    return Forward<ITextFrameStyle>(Route::Manager, &ITextFrameStyle::GetTextFrameStyle, style);
}

// IBuildPartInstanceData

HRESULT AnnovexModuleManager::BuildPartInstanceData(IPartInstance** partInstance, ULONG currentNode,
                                                    ULONG nodeInstance, LPWSTR partName) {
    MODULE_MANAGER_STATE();
    return Forward<IBuildPartInstanceData>(Route::Manager,
                                           &IBuildPartInstanceData::BuildPartInstanceData,
                                           partInstance, currentNode, nodeInstance, partName);
}

// ITextSourceRegistration: while a text source is registered the menus are left alone.

HRESULT AnnovexModuleManager::RegisterTextSource(IUnknown* source) {
    MODULE_MANAGER_STATE();
    if (source == nullptr) {
        return E_INVALIDARG;
    }
    const BOOL formerSuppression = menuCallsSuppressed_;
    menuCallsSuppressed_ = TRUE;
    auto found = viewMap_.find(activeView_);
    if (found == viewMap_.end()) {
        return S_OK;
    }
    CComPtr<ITextSourceRegistration> registration;
    HRESULT result = module_manager::QueryFor(found->second, &registration);
    if (SUCCEEDED(result)) {
        result = registration->RegisterTextSource(source);
    }
    if (FAILED(result)) {
        // No source was registered: the menus must not stay frozen.
        menuCallsSuppressed_ = formerSuppression;
        return result;
    }
    return S_OK;
}

HRESULT AnnovexModuleManager::UnregisterTextSource(IUnknown* source) {
    MODULE_MANAGER_STATE();
    if (source == nullptr) {
        return E_INVALIDARG;
    }
    menuCallsSuppressed_ = FALSE;
    auto found = viewMap_.find(activeView_);
    if (found == viewMap_.end()) {
        return S_OK;
    }
    CComPtr<ITextSourceRegistration> registration;
    HRESULT result = module_manager::QueryFor(found->second, &registration);
    if (SUCCEEDED(result)) {
        result = registration->UnregisterTextSource(source);
    }
    return FAILED(result) ? result : S_OK;
}
