// A view's markup manager ready to draw: the view opened, the manager bound to it and to the
// module-manager double and created on the view (NotifyObjCreate), the module's resources
// loaded for its cursors and prompts, and a symbol-manager double running in place of the
// host's own so that callout mode connects without touching a library on disk. Helpers read
// what the view shows: the cursor the manager handed to the view window, the sinks the host
// holds, the status line.
#pragma once

#include <stdlib.h>

#include <string>

#include "platform/user/Cursor.h"
#include "tests/markup/support/MarkupManagerFixture.h"
#include "tests/markup/support/SymbolManagerDouble.h"
#include "tests/support/ResourceModuleScope.h"
#include "tests/support/TempFolder.h"

namespace markup_testing {

class DrawingManagerTest : public MarkupManagerTest {
protected:
    void SetUp() override {
        MarkupManagerTest::SetUp();
        ASSERT_TRUE(resources_.Use(ANNOVEX_RESOURCE_MODULE));
        host_.StopService(CLSID_SymbolManager);
        setenv("ANNOVEX_DOCUMENTS", (documents_.Path() + "/Documents").c_str(), 1);
        if (SymbolManagerRuns()) {
            RunSymbolManager();
        }
        view_ = host_.OpenView(400, 300);
        CreateManagerOn(view_);
    }
    void TearDown() override {
        CloseManagerView();
        MarkupManagerTest::TearDown();
        resources_.Restore();
        unsetenv("ANNOVEX_DOCUMENTS");
    }

    // A suite of a host without a symbol manager says so here.
    virtual bool SymbolManagerRuns() const { return true; }
    void RunSymbolManager() { symbols_.RunIn(host_); }

    // The module-wide tool state says the shape's tool is chosen, as the module manager's
    // command does before it hands the command on.
    void ChooseTool(annotationType shape) { moduleManager_->toolStates[shape] = 1; }

    host::HostView& View() { return host_.ViewOf(view_).view; }
    size_t EventSinksHeld() { return View().EventSinkCount(); }
    size_t PickSinksHeld() { return host_.Interaction().ViewInteractionOf(view_).PickSinkCount(); }

    // The manager's tool cursor as the view shows it: its group-cursor id, the IDC_* id of a
    // system cursor, or 0 for none.
    UINT ShownCursor() {
        const HCURSOR cursor = object_->ToolCursor();
        if (cursor == nullptr) {
            return 0;
        }
        EXPECT_EQ(GetWindowCursor(View().Window().Window()), cursor);
        CursorShape shape;
        if (!GetCursorShape(cursor, &shape)) {
            return 0;
        }
        return shape.systemId != 0 ? shape.systemId : shape.resourceId;
    }
    const std::string& StatusLine() { return host_.Frame().StatusLine(); }

    SymbolManagerDouble symbols_{host_.Context()};

private:
    TempFolder documents_;
    ResourceModuleScope resources_;
};

}  // namespace markup_testing
