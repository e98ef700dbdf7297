// The part object's attribute filters over a temporary hive, filled by the viewer's filter
// editor and forged where another program could leave the keys otherwise: the listing and its
// two calls, a filter's class and display name, and the attributes it selects.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "host/UserFilterEditor.h"
#include "hostapi/UserFilters.h"
#include "platform/atl/RegKey.h"
#include "report/AnnovexPart.h"
#include "tests/support/TempHive.h"

namespace {

namespace user_filters = hostapi::user_filters;

// The filters live under the root the test names, so the path is the one the Part gives.
constexpr const char* kRoot = "Software\\Test";
constexpr const char* kFilters = "Software\\Test\\User Filters";

class PartFilterTests : public ::testing::Test {
protected:
    void SetUp() override {
        setenv(user_filters::kCurrentRootVariable, kRoot, 1);
        ASSERT_EQ(CComObject<AnnovexPart>::CreateInstance(&part_), S_OK);
        part_->AddRef();
    }
    void TearDown() override {
        part_->Release();
        unsetenv(user_filters::kCurrentRootVariable);
    }

    static host::UserFilter Filter(const std::string& key, bool instance,
                                   std::vector<host::FilterAttribute> attributes) {
        host::UserFilter filter;
        filter.key = key;
        filter.displayName = "Shown " + key;
        filter.instanceAttributes = instance;
        filter.scope = 2;
        filter.attributes = std::move(attributes);
        return filter;
    }
    static void Write(const host::UserFilter& filter) {
        ASSERT_EQ(host::WriteUserFilter(kFilters, filter), ERROR_SUCCESS);
    }
    // A subkey of a class the module does not know.
    static void WriteForeign(const std::string& key) {
        CRegKey foreign;
        ASSERT_EQ(foreign.Create(HKEY_CURRENT_USER, (std::string(kFilters) + "\\" + key).c_str()),
                  ERROR_SUCCESS);
        const BYTE otherClass[16] = {1, 2, 3, 4};
        ASSERT_EQ(RegSetValueExA(foreign, user_filters::kGuidValue, 0, REG_BINARY, otherClass, 16),
                  ERROR_SUCCESS);
    }

    std::vector<std::string> List(ULONG count, ULONG longest) {
        std::vector<std::vector<BYTE>> storage(count, std::vector<BYTE>(longest, 'x'));
        std::vector<BYTE*> buffers;
        for (auto& buffer : storage)
            buffers.push_back(buffer.data());
        ULONG listed = count, length = longest;
        EXPECT_EQ(part_->GetAttributeSetsFromRegistry(&listed, &length, buffers.data()), S_OK);
        std::vector<std::string> names;
        for (ULONG i = 0; i < listed; ++i)
            names.emplace_back(reinterpret_cast<const char*>(buffers[i]));
        return names;
    }

    TempHive hive_;
    CComObject<AnnovexPart>* part_ = nullptr;
};

TEST_F(PartFilterTests, ListsFiltersOfBothClassesInTwoCalls) {
    ULONG count = 77, longest = 77;
    EXPECT_EQ(part_->GetAttributeSetsFromRegistry(&count, &longest, nullptr), S_OK);
    EXPECT_EQ(count, 77u) << "no filter root: nothing written";
    Write(Filter("Bolts", false, {{"Mass::kg", 2, true}}));
    WriteForeign("A-very-long-foreign-key");
    Write(Filter("Serials", true, {{"Serial::No", 0, true}}));
    ASSERT_EQ(part_->GetAttributeSetsFromRegistry(&count, &longest, nullptr), S_OK);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(longest, 24u) << "the longest subkey name of all, foreign ones too, plus 1";
    EXPECT_EQ(List(count, longest), (std::vector<std::string>{"Bolts", "Serials"}));
    EXPECT_EQ(part_->GetAttributeSetsFromRegistry(nullptr, &longest, nullptr), E_POINTER);

    // A filter added between the two calls: the second writes no more names than the first
    // sized, and no name longer than its buffers.
    Write(Filter("Anchors-and-more", false, {{"Mass", 1, true}}));
    EXPECT_EQ(List(2, 6), (std::vector<std::string>{"Ancho", "Bolts"}));
}

TEST_F(PartFilterTests, ClassAndDisplayName) {
    Write(Filter("Bolts", false, {}));
    WriteForeign("Other");
    GUID filterClass = {0xAAAAAAAA, 0, 0, {}};
    EXPECT_EQ(part_->GetAttributeFilterType(const_cast<WCHAR*>(u"bolts"), &filterClass), S_OK);
    EXPECT_EQ(filterClass, user_filters::kPartAttributeFilterClass);
    for (const char16_t* name : {u"Other", u"Missing"}) {
        GUID untouched = {0xAAAAAAAA, 0, 0, {}};
        EXPECT_EQ(part_->GetAttributeFilterType(const_cast<WCHAR*>(name), &untouched), S_OK);
        EXPECT_EQ(untouched.Data1, 0xAAAAAAAAu);
    }
    EXPECT_EQ(part_->GetAttributeFilterType(nullptr, nullptr), S_OK);

    // The display name: a length query, then a buffer of length + 1 bytes; the registry's
    // statuses are the answers.
    BYTE key[] = "Bolts";
    ULONG length = 0;
    EXPECT_EQ(part_->GetFilterName(key, nullptr, &length), 0);
    EXPECT_EQ(length, 12u);  // "Shown Bolts" and its terminator
    std::vector<BYTE> buffer(length + 1, 'x');
    BYTE* data = buffer.data();
    ULONG room = 4;
    EXPECT_EQ(part_->GetFilterName(key, &data, &room), 234);
    room = length + 1;
    EXPECT_EQ(part_->GetFilterName(key, &data, &room), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(data), "Shown Bolts");
    BYTE missing[] = "Missing";
    EXPECT_EQ(part_->GetFilterName(missing, nullptr, &length), 2);

    IAnnovexPartFilterChanges* changes = nullptr;
    EXPECT_EQ(part_->QueryInterface(IID_PPV_ARGS(&changes)), S_OK);
    if (changes != nullptr)
        changes->Release();
}

TEST_F(PartFilterTests, SelectedAttributesByCountThenIndex) {
    Write(Filter(
        "Bolts", false,
        {{"Mass::kg", 2, true}, {"Hidden", 4, false}, {"a:b::c", 3, true}, {"a:b", 1, true}}));
    Write(Filter("Serials", true, {{"Serial::No", 0, true}, {"Owner", 0, false}}));
    Write(Filter("Nothing", false, {{"Hidden", 1, false}}));
    struct Case {
        bool instance;
        const char16_t* filter;
        std::vector<std::u16string> names;
    };
    const Case cases[] = {
        {false, u"Bolts", {u"Mass", u"a", u"a:b"}},
        {true, u"Serials", {u"Serial"}},
        {false, u"Nothing", {}},
        {false, u"Missing", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            std::string(c.filter, c.filter + std::char_traits<char16_t>::length(c.filter)));
        auto get = [&](ULONG* index, WCHAR* name) {
            WCHAR* filter = const_cast<WCHAR*>(c.filter);
            return c.instance ? part_->GetInstanceAttribute(filter, index, name)
                              : part_->GetAttribute(filter, index, name);
        };
        ULONG count = 99;
        ASSERT_EQ(get(&count, nullptr), S_OK);
        if (c.names.empty()) {
            EXPECT_EQ(count, 99u) << "nothing selected: the count stays as the caller set it";
            continue;
        }
        ASSERT_EQ(count, c.names.size());
        for (ULONG index = 0; index < count; ++index) {
            std::u16string name(1024, u'#');
            ULONG at = index;
            ASSERT_EQ(get(&at, name.data()), S_OK);
            EXPECT_EQ(std::u16string(name.c_str()), c.names[index]);
        }
        std::u16string name(1024, u'#');
        ULONG beyond = count;
        EXPECT_EQ(get(&beyond, name.data()), E_INVALIDARG);
        EXPECT_EQ(name[0], u'#');
    }
    // The scope of the last part filter parsed is kept for the part report.
    EXPECT_EQ(part_->Scope(), 2);
}

}  // namespace
