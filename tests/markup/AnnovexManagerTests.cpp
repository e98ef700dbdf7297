// The markup manager object before and around its binding: the construction defaults, the part
// object its final construction makes (and what a failure there leaves), the interfaces it
// answers, the authoring binding, the remove-all prompt, and the methods that need a binding
// when none is there.
#include "tests/markup/support/MarkupManagerFixture.h"

namespace markup_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each output below starts from a value other than the expected default, such as 99 for a state of
// 0, so a getter that returns S_OK without writing its output fails the test.
TEST_F(MarkupManagerTest, StartsWithTheMarkupContextAndTheDefaults) {
    ASSERT_EQ(MakeManager(), S_OK);

    ULONG state = 99;
    EXPECT_EQ(manager_->GetGUIState(&state), S_OK);
    EXPECT_EQ(state, 0u);
    annotationType shape = PINNOTE_SELECT;
    EXPECT_EQ(manager_->GetShapeToDrawMode(&shape), S_OK);
    EXPECT_EQ(shape, ANNOVEX_SELECT);
    annotationAnchorType anchor = ANNOVEX_ANCHOR;
    EXPECT_EQ(manager_->GetAnchorMode(&anchor), S_OK);
    EXPECT_EQ(anchor, ANNOVEX_FLOAT);
    annotationFillType fill = ANNOVEX_WIREFRAME;
    EXPECT_EQ(manager_->GetFillMode(&fill), S_OK);
    EXPECT_EQ(fill, ANNOVEX_FILL);
    MARKUP_MODE mode = PINNOTE_MODE;
    EXPECT_EQ(manager_->GetActiveMode(&mode), S_OK);
    EXPECT_EQ(mode, ANNOVEX_MODE);
    LONG prompt = 0;
    EXPECT_EQ(As<IRemoveAllPromptSetting>()->GetRemoveAllPrompt(&prompt), S_OK);
    EXPECT_EQ(prompt, 1);

    EXPECT_FALSE(object_->CalloutContextIsCurrent());
    EXPECT_EQ(object_->NextMarkupId(), 1);
    EXPECT_THAT(std::vector<double>(object_->GestureValues(), object_->GestureValues() + 3),
                ElementsAre(-1.0, -1.0, -1.0));
    const AnnovexManager::SymbolPreferences& symbols = object_->SymbolSettings();
    EXPECT_EQ(symbols.symbolSetting1, 3);
    EXPECT_EQ(symbols.symbolSetting2, 0);
    EXPECT_EQ(symbols.symbolSetting3, 5);
    EXPECT_EQ(symbols.symbolExtent1, 64.0f);
    EXPECT_EQ(symbols.symbolExtent2, 64.0f);
    EXPECT_EQ(symbols.symbolExtent3, 7.0f);
    EXPECT_EQ(symbols.symbolExtentUnit, 0);
    EXPECT_EQ(symbols.symbolExtentsConverted, FALSE);
    EXPECT_TRUE(symbols.symbolLibraryFolder.IsEmpty());
    EXPECT_EQ(object_->WidthUnitFlag(), 0);
    EXPECT_EQ(object_->ViewHandle(), 0u);

    // The part object was made and bound to this manager, which it does not hold.
    ASSERT_EQ(parts_->Made().size(), 1u);
    EXPECT_EQ((*parts_)[0].manager, manager_.p);
    // The single reference is the manager's own. The part points back at the manager without
    // counting it, since two counted pointers would keep both objects alive for good.
    EXPECT_EQ((*parts_)[0].References(), 1u);
    EXPECT_THAT(host_.Log().LinesOf("Part1"), ElementsAre("Part1.BindManager()"));
}

TEST_F(MarkupManagerTest, NullOutputsGivePointerErrors) {
    // Only the constructed object is needed here: no view or module manager is bound, so E_POINTER
    // has to come from the argument check alone.
    ASSERT_EQ(MakeManager(), S_OK);
    EXPECT_EQ(manager_->GetGUIState(nullptr), E_POINTER);
    EXPECT_EQ(manager_->GetShapeToDrawMode(nullptr), E_POINTER);
    EXPECT_EQ(manager_->GetAnchorMode(nullptr), E_POINTER);
    EXPECT_EQ(manager_->GetFillMode(nullptr), E_POINTER);
    EXPECT_EQ(manager_->GetActiveMode(nullptr), E_POINTER);
    EXPECT_EQ(As<IRemoveAllPromptSetting>()->GetRemoveAllPrompt(nullptr), E_POINTER);
}

// A part object that cannot be had or bound fails the construction: no manager is handed
// out and the part object is let go.
TEST_F(MarkupManagerTest, FailedPartObjectFailsTheConstruction) {
    struct Case {
        const char* name;
        bool refuses;
        const char* failingCall;
        HRESULT expected;
    };
    // The first case stops before any binding, when the part's interface is asked for; the second
    // gets the interface and fails in BindManager. Together they cover both exits after the part
    // has been created.
    const Case cases[] = {
        {"part class without its interface", true, nullptr, E_NOINTERFACE},
        {"binding refused", false, "Part", E_FAIL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The callback has to be set before MakeManager, because the part is made and bound inside
        // that call. It is set again on each pass since it reads that pass's case.
        parts_->prepare = [&](PartObjectDouble& part) {
            part.refusesPartInterface = c.refuses;
            // The table's "Part" only switches the fault on. The text to match is built from the
            // part's own name, which carries a number, as in "Part1.BindManager(".
            if (c.failingCall != nullptr) {
                host_.Faults().Fail(part.Name() + ".BindManager(", E_FAIL);
            }
        };
        EXPECT_EQ(MakeManager(), c.expected);
        EXPECT_FALSE(manager_);
        // The factory's list keeps the double after its last reference has gone, so the count can
        // still be read; 0 shows that the failed construction leaked nothing.
        EXPECT_EQ(parts_->Made().back()->References(), 0u);
    }
}

TEST_F(MarkupManagerTest, AnswersItsInterfacesInTheCurrentEdition) {
    ASSERT_EQ(MakeManager(), S_OK);
    CComPtr<IUnknown> identity;
    ASSERT_EQ(manager_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
    // COM identity requires every query for IUnknown to give the same pointer. An object with
    // several interfaces has several IUnknown bases, and this fixes which one is the answer.
    EXPECT_EQ(identity.p, static_cast<IUnknown*>(manager_.p));
    EXPECT_TRUE(As<IAuthoringBinding>());
    EXPECT_TRUE(As<IRemoveAllPromptSetting>());
    EXPECT_TRUE(As<IViewSettingsSink>());
    EXPECT_TRUE(As<IMarkupSettingsQuery>());
    EXPECT_TRUE(As<IPreferenceSync>());
    EXPECT_TRUE(As<ITextFrameStyle>());
}

TEST_F(MarkupManagerTest, AuthoringServiceIsHeldAndANullOneRefused) {
    ASSERT_EQ(MakeManager(), S_OK);
    CComPtr<IAuthoringBinding> binding = As<IAuthoringBinding>();
    IAuthoringObject* authoring = &host_.Authoring().Object();
    host::AuthoringObject& object = host_.Authoring().Object();
    // The host's authoring object may already have references of its own, so the counts are
    // compared with this starting value and not with fixed numbers.
    const ULONG before = object.References();

    EXPECT_EQ(binding->SetAuthoringService(authoring), S_OK);
    EXPECT_EQ(object.References(), before + 1);
    // Null keeps the former service; the same one again keeps one reference.
    EXPECT_EQ(binding->SetAuthoringService(nullptr), E_POINTER);
    EXPECT_EQ(binding->SetAuthoringService(authoring), S_OK);
    EXPECT_EQ(object.References(), before + 1);

    // This local pointer is itself a reference to the manager. If it were still held,
    // ReleaseManager would not destroy the manager, and the authoring reference would not be given
    // back.
    binding.Release();
    ReleaseManager();
    EXPECT_EQ(object.References(), before);
}

TEST_F(MarkupManagerTest, RemoveAllPromptKeepsWhatIsSet) {
    ASSERT_EQ(MakeManager(), S_OK);
    CComPtr<IRemoveAllPromptSetting> setting = As<IRemoveAllPromptSetting>();
    // The 7 shows that the value is stored as given and not reduced to 0 or 1. The read starts at
    // -1, which is not among the values set.
    for (LONG value : {0, 1, 7}) {
        EXPECT_EQ(setting->SetRemoveAllPrompt(value), S_OK);
        LONG read = -1;
        EXPECT_EQ(setting->GetRemoveAllPrompt(&read), S_OK);
        EXPECT_EQ(read, value);
    }
}

TEST_F(MarkupManagerTest, MethodsThisModuleLeavesOutChangeNothing) {
    ASSERT_EQ(MakeManager(), S_OK);
    BYTE text[] = "note";
    LONG top = 5;
    EXPECT_EQ(manager_->ProcessFloatTextDialog(text), E_NOTIMPL);
    EXPECT_EQ(manager_->WalkTreeAndAddMarkup(&top), E_NOTIMPL);
    EXPECT_EQ(top, 5);
    // A deliberately non-null pointer that is never dereferenced: AddMarkup must clear its output
    // even though it returns E_NOTIMPL, whereas WalkTreeAndAddMarkup leaves its argument at 5.
    IAnnotationObject3D* made = reinterpret_cast<IAnnotationObject3D*>(&top);
    EXPECT_EQ(manager_->AddMarkup(GUID{}, sizeof text, text, &made), E_NOTIMPL);
    EXPECT_EQ(made, nullptr);
    ULONG state = 99;
    EXPECT_EQ(manager_->GetGUIState(&state), S_OK);
    EXPECT_EQ(state, 0u);
}

// Before the view is bound nothing is called: the redraw, the settings sink and a binding
// attempt without a module manager or without its broker all answer S_OK doing nothing.
TEST_F(MarkupManagerTest, UnboundManagerCallsNothing) {
    ASSERT_EQ(MakeManager(), S_OK);
    EXPECT_EQ(manager_->Redraw(), S_OK);
    EXPECT_EQ(manager_->NotifyObjCreate(), S_OK);
    ViewSettingsRecord record{1, 1};
    // The sink is called directly, as no view is bound that could send the change.
    EXPECT_EQ(As<IViewSettingsSink>()->OnViewSettingsChanged(&record, 0, 0), S_OK);
    EXPECT_EQ(manager_->NotifyObjDestroy(), S_OK);

    ASSERT_EQ(manager_->BindAnnovexModuleManager(moduleManager_.get()), S_OK);
    // From here a module manager is present but yields no broker. NotifyObjCreate asks for it once
    // and still succeeds, and the later Redraw does not ask again.
    moduleManager_->withholdObjectBroker = true;
    EXPECT_EQ(manager_->NotifyObjCreate(), S_OK);
    EXPECT_EQ(manager_->Redraw(), S_OK);
    // The whole log is compared, so a call from any step above would show up. The first entry
    // comes from the construction.
    EXPECT_THAT(host_.Log().Lines(),
                ElementsAre("Part1.BindManager()", "ModuleManager.GetQDObjectBroker()"));
}

TEST_F(MarkupManagerTest, BindingFailureOfTheModuleManagerIsReturned) {
    MakeBoundManager(host_.OpenView());
    // The fault is set after the module manager is bound, since the broker is only requested in
    // NotifyObjCreate. Unlike a missing broker, which gives S_OK, a failed request passes its own
    // code on.
    host_.Faults().Fail("ModuleManager.GetQDObjectBroker(", E_UNEXPECTED);
    EXPECT_EQ(manager_->NotifyObjCreate(), E_UNEXPECTED);
    EXPECT_EQ(manager_->NotifyObjDestroy(), S_OK);
}

TEST_F(MarkupManagerTest, ModuleManagerIsHeldUntilTheManagerGoes) {
    MakeBoundManager(host_.OpenView());
    EXPECT_EQ(moduleManager_->References(), 1u);
    // A second module manager replaces the first.
    ModuleManagerDouble other(host_.Context(), nullptr, nullptr);
    // The replacement is a local object, so the manager must drop its reference before this test
    // returns; ReleaseManager below sees to that.
    ASSERT_EQ(manager_->BindAnnovexModuleManager(&other), S_OK);
    EXPECT_EQ(moduleManager_->References(), 0u);
    EXPECT_EQ(other.References(), 1u);
    ReleaseManager();
    EXPECT_EQ(other.References(), 0u);
}

}  // namespace
}  // namespace markup_testing
