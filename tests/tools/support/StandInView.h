// The stand-in host with one view open, and that view's services as attribute application and
// the preference exchange take them: the host's object broker, the view's 3D objects and model
// tree (one object), and its unit settings. A test sets what the view answers through the
// stand-in's own objects and reads the calls from the host's log.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/StandInHost.h"
#include "tools/ManagerPreferenceFields.h"

namespace tools_testing {

class StandInViewTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_THAT(host_.Problems(), ::testing::IsEmpty()); }

    host::ViewServices& Services() { return host_.ViewOf(viewHandle_); }
    host::HostView& View() { return Services().view; }
    host::ViewSettingsService& Settings() { return Services().settings; }
    ViewBindings Bindings() {
        return {&host_.Broker(), static_cast<IView3DObjects*>(&View()),
                static_cast<IManage3DObjects*>(&View()), &Settings()};
    }
    // The calls of one of the view's methods ("GetID") or of its settings'
    // ("Settings.GetCurrentUnit"), as the log holds them.
    std::vector<std::string> ViewCalls(const std::string& method) {
        return host_.Log().LinesOf(View().Name() + "." + method);
    }

    host::StandInHost host_;
    ULONG viewHandle_ = host_.OpenView();
};

}  // namespace tools_testing
