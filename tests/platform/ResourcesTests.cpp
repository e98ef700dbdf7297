// Resource lookup through a module handle, over a data-only resource file: by number, by
// name in any case and "#id", string loading with Windows' cut and pointer forms, and
// bundles that are damaged never load.
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/base/ByteWriter.h"
#include "platform/resources/ResourceBundle.h"

namespace {

using resources::ResourceEntry;
using resources::ResourceId;

// Builds one string table block: always 16 slots, each a length word and that many UTF-16 units
// with no terminator. Slots past the given list get length 0, since a reader finds a string by
// stepping over the ones before it.
std::vector<BYTE> StringBlock(const std::vector<std::u16string>& strings) {
    std::vector<BYTE> data;
    ByteWriter out(data);
    for (size_t i = 0; i < 16; ++i) {
        std::u16string text = i < strings.size() ? strings[i] : std::u16string();
        out.PutU16LE(static_cast<WORD>(text.size()));
        out.PutUtf16LE(text);
    }
    return data;
}

class ResourcesTests : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array and
        // not a literal.
        char pattern[] = "/tmp/annovex-res-XXXXXX";
        folder_ = mkdtemp(pattern);
        std::vector<ResourceEntry> entries;
        entries.push_back(
            {ResourceId::Text(u"REGISTRY"), ResourceId::Number(102), {'H', 'K', 'C', 'R'}});
        // A resource with no bytes still has to be found by its type and id.
        entries.push_back({ResourceId::Text(u"TYPELIB"), ResourceId::Number(1), {}});
        // Strings 100 "Annovex" and 102 "Module Class" share block 7.
        entries.push_back({ResourceId::Number(resources::kTypeString), ResourceId::Number(7),
                           StringBlock({u"", u"", u"", u"", u"Annovex", u"", u"Module Class"})});
        // The bytes are kept as well as written, so the damage test can cut and patch them.
        bytes_ = resources::SerializeBundle(entries);
        path_ = folder_ + "/Annovex_res.dll";
        Write(path_, bytes_);
    }
    // rmdir removes just an empty folder, so both files go first. Where a test made no bad.dll,
    // that remove fails and does no harm.
    void TearDown() override {
        std::remove(path_.c_str());
        std::remove((folder_ + "/bad.dll").c_str());
        rmdir(folder_.c_str());
    }
    // Returns void because ASSERT macros need it; a failed assert leaves this function but not the
    // test that called it.
    static void Write(const std::string& path, const std::vector<BYTE>& bytes) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    std::string folder_, path_;
    std::vector<BYTE> bytes_;
};

TEST_F(ResourcesTests, FindsResourcesByNumberAndName) {
    HMODULE module = LoadLibraryA(path_.c_str());
    ASSERT_NE(module, nullptr);
    // The Win32 call takes the name first and then the type, the reverse of the order in
    // ResourceEntry.
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(102), u"registry");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(SizeofResource(module, found), 4u);
    // Resource data has no terminator, so the length is given when the string is made.
    const char* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    EXPECT_EQ(std::string(data, 4), "HKCR");
    // "#102" means the number 102, and must lead to the very same resource handle.
    EXPECT_EQ(FindResourceA(module, "#102", "REGISTRY"), found);
    EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(1), "TYPELIB"), nullptr);
    EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCEW(103), u"REGISTRY"), nullptr);
    // The id 102 exists under REGISTRY, but not as a string block: string 102 lives in block 7.
    // The type is part of the key.
    EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCEW(102), RT_STRING), nullptr);
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(102), u"REGISTRY"), nullptr);
    // A data-only module has no procedures, and its file name comes back in Windows form.
    EXPECT_EQ(GetProcAddress(module, "DllMain"), nullptr);
    char name[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(module, name, MAX_PATH);
    // The last character is the final letter of ".dll", which shows that the returned length
    // leaves out the terminator.
    EXPECT_EQ(std::string(name, length).back(), 'l');
    EXPECT_EQ(std::string(name).find('/'), std::string::npos);
    EXPECT_NE(std::string(name).find("\\Annovex_res.dll"), std::string::npos);
    EXPECT_TRUE(FreeLibrary(module));
    // One load allows one release; the handle is no longer valid for a second.
    EXPECT_FALSE(FreeLibrary(module));
}

TEST_F(ResourcesTests, LoadStringCutsTerminatesAndHandsOutThePointer) {
    HMODULE module = LoadLibraryA(path_.c_str());
    ASSERT_NE(module, nullptr);
    char16_t buffer[32];
    EXPECT_EQ(LoadStringW(module, 102, buffer, 32), 12);
    EXPECT_EQ(std::u16string(buffer), u"Module Class");
    // Room for 7 units means 6 of text and the terminator; the returned count is that of the cut
    // text.
    EXPECT_EQ(LoadStringW(module, 102, buffer, 7), 6);
    EXPECT_EQ(std::u16string(buffer), u"Module");
    EXPECT_EQ(LoadStringW(module, 100, buffer, 32), 7);
    // A mark is put in first, so the zero found below must have been written by the failed call.
    buffer[0] = u'x';
    EXPECT_EQ(LoadStringW(module, 101, buffer, 32), 0);  // empty slot counts as missing
    EXPECT_EQ(buffer[0], 0);
    // String 5000 would be in block 313, which the bundle does not have; a missing block and an
    // empty slot give the same result.
    EXPECT_EQ(LoadStringW(module, 5000, buffer, 32), 0);
    char ansi[8];
    EXPECT_EQ(LoadStringA(module, 102, ansi, 8), 7);
    EXPECT_STREQ(ansi, "Module ");
    EXPECT_EQ(LoadStringA(module, 101, ansi, 8), 0);
    EXPECT_STREQ(ansi, "");
    const char16_t* direct = nullptr;
    // With a size of 0 the buffer argument is taken as the address of a pointer, which receives
    // the text inside the resource. That text is not terminated, so the returned 7 is needed to
    // read it, and it must be read before the module is freed.
    EXPECT_EQ(LoadStringW(module, 100, reinterpret_cast<LPWSTR>(&direct), 0), 7);
    EXPECT_EQ(std::u16string(direct, 7), u"Annovex");
    FreeLibrary(module);
}

TEST_F(ResourcesTests, DamagedBundlesNeverLoad) {
    // Lengths 8 and 12 end just before and just after the count field, half the size cuts into the
    // contents, and the last lacks a single byte.
    for (size_t length : {size_t{8}, size_t{12}, bytes_.size() / 2, bytes_.size() - 1}) {
        SCOPED_TRACE(length);
        Write(folder_ + "/bad.dll",
              std::vector<BYTE>(bytes_.begin(), bytes_.begin() + static_cast<long>(length)));
        EXPECT_EQ(LoadLibraryA((folder_ + "/bad.dll").c_str()), nullptr);
    }
    std::vector<ResourceEntry> entries;
    std::string reason;
    for (size_t length = 0; length < bytes_.size(); ++length)
        EXPECT_FALSE(resources::ParseBundle(bytes_.data(), length, entries, reason)) << length;
    // A claimed count far beyond the bytes is refused before anything is allocated.
    std::vector<BYTE> huge = bytes_;
    // Bytes 8 to 11 hold the count of resources, now 4294967295.
    huge[8] = huge[9] = huge[10] = huge[11] = 0xFF;
    EXPECT_FALSE(resources::ParseBundle(huge.data(), huge.size(), entries, reason));
    // The untouched bytes still parse, so the refusals above come from the damage. The vector went
    // through the failed attempts too, and exactly the three entries from SetUp may be in it.
    EXPECT_TRUE(resources::ParseBundle(bytes_.data(), bytes_.size(), entries, reason));
    EXPECT_EQ(entries.size(), 3u);
}

}  // namespace
