// The resource compiler's language: string tables, resources from files, includes,
// defines and conditionals, and clear errors with file and line for what it refuses.
#include "platform/resources/ResourceScript.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/support/ScriptFixture.h"

namespace {

using resources::ResourceEntry;

// The fixture is also a base class, so tests call Compile, Find and Refuses directly. GoogleTest
// makes a new object for each test, which means a file added by one test is not seen by another.
class ResourceScriptTests : public ::testing::Test, public ScriptFixture {
protected:
    ResourceScriptTests() {
        // The second define ends in a comment, which must not become part of the value 102.
        files["res/resource.h"] = "#define IDR_PART 100\n#define IDS_NAME 102 // the name\n";
        files["res/Part.rgs"] = "HKCR { Part }";
    }
};

TEST_F(ResourceScriptTests, CompilesStringsAndFileResourcesWithDefines) {
    std::vector<ResourceEntry> entries;
    std::string error;
    // The strings cover the forms a table allows: an id with or without a comma, a doubled quote
    // for one quote, an L prefix, and neighbouring literals that are joined.
    ASSERT_TRUE(Compile(R"(#include "resource.h"
/* a block comment
   over two lines */
IDR_PART REGISTRY DISCARDABLE "Part.rgs"
1 TYPELIB "Part.rgs"
STRINGTABLE DISCARDABLE
BEGIN
    IDS_NAME "Annovex"
    32884, "greater than %d parts.  Do you ""wish"" to continue? \n"
    17 L"café" " joined"
END
#ifdef EARLIER
STRINGTABLE { 1 "earlier" }
#else
STRINGTABLE { 1 "current" }
#endif
)",
                        entries, error))
        << error;
    using resources::ResourceId;
    // REGISTRY is no built-in type, so it is stored under its name and found in any case.
    const ResourceEntry* script =
        Find(entries, ResourceId::Text(u"registry"), ResourceId::Number(100));
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(std::string(script->data.begin(), script->data.end()), "HKCR { Part }");
    EXPECT_NE(Find(entries, ResourceId::Text(u"TYPELIB"), ResourceId::Number(1)), nullptr);
    // Strings 1, 17 and 102 fall in blocks 1, 2 and 7; 32884 in block 2056.
    for (WORD block : {WORD{1}, WORD{2}, WORD{7}, WORD{2056}})
        EXPECT_NE(Find(entries, ResourceId::Number(6), ResourceId::Number(block)), nullptr)
            << block;
    // A string's block is id / 16 + 1 and its slot id % 16: 102 gives block 7, slot 6, and 32884
    // gives block 2056, slot 4.
    const ResourceEntry* first = Find(entries, ResourceId::Number(6), ResourceId::Number(1));
    ASSERT_NE(first, nullptr);
    // Block 1: string 0 empty, string 1 "current" (7 units).
    ASSERT_GE(first->data.size(), 4u);
    EXPECT_EQ(first->data[0], 0);
    EXPECT_EQ(first->data[2], 7);
    const ResourceEntry* second = Find(entries, ResourceId::Number(6), ResourceId::Number(2));
    ASSERT_NE(second, nullptr);
    // String 17 is the second of block 2: "café joined", é as one UTF-16 unit.
    EXPECT_EQ(second->data[0], 0);
    EXPECT_EQ(second->data[2], 11);
    // Slot 0 takes two bytes for its zero length and slot 1 two for its own, so the text starts at
    // byte 4; é is its fourth unit, at byte 10.
    EXPECT_EQ(second->data[4 + 3 * 2], 0xE9);

    ASSERT_TRUE(Compile("#ifdef EARLIER\nSTRINGTABLE { 1 \"earlier\" }\n#endif\n", entries, error,
                        {"EARLIER"}))
        << error;
    // The vector still held the first script's resources, so a size of one also shows that Compile
    // replaces the results instead of adding to them.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].data[2], 7);
}

TEST_F(ResourceScriptTests, RefusesWhatItCannotCompileWithFileAndLine) {
    struct Case {
        const char* script;
        const char* expected;
    };
    // ACCELERATORS is refused by name: taken as a custom type like REGISTRY, it would be stored as
    // a raw file that Windows code could not use.
    const Case cases[] = {
        {"STRINGTABLE\nBEGIN\n 1 \"open\n", "res/main.rc:3: unterminated string"},
        {"STRINGTABLE BEGIN 1 \"a\" 1 \"b\" END", "defined twice"},
        {"STRINGTABLE BEGIN 70000 \"a\" END", "string id above 65535"},
        {"STRINGTABLE BEGIN UNKNOWN \"a\" END", "expected a number, not 'UNKNOWN'"},
        {"STRINGTABLE BEGIN 1 \"a\"", "STRINGTABLE without END"},
        {"100 REGISTRY \"missing.rgs\"", "cannot read missing.rgs"},
        {"100 REGISTRY \"Part.rgs\"\n100 REGISTRY \"Part.rgs\"",
         "res/main.rc:2: resource defined twice"},
        {"#include \"nowhere.h\"", "res/main.rc:1: cannot find nowhere.h"},
        {"#if 1\n", "unsupported directive #if"},
        {"#ifdef X\n", "#ifdef without #endif"},
        {"#endif\n", "#endif without #ifdef"},
        {"1 ACCELERATORS \"x\"", "ACCELERATORS resources are not supported yet"},
        {"STRINGTABLE BEGIN 1 \"\\q\" END", "unknown escape"},
        {"/* never closed", "unterminated comment"},
        {"1 REGISTRY", "expected the resource's file name"},
        {"STRINGTABLE BEGIN 1 \"\xff\" END", "not UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_TRUE(Refuses(c.script, c.expected));
    }
}

TEST_F(ResourceScriptTests, IncludeCyclesEndWithAnError) {
    // The header includes itself with no guard, so a limit on depth has to end it.
    files["res/loop.h"] = "#include \"loop.h\"\n";
    EXPECT_TRUE(Refuses("#include \"loop.h\"\n", "nested too deeply"));
}

}  // namespace
