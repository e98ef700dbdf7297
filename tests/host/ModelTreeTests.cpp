// A stand-in view's model tree and node service over the product model: node paths that name a
// node across loads, names, parents and children, extents, the typed attributes, visibility with
// its sinks, node sets, and the node-change source.
#include "host/ModelTreeServices.h"

#include <string>
#include <vector>

#include "host/ProductModel.h"
#include "hostapi/host/HostClassIds.h"
#include "platform/com/Activation.h"
#include "tests/host/support/HostTestSupport.h"
#include "tests/host/support/ViewSinkDouble.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;

// Each test gets a fresh view and two interfaces on it, tree_ and relation_. Each pointer holds
// one reference, taken in SetUp and given back in TearDown. sinks_ is built from the context of
// host_, a base class member, so the host exists before the sinks and outlives them.
class ModelTreeTests : public HostTest {
protected:
    // Walks from the view's handle through the broker to IView3DObjects, from there by
    // QueryInterface to the tree, then to the view window, which hands out the node service. The
    // interfaces used only on the way are released as soon as the next one is held.
    void SetUp() override {
        view_ = host_.OpenView();
        IView3DObjects* objects = nullptr;
        ASSERT_EQ(host_.Broker().GetInterface(view_, IID_PPV_ARGS(&objects)), S_OK);
        ASSERT_EQ(objects->QueryInterface(IID_PPV_ARGS(&tree_)), S_OK);
        objects->Release();
        IViewWindow* window = nullptr;
        ASSERT_EQ(tree_->QueryInterface(IID_PPV_ARGS(&window)), S_OK);
        ASSERT_EQ(window->GetNodeRelation(&relation_), S_OK);
        window->Release();
    }
    // Both interfaces go back before the base class tears down, while the host they came from is
    // still there.
    void TearDown() override {
        relation_->Release();
        tree_->Release();
        HostTest::TearDown();
    }
    ULONG Key(const char* name) const { return host_.Model().KeyOf(name); }
    // Asks twice: a null buffer gives the size, then a string of exactly that size is filled. The
    // size counts no terminator, so the string can be passed back to GetKey as it is.
    std::string Path(ULONG key) {
        ULONG size = 0;
        EXPECT_EQ(tree_->GetID(key, &size, nullptr), S_OK);
        std::string path(size, '\0');
        EXPECT_EQ(tree_->GetID(key, &size, reinterpret_cast<BYTE*>(path.data())), S_OK);
        return path;
    }

    ULONG view_ = 0;
    IManage3DObjects* tree_ = nullptr;
    INodeRelation* relation_ = nullptr;
    ViewSinkDouble sinks_{host_.Context()};
};

TEST_F(ModelTreeTests, PathsNameTheSameNodeWhenTheModelIsLoadedWithOtherKeys) {
    // A second copy of the same model with other keys. Each path must lead to the same name in
    // both copies, yet to a different key, which shows that a path carries no key.
    const ProductModel reloaded = ProductModel::BenchVise(0x7001);
    for (const ModelNode& node : host_.Model().Nodes()) {
        const std::string path = Path(node.key);
        ULONG key = 0;
        ASSERT_EQ(tree_->GetKey(static_cast<ULONG>(path.size()),
                                reinterpret_cast<const BYTE*>(path.data()), &key),
                  S_OK);
        EXPECT_EQ(key, node.key) << path;
        EXPECT_NE(reloaded.KeyOfPath(path), node.key);
        EXPECT_EQ(reloaded.Find(reloaded.KeyOfPath(path))->name, node.name);
    }
    // A path lists the names from the root down and puts a slash after each one, the last
    // included.
    EXPECT_EQ(Path(Key("Handle")), "Bench vise/Spindle assembly/Handle/");
    // A buffer too small: the size needed and nothing written; an unknown path or key fails.
    ULONG size = 4;
    BYTE small[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(tree_->GetID(Key("Handle"), &size, small), E_INVALIDARG);
    // 11 for "Bench vise/", 17 for "Spindle assembly/" and 7 for "Handle/" make 35. On input the
    // same variable held the room offered, 4.
    EXPECT_EQ(size, 35u);
    EXPECT_EQ(small[0], 'x');
    // The starting value 99 shows that a failed lookup writes 0 to the key and does not leave it
    // alone.
    ULONG key = 99;
    const BYTE unknown[] = {'N', 'o', '/'};
    EXPECT_EQ(tree_->GetKey(3, unknown, &key), E_INVALIDARG);
    EXPECT_EQ(key, 0u);
    EXPECT_EQ(tree_->GetID(0xdead, &size, nullptr), E_INVALIDARG);
}

// Keys, parents and names are read through both interfaces, which have different calling rules:
// the tree hands out a pointer and a length for a name, while the node service fills the caller's
// buffer.
TEST_F(ModelTreeTests, TreeAndNodeServiceAgreeOnNamesParentsChildrenAndExtents) {
    const ULONG spindleAssembly = Key("Spindle assembly");
    ULONG parent = 0;
    ASSERT_EQ(tree_->GetParent(Key("Handle"), &parent), S_OK);
    EXPECT_EQ(parent, spindleAssembly);
    ASSERT_EQ(relation_->GetParent(spindleAssembly, &parent), S_OK);
    EXPECT_EQ(parent, host_.Model().Root());
    ASSERT_EQ(relation_->GetParent(host_.Model().Root(), &parent), S_OK);
    // The root has no parent, and that is no error: the call succeeds and gives key 0. Code that
    // climbs the tree can stop at 0.
    EXPECT_EQ(parent, 0u);

    LONG size = 0;
    BYTE* name = nullptr;
    ASSERT_EQ(tree_->GetName(Key("Jaw plate"), &size, &name), S_OK);
    // The string is built from the returned length, so the test does not rely on a terminator
    // after the name.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name), static_cast<size_t>(size)), "Jaw plate");

    LONG count = 0;
    ASSERT_EQ(relation_->GetChildCount(spindleAssembly, &count), S_OK);
    // Fatal on a mismatch, because the vector below has room for four keys and count is passed on
    // as its capacity.
    ASSERT_EQ(count, 4);
    std::vector<ULONG> children(4);
    ASSERT_EQ(relation_->GetChildren(spindleAssembly, &count, children.data()), S_OK);
    EXPECT_EQ(children, (std::vector<ULONG>{Key("Spindle"), Key("Handle"), Key("Upper knob"),
                                            Key("Lower knob")}));
    // The count goes in as the room offered and comes back as the number needed, here 2 in and 4
    // out, even though the call fails.
    LONG tooFew = 2;
    EXPECT_EQ(relation_->GetChildren(spindleAssembly, &tooFew, children.data()), E_INVALIDARG);
    EXPECT_EQ(tooFew, 4);
    EXPECT_EQ(relation_->IsPartNode(Key("Handle")), S_OK);
    // S_FALSE is a success code, so the answer has to be compared exactly; SUCCEEDED would take an
    // assembly for a part.
    EXPECT_EQ(relation_->IsPartNode(spindleAssembly), S_FALSE);

    struct Above {
        const char* upper;
        const char* lower;
        HRESULT result;
    };
    // The relation is strict and reaches over more than one level: "Bench vise" is above "Handle"
    // with "Spindle assembly" between them, but a node is not above itself, and a node in another
    // branch is not above it either.
    const Above cases[] = {{"Bench vise", "Handle", S_OK},
                           {"Spindle assembly", "Handle", S_OK},
                           {"Handle", "Spindle assembly", S_FALSE},
                           {"Handle", "Handle", S_FALSE},
                           {"Fixed jaw assembly", "Handle", S_FALSE},
                           {"Fixed jaw assembly", "Jaw plate", S_OK}};
    for (const Above& c : cases) {
        EXPECT_EQ(relation_->IsAbove(Key(c.upper), Key(c.lower)), c.result)
            << c.upper << " above " << c.lower;
    }

    // The name by the two-call rule: too small gives E_OUTOFMEMORY and the length needed.
    char buffer[8] = {};
    ULONG length = sizeof buffer;
    EXPECT_EQ(relation_->GetNodeName(spindleAssembly, &length, buffer), E_OUTOFMEMORY);
    // 16 characters and the terminator. The value stays in length and serves as the capacity of
    // the next call, which fits the array of 17 exactly.
    EXPECT_EQ(length, 17u);
    char whole[17] = {};
    ASSERT_EQ(relation_->GetNodeName(spindleAssembly, &length, whole), S_OK);
    EXPECT_STREQ(whole, "Spindle assembly");

    // An assembly's box holds its parts'.
    float low[3] = {};
    float high[3] = {};
    ASSERT_EQ(tree_->GetExtents(spindleAssembly, low, high), S_OK);
    EXPECT_FLOAT_EQ(low[0], 40);
    EXPECT_FLOAT_EQ(low[1], 5);
    EXPECT_FLOAT_EQ(high[0], 163);
    EXPECT_FLOAT_EQ(high[1], 115);
}

// The reader is reached in three steps from the node service: part data source, metadata,
// attribute reader. Names are then fetched by the two-call rule and values one at a time, with the
// type field telling which member of the value to read.
TEST_F(ModelTreeTests, AttributeReaderGivesNamesAndValuesOfEveryType) {
    // A plain copy of the fixture's pointer without a reference of its own, so it is not released
    // below.
    INodeRelation* relation = relation_;
    IPartDataSource* source = nullptr;
    ASSERT_EQ(relation->QueryInterface(IID_PPV_ARGS(&source)), S_OK);
    IPartMetaData* metaData = nullptr;
    ASSERT_EQ(source->QueryInterface(IID_PPV_ARGS(&metaData)), S_OK);
    IPartAttributeReader* reader = nullptr;
    ASSERT_EQ(metaData->GetAttributeReader(&reader), S_OK);

    const ULONG handle = Key("Handle");
    ULONG count = 0;
    ULONG longest = 0;
    ASSERT_EQ(reader->GetAttributeNames(handle, 0, &count, &longest, nullptr), S_OK);
    ASSERT_EQ(count, 5u);
    EXPECT_EQ(longest, 18u);  // "Material::Density" and its terminator
    // One buffer per name, each as long as the longest name. The names vector only points into
    // these buffers, so storage must stay alive and must not be resized while names is in use.
    std::vector<std::vector<char>> storage(count, std::vector<char>(longest));
    std::vector<LPSTR> names;
    for (auto& buffer : storage) {
        names.push_back(buffer.data());
    }
    ASSERT_EQ(reader->GetAttributeNames(handle, 0, &count, &longest, names.data()), S_OK);
    EXPECT_THAT(
        std::vector<std::string>(names.begin(), names.end()),
        ElementsAre("Part number", "Mass", "Released", "Material::Name", "Material::Density"));

    AttributeValue value{};
    ASSERT_EQ(reader->GetAttributeValue(handle, "Part number", 2, &value), S_OK);
    EXPECT_EQ(value.type, hostapi::attribute_type::kInteger);
    EXPECT_EQ(value.integer, 4122);
    ASSERT_EQ(reader->GetAttributeValue(handle, "Mass", 2, &value), S_OK);
    EXPECT_EQ(value.type, hostapi::attribute_type::kReal);
    EXPECT_FLOAT_EQ(value.real, 0.125f);
    ASSERT_EQ(reader->GetAttributeValue(handle, "Released", 2, &value), S_OK);
    EXPECT_EQ(value.type, hostapi::attribute_type::kDate);
    EXPECT_EQ(value.date.year, 2005);
    EXPECT_EQ(value.date.month, 8);
    ASSERT_EQ(reader->GetAttributeValue(handle, "Material::Name", 2, &value), S_OK);
    EXPECT_EQ(value.type, hostapi::attribute_type::kText);
    EXPECT_EQ(std::u16string(value.text), u"Steel");
    // "Material" is just the part before the colons of two names and no attribute itself. The
    // answer is S_FALSE, a success code, so a caller must check for S_OK before reading the value.
    EXPECT_EQ(reader->GetAttributeValue(handle, "Material", 2, &value), S_FALSE);
    // The caller's buffers are never written past: a size below the longest name is refused.
    ULONG shortSize = 4;
    EXPECT_EQ(reader->GetAttributeNames(handle, 0, &count, &shortSize, names.data()), E_INVALIDARG);

    reader->Release();
    metaData->Release();
    source->Release();
}

// Changes are made on the host's own manager and observed through the interface, so both must work
// on the same state. The sink is advised first, since it would miss changes made earlier.
TEST_F(ModelTreeTests, VisibilityFollowsHiddenAssembliesAndTellsAdvisedSinks) {
    IVisibilityManager* visibility = nullptr;
    ASSERT_EQ(tree_->GetVisibilityManager(&visibility), S_OK);
    ASSERT_EQ(visibility->Advise(&sinks_), S_OK);
    VisibilityManager& host = host_.ViewOf(view_).visibility;
    ASSERT_EQ(host.Hide(Key("Spindle assembly")), S_OK);
    // Starts at -1 so that the 0 below must have been written by the call. The handle was not
    // hidden itself; it counts as invisible because its assembly is.
    LONG on = -1;
    ASSERT_EQ(visibility->GetVisibility(Key("Handle"), &on), S_OK);
    EXPECT_EQ(on, 0);
    ASSERT_EQ(visibility->GetVisibility(Key("Base"), &on), S_OK);
    EXPECT_EQ(on, 1);

    INodeSet* set = nullptr;
    ASSERT_EQ(
        CoCreateInstance(hostapi::CLSID_NodeSet, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&set)),
        S_OK);
    // Fills the set with the visible nodes, so the four parts below the hidden assembly are
    // missing from it.
    ASSERT_EQ(visibility->GetVisibilityState(set), S_OK);
    ULONG parts = 0;
    ASSERT_EQ(set->NumPartNodes(&parts), S_OK);
    EXPECT_EQ(parts, 4u);  // base, fixed jaw, jaw plate, moving jaw
    std::vector<ULONG> walked;
    ULONG key = 0;
    // FirstPart and NextPart step over assemblies, while First and Next below visit them too. Both
    // walks end when the key becomes 0, which therefore cannot stand for a node.
    for (set->FirstPart(&key); key != 0; set->NextPart(&key)) {
        walked.push_back(key);
    }
    EXPECT_EQ(walked, (std::vector<ULONG>{Key("Base"), Key("Fixed jaw"), Key("Jaw plate"),
                                          Key("Moving jaw")}));
    size_t all = 0;
    for (set->First(&key); key != 0; set->Next(&key)) {
        ++all;
    }
    EXPECT_EQ(all, 6u);  // and the two visible assemblies
    set->Release();

    ASSERT_EQ(host.ShowAll(), S_OK);
    // Hiding an assembly is told once with the assembly's key, not once for each part that
    // vanishes with it. Showing everything names no node and passes 0.
    EXPECT_THAT(sinks_.calls,
                ElementsAre("NotifyInvisible(" + std::to_string(Key("Spindle assembly")) + ")",
                            "NotifyShowAll(0)"));
    ASSERT_EQ(visibility->Unadvise(&sinks_), S_OK);
    // The sink is already gone from the list, so removing it a second time is refused and not
    // silently accepted.
    EXPECT_EQ(visibility->Unadvise(&sinks_), E_INVALIDARG);
    visibility->Release();
}

// The change source comes from the node service by QueryInterface, while the deletion is reported
// on the host side of the same view. One report must reach the sink twice, with the second number
// going from 1 to 2 and the same keys both times.
TEST_F(ModelTreeTests, NodeChangeSourceHoldsItsSinkAndReportsBothPhases) {
    INodeChangeSource* source = nullptr;
    ASSERT_EQ(relation_->QueryInterface(IID_PPV_ARGS(&source)), S_OK);
    ASSERT_EQ(source->Advise(&sinks_, hostapi::node_change::kDeletion), S_OK);
    EXPECT_EQ(host_.ViewOf(view_).nodes.ChangeSinkCount(), 1u);
    const ULONG handle = Key("Handle");
    ASSERT_EQ(host_.ViewOf(view_).nodes.ReportDeletion({handle}, -1), S_OK);
    // The sink's log puts a space before each key, so the expected text starts with one.
    const std::string keys = " " + std::to_string(handle);
    EXPECT_THAT(sinks_.calls, ElementsAre("OnNodeChange(2, 1," + keys + ", -1)",
                                          "OnNodeChange(2, 2," + keys + ", -1)"));
    ASSERT_EQ(source->Unadvise(&sinks_), S_OK);
    source->Release();
}

TEST_F(ModelTreeTests, SelectionAndLoadedPartsFillANodeSet) {
    ISelectionManager* selection = nullptr;
    ASSERT_EQ(tree_->GetSelectionManager(&selection), S_OK);
    host_.ViewOf(view_).selection.Select({Key("Handle"), Key("Spindle assembly")});
    INodeSet* set = nullptr;
    ASSERT_EQ(
        CoCreateInstance(hostapi::CLSID_NodeSet, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&set)),
        S_OK);
    INodeSetModel* binding = nullptr;
    ASSERT_EQ(set->QueryInterface(IID_PPV_ARGS(&binding)), S_OK);
    // The set is given its tree by hand before it is filled. The binding interface is needed for
    // this single call and is released at once.
    ASSERT_EQ(binding->SetModel(tree_), S_OK);
    binding->Release();
    ASSERT_EQ(selection->GetSelectedNodeSet(set), S_OK);
    ULONG parts = 0;
    ASSERT_EQ(set->NumPartNodes(&parts), S_OK);
    // Two nodes are selected but one is a part. The selected assembly is not expanded into the
    // four parts below it.
    EXPECT_EQ(parts, 1u);
    // Empties the set, so the next count comes from GetLoadedParts alone and not from the selected
    // handle as well.
    ASSERT_EQ(set->Clear(), S_OK);
    ASSERT_EQ(tree_->GetLoadedParts(set), S_OK);
    ASSERT_EQ(set->NumPartNodes(&parts), S_OK);
    // The four parts below "Spindle assembly" and the four others that the visibility test lists.
    EXPECT_EQ(parts, 8u);
    set->Release();
    selection->Release();
}

}  // namespace
}  // namespace host::testing
