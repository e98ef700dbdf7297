// The host installation's message box by string id, over the module's own resource module: the
// text comes from the resources MFC's resource handle names.
#include <gtest/gtest.h>

#include <vector>

#include "hostapi/ZAfxMessageBox.h"
#include "platform/mfc/AppModule.h"
#include "platform/resources/Resources.h"
#include "platform/user/MessageBox.h"
#include "res/resource.h"

namespace {

TEST(ZAfxMessageBoxTests, ShowsTheStringOfTheCurrentResourceModule) {
    HMODULE resources = LoadLibraryExA(ANNOVEX_RESOURCE_MODULE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(resources, nullptr);
    const HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(resources);
    std::vector<MessageBoxRequest> seen;
    MessageBoxResponder responder = SetMessageBoxResponder([&seen](const MessageBoxRequest& r) {
        seen.push_back(r);
        return IDOK;
    });
    EXPECT_EQ(ZAfxMessageBox(static_cast<UINT>(IDS_MARKUP_MENU_TEXT), MB_OK | MB_ICONINFORMATION),
              IDOK);
    SetMessageBoxResponder(std::move(responder));
    AfxSetResourceHandle(previous);
    FreeLibrary(resources);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Mar&kup");
    EXPECT_EQ(seen[0].type, MB_OK | MB_ICONINFORMATION);
}

}  // namespace
