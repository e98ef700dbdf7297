// The part object over the stand-in host's model: attribute values of each type as the reports
// show them, families and assemblies through the node relation, the part lists of the part
// report from a node set, and the part instance the host keeps for a node. Every test ends with
// the host's reference check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "host/StandInHost.h"
#include "host/UserFilterEditor.h"
#include "hostapi/UserFilters.h"
#include "hostapi/ZELComCreate.h"
#include "hostapi/host/HostClassIds.h"
#include "hostapi/host/View3D.h"
#include "report/AnnovexPart.h"
#include "tests/report/support/PartObjectFixture.h"
#include "tests/support/TempHive.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class PartDataTests : public report_testing::PartObjectTest {
protected:
    explicit PartDataTests(host::StandInHost::Services services = {})
        : PartObjectTest(std::move(services)) {}

    // The value as GetAttributeValue writes it into a cleared 1024-character buffer.
    std::u16string Value(const char* node, const char16_t* attribute, HRESULT expected = S_OK) {
        std::u16string buffer(1024, u'\0');
        buffer[0] = u'#';
        EXPECT_EQ(part_->GetAttributeValue(Key(node), const_cast<WCHAR*>(attribute), buffer.data()),
                  expected);
        return std::u16string(buffer.c_str());
    }

    std::u16string Family(const char* node, const char16_t* partName) {
        ULONG length = 0;
        EXPECT_EQ(part_->GetPartFamily(Key(node), &length, const_cast<WCHAR*>(partName), nullptr),
                  S_OK);
        std::u16string family(length + 1, u'#');
        ULONG room = length + 1;
        EXPECT_EQ(
            part_->GetPartFamily(Key(node), &room, const_cast<WCHAR*>(partName), family.data()),
            S_OK);
        EXPECT_EQ(room, length);
        return std::u16string(family.c_str());
    }
};

TEST_F(PartDataTests, AttributeValuesOfEachType) {
    struct Case {
        const char* node;
        const char16_t* attribute;
        const char16_t* value;
    };
    const Case cases[] = {
        {"Base", u"Part number", u"4101"},
        {"Base", u"Mass", u"6.500000"},
        {"Base", u"Released", u"8/25/2005"},  // midnight: the date alone
        {"Moving jaw", u"Released", u"8/25/2005 1:05:09 PM"},
        {"Jaw plate", u"Mass", u"0.250000"},
        // Material::Name and Material::Density both answer to "Material": the last one wins.
        {"Spindle", u"Material", u"7.850000"},
        {"Bench vise", u"Part number", u"4100"},
        // A full name with "::" matches no stored name once those are cut: nothing is written.
        {"Base", u"Material::Name", u"#"},
        {"Base", u"Colour", u"#"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Value(c.node, c.attribute), c.value) << c.node;
}

TEST_F(PartDataTests, FamilyAndAssemblyThroughTheNodeRelation) {
    EXPECT_EQ(Family("Jaw plate", u"Jaw plate"), u"Jaw plate\r\nFixed jaw assembly\r\nBench vise");
    EXPECT_EQ(Family("Base", u"Base"), u"Base\r\nBench vise");
    EXPECT_EQ(Family("Bench vise", u"Bench vise"), u"Bench vise");

    ULONG length = 0, assembly = 0;
    ASSERT_EQ(part_->GetPartAssembly(Key("Handle"), &length, &assembly, nullptr), S_OK);
    EXPECT_EQ(assembly, Key("Spindle assembly")) << "written on a length query too";
    EXPECT_EQ(length, 16u);
    std::u16string name(length + 1, u'#');
    ULONG room = length + 1;
    ASSERT_EQ(part_->GetPartAssembly(Key("Handle"), &room, &assembly, name.data()), S_OK);
    EXPECT_EQ(std::u16string(name.c_str()), u"Spindle assembly");
    room = length;  // a buffer not longer than the text
    EXPECT_EQ(part_->GetPartAssembly(Key("Handle"), &room, &assembly, name.data()), E_INVALIDARG);
    EXPECT_EQ(part_->GetPartFamily(Key("Base"), nullptr, nullptr, nullptr), E_POINTER);
}

TEST_F(PartDataTests, PartListsOfTheReportsNodeSet) {
    TempHive hive;
    setenv(hostapi::user_filters::kCurrentRootVariable, "Software\\Test", 1);
    // The scope comes from the last part filter parsed; the object reads its path when made.
    CComObject<AnnovexPart>* part = nullptr;
    ASSERT_EQ(CComObject<AnnovexPart>::CreateInstance(&part), S_OK);
    part->AddRef();
    unsetenv(hostapi::user_filters::kCurrentRootVariable);
    ASSERT_EQ(part->BindManage3DObjects(tree_), S_OK);
    INodeSet* set = nullptr;
    ASSERT_EQ(ZELCoCreateInstance(hostapi::CLSID_NodeSet, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_PPV_ARGS(&set)),
              S_OK);
    ASSERT_EQ(set->AddNode(Key("Spindle assembly"), 0), S_OK);
    ASSERT_EQ(set->AddNode(Key("Base"), 1), S_OK);
    part->NodeSet() = set;
    set->Release();

    struct Case {
        LONG scope;
        std::vector<const char*> parts;
    };
    const Case cases[] = {
        // The set's part nodes only.
        {2, {"Base"}},
        // Depth first below each of the set's nodes, the children from the last to the first.
        {0, {"Spindle assembly", "Lower knob", "Upper knob", "Handle", "Spindle", "Base"}},
        // The same without the leaf parts below them; the set's own nodes stay.
        {1, {"Spindle assembly", "Base"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scope);
        host::UserFilter filter;
        filter.key = "Scope";
        filter.scope = c.scope;
        filter.attributes = {{"Mass", 2, true}};
        ASSERT_EQ(host::WriteUserFilter("Software\\Test\\User Filters", filter), ERROR_SUCCESS);
        ULONG count = 0;
        ASSERT_EQ(part->GetAttribute(const_cast<WCHAR*>(u"Scope"), &count, nullptr), S_OK);
        ASSERT_EQ(part->Scope(), c.scope);
        part->Parts().clear();
        ASSERT_EQ(part->GetParts(1), S_OK);
        std::vector<ULONG> expected;
        for (const char* name : c.parts)
            expected.push_back(Key(name));
        EXPECT_THAT(part->Parts(), ElementsAreArray(expected));
    }
    part->Release();
}

TEST_F(PartDataTests, PartInstanceOfANode) {
    IPartInstance* instance = reinterpret_cast<IPartInstance*>(1);
    const HRESULT result =
        part_->FindPartInstanceForNode(Key("Spindle assembly"), "Spindle assembly", &instance);
    ASSERT_EQ(result, S_OK);
    ASSERT_NE(instance, nullptr);
    ULONG length = 0;
    ASSERT_EQ(instance->GetAttributeValue("Serial number", &length, nullptr), S_OK);
    std::string serial(length + 1, '\0');
    ASSERT_EQ(instance->GetAttributeValue("Serial number", &length, serial.data()), S_OK);
    EXPECT_STREQ(serial.c_str(), "SA-0001");
    instance->Release();
}

// Without the anchor-file service there is no instance, and the output says so.
class PartDataWithoutAnchorFilesTests : public PartDataTests {
protected:
    PartDataWithoutAnchorFilesTests()
        : PartDataTests(host::StandInHost::Services{}.Without(hostapi::CLSID_AnchorFileService)) {}
};

TEST_F(PartDataWithoutAnchorFilesTests, NoServiceGivesNoInstance) {
    IPartInstance* instance = reinterpret_cast<IPartInstance*>(1);
    EXPECT_EQ(part_->FindPartInstanceForNode(Key("Handle"), "Handle", &instance), S_OK);
    EXPECT_EQ(instance, nullptr);
}

// A model of its own for the edges the bench vise does not show.
host::ProductModel EdgeModel() {
    const std::string longName(200, 'n');
    std::vector<host::ModelNodeSpec> specs(4);
    specs[0].name = "Top";
    specs[0].part = false;
    specs[1].name = longName;
    specs[1].parent = "Top";
    specs[1].part = false;
    specs[2].name = "Leaf";
    specs[2].parent = longName;
    specs[2].attributes = {
        host::ModelAttribute::Integer("Count", -7),
        host::ModelAttribute::Real("Ratio", 1.5f),
        host::ModelAttribute::Date("Made", AttributeDate{2005, 0, 25, 0, 0, 0}),
        host::ModelAttribute::Text("Note", std::u16string(3000, u'x')),
        host::ModelAttribute::Text("Name::Short", u"caf\u00E9 \u4E2D"),
    };
    specs[3].name = "Bare";
    specs[3].parent = "Top";
    return host::ProductModel("Edges", specs);
}

class PartDataEdgeTests : public PartDataTests {
protected:
    PartDataEdgeTests() : PartDataTests(host::StandInHost::Services{}.WithModel(EdgeModel())) {}
};

TEST_F(PartDataEdgeTests, ValuesNamesAndFailures) {
    EXPECT_EQ(Value("Leaf", u"Count"), u"-7");
    EXPECT_EQ(Value("Leaf", u"Ratio"), u"1.500000");
    EXPECT_EQ(Value("Leaf", u"Made"), u"Invalid DateTime");
    EXPECT_EQ(Value("Leaf", u"Note"), std::u16string(1023, u'x')) << "cut to the caller's buffer";
    EXPECT_EQ(Value("Leaf", u"Name"), u"caf\u00E9 \u4E2D") << "text as the model holds it";
    EXPECT_EQ(Value("Bare", u"Count", E_FAIL), u"#") << "a part without attributes";
    // A parent's name longer than the first 128-byte read.
    const std::string longName(200, 'n');
    EXPECT_EQ(Family("Leaf", u"Leaf"),
              u"Leaf\r\n" + std::u16string(longName.begin(), longName.end()) + u"\r\nTop");
}

}  // namespace
