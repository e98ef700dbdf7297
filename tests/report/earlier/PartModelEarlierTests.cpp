// The earlier edition's families and assemblies over the stand-in model: toolkit names carry a
// version after their last '.', and an assembly is the first ancestor whose name holds ".asm".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "host/StandInHost.h"
#include "hostapi/host/View3D.h"
#include "report/AnnovexPart.h"

namespace {

host::ProductModel ToolkitNamedModel() {
    std::vector<host::ModelNodeSpec> specs(4);
    specs[0] = {"car.asm;2", "", false, {}, {}, 0, {}, {}};
    specs[1] = {"engine.asm;1", "car.asm;2", false, {}, {}, 0, {}, {}};
    specs[2] = {"block.1", "engine.asm;1", false, {}, {}, 0, {}, {}};
    specs[3] = {"piston.prt;3", "block.1", true, {}, {}, 0, {}, {}};
    return host::ProductModel("Car", specs);
}

class PartModelEarlierTests : public ::testing::Test {
protected:
    void SetUp() override {
        view_ = host_.OpenView();
        IView3DObjects* objects = nullptr;
        ASSERT_EQ(host_.Broker().GetInterface(view_, IID_PPV_ARGS(&objects)), S_OK);
        ASSERT_EQ(objects->QueryInterface(IID_PPV_ARGS(&tree_)), S_OK);
        objects->Release();
        ASSERT_EQ(CComObject<AnnovexPart>::CreateInstance(&part_), S_OK);
        part_->AddRef();
        ASSERT_EQ(part_->BindManage3DObjects(tree_), S_OK);
    }
    void TearDown() override {
        part_->Release();
        tree_->Release();
        EXPECT_THAT(host_.Problems(), ::testing::IsEmpty());
        host_.ReleaseModuleObjects();
    }
    ULONG Key(const char* name) const { return host_.Model().KeyOf(name); }

    host::StandInHost host_{host::StandInHost::Services{}.WithModel(ToolkitNamedModel()), 0};
    ULONG view_ = 0;
    IManage3DObjects* tree_ = nullptr;
    CComObject<AnnovexPart>* part_ = nullptr;
};

TEST_F(PartModelEarlierTests, FamilyCutsVersionsAndAssemblyIsTheFirstAsmAncestor) {
    std::u16string family(256, u'#');
    ULONG length = 256;
    ASSERT_EQ(part_->GetPartFamily(Key("piston.prt;3"), &length, const_cast<WCHAR*>(u"piston"),
                                   family.data()),
              S_OK);
    EXPECT_EQ(std::u16string(family.c_str()), u"piston\r\nblock\r\nengine\r\ncar");

    std::u16string name(64, u'#');
    ULONG room = 64, assembly = 0;
    ASSERT_EQ(part_->GetPartAssembly(Key("piston.prt;3"), &room, &assembly, name.data()), S_OK);
    EXPECT_EQ(std::u16string(name.c_str()), u"engine");
    EXPECT_EQ(assembly, Key("engine.asm;1"));
    room = 64;
    EXPECT_EQ(part_->GetPartAssembly(Key("car.asm;2"), &room, &assembly, name.data()), E_FAIL)
        << "no ancestor names an assembly";
}

}  // namespace
