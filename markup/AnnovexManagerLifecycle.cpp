// The markup manager's life: construction with both mode contexts at their defaults, the part
// object made in the final construction, and what the final release and the destructor let go.
#include "edition2/RegistryPreferenceStore.h"
#include "edition2/RegistryPreferences.h"
#include "hostapi/ZELComCreate.h"
#include "markup/AnnovexManager.h"
#include "module/common/ModuleState.h"

AnnovexManager::AnnovexManager()
    : markupContext_(std::make_unique<MarkupModeContext>()),
      calloutContext_(std::make_unique<MarkupModeContext>()) {
    SetDefaults(*markupContext_);
    SetDefaults(*calloutContext_);
    currentContext_ = markupContext_.get();
    // The earlier edition has no host preference store: its one mode's preferences come from
    // the registry, read once here, with every value the registry lacks written back.
    if (Edition().registryPreferences) {
        ANNOVEX_MODULE_STATE();
        SetEarlierEditionDefaults(*markupContext_);
        RegistryPreferenceStore store(RegistryPreferenceKeyPath());
        LoadPreferencesFromRegistry(*markupContext_, store);
    }
}

// Every held binding goes with its member.
AnnovexManager::~AnnovexManager() = default;

HRESULT AnnovexManager::FinalConstruct() {
    ANNOVEX_MODULE_STATE();
    CComPtr<IAnnovexPart> part;
    HRESULT result = ZELCoCreateInstance(CLSID_AnnovexPart, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IAnnovexPart, reinterpret_cast<void**>(&part));
    if (FAILED(result)) {
        return result;
    }
    if (!part) {
        return E_NOINTERFACE;
    }
    // The part object keeps this manager without a reference: the manager owns it.
    result = part->BindManager(static_cast<IAnnovexManager*>(this));
    if (FAILED(result)) {
        return result;
    }
    partObject_ = part;
    return S_OK;
}

void AnnovexManager::FinalRelease() {
    ANNOVEX_MODULE_STATE();
    AdviseNodeChangeSink(false);
    // Both lists release their markups, and both fonts go with their contexts.
    currentContext_ = nullptr;
    markupContext_.reset();
    calloutContext_.reset();
    ReleaseSymbolManager();
    symbols_.symbolLibraryLocation.Release();
}
