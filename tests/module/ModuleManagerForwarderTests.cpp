// The forwarded settings and layer interfaces, for both editions: each call reaches the same
// method of the active view's manager with the same arguments; E_FAIL without one,
// CO_E_NOT_SUPPORTED when it lacks the interface, its failure passed on; the interfaces
// each edition's module manager answers; and the text-source registration.
#include "tests/module/support/ModuleManagerFixture.h"

#include "hostapi/host/FrameModule.h"

namespace module_testing {
namespace {

using ::testing::ElementsAre;

class ModuleManagerForwarderTests : public ModuleManagerTest {
protected:
    void SetUp() override {
        ModuleManagerTest::SetUp();
        Start();
    }
};

TEST_P(ModuleManagerForwarderTests, CallsReachTheActiveViewsManager) {
    const ULONG first = OpenView();
    OpenView();
    host_->Log().Clear();
    CComPtr<IMarkupSettings> settings = As<IMarkupSettings>();
    EXPECT_EQ(settings->SetLineColor(0.25f, 0.5f, 1.0f), S_OK);
    EXPECT_EQ((*managers_)[1].lastRed, 0.25f);
    EXPECT_EQ((*managers_)[1].lastGreen, 0.5f);
    EXPECT_EQ((*managers_)[1].lastBlue, 1.0f);
    EXPECT_EQ(settings->SetFontSize(12), S_OK);
    EXPECT_EQ(As<ITextOptionSettings>()->SetAddTextToSiblings(TRUE), S_OK);
    EXPECT_EQ(As<ILineEndSettings>()->SetLineStartStyle(2), S_OK);
    FLOAT width = 0;
    EXPECT_EQ(As<IMarkupSettingsQuery>()->GetLineWidth(&width), S_OK);
    EXPECT_EQ(width, 2.5f);
    LONG count = 0;
    EXPECT_EQ(As<IMarkupLayers>()->GetLayerCount(&count), S_OK);
    EXPECT_EQ(count, 3);
    EXPECT_THAT(CallsOf("Manager2."),
                ElementsAre("Manager2.SetLineColor()", "Manager2.SetFontSize(12)",
                            "Manager2.SetAddTextToSiblings(1)", "Manager2.SetLineStartStyle(2)",
                            "Manager2.GetLineWidth()", "Manager2.GetLayerCount()"));

    link_->ViewActivated(first);
    EXPECT_EQ(settings->SetFontSize(9), S_OK);
    EXPECT_TRUE(host_->Log().Contains("Manager1.SetFontSize(9)"));
}

TEST_P(ModuleManagerForwarderTests, AnswersWithoutAManagerOrInterfaceAndPassesFailuresOn) {
    CComPtr<IMarkupSettings> settings = As<IMarkupSettings>();
    CComPtr<ITextOptionSettings> options = As<ITextOptionSettings>();
    CComPtr<ILineEndSettings> lineEnds = As<ILineEndSettings>();
    EXPECT_EQ(settings->SetLineColor(1, 0, 0), E_FAIL);  // no view yet
    OpenView();
    MarkupManagerDouble& manager = (*managers_)[0];

    host_->Faults().Fail("Manager1.SetFontSize(", E_ACCESSDENIED);
    EXPECT_EQ(settings->SetFontSize(10), E_ACCESSDENIED);
    manager.answer = S_FALSE;  // a success other than S_OK is S_OK to the host
    EXPECT_EQ(settings->SetFontSize(10), S_OK);
    manager.answer = S_OK;

    manager.missing.insert("ILineEndSettings");
    EXPECT_EQ(lineEnds->SetLineStartStyle(1), CO_E_NOT_SUPPORTED);
    // The text options are reached through the manager's settings interface.
    manager.missing.insert("IMarkupSettings");
    EXPECT_EQ(options->SetAddTextToSiblings(TRUE), CO_E_NOT_SUPPORTED);
    EXPECT_EQ(settings->SetFontSize(10), CO_E_NOT_SUPPORTED);
}

TEST_P(ModuleManagerForwarderTests, AnswersTheInterfacesOfItsEdition) {
    struct Case {
        const char* name;
        IID iid;
        bool current;
        bool earlier;
    };
    const Case cases[] = {
        {"IAnnovexModuleManager", IID_IAnnovexModuleManager, true, true},
        {"IAnnovexViewLookup", IID_IAnnovexViewLookup, true, true},
        {"IQDObjectClient", IID_IQDObjectClient, true, true},
        {"IQDFrameModule", IID_IQDFrameModule, true, true},
        {"ICommandServiceSink", IID_ICommandServiceSink, true, true},
        {"IAnnotationEventSink", IID_IAnnotationEventSink, true, true},
        {"IMarkupSettings", IID_IMarkupSettings, true, true},
        {"ITextOptionSettings", IID_ITextOptionSettings, true, true},
        {"ITextLabelSettings", IID_ITextLabelSettings, true, true},
        {"ITextSourceRegistration", IID_ITextSourceRegistration, true, true},
        {"ISessionDataAccess", IID_ISessionDataAccess, true, true},
        {"ILayerProvider", IID_ILayerProvider, true, true},
        {"IMarkupLayers", IID_IMarkupLayers, true, true},
        {"ILineEndSettings", IID_ILineEndSettings, true, true},
        {"IMarkupSettingsQuery", IID_IMarkupSettingsQuery, true, true},
        {"IAnnovexLoadState", IID_IAnnovexLoadState, true, false},
        {"IPreferenceSync", IID_IPreferenceSync, true, false},
        {"ITextFrameStyle", IID_ITextFrameStyle, true, false},
        {"IBuildPartInstanceData", IID_IBuildPartInstanceData, true, false},
        {"IHostModeSink", IID_IHostModeSink, true, false},
        {"IViewSessionSink", IID_IViewSessionSink, true, false},
        // Registered with each view's router by pointer, never handed out.
        {"ICommandTarget", IID_ICommandTarget, false, false},
    };
    for (const Case& c : cases) {
        void* object = &object;
        const HRESULT result = module_manager_->QueryInterface(c.iid, &object);
        EXPECT_EQ(result, (Current() ? c.current : c.earlier) ? S_OK : E_NOINTERFACE) << c.name;
        if (SUCCEEDED(result)) {
            static_cast<IUnknown*>(object)->Release();
        } else {
            EXPECT_EQ(object, nullptr) << c.name;
        }
    }
}

TEST_P(ModuleManagerForwarderTests, TextSourceRegistrationGoesToTheActiveViewsManager) {
    CComPtr<ITextSourceRegistration> registration = As<ITextSourceRegistration>();
    IUnknown* source = static_cast<IUnknown*>(managers_.get());
    EXPECT_EQ(registration->RegisterTextSource(nullptr), E_INVALIDARG);
    EXPECT_EQ(registration->RegisterTextSource(source), S_OK);  // no view: nothing to forward
    OpenView();
    host_->Log().Clear();
    EXPECT_EQ(registration->RegisterTextSource(source), S_OK);
    host_->Faults().Fail("Manager1.UnregisterTextSource(", E_FAIL);
    EXPECT_EQ(registration->UnregisterTextSource(source), E_FAIL);
    EXPECT_THAT(CallsOf("Manager1."), ElementsAre("Manager1.RegisterTextSource()",
                                                  "Manager1.UnregisterTextSource() -> E_FAIL"));
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Editions, ModuleManagerForwarderTests,
                         ::testing::Values(&kCurrentEdition, &kEarlierEdition), EditionName);

}  // namespace module_testing
