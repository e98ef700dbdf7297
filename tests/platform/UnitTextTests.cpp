// Unit-by-unit text: a byte past ASCII widens to its own value (never sign-extended), and a
// UTF-16 unit past ASCII narrows to '?'.
#include "platform/base/UnitText.h"

#include <gtest/gtest.h>

namespace {

TEST(UnitTextTests, WidensEachByteToItsValueAndNarrowsPastAsciiToQuestionMarks) {
    EXPECT_EQ(WidenUnits("{0A}"), u"{0A}");
    EXPECT_EQ(WidenUnits("caf\xE9"), u"caf\u00E9");
    EXPECT_EQ(WidenUnits(""), u"");
    EXPECT_EQ(NarrowUnits(u"{0A}"), "{0A}");
    EXPECT_EQ(NarrowUnits(u"caf\u00E9 \u4E2D"), "caf? ?");
}

}  // namespace
