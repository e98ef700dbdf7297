// The one case-blind name match of the scripts, resources and module names: ASCII letters fold,
// nothing else does, and characters are compared as code units whatever their width.
#include "platform/base/NameCompare.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NameCompareTests, FoldsAsciiLettersOnly) {
    struct Case {
        std::u16string name;
        std::string keyword;
        bool equal;
    };
    const Case cases[] = {
        {u"HKEY_CLASSES_ROOT", "hkey_classes_root", true},
        {u"NoRemove", "NOREMOVE", true},
        {u"Val", "val ", false},                 // lengths differ
        {u"\u00e9t\u00e9", "\xc9T\xc9", false},  // Latin-1 letters keep their case
        {u"\u00e9", "\xe9", true},               // the byte counts as its unsigned value
        {u"[", "{", false},                      // no folding outside the letters
        {u"", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EqualsNoCaseAscii(std::u16string_view(c.name), std::string_view(c.keyword)),
                  c.equal)
            << c.keyword;
    }
    EXPECT_TRUE(
        EqualsNoCaseAscii(std::string_view("OleAut32.DLL"), std::string_view("oleaut32.dll")));
}

}  // namespace
