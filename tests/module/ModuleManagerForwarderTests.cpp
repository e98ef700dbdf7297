// The forwarded settings and layer interfaces, for both editions: each call reaches the same
// method of the active view's manager with the same arguments; E_FAIL without one,
// CO_E_NOT_SUPPORTED when it lacks the interface, its failure passed on; the interfaces
// each edition's module manager answers; and the text-source registration.
#include "tests/module/support/ModuleManagerFixture.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>

#include "hostapi/host/FrameModule.h"

namespace module_testing {
namespace {

using ::testing::ElementsAre;

// Gives each test a started module manager with no view open. Tests that need an active view's
// manager open one themselves, which leaves the answers given before any view exists open to
// testing as well.
class ModuleManagerForwarderTests : public ModuleManagerTest {
protected:
    void SetUp() override {
        ModuleManagerTest::SetUp();
        Start();
    }
};

// Two views are open, and the second is the active one because it was opened last. Its double is
// (*managers_)[1] and logs as "Manager2", so the index is one less than the number in the log.
TEST_P(ModuleManagerForwarderTests, CallsReachTheActiveViewsManager) {
    const ULONG first = OpenView();
    OpenView();
    // Drops whatever start-up and opening the views logged; the exact list checked below would
    // otherwise have to include it.
    host_->Log().Clear();
    // Fetched once and kept across the change of active view further down, so the test also shows
    // that the target is chosen at each call and not when the interface is queried.
    CComPtr<IMarkupSettings> settings = As<IMarkupSettings>();
    // 0.25, 0.5 and 1 have exact binary forms, so the float comparisons and the logged text need
    // no tolerance.
    EXPECT_EQ(settings->SetLineColor(0.25f, 0.5f, 1.0f), S_OK);
    EXPECT_EQ((*managers_)[1].lastRed, 0.25f);
    EXPECT_EQ((*managers_)[1].lastGreen, 0.5f);
    EXPECT_EQ((*managers_)[1].lastBlue, 1.0f);
    EXPECT_EQ(settings->SetFontSize(12), S_OK);
    EXPECT_EQ(As<ITextOptionSettings>()->SetAddTextToSiblings(TRUE), S_OK);
    EXPECT_EQ(As<ILineEndSettings>()->SetLineStartStyle(2), S_OK);
    // Starts at 0 so that the 2.5 can only have been written through the forwarded pointer.
    FLOAT width = 0;
    EXPECT_EQ(As<IMarkupSettingsQuery>()->GetLineWidth(&width), S_OK);
    EXPECT_EQ(width, 2.5f);
    LONG count = 0;
    EXPECT_EQ(As<IMarkupLayers>()->GetLayerCount(&count), S_OK);
    EXPECT_EQ(count, 3);
    // ElementsAre fixes order and number as well as content, so a repeated or stray call fails.
    // The two getters must log the addresses of the locals above: a forwarder that passed its own
    // temporary and copied the result back would return the right value but fail here.
    EXPECT_THAT(
        CallsOf("Manager2."),
        ElementsAre("Manager2.SetLineColor(0.25, 0.5, 1)", "Manager2.SetFontSize(12)",
                    "Manager2.SetAddTextToSiblings(1)", "Manager2.SetLineStartStyle(2)",
                    "Manager2.GetLineWidth(" + host::CallText(host::Address{&width}) + ")",
                    "Manager2.GetLayerCount(" + host::CallText(host::Address{&count}) + ")"));

    // Makes the first view active again without opening or closing anything. The same settings
    // pointer must now lead to Manager1.
    link_->ViewActivated(first);
    EXPECT_EQ(settings->SetFontSize(9), S_OK);
    EXPECT_TRUE(host_->Log().Contains("Manager1.SetFontSize(9)"));
}

// Distinct values for every parameter of a forwarded call, so that a swapped, dropped or
// constant argument shows at the double: numbers count up from 101, floats from 1.5, and
// pointers point at distinct slots the double never reads.
class DistinctArguments {
public:
    // The position counter is shared by all kinds of parameter, so a value also tells where it
    // belongs: for (LONG, pointer, FLOAT) the results are 101, the address of slots_[1] and 3.5.
    // An integer flag gets a value such as 101 too, so reducing it to 0 or 1 on the way would
    // show.
    template <class T>
    T Next() {
        // Positions start at 0 and are never reset, so each call under test needs a fresh object.
        // A pointer in the ninth place or later would fall outside the eight slots.
        const int index = next_++;
        if constexpr (std::is_pointer_v<T>) {
            return reinterpret_cast<T>(&slots_[index]);
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(1.5 + index);
        } else {
            return static_cast<T>(101 + index);
        }
    }

private:
    // The 16-byte alignment suits the usual pointee types, and the size keeps neighbouring
    // addresses 64 bytes apart.
    struct alignas(16) Slot {
        unsigned char bytes[64];
    };
    // The pointers handed out lead into this array, so they are valid only while this object
    // lives.
    Slot slots_[8] = {};
    int next_ = 0;
};

// Hides the interface and the signature behind one function type, so that methods with different
// parameters fit in one table. The name serves both as the trace text and as the key for the
// edition check.
struct ForwardedCall {
    std::string name;
    // Calls the method on the module manager; gives the answer and the line the double must log.
    std::function<HRESULT(IUnknown* moduleManager, std::string& expected)> call;
};

// Interface and Params are deduced from the member pointer, so a table row needs no types of its
// own. For an inherited method the deduced interface would be the base that declares it, and that
// base's IID would be queried.
template <class Interface, class... Params>
ForwardedCall Forwarded(const char* name, HRESULT (Interface::*method)(Params...)) {
    // Captures by value because the function outlives this call. The name is kept as a bare
    // pointer, which holds for the string literals the macro passes.
    return {name, [name, method](IUnknown* moduleManager, std::string& expected) -> HRESULT {
                CComPtr<Interface> target;
                // Any failure of the query is reported as E_NOINTERFACE, and expected stays empty
                // because nothing was called.
                if (FAILED(moduleManager->QueryInterface(UuidOf<Interface>(),
                                                         reinterpret_cast<void**>(&target)))) {
                    return E_NOINTERFACE;
                }
                // Must live until the forwarded call returns, since the tuple holds only addresses
                // into its slots.
                auto arguments = std::make_shared<DistinctArguments>();
                // Braced initialisation evaluates left to right: the first parameter gets 101.
                const std::tuple<Params...> values{arguments->Next<Params>()...};
                // Built from the same tuple that is passed on, and before the call, so the
                // expectation doesn't depend on what the call does. The fixed "Manager1." means
                // the first view's manager has to be the active one.
                expected = std::apply(
                    [&](const auto&... value) {
                        return std::string("Manager1.") + name + "(" +
                               host::JoinCallText(host::Exact(value)...) + ")";
                    },
                    values);
                return std::apply([&](auto... value) { return (target.p->*method)(value...); },
                                  values);
            }};
}
// A macro because the method name is needed both as text and as a member pointer.
// FORWARDED(IMarkupLayers, RemoveLayer) becomes Forwarded("RemoveLayer",
// &IMarkupLayers::RemoveLayer), so the two cannot drift apart.
#define FORWARDED(Interface, method) Forwarded(#method, &Interface::method)

// Every forwarded method reaches the active view's manager once, with each argument in its
// place; only the earlier edition's missing interfaces are not answered.
TEST_P(ModuleManagerForwarderTests, EveryForwardedMethodPassesEachArgumentInItsPlace) {
    OpenView();
    // Interface pointers in these calls lead to zero-filled slots, not to real objects. A
    // forwarder that called AddRef or QueryInterface on such an argument would crash, so arguments
    // must pass through untouched.
    const ForwardedCall calls[] = {
        FORWARDED(IMarkupSettings, SetLineColor),
        FORWARDED(IMarkupSettings, SetLineStyle),
        FORWARDED(IMarkupSettings, SetLineWidth),
        FORWARDED(IMarkupSettings, SetEdgeColor),
        FORWARDED(IMarkupSettings, SetEdgeStyle),
        FORWARDED(IMarkupSettings, SetEdgeWidth),
        FORWARDED(IMarkupSettings, SetFillColor),
        FORWARDED(IMarkupSettings, SetFillStyle),
        FORWARDED(IMarkupSettings, SetFontColor),
        FORWARDED(IMarkupSettings, SetFontFace),
        FORWARDED(IMarkupSettings, SetFontBold),
        FORWARDED(IMarkupSettings, SetFontItalic),
        FORWARDED(IMarkupSettings, SetFontStrikeout),
        FORWARDED(IMarkupSettings, SetFontUnderline),
        FORWARDED(IMarkupSettings, SetFontSize),
        FORWARDED(IMarkupSettings, SetFillTransparency),
        FORWARDED(IMarkupSettings, SetAddPartName),
        FORWARDED(IMarkupSettings, SetAddFamilyName),
        FORWARDED(IMarkupSettings, SetTextFrameShape),
        FORWARDED(ITextOptionSettings, SetAddTextToSiblings),
        FORWARDED(ITextLabelSettings, SetCurrentAttribute),
        FORWARDED(ITextLabelSettings, SetIncludeLabels),
        FORWARDED(IPreferenceSync, SyncPreferences),
        FORWARDED(ITextSourceRegistration, RegisterTextSource),
        FORWARDED(ITextSourceRegistration, UnregisterTextSource),
        FORWARDED(IMarkupLayers, AddLayerWithLegend),
        FORWARDED(IMarkupLayers, AddLayerByName),
        FORWARDED(IMarkupLayers, RenameLayer),
        FORWARDED(IMarkupLayers, AddLayer),
        FORWARDED(IMarkupLayers, RemoveAllLayers),
        FORWARDED(IMarkupLayers, RemoveLayer),
        FORWARDED(IMarkupLayers, GetLayerCount),
        FORWARDED(IMarkupLayers, FindLayer),
        FORWARDED(IMarkupLayers, GetLayerName),
        FORWARDED(IMarkupLayers, SetLayerLegend),
        FORWARDED(IMarkupLayers, QueryLayerFlagA),
        FORWARDED(IMarkupLayers, SetLayerFlagA),
        FORWARDED(IMarkupLayers, ApplyLayerOperation),
        FORWARDED(IMarkupLayers, GetCurrentLayer),
        FORWARDED(IMarkupLayers, QueryLayerFlagB),
        FORWARDED(IMarkupLayers, SetCurrentLayer),
        FORWARDED(IMarkupLayers, SetLayerDisplay),
        FORWARDED(IMarkupLayers, GetLayerDisplay),
        FORWARDED(IMarkupLayers, GetLayerItemCount),
        FORWARDED(ILineEndSettings, SetLineStartStyle),
        FORWARDED(ILineEndSettings, SetLineStartSize),
        FORWARDED(ILineEndSettings, SetLineEndStyle),
        FORWARDED(ILineEndSettings, SetLineEndSize),
        FORWARDED(ILineEndSettings, SetLineStartLength),
        FORWARDED(ILineEndSettings, SetLineStartWidth),
        FORWARDED(ILineEndSettings, SetLineEndLength),
        FORWARDED(ILineEndSettings, SetLineEndWidth),
        FORWARDED(IMarkupSettingsQuery, GetLineColor),
        FORWARDED(IMarkupSettingsQuery, GetLineStyle),
        FORWARDED(IMarkupSettingsQuery, GetLineWidth),
        FORWARDED(IMarkupSettingsQuery, GetEdgeColor),
        FORWARDED(IMarkupSettingsQuery, GetEdgeStyle),
        FORWARDED(IMarkupSettingsQuery, GetEdgeWidth),
        FORWARDED(IMarkupSettingsQuery, GetFillColor),
        FORWARDED(IMarkupSettingsQuery, GetFillStyle),
        FORWARDED(IMarkupSettingsQuery, GetFontColor),
        FORWARDED(IMarkupSettingsQuery, GetFontFace),
        FORWARDED(IMarkupSettingsQuery, GetFontBold),
        FORWARDED(IMarkupSettingsQuery, GetFontItalic),
        FORWARDED(IMarkupSettingsQuery, GetFontStrikeout),
        FORWARDED(IMarkupSettingsQuery, GetFontUnderline),
        FORWARDED(IMarkupSettingsQuery, GetFontSize),
        FORWARDED(IMarkupSettingsQuery, GetFillTransparency),
        FORWARDED(IMarkupSettingsQuery, GetAddPartName),
        FORWARDED(IMarkupSettingsQuery, GetAddFamilyName),
        FORWARDED(IMarkupSettingsQuery, GetTextFrameShape),
        FORWARDED(IMarkupSettingsQuery, GetAddTextToSiblings),
        FORWARDED(IMarkupSettingsQuery, GetCurrentAttribute),
        FORWARDED(IMarkupSettingsQuery, GetIncludeLabels),
        FORWARDED(IMarkupSettingsQuery, GetLineStartStyle),
        FORWARDED(IMarkupSettingsQuery, GetLineStartSize),
        FORWARDED(IMarkupSettingsQuery, GetLineEndStyle),
        FORWARDED(IMarkupSettingsQuery, GetLineEndSize),
        FORWARDED(IMarkupSettingsQuery, GetLineStartLength),
        FORWARDED(IMarkupSettingsQuery, GetLineStartWidth),
        FORWARDED(IMarkupSettingsQuery, GetLineEndLength),
        FORWARDED(IMarkupSettingsQuery, GetLineEndWidth),
        FORWARDED(IMarkupSettingsQuery, GetCalloutValue1),
        FORWARDED(IMarkupSettingsQuery, GetCalloutValue2),
        FORWARDED(IMarkupSettingsQuery, GetNextAlphaCalloutId),
        FORWARDED(IMarkupSettingsQuery, GetCalloutValue3),
        FORWARDED(IMarkupSettingsQuery, GetCalloutValue4),
        FORWARDED(IMarkupSettingsQuery, GetCalloutValue5),
        FORWARDED(ITextFrameStyle, SetTextFrameStyle),
        FORWARDED(ITextFrameStyle, GetTextFrameStyle),
        FORWARDED(IBuildPartInstanceData, BuildPartInstanceData),
    };
    // Looked up by method name alone, so a name listed here must not also belong to an interface
    // that both editions answer. The entries match the rows for these interfaces marked false for
    // the earlier edition in the interface table below.
    const std::set<std::string> currentOnly = {"SyncPreferences", "SetTextFrameStyle",
                                               "GetTextFrameStyle", "BuildPartInstanceData"};
    for (const ForwardedCall& c : calls) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so the single-element check below means exactly one call to the
        // manager for this method.
        host_->Log().Clear();
        std::string expected;
        const HRESULT result = c.call(module_manager_, expected);
        // The query already failed here, so there is no expected line to compare and the row ends.
        if (!Current() && currentOnly.count(c.name) != 0) {
            EXPECT_EQ(result, E_NOINTERFACE);
            continue;
        }
        EXPECT_EQ(result, S_OK);
        EXPECT_THAT(CallsOf("Manager1."), ElementsAre(expected));
    }
}
#undef FORWARDED

TEST_P(ModuleManagerForwarderTests, AnswersWithoutAManagerOrInterfaceAndPassesFailuresOn) {
    // All three interfaces are obtained before any view is open: the module manager itself answers
    // the query, and the lack of an active manager shows only when a method is called.
    CComPtr<IMarkupSettings> settings = As<IMarkupSettings>();
    CComPtr<ITextOptionSettings> options = As<ITextOptionSettings>();
    CComPtr<ILineEndSettings> lineEnds = As<ILineEndSettings>();
    EXPECT_EQ(settings->SetLineColor(1, 0, 0), E_FAIL);  // no view yet
    OpenView();
    MarkupManagerDouble& manager = (*managers_)[0];

    // The fault must be used up by the next call, because the same method is expected to succeed
    // right after it.
    host_->Faults().Fail("Manager1.SetFontSize(", E_ACCESSDENIED);
    EXPECT_EQ(settings->SetFontSize(10), E_ACCESSDENIED);
    manager.answer = S_FALSE;  // a success other than S_OK is S_OK to the host
    EXPECT_EQ(settings->SetFontSize(10), S_OK);
    // Restores the plain answer so that the codes below come from the missing interfaces alone.
    manager.answer = S_OK;

    // The pointer held in lineEnds stays valid; what goes missing is the interface on the active
    // view's manager. The result is therefore CO_E_NOT_SUPPORTED, distinct from the E_FAIL given
    // when there is no manager.
    manager.missing.insert("ILineEndSettings");
    EXPECT_EQ(lineEnds->SetLineStartStyle(1), CO_E_NOT_SUPPORTED);
    // The text options are reached through the manager's settings interface.
    manager.missing.insert("IMarkupSettings");
    EXPECT_EQ(options->SetAddTextToSiblings(TRUE), CO_E_NOT_SUPPORTED);
    // This call succeeded a few lines earlier on the same pointer, so the manager's interface has
    // to be looked up again at each call.
    EXPECT_EQ(settings->SetFontSize(10), CO_E_NOT_SUPPORTED);
}

TEST_P(ModuleManagerForwarderTests, AnswersTheInterfacesOfItsEdition) {
    // One row per interface, with a separate expectation for each edition; the name only labels a
    // failure.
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
        // Starts as a non-null value, its own address, so that the null check below proves a
        // refused query cleared the output as COM requires.
        void* object = &object;
        const HRESULT result = module_manager_->QueryInterface(c.iid, &object);
        EXPECT_EQ(result, (Current() ? c.current : c.earlier) ? S_OK : E_NOINTERFACE) << c.name;
        if (SUCCEEDED(result)) {
            // Gives back the reference the successful query added. The cast from void* works
            // because each COM interface begins with the IUnknown methods.
            static_cast<IUnknown*>(object)->Release();
        } else {
            EXPECT_EQ(object, nullptr) << c.name;
        }
    }
}

// Registration differs from the settings calls when no view is open: it answers S_OK where they
// answer E_FAIL.
TEST_P(ModuleManagerForwarderTests, TextSourceRegistrationGoesToTheActiveViewsManager) {
    CComPtr<ITextSourceRegistration> registration = As<ITextSourceRegistration>();
    // Any live COM object will do as the source, since the test compares only its address.
    IUnknown* source = static_cast<IUnknown*>(managers_.get());
    // No view is open yet and a valid source would get S_OK, so the null argument has to be
    // rejected before the active view is considered.
    EXPECT_EQ(registration->RegisterTextSource(nullptr), E_INVALIDARG);
    EXPECT_EQ(registration->RegisterTextSource(source), S_OK);  // no view: nothing to forward
    OpenView();
    // Leaves only the two calls made after the view opened for the exact list at the end.
    host_->Log().Clear();
    EXPECT_EQ(registration->RegisterTextSource(source), S_OK);
    host_->Faults().Fail("Manager1.UnregisterTextSource(", E_FAIL);
    EXPECT_EQ(registration->UnregisterTextSource(source), E_FAIL);
    const std::string sourceText = host::CallText(host::Address{source});
    // The failed call is logged too, with its result appended, which shows that the E_FAIL came
    // from the manager and not from the forwarder.
    EXPECT_THAT(CallsOf("Manager1."),
                ElementsAre("Manager1.RegisterTextSource(" + sourceText + ")",
                            "Manager1.UnregisterTextSource(" + sourceText + ") -> E_FAIL"));
}

}  // namespace

// Runs each test once per edition. The parameters are pointers to the edition descriptions, and
// EditionName supplies the readable suffix of the test names.
INSTANTIATE_TEST_SUITE_P(Editions, ModuleManagerForwarderTests,
                         ::testing::Values(&kCurrentEdition, &kEarlierEdition), EditionName);

}  // namespace module_testing
