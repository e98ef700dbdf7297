// The transcript's account of what the module bound of a view: only calls that succeeded count,
// only those made since the view opened, and sinks count while the view's services hold them.
#include "apps/annovex-host/ViewBindings.h"

#include <gtest/gtest.h>

#include "hostapi/host/HostClassIds.h"
#include "tests/host/support/ViewSinkDouble.h"

namespace hostapp {
namespace {

TEST(ViewBindingsTests, CountsWhatTheModuleGotSinceTheViewOpened) {
    host::StandInHost host;
    const ULONG earlier = host.OpenView();
    IViewSettings* settings = nullptr;
    ASSERT_EQ(host.Broker().GetInterface(earlier, IID_PPV_ARGS(&settings)), S_OK);
    settings->Release();

    const ULONG view = host.OpenView();
    const size_t firstCall = host.Log().Lines().size();
    EXPECT_EQ(DescribeViewBindings(host, view, firstCall), "bound none of the view's services");

    // As a markup manager binds: the 3D view, the model tree's managers, the document; the view
    // settings are asked for but refused once.
    host.Faults().Fail("ObjectBroker.GetInterface(View2, IViewSettings", E_NOINTERFACE);
    IView3DObjects* objects = nullptr;
    ASSERT_EQ(host.Broker().GetInterface(view, IID_PPV_ARGS(&objects)), S_OK);
    IManage3DObjects* tree = nullptr;
    ASSERT_EQ(objects->QueryInterface(IID_PPV_ARGS(&tree)), S_OK);
    IVisibilityManager* visibility = nullptr;
    ASSERT_EQ(tree->GetVisibilityManager(&visibility), S_OK);
    EXPECT_EQ(host.Broker().GetInterface(view, IID_PPV_ARGS(&settings)), E_NOINTERFACE);
    IQDDocumentView* document = nullptr;
    ASSERT_EQ(host.Broker().GetInterface(view, IID_PPV_ARGS(&document)), S_OK);
    ULONG documentHandle = 0;
    ASSERT_EQ(document->GetDocumentHandle(&documentHandle), S_OK);
    host::testing::ViewSinkDouble sink(host.Context());
    ASSERT_EQ(visibility->Advise(&sink), S_OK);

    EXPECT_EQ(DescribeViewBindings(host, view, firstCall),
              "bound the 3D view, the model tree, the visibility manager and the document; its "
              "visibility sink is advised");

    ASSERT_EQ(visibility->Unadvise(&sink), S_OK);
    for (IUnknown* held : {static_cast<IUnknown*>(document), static_cast<IUnknown*>(visibility),
                           static_cast<IUnknown*>(tree), static_cast<IUnknown*>(objects)}) {
        held->Release();
    }
    EXPECT_TRUE(host.Problems().empty());
}

}  // namespace
}  // namespace hostapp
