// The part object's reads of a view's markups over the stand-in host's markups and part
// anchors: the node a markup is anchored to, a text markup's identifier, the part instances kept
// with its anchors, and the visible annotated parts of the part report. Every test ends with the
// host's reference check, so an anchor or instance kept or let go once too often fails it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/PartInstanceBytes.h"
#include "host/PartInstanceServices.h"
#include "host/StandInHost.h"
#include "hostapi/ZELComCreate.h"
#include "hostapi/host/HostClassIds.h"
#include "hostapi/host/MarkupClassIds.h"
#include "hostapi/host/View3D.h"
#include "report/AnnovexPart.h"
#include "tests/module/support/MarkupManagerDouble.h"
#include "tests/report/support/PartObjectFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// One anchor as a test builds it: the part it names (null: no path) and the part its stored
// instance stands for (null: no bytes).
struct AnchorSpec {
    const char* part;
    const char* instanceOf;
};

class PartMarkupTests : public report_testing::PartObjectTest {
protected:
    void TearDown() override {
        for (IAnnotationObject3D* markup : markups_)
            markup->Release();
        PartObjectTest::TearDown();
    }

    // A host markup of a class with its anchors; the test keeps a reference until it ends.
    IAnnotationObject3D* Markup(const CLSID& classId, const std::vector<AnchorSpec>& anchors = {}) {
        IAnnotationObject3D* markup = nullptr;
        EXPECT_EQ(
            ZELCoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&markup)),
            S_OK);
        markups_.push_back(markup);
        CComPtr<IPartAnchors> list;
        if (!anchors.empty()) {
            EXPECT_EQ(markup->QueryInterface(IID_PPV_ARGS(&list.p)), S_OK);
        }
        for (const AnchorSpec& spec : anchors) {
            CComPtr<IPartAnchor> anchor;
            EXPECT_EQ(ZELCoCreateInstance(hostapi::CLSID_PartAnchor, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_PPV_ARGS(&anchor.p)),
                      S_OK);
            if (spec.part != nullptr) {
                const std::vector<BYTE> path = PathOf(spec.part);
                EXPECT_EQ(anchor->SetNodePath(static_cast<ULONG>(path.size()), path.data()), S_OK);
            }
            if (spec.instanceOf != nullptr) {
                host::PartInstanceState state;
                state.nodeName = spec.instanceOf;
                const std::vector<BYTE> bytes = host::EncodePartInstance(state);
                CComPtr<IByteBlob> blob;
                EXPECT_EQ(anchor->QueryInterface(IID_PPV_ARGS(&blob.p)), S_OK);
                EXPECT_EQ(blob->SetBytes(static_cast<ULONG>(bytes.size()), bytes.data()), S_OK);
            }
            EXPECT_EQ(list->AddAnchor(anchor), S_OK);
        }
        return markup;
    }
    std::vector<BYTE> PathOf(const char* part) {
        ULONG size = 0;
        EXPECT_EQ(tree_->GetID(Key(part), &size, nullptr), S_OK);
        std::vector<BYTE> path(size);
        EXPECT_EQ(tree_->GetID(Key(part), &size, path.data()), S_OK);
        return path;
    }
    host::HostMarkup& HostOf(IUnknown* markup) { return *host_.Markups().Find(markup); }

    std::vector<IAnnotationObject3D*> markups_;
};

TEST_F(PartMarkupTests, TheLastAnchorWithAPathNamesTheNode) {
    struct Case {
        const char* name;
        std::vector<AnchorSpec> anchors;
        const char* node;  // null: the caller's value stays
    };
    const Case cases[] = {
        {"no anchors", {}, nullptr},
        {"one", {{"Base", nullptr}}, "Base"},
        {"the last decides", {{"Base", nullptr}, {"Handle", nullptr}}, "Handle"},
        {"an anchor without a path does not", {{"Spindle", nullptr}, {nullptr, "Base"}}, "Spindle"},
        {"none with a path", {{nullptr, nullptr}}, nullptr},
    };
    const ULONG untouched = 0xBADu;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IAnnotationObject3D* markup = Markup(hostapi::CLSID_TextMarkup, c.anchors);
        ULONG node = untouched;
        EXPECT_EQ(part_->GetMarkupPartNode(markup, &node), S_OK);
        EXPECT_EQ(node, c.node != nullptr ? Key(c.node) : untouched);
    }
}

TEST_F(PartMarkupTests, MarkupNodeFailuresAreReturned) {
    ULONG node = 0;
    // A shape has no part anchors.
    EXPECT_EQ(part_->GetMarkupPartNode(Markup(hostapi::CLSID_LineMarkup), &node), E_NOINTERFACE);
    IAnnotationObject3D* markup =
        Markup(hostapi::CLSID_TextMarkup, {{"Base", nullptr}, {"Handle", nullptr}});
    host_.Faults().Fail(HostOf(markup).Name() + ".GetAnchors", E_OUTOFMEMORY);
    EXPECT_EQ(part_->GetMarkupPartNode(markup, &node), E_OUTOFMEMORY);
    // The first anchor's path cannot be read: the walk ends there and both anchors are let go.
    host_.Faults().Fail("PartAnchor", E_ACCESSDENIED);
    EXPECT_EQ(part_->GetMarkupPartNode(markup, &node), E_ACCESSDENIED);
    // A path the model does not know.
    const BYTE stale[] = {'n', 'o', 'n', 'e'};
    EXPECT_EQ(HostOf(markup).Anchors()[1]->SetNodePath(sizeof stale, stale), S_OK);
    EXPECT_EQ(part_->GetMarkupPartNode(markup, &node), E_INVALIDARG);
    EXPECT_EQ(node, 0u);
    EXPECT_EQ(part_->GetMarkupPartNode(nullptr, &node), E_POINTER);
    EXPECT_EQ(part_->GetMarkupPartNode(markup, nullptr), E_POINTER);
}

TEST_F(PartMarkupTests, IdentifierIsTheTextInTheAnsiCodePage) {
    struct Case {
        const CLSID& classId;
        const char16_t* text;
        HRESULT result;
        const char* identifier;
    };
    const Case cases[] = {
        {hostapi::CLSID_TextMarkup, u"Check bolt", S_OK, "Check bolt"},
        {hostapi::CLSID_CalloutMarkup, u"Caf\u00e9 \u20ac5", S_OK,
         "Caf\xe9 \x80"
         "5"},
        {hostapi::CLSID_TextMarkup, u"", S_OK, ""},
        {hostapi::CLSID_TextMarkup, nullptr, S_OK, ""},
        {hostapi::CLSID_EllipseMarkup, nullptr, E_NOINTERFACE, ""},
    };
    for (const Case& c : cases) {
        IAnnotationObject3D* markup = Markup(c.classId);
        CComPtr<IAnnotationText> text;
        if (SUCCEEDED(markup->QueryInterface(IID_PPV_ARGS(&text.p)))) {
            ASSERT_EQ(text->SetText(c.text), S_OK);
        }
        std::string identifier = "stale";
        EXPECT_EQ(part_->GetMarkupIdentifier(markup, identifier), c.result);
        EXPECT_EQ(identifier, c.identifier);
    }
    // The host's failure on either call is returned.
    IAnnotationObject3D* markup = Markup(hostapi::CLSID_TextMarkup);
    std::string identifier;
    for (const char* call : {".GetText(null)", ".GetText(ptr)"}) {
        host_.Faults().Fail(HostOf(markup).Name() + call, E_FAIL);
        EXPECT_EQ(part_->GetMarkupIdentifier(markup, identifier), E_FAIL) << call;
    }
}

TEST_F(PartMarkupTests, EachAnchorGivesTheInstanceItKeeps) {
    IAnnotationObject3D* markup = Markup(
        hostapi::CLSID_TextMarkup, {{"Base", "Base"}, {"Handle", nullptr}, {"Spindle", "Spindle"}});
    LONG count = 0;
    ASSERT_EQ(part_->LoadMarkupPartInstances(markup, &count, nullptr), S_OK);
    ASSERT_EQ(count, 3);

    IPartInstance* instances[3] = {};
    ASSERT_EQ(part_->LoadMarkupPartInstances(markup, &count, instances), S_OK);
    EXPECT_EQ(count, 3);
    ASSERT_NE(instances[0], nullptr);
    EXPECT_EQ(instances[1], nullptr) << "an anchor without bytes has no instance";
    ASSERT_NE(instances[2], nullptr);
    // Each instance is made of its own anchor's bytes.
    EXPECT_EQ(dynamic_cast<host::PartInstance*>(instances[0])->NodeName(), "Base");
    EXPECT_EQ(dynamic_cast<host::PartInstance*>(instances[2])->NodeName(), "Spindle");
    instances[0]->Release();
    instances[2]->Release();
}

TEST_F(PartMarkupTests, InstanceLoadingRefusesWhatItCannotHandOut) {
    // Not a text markup: no instances, and the query's failure.
    LONG count = 5;
    EXPECT_EQ(
        part_->LoadMarkupPartInstances(Markup(hostapi::CLSID_FloatingTextMarkup), &count, nullptr),
        E_NOINTERFACE);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(part_->LoadMarkupPartInstances(Markup(hostapi::CLSID_TextMarkup), nullptr, nullptr),
              E_POINTER);

    IAnnotationObject3D* markup =
        Markup(hostapi::CLSID_TextMarkup, {{"Base", "Base"}, {"Handle", "Handle"}});
    // A room smaller than the anchors: nothing is written past it.
    IPartInstance* instances[2] = {};
    count = 1;
    EXPECT_EQ(part_->LoadMarkupPartInstances(markup, &count, instances), E_INVALIDARG);
    EXPECT_EQ(count, 2);
    EXPECT_THAT(instances, ElementsAre(nullptr, nullptr));

    // Damaged bytes in the second anchor: the first instance made is let go, none handed out.
    const BYTE damaged[] = {'P', 'I', 'N', '1', 0xFF};
    CComPtr<IByteBlob> blob;
    ASSERT_EQ(HostOf(markup).Anchors()[1]->QueryInterface(IID_PPV_ARGS(&blob.p)), S_OK);
    ASSERT_EQ(blob->SetBytes(sizeof damaged, damaged), S_OK);
    count = 2;
    EXPECT_TRUE(FAILED(part_->LoadMarkupPartInstances(markup, &count, instances)));
    EXPECT_THAT(instances, ElementsAre(nullptr, nullptr));

    // The host cannot make a part instance.
    ASSERT_EQ(blob->SetBytes(0, nullptr), S_OK);
    host_.Faults().Fail("PartInstance.CreateInstance", E_OUTOFMEMORY);
    EXPECT_EQ(part_->LoadMarkupPartInstances(markup, &count, instances), E_OUTOFMEMORY);
    EXPECT_THAT(instances, ElementsAre(nullptr, nullptr));
}

// The annotated parts of the part report come from the manager's text markups.
class AnnotatedPartsTests : public PartMarkupTests {
protected:
    void SetUp() override {
        PartMarkupTests::SetUp();
        ASSERT_EQ(part_->BindManager(&manager_), S_OK);
    }
    void TearDown() override {
        manager_.listed.clear();
        PartMarkupTests::TearDown();
    }
    void List(IAnnotationObject3D* markup) { manager_.listed.push_back({markup, 1}); }
    std::vector<ULONG> Keys(std::initializer_list<const char*> names) const {
        std::vector<ULONG> keys;
        for (const char* name : names)
            keys.push_back(Key(name));
        return keys;
    }

    module_testing::MarkupManagerDouble manager_{host_.Context(), "Manager"};
};

TEST_F(AnnotatedPartsTests, VisiblePartsOfTextMarkupsInListOrder) {
    ASSERT_EQ(host_.ViewOf(view_).visibility.Hide(Key("Handle")), S_OK);
    List(Markup(hostapi::CLSID_TextMarkup, {{"Base", nullptr}}));
    List(Markup(hostapi::CLSID_LineMarkup));                         // not a text markup
    List(Markup(hostapi::CLSID_TextMarkup, {{"Handle", nullptr}}));  // hidden
    List(Markup(hostapi::CLSID_CalloutMarkup, {{"Spindle", nullptr}}));
    List(Markup(hostapi::CLSID_TextMarkup));  // no anchor: adds nothing, nor the one before again
    List(Markup(hostapi::CLSID_TextMarkup, {{"Base", nullptr}}));  // the same part twice

    EXPECT_EQ(part_->GetParts(0), S_OK);
    EXPECT_THAT(part_->Parts(), ElementsAreArray(Keys({"Base", "Spindle", "Base"})));
}

TEST_F(AnnotatedPartsTests, ResultIsThatOfTheLastMarkup) {
    EXPECT_EQ(part_->GetParts(0), S_OK) << "no text markups";
    IAnnotationObject3D* failing = Markup(hostapi::CLSID_TextMarkup, {{"Base", nullptr}});
    List(failing);
    List(Markup(hostapi::CLSID_TextMarkup, {{"Spindle", nullptr}}));
    host_.Faults().Fail(HostOf(failing).Name() + ".GetAnchors", E_ACCESSDENIED);
    EXPECT_EQ(part_->GetParts(0), S_OK);
    EXPECT_THAT(part_->Parts(), ElementsAreArray(Keys({"Spindle"})));

    part_->Parts().clear();
    std::swap(manager_.listed[0], manager_.listed[1]);
    host_.Faults().Fail(HostOf(failing).Name() + ".GetAnchors", E_ACCESSDENIED);
    EXPECT_EQ(part_->GetParts(0), E_ACCESSDENIED);
    EXPECT_THAT(part_->Parts(), ElementsAreArray(Keys({"Spindle"})));

    manager_.missing.insert("IAnnovexManagerPrivate");
    EXPECT_EQ(part_->GetParts(0), E_NOINTERFACE);
}

}  // namespace
