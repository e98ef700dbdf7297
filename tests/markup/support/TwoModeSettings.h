// A small COM object over the settings interfaces, holding two mode contexts as the markup
// manager does: the test says which is current and what the preference exchange answers, and
// reads the contexts' fields where no getter shows them.
#pragma once

#include <vector>

#include "markup/MarkupSettingsBase.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"

// Puts the code of MarkupSettingsBase under test by answering its two virtual hooks from public
// fields. CurrentContext returns whichever context `current` points to, and ExchangePreferences
// logs its argument and returns a preset result. SettingsFixture creates the object and queries it
// once per interface, so a test can call through an interface and then look at the outcome through
// `object`.
class TwoModeSettings : public MarkupSettingsBase, public CComObjectRootEx<CComSingleThreadModel> {
public:
    BEGIN_COM_MAP(TwoModeSettings)
    COM_INTERFACE_ENTRY(IMarkupSettings)
    COM_INTERFACE_ENTRY(ITextOptionSettings)
    COM_INTERFACE_ENTRY(ITextLabelSettings)
    COM_INTERFACE_ENTRY(IPreferenceSync)
    COM_INTERFACE_ENTRY(ILineEndSettings)
    COM_INTERFACE_ENTRY(IMarkupSettingsQuery)
    COM_INTERFACE_ENTRY(ITextFrameStyle)
    END_COM_MAP()

    TwoModeSettings() {
        // Both contexts start from the same defaults, so a later difference between them comes
        // from the calls a test made.
        SetDefaults(markupContext);
        SetDefaults(calloutContext);
    }

    // PINNOTE_MODE selects calloutContext; any other mode value selects markupContext.
    void MakeCurrent(MARKUP_MODE mode) {
        current = mode == PINNOTE_MODE ? &calloutContext : &markupContext;
    }

    MarkupModeContext markupContext;
    MarkupModeContext calloutContext;
    MarkupModeContext* current = &markupContext;

    // What ExchangePreferences was asked, and what it answers.
    std::vector<BOOL> exchanges;
    HRESULT exchangeResult = S_OK;

    using MarkupSettingsBase::calloutSetting1;
    using MarkupSettingsBase::calloutSetting2;
    using MarkupSettingsBase::calloutSetting3;
    using MarkupSettingsBase::calloutSetting4;
    using MarkupSettingsBase::calloutSetting5;
    using MarkupSettingsBase::nextAlphaCalloutId;

protected:
    MarkupModeContext& CurrentContext() override { return *current; }
    HRESULT ExchangePreferences(BOOL save) override {
        // The request is logged before the result is returned, so a planned failure is counted
        // too.
        exchanges.push_back(save);
        return exchangeResult;
    }
};

// One object and its seven interfaces, as the host holds them.
struct SettingsFixture {
    SettingsFixture() {
        CComObject<TwoModeSettings>* made = nullptr;
        if (SUCCEEDED(CComObject<TwoModeSettings>::CreateInstance(&made))) {
            object = made;
            // CreateInstance hands over an object with no reference held for the caller, so the
            // fixture takes its own before the queries add theirs.
            made->AddRef();
            made->QueryInterface(IID_PPV_ARGS(&settings));
            made->QueryInterface(IID_PPV_ARGS(&textOptions));
            made->QueryInterface(IID_PPV_ARGS(&textLabels));
            made->QueryInterface(IID_PPV_ARGS(&sync));
            made->QueryInterface(IID_PPV_ARGS(&lineEnds));
            made->QueryInterface(IID_PPV_ARGS(&query));
            made->QueryInterface(IID_PPV_ARGS(&frameStyle));
        }
    }
    ~SettingsFixture() {
        // Members are destroyed only after this body, so the interface pointers are released by
        // hand to make the fixture's own reference the last to go.
        settings.Release();
        textOptions.Release();
        textLabels.Release();
        sync.Release();
        lineEnds.Release();
        query.Release();
        frameStyle.Release();
        if (object != nullptr) {
            object->Release();
        }
    }
    SettingsFixture(const SettingsFixture&) = delete;
    SettingsFixture& operator=(const SettingsFixture&) = delete;

    CComObject<TwoModeSettings>* object = nullptr;
    CComPtr<IMarkupSettings> settings;
    CComPtr<ITextOptionSettings> textOptions;
    CComPtr<ITextLabelSettings> textLabels;
    CComPtr<IPreferenceSync> sync;
    CComPtr<ILineEndSettings> lineEnds;
    CComPtr<IMarkupSettingsQuery> query;
    CComPtr<ITextFrameStyle> frameStyle;
};
