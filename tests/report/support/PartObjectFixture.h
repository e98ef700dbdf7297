// The part object as a markup manager binds it to one view of the stand-in host's model (the
// bench vise unless a test gives another): its model tree, the object broker and the view
// handle. Every test ends with the host's reference check.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "host/StandInHost.h"
#include "hostapi/host/View3D.h"
#include "report/AnnovexPart.h"

namespace report_testing {

class PartObjectTest : public ::testing::Test {
protected:
    explicit PartObjectTest(host::StandInHost::Services services = {})
        : host_(std::move(services), 0) {}

    void SetUp() override {
        view_ = host_.OpenView();
        IView3DObjects* objects = nullptr;
        ASSERT_EQ(host_.Broker().GetInterface(view_, IID_PPV_ARGS(&objects)), S_OK);
        ASSERT_EQ(objects->QueryInterface(IID_PPV_ARGS(&tree_)), S_OK);
        objects->Release();
        ASSERT_EQ(CComObject<AnnovexPart>::CreateInstance(&part_), S_OK);
        part_->AddRef();
        ASSERT_EQ(part_->BindManage3DObjects(tree_), S_OK);
        ASSERT_EQ(part_->BindObjectBroker(&host_.Broker()), S_OK);
        ASSERT_EQ(part_->BindViewHandle(view_), S_OK);
    }
    void TearDown() override {
        part_->Release();
        tree_->Release();
        EXPECT_THAT(host_.Problems(), ::testing::IsEmpty());
        host_.ReleaseModuleObjects();
    }

    ULONG Key(const char* name) const { return host_.Model().KeyOf(name); }

    host::StandInHost host_;
    ULONG view_ = 0;
    IManage3DObjects* tree_ = nullptr;
    CComObject<AnnovexPart>* part_ = nullptr;
};

}  // namespace report_testing
