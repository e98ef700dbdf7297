// What every stand-in host test ends with: no reference left outstanding, none released too
// often, nothing of the module still held by the host.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/StandInHost.h"
#include "tests/host/support/ModuleDouble.h"

namespace host::testing {

inline void ExpectReferencesBalanced(const StandInHost& host) {
    EXPECT_THAT(host.ReferenceProblems(), ::testing::IsEmpty());
}

// A fixture whose every test ends with the reference check (after the test body released
// what it took).
class HostTest : public ::testing::Test {
protected:
    void TearDown() override {
        host_.ReleaseModuleObjects();
        ExpectReferencesBalanced(host_);
    }
    StandInHost host_;
    // The module's side; destroyed before the host, after the check.
    ModuleDouble module_{host_.Context()};
};

}  // namespace host::testing
