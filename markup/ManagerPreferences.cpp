// The markup manager's own entries to attribute application and the preference exchange: its
// bindings and preference fields handed to tools/MarkupAttributes and tools/PreferenceExchange.
#include "markup/AnnovexManager.h"
#include "platform/kernel/Directories.h"
#include "platform/shell/DocumentsFolder.h"
#include "tools/MarkupAttributes.h"
#include "tools/PreferenceExchange.h"

namespace {

// "SymbolLibrary" in the user's documents folder; empty when that folder cannot be had.
CZELString DefaultSymbolLibraryFolder() {
    char documents[270] = {};
    if (FAILED(SHGetFolderPath(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr,
                               SHGFP_TYPE_CURRENT, documents)) ||
        documents[0] == '\0') {
        return {};
    }
    return CZELString(documents) + "\\SymbolLibrary";
}

// An existing folder is fine; one that cannot be made is the library's to report.
void MakeFolder(const CZELString& folder) {
    CreateDirectory(folder, nullptr);
}

}  // namespace

ManagerPreferenceFields AnnovexManager::PreferenceFields() {
    return {calloutSetting1,
            calloutSetting2,
            calloutSetting3,
            calloutSetting4,
            calloutSetting5,
            nextAlphaCalloutId,
            symbols_.symbolSetting1,
            symbols_.symbolSetting2,
            symbols_.symbolSetting3,
            symbols_.symbolExtent1,
            symbols_.symbolExtent2,
            symbols_.symbolExtent3,
            symbols_.symbolExtentUnit,
            symbols_.symbolExtentsConverted,
            symbols_.symbolLibraryLocation,
            symbols_.symbolLibraryFolder,
            widthUnitFlag_};
}

ViewBindings AnnovexManager::Bindings() const {
    return {objectBroker_.p, view3D_.p, modelTree_.p, viewSettings_.p};
}

HRESULT AnnovexManager::ApplyCurrentAttributes(IAnnotationObject3D* markup) {
    ManagerPreferenceFields fields = PreferenceFields();
    return ApplyMarkupAttributes(CurrentContext(), Bindings(), fields, picked_, markup);
}

HRESULT AnnovexManager::ExchangePreferences(BOOL save) {
    // The earlier edition keeps its preferences in the registry, read once at construction.
    if (Edition().registryPreferences) {
        return S_OK;
    }
    ManagerPreferenceFields fields = PreferenceFields();
    const LibraryFolders folders{[] { return DefaultSymbolLibraryFolder(); },
                                 [](const CZELString& folder) { MakeFolder(folder); }};
    return ExchangeMarkupPreferences(CurrentContext(), CalloutContextIsCurrent(), Bindings(),
                                     fields, folders, save);
}
