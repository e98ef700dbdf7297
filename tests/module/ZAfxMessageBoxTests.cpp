// The host installation's message box by string id, over the module's own resource module: the
// text comes from the resources MFC's resource handle names.
#include <gtest/gtest.h>

#include "hostapi/ZAfxMessageBox.h"
#include "res/resource.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/ResourceModuleScope.h"

namespace {

TEST(ZAfxMessageBoxTests, ShowsTheStringOfTheCurrentResourceModule) {
    ResourceModuleScope resources;
    ASSERT_TRUE(resources.Use(ANNOVEX_RESOURCE_MODULE, LOAD_LIBRARY_AS_DATAFILE));
    MessageCapture boxes;
    EXPECT_EQ(ZAfxMessageBox(static_cast<UINT>(IDS_MARKUP_MENU_TEXT), MB_OK | MB_ICONINFORMATION),
              IDOK);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Mar&kup");
    EXPECT_EQ(boxes.Boxes()[0].type, MB_OK | MB_ICONINFORMATION);
}

}  // namespace
