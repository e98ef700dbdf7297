// The earlier edition's families and assemblies over the stand-in model: toolkit names carry a
// version after their last '.', and an assembly is the first ancestor whose name holds ".asm".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "host/StandInHost.h"
#include "hostapi/host/View3D.h"
#include "report/AnnovexPart.h"
#include "tests/report/support/PartObjectFixture.h"

namespace {

// Builds a single chain of nodes, car over engine over block over piston, and checks the family
// and the assembly the part object reports for keys in it. The fixture hands this model to
// PartObjectTest, whose SetUp opens the view and binds the part object before the test body runs.
host::ProductModel ToolkitNamedModel() {
    std::vector<host::ModelNodeSpec> specs(4);
    specs[0] = {"car.asm;2", "", false, {}, {}, 0, {}, {}};
    specs[1] = {"engine.asm;1", "car.asm;2", false, {}, {}, 0, {}, {}};
    specs[2] = {"block.1", "engine.asm;1", false, {}, {}, 0, {}, {}};
    specs[3] = {"piston.prt;3", "block.1", true, {}, {}, 0, {}, {}};
    return host::ProductModel("Car", specs);
}

class PartModelEarlierTests : public report_testing::PartObjectTest {
protected:
    PartModelEarlierTests()
        : PartObjectTest(host::StandInHost::Services{}.WithModel(ToolkitNamedModel())) {}
};

TEST_F(PartModelEarlierTests, FamilyCutsVersionsAndAssemblyIsTheFirstAsmAncestor) {
    std::u16string family(256, u'#');
    ULONG length = 256;
    ASSERT_EQ(part_->GetPartFamily(Key("piston.prt;3"), &length, const_cast<WCHAR*>(u"piston"),
                                   family.data()),
              S_OK);
    // The walk goes from the part up to the root, so "piston.prt;3" gives piston first and
    // "car.asm;2" gives car last.
    EXPECT_EQ(std::u16string(family.c_str()), u"piston\r\nblock\r\nengine\r\ncar");

    std::u16string name(64, u'#');
    ULONG room = 64, assembly = 0;
    ASSERT_EQ(part_->GetPartAssembly(Key("piston.prt;3"), &room, &assembly, name.data()), S_OK);
    EXPECT_EQ(std::u16string(name.c_str()), u"engine");
    // The parent "block.1" is passed over because its name lacks ".asm"; the key belongs to the
    // full versioned name.
    EXPECT_EQ(assembly, Key("engine.asm;1"));
    room = 64;
    // The root's own name holds ".asm", but a node does not count as its own ancestor.
    EXPECT_EQ(part_->GetPartAssembly(Key("car.asm;2"), &room, &assembly, name.data()), E_FAIL)
        << "no ancestor names an assembly";
}

}  // namespace
