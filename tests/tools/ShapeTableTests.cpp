// The shape table against the stand-in host's markup classes and the module's string table:
// every drawn shape's class answers the interface the table asks of it, the prompt choice rule,
// and every prompt of the table has its text in the resources.
#include "tools/ShapeTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "host/StandInHost.h"
#include "hostapi/ZELComCreate.h"
#include "platform/atl/ComPtr.h"
#include "platform/loader/Module.h"
#include "platform/resources/Resources.h"
#include "res/resource.h"

namespace {

// Checks the table that ties each shape type to the markup class it makes and the prompts it
// shows. The first test creates a markup through COM from each drawn shape's row, the second goes
// through the choice of a prompt case by case, and the third loads the prompt texts from the
// resource module. Rows are reached with ShapeOf, which answers a type beyond the table with the
// select row.
TEST(ShapeTableTest, EveryDrawnShapeMakesAMarkupOfItsKindThroughTheTablesInterface) {
    // The host has to exist before the first creation, since the creation calls below name only a
    // class and an interface.
    host::StandInHost host;
    // In the order of the shape types, with ANNOVEX_LINE at index 0; a change in the order of the
    // types has to be made here too.
    const host::MarkupKind kinds[] = {host::MarkupKind::Line,      host::MarkupKind::Polyline,
                                      host::MarkupKind::Freehand,  host::MarkupKind::Rectangle,
                                      host::MarkupKind::Polygon,   host::MarkupKind::Ellipse,
                                      host::MarkupKind::InsetImage};
    for (UINT type = ANNOVEX_LINE; type <= ANNOVEX_INSET_IMAGE; ++type) {
        SCOPED_TRACE(type);
        const ShapeEntry& shape = ShapeOf(type);
        // The row's own type must equal the type asked for, which shows a row that is out of
        // place.
        EXPECT_EQ(static_cast<UINT>(shape.type), type);
        ASSERT_NE(shape.classId, nullptr);
        ASSERT_NE(shape.interfaceId, nullptr);
        // The table's interface differs from row to row, but every COM interface begins with
        // IUnknown, so QueryInterface and Release can be called through this pointer.
        IUnknown* made = nullptr;
        ASSERT_EQ(ZELCoCreateInstance(*shape.classId, nullptr, CLSCTX_INPROC_SERVER,
                                      *shape.interfaceId, reinterpret_cast<void**>(&made)),
                  S_OK);
        CComPtr<IAnnotationObject3D> markup;
        ASSERT_EQ(made->QueryInterface(IID_PPV_ARGS(&markup.p)), S_OK);
        // Gives back the reference from the creation; markup holds its own until the end of the
        // pass.
        made->Release();
        EXPECT_EQ(host.Markups().Find(markup)->Kind(), kinds[type - ANNOVEX_LINE]);
    }
    // Select, text and callouts make no markup of their own here; a type beyond the table is
    // the select row.
    for (UINT type : {0u, 1u, 9u, 10u}) {
        EXPECT_EQ(ShapeOf(type).classId, nullptr) << type;
    }
    EXPECT_EQ(ShapeOf(11).type, ANNOVEX_SELECT);
    // The largest UINT would be -1 if it were taken as signed, so the range check has to treat the
    // type as unsigned.
    EXPECT_EQ(ShapeOf(0xFFFFFFFFu).prompts[0], static_cast<UINT>(IDS_PROMPT_SELECT));
    EXPECT_THAT(host.Problems(), ::testing::IsEmpty());
}

TEST(ShapeTableTest, ThePromptFollowsPointsShiftAndFill) {
    struct Case {
        UINT type;
        bool points, shift, filled;
        UINT prompt;
    };
    // The prompts are written as plain numbers, so a renumbered resource name fails here. A
    // missing variant falls back: freehand gives 163 with Shift before any points, and a line with
    // points and Shift gives 170 whether filled or not. A callout gives 0, meaning no prompt.
    const Case cases[] = {
        {ANNOVEX_LINE, false, false, false, 160},
        {ANNOVEX_LINE, false, true, false, 171},
        {ANNOVEX_LINE, true, false, false, 169},
        {ANNOVEX_LINE, true, true, false, 170},
        {ANNOVEX_LINE, true, true, true, 170},  // no filled prompts: fill changes nothing
        {ANNOVEX_POLYLINE, false, true, false, 173},
        {ANNOVEX_POLYLINE, true, false, false, 172},
        {ANNOVEX_POLYLINE, true, true, false, 174},
        {ANNOVEX_FREEHAND_LINE, false, true, false, 163},
        {ANNOVEX_FREEHAND_LINE, true, true, false, 175},  // no Shift prompt: the plain one
        {ANNOVEX_RECTANGLE, false, false, true, 191},
        {ANNOVEX_RECTANGLE, true, true, true, 196},
        {ANNOVEX_RECTANGLE, true, true, false, 194},
        {ANNOVEX_POLYGON, false, true, true, 181},
        {ANNOVEX_ELLIPSE, true, false, true, 185},
        {ANNOVEX_ELLIPSE, false, true, false, 186},
        {ANNOVEX_INSET_IMAGE, true, true, true, 202},
        {ANNOVEX_TEXT, false, false, false, 165},
        {PINNOTE_CALLOUT, true, true, true, 0},
        {ANNOVEX_SELECT, false, false, false, 161},
        {PINNOTE_SELECT, false, false, false, 2066},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShapePrompt(c.type, c.points, c.shift, c.filled), c.prompt)
            << c.type << (c.points ? " points" : "") << (c.shift ? " shift" : "")
            << (c.filled ? " filled" : "");
    }
    // The current edition numbers its prompts as the table does.
    EXPECT_EQ(EditionPromptId(IDS_PROMPT_STRAIGHT_LINE_END), 170u);
}

TEST(ShapeTableTest, EveryPromptOfTheTableIsInTheResources) {
    // Loaded as a data file, the module is mapped for its resources and none of its code runs,
    // which is enough for LoadStringA.
    HMODULE resources = LoadLibraryExA(ANNOVEX_RESOURCE_MODULE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(resources, nullptr);
    for (UINT type = ANNOVEX_SELECT; type <= PINNOTE_SELECT; ++type) {
        const ShapeEntry& shape = ShapeOf(type);
        std::vector<UINT> ids(std::begin(shape.prompts), std::end(shape.prompts));
        ids.insert(ids.end(), std::begin(shape.filledPrompts), std::end(shape.filledPrompts));
        ids.push_back(shape.anchoredPrompt);
        for (UINT id : ids) {
            // Zero marks a prompt the row does not have, so there is no text to look up.
            if (id != 0) {
                char text[256] = {};
                // LoadStringA returns the number of characters copied, and 0 when the string is
                // missing.
                EXPECT_GT(LoadStringA(resources, id, text, sizeof text), 0) << type << ": " << id;
            }
        }
    }
    char text[256] = {};
    ASSERT_GT(LoadStringA(resources, IDS_PROMPT_FREEHAND_DRAG, text, sizeof text), 0);
    // The two spaces at the end belong to the resource text.
    EXPECT_STREQ(text, "Move mouse with left button depressed to define freehand  ");
    FreeLibrary(resources);
}

}  // namespace
