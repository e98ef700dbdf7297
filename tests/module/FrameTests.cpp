// The frame's parts in process: the toolkit library started once for any number of module
// managers and stopped with the last, and the limits of the product name and the resource
// module's file name.
#include <gtest/gtest.h>

#include <string>

#include "hostapi/TessaLib.h"
#include "module/ProductName.h"
#include "module/Toolkit.h"
#include "module/objects/AnnovexModuleManager.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(FrameTests, ToolkitStartsWithTheFirstModuleManagerAndStopsWithTheLast) {
    ASSERT_EQ(TessaLib::useCount(), 0);
    CComObject<AnnovexModuleManager>* first = nullptr;
    CComObject<AnnovexModuleManager>* second = nullptr;
    ASSERT_EQ(CComObject<AnnovexModuleManager>::CreateInstance(&first), S_OK);
    first->AddRef();
    ASSERT_EQ(CComObject<AnnovexModuleManager>::CreateInstance(&second), S_OK);
    second->AddRef();
    EXPECT_EQ(ToolkitUseCount(), 2);
    EXPECT_EQ(TessaLib::useCount(), 1);  // init ran once
    first->Release();
    EXPECT_TRUE(TessaLib::isRunning());
    second->Release();
    EXPECT_EQ(ToolkitUseCount(), 0);
    EXPECT_EQ(TessaLib::useCount(), 0);  // fini ran once, with the last
}

TEST(FrameTests, ProductNameKeepsWithinItsBuffer) {
    std::string longValue(3000, 'k');
    EXPECT_EQ(DetermineProductName(longValue.c_str(), "\\nowhere\\Annovex.dll"),
              std::string(kMaxProductName, 'k'));

    TempFolder folder;
    folder.Write("DLLPROD.TXT", std::string(2000, 'p') + "\r\n");
    std::string module = folder.Path() + "/Annovex.dll";
    for (char& c : module)
        c = c == '/' ? '\\' : c;
    EXPECT_EQ(DetermineProductName(nullptr, module), std::string(kMaxProductName, 'p'));
    // A folder whose DLLPROD.TXT path would not fit a file-name buffer is not read.
    std::string deep = "\\" + std::string(300, 'd') + "\\Annovex.dll";
    EXPECT_EQ(DetermineProductName(nullptr, deep), "CLSID");
}

TEST(FrameTests, ResourceModuleNameJoinsWithoutSeparator) {
    std::string name;
    ASSERT_TRUE(ResourceModuleFileName("C:\\Res\\", name));
    EXPECT_EQ(name, "C:\\Res\\Annovex_res.dll");
    ASSERT_TRUE(ResourceModuleFileName("C:\\Res", name));
    EXPECT_EQ(name, "C:\\ResAnnovex_res.dll");
    ASSERT_TRUE(ResourceModuleFileName("", name));
    EXPECT_EQ(name, "Annovex_res.dll");
    name = "unchanged";
    EXPECT_FALSE(ResourceModuleFileName(std::string(250, 'r'), name));
    EXPECT_EQ(name, "unchanged");
}

}  // namespace
