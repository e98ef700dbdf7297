// The toolkit counts its users per process: it runs from the first init to the last fini.
#include "hostapi/TessaLib.h"

#include <gtest/gtest.h>

namespace {

TEST(TessaLibTests, RunsFromFirstInitToLastFini) {
    const int before = TessaLib::useCount();
    TessaLib::init();
    TessaLib::init();
    EXPECT_EQ(TessaLib::useCount(), before + 2);
    EXPECT_TRUE(TessaLib::isRunning());
    TessaLib::fini();
    EXPECT_TRUE(TessaLib::isRunning());
    TessaLib::fini();
    EXPECT_EQ(TessaLib::useCount(), before);
}

TEST(TessaLibTests, UnmatchedFiniDoesNotGoNegative) {
    while (TessaLib::isRunning()) {
        TessaLib::fini();
    }
    TessaLib::fini();
    EXPECT_EQ(TessaLib::useCount(), 0);
    TessaLib::init();
    EXPECT_EQ(TessaLib::useCount(), 1);
    TessaLib::fini();
}

}  // namespace
