// The drawing tools' prompts in the earlier edition: every prompt of the shape table, taken to
// this edition's string id, reads as the current edition's text of that prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loader/Module.h"
#include "platform/resources/Resources.h"
#include "tools/ShapeTable.h"

namespace {

std::string TextOf(HMODULE module, UINT id) {
    char text[256] = {};
    return LoadStringA(module, id, text, sizeof text) > 0 ? text : std::string();
}

TEST(EarlierEditionPrompts, EveryDrawnShapesPromptHasTheCurrentEditionsText) {
    HMODULE current = LoadLibraryExA(ANNOVEX_RESOURCE_MODULE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HMODULE earlier = LoadLibraryExA(ANNOVEX_EARLIER_RESOURCES, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(current, nullptr);
    ASSERT_NE(earlier, nullptr);
    int checked = 0;
    // Callouts are the current edition's alone.
    for (UINT type = ANNOVEX_SELECT; type <= ANNOVEX_INSET_IMAGE; ++type) {
        const ShapeEntry& shape = ShapeOf(type);
        std::vector<UINT> prompts(std::begin(shape.prompts), std::end(shape.prompts));
        prompts.insert(prompts.end(), std::begin(shape.filledPrompts),
                       std::end(shape.filledPrompts));
        prompts.push_back(shape.anchoredPrompt);
        for (UINT prompt : prompts) {
            if (prompt == 0) {
                continue;
            }
            const UINT id = EditionPromptId(prompt);
            EXPECT_NE(id, prompt);
            const std::string text = TextOf(earlier, id);
            EXPECT_FALSE(text.empty()) << prompt << " as " << id;
            EXPECT_EQ(text, TextOf(current, prompt)) << prompt << " as " << id;
            ++checked;
        }
    }
    EXPECT_EQ(EditionPromptId(197), 32845u);
    EXPECT_EQ(EditionPromptId(202), 32875u);
    EXPECT_EQ(checked, 46);
    FreeLibrary(earlier);
    FreeLibrary(current);
}

}  // namespace
