// The host's data moniker made by class id and restored from its saved bytes, and the GUID
// generator, as the symbol library creates them.
#include "hostapi/HostDataClasses.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "hostapi/Monikers.h"
#include "hostapi/ZELComCreate.h"
#include "platform/com/PersistMemory.h"

namespace {

// Gives the caller a reference to release. A failed creation is recorded without stopping the
// test, so the caller must check the pointer before using it.
IPersistMemory* NewPersistedMoniker() {
    IPersistMemory* persist = nullptr;
    EXPECT_EQ(ZELCoCreateInstance(CLSID_DataMoniker, nullptr, CLSCTX_INPROC_SERVER,
                                  UuidOf<IPersistMemory>(), reinterpret_cast<void**>(&persist)),
              S_OK);
    return persist;
}

TEST(HostDataClassTests, AMonikerSavedAndLoadedNamesTheSameFile) {
    // Kept in scope to the end of the test, because the second moniker is created by class id
    // further down.
    HostDataClasses classes;
    ASSERT_TRUE(classes.Registered());
    IZELDataMoniker* original = nullptr;
    ASSERT_EQ(MkCreateMoniker("C:/library/Images/bolt_thumb.tif", &original), S_OK);
    IPersistMemory* saver = nullptr;
    ASSERT_EQ(original->QueryInterface(UuidOf<IPersistMemory>(), reinterpret_cast<void**>(&saver)),
              S_OK);
    ULONG size = 0;
    ASSERT_EQ(saver->GetSizeMax(&size), S_OK);
    const std::string path = "C:\\library\\Images\\bolt_thumb.tif";
    // The saved form is the path with its terminator: 32 characters and one byte, 33 in all. The
    // moniker was made with forward slashes, yet the size and the later comparison use the
    // backslash form.
    ASSERT_EQ(size, path.size() + 1);
    std::vector<BYTE> bytes(size);
    // One byte short is refused and writes nothing.
    EXPECT_EQ(saver->Save(bytes.data(), TRUE, static_cast<ULONG>(bytes.size() - 1)), E_INVALIDARG);
    ASSERT_EQ(saver->Save(bytes.data(), TRUE, static_cast<ULONG>(bytes.size())), S_OK);
    saver->Release();
    original->Release();

    // A fresh moniker, so the path it reports later can have come only from the saved bytes.
    IPersistMemory* loader = NewPersistedMoniker();
    ASSERT_NE(loader, nullptr);
    CLSID classId{};
    EXPECT_EQ(loader->GetClassID(&classId), S_OK);
    EXPECT_EQ(classId, CLSID_DataMoniker);
    ASSERT_EQ(loader->Load(bytes.data(), static_cast<ULONG>(bytes.size())), S_OK);
    IZELDataMoniker* restored = nullptr;
    ASSERT_EQ(loader->QueryInterface(IID_IZELDataMoniker, reinterpret_cast<void**>(&restored)),
              S_OK);
    EXPECT_EQ(std::string(MkGetLocalCopyPath(restored)), path);
    restored->Release();

    // Saved bytes from outside: the terminator must lie inside them and name something; a
    // refused load keeps what the moniker named.
    const std::vector<std::string> refused = {std::string("C:\\no-terminator"),
                                              std::string(1, '\0'), std::string()};
    // The rows are text without a terminator, a lone terminator that names nothing, and no bytes
    // at all.
    for (const std::string& text : refused) {
        std::vector<BYTE> outside(text.begin(), text.end());
        // Being nonzero, it shows a Load that reads past its size: the search would not end there.
        // It also keeps data() usable for the empty row.
        outside.push_back('z');  // a byte the size leaves out
        EXPECT_EQ(loader->Load(outside.data(), static_cast<ULONG>(outside.size() - 1)), E_FAIL);
    }
    // A null buffer with a nonzero size has its own error, distinct from the E_FAIL of bad
    // contents.
    EXPECT_EQ(loader->Load(nullptr, 4), E_POINTER);
    // Still 33 bytes, so none of the refused loads replaced the path.
    ASSERT_EQ(loader->GetSizeMax(&size), S_OK);
    EXPECT_EQ(size, path.size() + 1);
    loader->Release();
}

TEST(HostDataClassTests, TheGeneratorGivesNewVersion4Ids) {
    HostDataClasses classes;
    IGuidGenerator* generator = nullptr;
    ASSERT_EQ(ZELCoCreateInstance(CLSID_GuidGenerator, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_PPV_ARGS(&generator)),
              S_OK);
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        GUID id{};
        ASSERT_EQ(generator->CreateGuid(&id), S_OK);
        // The version is the top four bits of Data3: 0x4ABC shifted right by 12 gives 4.
        EXPECT_EQ(id.Data3 >> 12, 4);
        // The variant is the top two bits, binary 10: bytes 0x80 to 0xBF all give 2.
        EXPECT_EQ(id.Data4[0] >> 6, 2);
        seen.insert(FormatGuid(id));
    }
    // The set drops duplicates, so one repeated id would leave fewer than 100.
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_EQ(generator->CreateGuid(nullptr), E_POINTER);
    generator->Release();
}

}  // namespace
