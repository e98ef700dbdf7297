// The optional transform and anchor-file services and the host classes they use: node matrices,
// the part instance kept for a named location with its instance attributes, a view's anchor file
// and its resolver, and a host that runs neither service.
#include "host/PartInstanceServices.h"

#include <vector>

#include "tests/host/support/PartInstanceTest.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;

class PartInstanceServiceTests : public PartInstanceTest {
protected:
    // Finds the running service by class and then fetches the interface by its handle. The caller
    // owns the reference returned. The checks are not fatal ones, because an ASSERT can only be
    // used in a function that returns void.
    template <class Interface>
    Interface* Running(const CLSID& serviceClass) {
        ULONG count = 1;
        ULONG handle = 0;
        EXPECT_EQ(host_.Broker().EnumRunningObjectsByClass(serviceClass, &count, &handle), S_OK);
        EXPECT_EQ(count, 1u);
        Interface* service = nullptr;
        EXPECT_EQ(host_.Broker().GetInterface(handle, IID_PPV_ARGS(&service)), S_OK);
        return service;
    }
    // A location with a placement of twelve values, as the module hands them over.
    IPartLocation* PlacedLocation(const char* name) {
        return Location(name, std::vector<float>(12, 0.5f));
    }
    ULONG Key(const char* name) const { return host_.Model().KeyOf(name); }
};

TEST_F(PartInstanceServiceTests, TransformServiceGivesEachNodesPlacement) {
    ITransformService* service = Running<ITransformService>(hostapi::CLSID_TransformService);
    IUnknown* object = nullptr;
    // The service hands out a plain IUnknown, so the matrix interface has to be asked for
    // separately and both references released.
    ASSERT_EQ(service->GetNodeTransform(&object), S_OK);
    INodeTransform* transform = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_PPV_ARGS(&transform)), S_OK);
    float matrix[16] = {};
    ASSERT_EQ(transform->GetNodeMatrix(Key("Handle"), matrix), S_OK);
    EXPECT_FLOAT_EQ(matrix[0], 1);
    // The translation is in elements 12 and 13, the start of the last group of four, so the
    // handle's origin lies at x 155 and y 60.
    EXPECT_FLOAT_EQ(matrix[12], 155);  // the centre of the handle's box
    EXPECT_FLOAT_EQ(matrix[13], 60);
    EXPECT_EQ(transform->GetNodeMatrix(0xdead, matrix), E_INVALIDARG);
    transform->Release();
    object->Release();
    service->Release();
}

// Follows one instance from the lookup by location to the resolver. An instance can be moved to
// another part after it was found, and its attributes and its node are then read separately.
TEST_F(PartInstanceServiceTests, AnchorFileKeepsInstancesOfNamedLocations) {
    const ULONG view = host_.OpenView();
    IAnchorFileService* service = Running<IAnchorFileService>(hostapi::CLSID_AnchorFileService);
    IPartLocation* location = PlacedLocation("Spindle assembly");
    IPartInstance* instance = nullptr;
    ASSERT_EQ(service->FindPartInstance(view, location, &instance), S_OK);
    EXPECT_EQ(Attribute(instance, "Serial number"), "SA-0001");
    ULONG length = 0;
    // An attribute the instance lacks fails already at the size query, so no buffer is needed to
    // learn that it is missing.
    EXPECT_EQ(instance->GetAttributeValue("Colour", &length, nullptr), E_FAIL);
    IPartLocation* part = PlacedLocation("Handle");
    ASSERT_EQ(instance->SetTessaPartLocation(part), S_OK);

    // The resolver finds the node the instance stands for now.
    EXPECT_EQ(ResolvedKey(*service, view, instance), Key("Handle"));

    IAnchorFile* file = nullptr;
    ASSERT_EQ(service->GetAnchorFile(view, &file), S_OK);
    ULONG count = 0;
    ULONG longest = 0;
    ASSERT_EQ(file->GetInstanceAttributeNames(&count, &longest, nullptr), S_OK);
    // One char more than the longest name leaves room for a terminator. The attribute reader of
    // the node service differs: its longest length already counts it.
    std::vector<std::vector<char>> storage(count, std::vector<char>(longest + 1));
    std::vector<LPSTR> names;
    for (auto& buffer : storage) {
        names.push_back(buffer.data());
    }
    ASSERT_EQ(file->GetInstanceAttributeNames(&count, &longest, names.data()), S_OK);
    EXPECT_THAT(std::vector<std::string>(names.begin(), names.end()),
                ElementsAre("Serial number", "Supplier"));

    for (IUnknown* held : {static_cast<IUnknown*>(file), static_cast<IUnknown*>(part),
                           static_cast<IUnknown*>(instance), static_cast<IUnknown*>(location),
                           static_cast<IUnknown*>(service)}) {
        held->Release();
    }
}

// Tells three outcomes apart: an instance, a known node without one (S_FALSE), and an unknown name
// (E_FAIL). S_FALSE passes a SUCCEEDED check while the pointer stays null, so callers have to test
// the pointer or compare with S_OK.
TEST_F(PartInstanceServiceTests, LocationsWithoutInstancesAndViewsWithoutFiles) {
    const ULONG view = host_.OpenView();
    IAnchorFileService* service = Running<IAnchorFileService>(hostapi::CLSID_AnchorFileService);
    struct Case {
        const char* name;
        HRESULT result;
    };
    // A part keeps no instance of its own here; a name the model lacks is no location at all.
    const Case cases[] = {{"Bench vise", S_OK}, {"Base", S_FALSE}, {"Nothing", E_FAIL}};
    for (const Case& c : cases) {
        // A location can be created for a name the model lacks; the name is judged only when
        // FindPartInstance looks it up.
        IPartLocation* location = PlacedLocation(c.name);
        IPartInstance* instance = nullptr;
        EXPECT_EQ(service->FindPartInstance(view, location, &instance), c.result) << c.name;
        EXPECT_EQ(instance != nullptr, c.result == S_OK) << c.name;
        if (instance != nullptr) {
            instance->Release();
        }
        location->Release();
    }
    host_.AnchorFiles().RemoveAnchorFile(view);
    IAnchorFile* file = nullptr;
    // A view without an anchor file is no failure either: the call answers S_FALSE and hands out
    // no file.
    EXPECT_EQ(service->GetAnchorFile(view, &file), S_FALSE);
    EXPECT_EQ(file, nullptr);
    service->Release();
}

// Builds its own host and does not use the fixture, because the set of services is chosen when the
// host is constructed.
TEST(PartInstanceServiceHostTests, AHostMayRunNeitherService) {
    StandInHost host(StandInHost::Services{}
                         .Without(hostapi::CLSID_TransformService)
                         .Without(hostapi::CLSID_AnchorFileService),
                     0);
    for (const CLSID& serviceClass :
         {hostapi::CLSID_TransformService, hostapi::CLSID_AnchorFileService}) {
        ULONG count = 1;
        ULONG handle = 0;
        // Enumeration still succeeds when the service is absent. Only the count of 0 says so, and
        // handle must not be used then.
        ASSERT_EQ(host.Broker().EnumRunningObjectsByClass(serviceClass, &count, &handle), S_OK);
        EXPECT_EQ(count, 0u);
    }
    // Leaving out the optional services is not recorded as a problem by the host.
    EXPECT_THAT(host.Problems(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace host::testing
