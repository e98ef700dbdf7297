// What every stand-in host test ends with: no reference left outstanding, none released too
// often, nothing of the module still held by the host.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/StandInHost.h"
#include "tests/host/support/ModuleDouble.h"

namespace host::testing {

inline void ExpectReferencesBalanced(const StandInHost& host) {
    EXPECT_THAT(host.Problems(), ::testing::IsEmpty());
}

// A fixture whose every test ends with the reference check.
class HostTest : public ::testing::Test {
protected:
    // Checked before the host lets go: what the module left advised or registered counts too.
    void TearDown() override {
        ExpectReferencesBalanced(host_);
        host_.ReleaseModuleObjects();
    }
    StandInHost host_;
    // The module's side; destroyed before the host, after the check.
    ModuleDouble module_{host_.Context()};
};

}  // namespace host::testing
