// The registry API over a temporary hive: keys and values persist on disk, names match in
// any case, Windows' error codes and length protocol, and a damaged or unwritable hive loses
// nothing.
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kernel/WholeFile.h"
#include "platform/registry/Hive.h"
#include "platform/registry/HiveFile.h"
#include "platform/registry/RegistryText.h"
#include "tests/support/TempHive.h"

namespace {

// Stream buffer iterators copy raw bytes and skip no white space, as the hive is binary. A file
// that can't be opened comes back as an empty vector, not as an error.
std::vector<BYTE> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
}

// The size is in bytes and counts the terminator, as Windows expects for REG_SZ: "abcdef" is
// stored as (6 + 1) * 2 = 14 bytes.
LONG SetString(HKEY key, const char16_t* name, const std::u16string& text) {
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
}

// Room for 255 characters and a terminator; a longer value makes the query fail and reads as
// <missing>, just like an absent one. The buffer starts zeroed, so a shorter text stored without
// its terminator still ends properly.
std::u16string GetString(HKEY key, const char16_t* name) {
    char16_t buffer[256] = {};
    DWORD size = sizeof(buffer);
    DWORD type = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) !=
        ERROR_SUCCESS)
        return u"<missing>";
    return buffer;
}

class RegistryTests : public ::testing::Test {
protected:
    // Every test gets a hive of its own, because gtest builds a new fixture for each; Path() lets
    // a test read, replace or block the file behind the API.
    TempHive hive_;
};

TEST_F(RegistryTests, KeysAndValuesReachTheFileAndReadBackInAnyCase) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    // One call creates all three levels; CLSID and {ABC} need not exist beforehand.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"CLSID\\{ABC}\\InprocServer32", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    // A null name sets the key's default value. It is read back below under an empty name, which
    // means the same value.
    EXPECT_EQ(SetString(key, nullptr, u"C:\\m\\Annovex.dll"), ERROR_SUCCESS);
    EXPECT_EQ(SetString(key, u"ThreadingModel", u"Apartment"), ERROR_SUCCESS);
    DWORD number = 0x12345678;
    EXPECT_EQ(RegSetValueExW(key, u"Count", 0, REG_DWORD, reinterpret_cast<BYTE*>(&number), 4),
              ERROR_SUCCESS);
    const BYTE blob[] = {0, 1, 2, 0xFF};
    EXPECT_EQ(RegSetValueExW(key, u"Blob", 0, REG_BINARY, blob, sizeof(blob)), ERROR_SUCCESS);
    RegCloseKey(key);

    // What is on disk is a whole hive holding exactly these keys.
    registry::Hive parsed;
    std::string reason;
    std::vector<BYTE> bytes = FileBytes(hive_.Path());
    // The file is parsed directly, without the API, so a value held only in memory would show up
    // here as missing.
    ASSERT_TRUE(registry::ParseHive(bytes.data(), bytes.size(), parsed, reason)) << reason;
    // Each level is looked up in a different case from the one it was created with.
    const registry::Key* server = parsed.RootKey(registry::Root::ClassesRoot).Find(u"clsid");
    ASSERT_NE(server, nullptr);
    server = server->Find(u"{abc}");
    ASSERT_NE(server, nullptr);
    server = server->Find(u"INPROCSERVER32");
    ASSERT_NE(server, nullptr);
    // Matching ignores case, but the key keeps the spelling it was created with.
    EXPECT_EQ(server->name, u"InprocServer32");
    // The four are the default value, ThreadingModel, Count and Blob.
    EXPECT_EQ(server->values.size(), 4u);
    // Both roots live in one file, so this checks that writing under one leaves the other empty.
    EXPECT_TRUE(parsed.RootKey(registry::Root::CurrentUser).subkeys.empty());

    HKEY again = nullptr;
    ASSERT_EQ(
        RegOpenKeyExW(HKEY_CLASSES_ROOT, u"clsid\\{abc}\\inprocserver32", 0, KEY_READ, &again),
        ERROR_SUCCESS);
    EXPECT_EQ(GetString(again, u""), u"C:\\m\\Annovex.dll");
    EXPECT_EQ(GetString(again, u"threadingmodel"), u"Apartment");
    DWORD type = 0, readNumber = 0, size = 4;
    EXPECT_EQ(RegQueryValueExW(again, u"COUNT", nullptr, &type,
                               reinterpret_cast<BYTE*>(&readNumber), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(readNumber, 0x12345678u);
    RegCloseKey(again);
}

TEST_F(RegistryTests, LengthProtocolAndErrorCodesAreWindows) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Test", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, u"Name", u"abcdef"), ERROR_SUCCESS);

    // With null data the call only reports the length, so the 0 passed in isn't taken as a buffer
    // that is too short.
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, u"Name", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 14u);  // six characters and the terminator, in bytes
    BYTE small[4] = {};
    // The size goes in as the buffer's capacity and comes back as the bytes needed. On
    // ERROR_MORE_DATA it is 14 and not 4, so a caller can allocate and ask again.
    size = sizeof(small);
    EXPECT_EQ(RegQueryValueExW(key, u"Name", nullptr, nullptr, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 14u);
    EXPECT_EQ(RegQueryValueExW(key, u"Other", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);

    HKEY missing = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Nothing", 0, KEY_READ, &missing),
              ERROR_FILE_NOT_FOUND);
    // A failed open leaves no handle behind that a caller might go on to use.
    EXPECT_EQ(missing, nullptr);
    // A REG_DWORD must be four bytes long, so a size of 2 is refused.
    DWORD four = 4;
    EXPECT_EQ(RegSetValueExW(key, u"Short", 0, REG_DWORD, reinterpret_cast<BYTE*>(&four), 2),
              ERROR_INVALID_PARAMETER);

    // Enumeration: a short name buffer gives ERROR_MORE_DATA, past the end ERROR_NO_MORE_ITEMS.
    HKEY software = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, KEY_READ, &software), ERROR_SUCCESS);
    char16_t name[8] = {};
    // Name lengths in an enumeration are in characters, not bytes, and going in they include the
    // terminator: "Test" needs 5, so 4 is one short. On success the length comes back as 4,
    // without the terminator.
    DWORD length = 4;
    EXPECT_EQ(RegEnumKeyExW(software, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_MORE_DATA);
    // The length is both input and output, so it has to be set again before every call.
    length = 8;
    EXPECT_EQ(RegEnumKeyExW(software, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name), u"Test");
    EXPECT_EQ(length, 4u);
    length = 8;
    // Software has a single subkey, so index 1 is already past the end.
    EXPECT_EQ(RegEnumKeyExW(software, 1, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);
    length = 8;
    DWORD type = 0;
    // Name is the first value because the refused Short was never stored. Null data with a null
    // size asks for the name and type alone.
    EXPECT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, &type, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name), u"Name");
    EXPECT_EQ(type, REG_SZ);

    // A handle whose key went away answers ERROR_KEY_DELETED; a closed one is invalid.
    EXPECT_EQ(RegDeleteKeyW(software, u"Test"), ERROR_SUCCESS);
    // The key was deleted through software's handle while this one was still open, so the handle
    // itself is valid and only its key is gone.
    EXPECT_EQ(RegQueryValueExW(key, u"Name", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    // A handle to a deleted key must still be closed, and closing it succeeds once.
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    RegCloseKey(software);
}

TEST_F(RegistryTests, DeleteKeyRefusesChildrenAndDeleteTreeTakesThem) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"A\\B\\C", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    // A still holds B, so the plain delete is refused.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, u"A"), ERROR_ACCESS_DENIED);
    // Only the last name in the path is deleted; A and B stay, which is why the second try below
    // finds no C.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, u"a\\b\\c"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, u"A\\B\\C"), ERROR_FILE_NOT_FOUND);
    // Puts a grandchild back under A, so that the tree delete has more than one level to take.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"A\\B\\D", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(RegDeleteTreeW(HKEY_CLASSES_ROOT, u"A"), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"A", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // An empty path names the root. It has no children left at this point, so the refusal is about
    // the root itself and not about subkeys.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, u""), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryTests, TextValuesReadWholeAndOnlyAsText) {
    const std::u16string longText(300, u'x');  // longer than any fixed buffer a caller kept
    // Made and On don't exist yet; WriteText creates the whole path by itself.
    ASSERT_EQ(registry::WriteText(HKEY_CLASSES_ROOT, u"Made\\On\\Demand", nullptr, longText),
              ERROR_SUCCESS);
    EXPECT_EQ(registry::ReadText(HKEY_CLASSES_ROOT, u"made\\on\\demand", nullptr), longText);
    ASSERT_EQ(registry::WriteText(HKEY_CLASSES_ROOT, u"Made", u"Empty", u""), ERROR_SUCCESS);
    // An empty text is a value that is there, so the result holds an empty string and isn't
    // nullopt. A caller can tell it from a missing value.
    EXPECT_EQ(registry::ReadText(HKEY_CLASSES_ROOT, u"Made", u"Empty"), std::u16string());

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"Made", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    const DWORD number = 7;
    ASSERT_EQ(RegSetValueExW(key, u"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                             sizeof number),
              ERROR_SUCCESS);
    // Four bytes with no null at the end. RegSetValueExW stores them as given, so a reader can't
    // count on finding a terminator and has to use the size.
    const char16_t unended[] = {u'a', u'b'};  // stored without its terminator
    ASSERT_EQ(RegSetValueExW(key, u"Unended", 0, REG_SZ, reinterpret_cast<const BYTE*>(unended),
                             sizeof unended),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(registry::ReadText(HKEY_CLASSES_ROOT, u"Made", u"Unended"), u"ab");
    // A value of another type gives the same nullopt as a missing value or a missing key; the
    // three can't be told apart by the result.
    EXPECT_EQ(registry::ReadText(HKEY_CLASSES_ROOT, u"Made", u"Number"), std::nullopt);
    EXPECT_EQ(registry::ReadText(HKEY_CLASSES_ROOT, u"Made", u"Missing"), std::nullopt);
    EXPECT_EQ(registry::ReadText(HKEY_CLASSES_ROOT, u"Nowhere", nullptr), std::nullopt);
}

TEST_F(RegistryTests, ChangesByAnotherWriterAreSeen) {
    registry::Hive other;
    bool created = false;
    // The new key goes into a hive in memory only and reaches the file when SaveHiveFile writes
    // it; created is an output this test has no use for.
    other.RootKey(registry::Root::CurrentUser).FindOrCreate(u"Written", created);
    ASSERT_TRUE(registry::SaveHiveFile(hive_.Path(), other));
    HKEY key = nullptr;
    // The open has to answer from the file just saved, although the key was never made through the
    // API in this test.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"written", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(RegistryTests, DamagedHiveIsRefusedAndKeptAsItWas) {
    {
        // The inner block closes the stream, so the bytes are on disk before they are read back
        // below.
        std::ofstream out(hive_.Path(), std::ios::binary);
        out << "ANVXHIVE\x01\x00\x00\x00 and then garbage";
    }
    // Taken before any registry call, so the comparison at the end covers both the create and the
    // open.
    std::vector<BYTE> before = FileBytes(hive_.Path());
    HKEY key = nullptr;
    // Creating a key must not replace an unreadable hive with a new one: the file may still hold
    // something worth recovering.
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"X", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_BADDB);
    // Even an empty path, which needs no key to be found, reports the bad hive.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"", 0, KEY_READ, &key), ERROR_BADDB);
    EXPECT_EQ(FileBytes(hive_.Path()), before);
}

TEST_F(RegistryTests, UnwritableHiveReportsFailureAndKeepsTheOldState) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Kept", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    // A folder where the temporary file must go blocks the write, even for root.
    std::string blocker = whole_file::TemporaryPath(hive_.Path());
    ASSERT_EQ(mkdir(blocker.c_str(), 0700), 0);
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Lost", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_CANTWRITE);
    // The key must not live on in memory after the failed write, or callers would see a state that
    // the disk never had.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Lost", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // Kept was saved before the write was blocked, and reading doesn't need the temporary file.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Kept", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    rmdir(blocker.c_str());
}

TEST(HiveFormatTests, TruncatedFilesAreRefusedAtEveryLength) {
    registry::Hive hive;
    bool created = false;
    // The hive gets a value with data and a child key, so that the cuts below fall inside names,
    // data and nested keys alike.
    registry::Key* key = hive.RootKey(registry::Root::ClassesRoot).FindOrCreate(u"K", created);
    // The map's key and the value's own name are given separately and have to agree, as lookups go
    // by the first.
    key->values.emplace(u"v", registry::Value{u"v", REG_BINARY, {1, 2, 3}});
    key->FindOrCreate(u"Child", created);
    std::vector<BYTE> bytes = registry::SerializeHive(hive);
    // Every proper prefix, from no bytes at all to one byte short, must be refused. The loop stops
    // before the full size, which is the one length that has to parse.
    for (size_t length = 0; length < bytes.size(); ++length) {
        registry::Hive parsed;
        std::string reason;
        EXPECT_FALSE(registry::ParseHive(bytes.data(), length, parsed, reason)) << length;
    }
    registry::Hive parsed;
    std::string reason;
    EXPECT_TRUE(registry::ParseHive(bytes.data(), bytes.size(), parsed, reason));
    // Writing the parsed hive again gives the same bytes, so parsing loses nothing and the order
    // of the output is stable.
    EXPECT_EQ(registry::SerializeHive(parsed), bytes);
}

}  // namespace

namespace {

// The ANSI forms pass names and text through Windows-1252, and their sizes are ANSI bytes.
TEST_F(RegistryTests, AnsiFormsConvertNamesAndText) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Caf\xE9", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // Four characters and the terminator make five bytes.
    const char text[] = "Gr\xFC\xDF";  // "Grüß" in Windows-1252
    ASSERT_EQ(
        RegSetValueExA(key, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text)),
        ERROR_SUCCESS);
    // Read through the wide form, so this sees the text as it was converted on storing: 0xFC and
    // 0xDF become U+00FC and U+00DF.
    EXPECT_EQ(GetString(key, u"name"), u"Gr\u00FC\u00DF");
    DWORD size = 0, type = 0;
    ASSERT_EQ(RegQueryValueExA(key, "NAME", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    // Five ANSI bytes, although the same text takes ten in UTF-16; a caller sizes its buffer by
    // the form it calls.
    EXPECT_EQ(size, 5u);
    char buffer[8] = {};
    // Three bytes are too few for the five needed, so the call must fail and not hand over half
    // the text.
    size = 3;
    EXPECT_EQ(
        RegQueryValueExA(key, "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size),
        ERROR_MORE_DATA);
    size = sizeof(buffer);
    ASSERT_EQ(
        RegQueryValueExA(key, "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size),
        ERROR_SUCCESS);
    EXPECT_STREQ(buffer, text);
    DWORD number = 7;
    // Only names and text are converted. The four bytes of a number must come through untouched,
    // which the read below checks.
    ASSERT_EQ(RegSetValueExA(key, "Count", 0, REG_DWORD, reinterpret_cast<BYTE*>(&number), 4),
              ERROR_SUCCESS);
    number = 0;
    size = 4;
    EXPECT_EQ(
        RegQueryValueExA(key, "Count", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size),
        ERROR_SUCCESS);
    EXPECT_EQ(number, 7u);
    char valueName[8] = {};
    DWORD nameLength = sizeof(valueName);
    size = sizeof(buffer);
    // Index 1 is Name although it was set first: values are listed by name, and Count comes before
    // it.
    ASSERT_EQ(RegEnumValueA(key, 1, valueName, &nameLength, nullptr, &type,
                            reinterpret_cast<BYTE*>(buffer), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(valueName, "Name");
    EXPECT_EQ(size, 5u);
    EXPECT_STREQ(buffer, text);
    EXPECT_EQ(RegDeleteValueA(key, "Count"), ERROR_SUCCESS);
    RegCloseKey(key);

    HKEY software = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software", 0, KEY_READ, &software), ERROR_SUCCESS);
    char name[16] = {};
    DWORD length = sizeof(name);
    ASSERT_EQ(RegEnumKeyExA(software, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_STREQ(name, "Caf\xE9");
    RegCloseKey(software);
    // The key was made with 0xE9, a small e with an acute accent, and is deleted with 0xC9, its
    // capital, so case is ignored beyond ASCII too. Its remaining value, Name, doesn't stop the
    // delete; only subkeys would.
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\CAF\xC9"), ERROR_SUCCESS);
}

// The listing protocol of readers of user keys: the key's information sizes the buffers, the
// enumeration fills them; doubled backslashes in a path name the same key, as on Windows.
TEST_F(RegistryTests, AnsiListingAndSizeQueries) {
    HKEY filters = nullptr;
    // After C++ escaping the path has two backslashes before Vendor and three before User Filters;
    // a run of any of these lengths counts as one separator.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\\\Vendor\\\\\\User Filters", 0, nullptr,
                              0, KEY_ALL_ACCESS, nullptr, &filters, nullptr),
              ERROR_SUCCESS);
    for (const char* name : {"Bolts", "Caf\xE9 parts"}) {
        HKEY filter = nullptr;
        ASSERT_EQ(RegCreateKeyExA(filters, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &filter,
                                  nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(filter);
    }
    // Twenty bytes, the last seventeen of them zero; the size is what matters below.
    const BYTE data[20] = {1, 2, 3};
    ASSERT_EQ(RegSetValueExA(filters, "Blob", 0, REG_BINARY, data, sizeof data), ERROR_SUCCESS);
    RegCloseKey(filters);

    // Opened with two backslashes where the create had three, and it must still find the same key.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\\\Vendor\\\\User Filters", 0, KEY_READ,
                            &filters),
              ERROR_SUCCESS);
    DWORD subKeys = 0, longest = 0, values = 0;
    // The class buffer starts with text in it, so an empty string afterwards proves that the call
    // wrote the terminator.
    char keyClass[4] = "x";
    DWORD classLength = sizeof keyClass;
    ASSERT_EQ(RegQueryInfoKeyA(filters, keyClass, &classLength, nullptr, &subKeys, &longest,
                               nullptr, &values, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 2u);
    // The longer name is "Café parts": ten characters, and also ten bytes in Windows-1252.
    EXPECT_EQ(longest, 10u);  // characters, without the terminator
    EXPECT_EQ(values, 1u);
    EXPECT_EQ(classLength, 0u);
    EXPECT_STREQ(keyClass, "");
    std::vector<std::string> names;
    for (DWORD index = 0;; ++index) {
        // One more than the longest name leaves room for the terminator. The filler means that the
        // terminator must come from the call and not from a zeroed buffer.
        std::vector<char> name(longest + 1, '#');
        DWORD length = longest + 1;
        const LONG status =
            RegEnumKeyExA(filters, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
        // The end is found by the status and not by subKeys, so the list compared below also
        // confirms that count.
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(status, ERROR_SUCCESS);
        // The length comes back without the terminator, so it equals the length of the string
        // itself.
        EXPECT_EQ(length, std::string(name.data()).size());
        names.push_back(name.data());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Bolts", "Caf\xE9 parts"}));
    // "Bolts" fills all five characters and leaves no room for its terminator, so the name is
    // refused.
    char shortName[5] = {};
    DWORD shortLength = sizeof shortName;
    EXPECT_EQ(
        RegEnumKeyExA(filters, 0, shortName, &shortLength, nullptr, nullptr, nullptr, nullptr),
        ERROR_MORE_DATA);

    // A size query with null data, then a buffer too short for the value.
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(filters, "Blob", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 20u);
    BYTE sixteen[16] = {};
    // Sixteen bytes for a value of twenty: the call fails and puts the full 20 in size.
    size = sizeof sixteen;
    EXPECT_EQ(RegQueryValueExA(filters, "Blob", nullptr, nullptr, sixteen, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 20u);
    EXPECT_EQ(RegQueryValueExA(filters, "Missing", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    RegCloseKey(filters);
}

}  // namespace
