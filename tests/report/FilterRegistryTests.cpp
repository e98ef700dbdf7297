// The filters' registry reads over a temporary hive, with filters written as the viewer's
// filter editor writes them and values forged the way another program could leave them.
#include "report/FilterRegistry.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "host/UserFilterEditor.h"
#include "hostapi/UserFilters.h"
#include "platform/atl/RegKey.h"
#include "tests/support/TempHive.h"

namespace {

namespace user_filters = hostapi::user_filters;

// The editor's writes, the raw registry writes and `registry_` all have to name this same path, or
// the reads would find none of the filters written.
constexpr const char* kPath = "Software\\Test\\User Filters";

// The key serves as the subkey name and as the end of the display name, so "Bolts" shows as
// "Display Bolts". Equal keys give equal filters, which lets a test build the filter again to
// compute the bytes it expects.
host::UserFilter PartFilter(const std::string& key) {
    host::UserFilter filter;
    filter.key = key;
    filter.displayName = "Display " + key;
    filter.scope = 1;
    filter.attributes = {{"Material::Name", 4, true}, {"Weight", 2, true}, {"Hidden", 1, false}};
    return filter;
}

class FilterRegistryTests : public ::testing::Test {
protected:
    // Declared before `registry_`, so the hive is in place before the registry object is made and
    // outlives it.
    TempHive hive_;
    report::FilterRegistry registry_{kPath};
};

TEST_F(FilterRegistryTests, ReadsWhatTheFilterEditorWrote) {
    host::UserFilter instance;
    instance.key = "Serials";
    instance.displayName = "Serial numbers";
    instance.instanceAttributes = true;
    instance.attributes = {{"Serial::No", 0, true}};
    ASSERT_EQ(host::WriteUserFilter(kPath, PartFilter("Bolts")), ERROR_SUCCESS);
    ASSERT_EQ(host::WriteUserFilter(kPath, instance), ERROR_SUCCESS);

    ULONG count = 0, longest = 0;
    ASSERT_EQ(registry_.ReadKeyInfo(count, longest), ERROR_SUCCESS);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(longest, 8u);  // "Serials" and its terminator
    std::vector<std::string> names;
    ASSERT_EQ(registry_.ReadKeyNames(count, names), ERROR_SUCCESS);
    EXPECT_EQ(names, (std::vector<std::string>{"Bolts", "Serials"}));
    // Asks for three names where two exist. The vector already held two, so a size of 2 afterwards
    // also shows that the call starts the list over and does not append.
    EXPECT_EQ(registry_.ReadKeyNames(count + 1, names), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(names.size(), 2u) << "names read before the failure are kept";

    GUID filterClass{};
    // Lower case on purpose: registry key names match without regard to case.
    ASSERT_EQ(registry_.ReadClass("bolts", filterClass), ERROR_SUCCESS);
    EXPECT_EQ(filterClass, user_filters::kPartAttributeFilterClass);
    // `filterClass` still holds the part class here, so the next check passes only if this read
    // overwrites it.
    ASSERT_EQ(registry_.ReadClass("Serials", filterClass), ERROR_SUCCESS);
    EXPECT_EQ(filterClass, user_filters::kInstanceAttributeFilterClass);

    std::vector<BYTE> data;
    ASSERT_EQ(registry_.ReadData("Bolts", data), ERROR_SUCCESS);
    EXPECT_EQ(data, host::EncodeFilterData(PartFilter("Bolts")));

    // The display name: a length query, a buffer too short, then one of length + 1 bytes.
    ULONG length = 0;
    ASSERT_EQ(registry_.ReadDisplayName("Bolts", nullptr, &length), ERROR_SUCCESS);
    EXPECT_EQ(length, 14u);  // "Display Bolts" and its terminator
    std::vector<BYTE> shortBuffer(4, 'x');
    // Capacity on the way in, needed size on the way out: 4 becomes 14 although the read fails.
    ULONG shortLength = 4;
    EXPECT_EQ(registry_.ReadDisplayName("Bolts", shortBuffer.data(), &shortLength),
              ERROR_MORE_DATA);
    EXPECT_EQ(shortLength, 14u);
    // Filled with 'x' so that the string comparison proves the terminator was written; without it
    // the text would run on after "Bolts".
    std::vector<BYTE> buffer(length + 1, 'x');
    ULONG bufferLength = length + 1;
    ASSERT_EQ(registry_.ReadDisplayName("Bolts", buffer.data(), &bufferLength), ERROR_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<const char*>(buffer.data()), "Display Bolts");
    EXPECT_EQ(registry_.ReadDisplayName("Missing", nullptr, &length), ERROR_FILE_NOT_FOUND);
}

TEST_F(FilterRegistryTests, ForgedValuesReadAsMissing) {
    ASSERT_EQ(host::WriteUserFilter(kPath, PartFilter("Forged")), ERROR_SUCCESS);
    CRegKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, (std::string(kPath) + "\\Forged").c_str()),
              ERROR_SUCCESS);
    std::vector<BYTE> data;
    struct Case {
        const char* what;
        const char* value;
        DWORD type;
        std::vector<BYTE> bytes;
    };
    // Each case spoils one value. The first four bytes are the little-endian DWORD 0x1000, so 4096
    // bytes are declared; three bytes are one short of a DWORD; twenty and eight lie on either
    // side of a GUID's sixteen.
    const Case cases[] = {
        {"a declared size larger than the data",
         user_filters::kDataSizeValue,
         REG_DWORD,
         {0x00, 0x10, 0x00, 0x00}},
        {"a declared size of three bytes", user_filters::kDataSizeValue, REG_BINARY, {1, 2, 3}},
        {"a class of twenty bytes", user_filters::kGuidValue, REG_BINARY, std::vector<BYTE>(20, 1)},
        {"a class of eight bytes", user_filters::kGuidValue, REG_BINARY, std::vector<BYTE>(8, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writes a good filter again so that the value spoiled by the previous case does not carry
        // over into this one.
        ASSERT_EQ(host::WriteUserFilter(kPath, PartFilter("Forged")), ERROR_SUCCESS);
        ASSERT_EQ(key.Open(HKEY_CURRENT_USER, (std::string(kPath) + "\\Forged").c_str()),
                  ERROR_SUCCESS);
        // Goes to the registry directly, since the type and length have to be ones the editor
        // would not write.
        ASSERT_EQ(RegSetValueExA(key, c.value, 0, c.type, c.bytes.data(),
                                 static_cast<DWORD>(c.bytes.size())),
                  ERROR_SUCCESS);
        GUID filterClass{};
        const bool classForged = std::string(c.value) == user_filters::kGuidValue;
        // The two reads are independent: a spoiled class fails only ReadClass, a spoiled size only
        // ReadData. Just success or failure is compared, so the error code is left open.
        EXPECT_EQ(registry_.ReadClass("Forged", filterClass) == ERROR_SUCCESS, !classForged);
        // Starts with three bytes so that the emptiness check below shows a failed read clears the
        // caller's vector.
        data.assign(3, 0xEE);
        EXPECT_EQ(registry_.ReadData("Forged", data) == ERROR_SUCCESS, classForged);
        if (!classForged) {
            EXPECT_TRUE(data.empty());
        }
    }
    EXPECT_EQ(registry_.ReadData("Nobody", data), ERROR_FILE_NOT_FOUND);
}

TEST(FilterPathTests, RootFromTheEditionsVariableOrItsDefault) {
    unsetenv(user_filters::kCurrentRootVariable);
    EXPECT_EQ(user_filters::FiltersPath(user_filters::kCurrentRootVariable,
                                        user_filters::kCurrentDefaultRoot),
              "Software\\Corvane\\Panorel\\6.0\\\\User Filters");
    setenv(user_filters::kCurrentRootVariable, "", 1);
    EXPECT_EQ(user_filters::FiltersPath(user_filters::kCurrentRootVariable,
                                        user_filters::kCurrentDefaultRoot),
              "Software\\Corvane\\Panorel\\6.0\\\\User Filters");
    // The final 1 lets setenv replace a value that is already there; with 0 the earlier one would
    // stay.
    setenv(user_filters::kCurrentRootVariable, "Software\\Test", 1);
    EXPECT_EQ(user_filters::FiltersPath(user_filters::kCurrentRootVariable,
                                        user_filters::kCurrentDefaultRoot),
              "Software\\Test\\User Filters");
    // The environment belongs to the whole process, so the variable is removed before other tests
    // run. The checks above do not end the test when they fail, so this line is still reached.
    unsetenv(user_filters::kCurrentRootVariable);
    // This test does not set or clear the earlier edition's variable, so the default is expected
    // only where the environment leaves it unset.
    EXPECT_EQ(user_filters::FiltersPath(user_filters::kEarlierRootVariable,
                                        user_filters::kEarlierDefaultRoot),
              "Software\\ZEL\\Panorel\\3.1\\\\User Filters");
}

}  // namespace
