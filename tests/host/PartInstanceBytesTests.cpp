// A part instance saved as bytes and loaded into a new one stands for the same node with the
// same attributes; damaged bytes load nothing and leave the instance as it was.
#include "host/PartInstanceBytes.h"

#include <vector>

#include "tests/host/support/PartInstanceTest.h"

namespace host::testing {
namespace {

using PartInstanceBytesTests = PartInstanceTest;

// The instance is found for the assembly and then pointed at the handle, so the saved bytes have
// to carry the changed location. The check by the resolver would give the assembly's key if they
// did not.
TEST_F(PartInstanceBytesTests, SavedInstanceLoadsIntoANewOneForTheSameNode) {
    const ULONG view = host_.OpenView();
    IPartLocation* assembly = Location("Spindle assembly");
    IPartLocation* part = Location("Handle");
    IPartInstance* found = nullptr;
    ASSERT_EQ(host_.AnchorFiles().FindPartInstance(view, assembly, &found), S_OK);
    ASSERT_EQ(found->SetTessaPartLocation(part), S_OK);

    IPersistMemory* saving = nullptr;
    ASSERT_EQ(found->QueryInterface(IID_PPV_ARGS(&saving)), S_OK);
    EXPECT_EQ(saving->IsDirty(), S_OK);
    ULONG size = 0;
    ASSERT_EQ(saving->GetSizeMax(&size), S_OK);
    std::vector<BYTE> bytes(size);
    // One byte too few is refused with STG_E_MEDIUMFULL. As Load refuses trailing bytes, the size
    // from GetSizeMax must be exact and not just an upper limit.
    EXPECT_EQ(saving->Save(bytes.data(), TRUE, size - 1), STG_E_MEDIUMFULL);
    ASSERT_EQ(saving->Save(bytes.data(), TRUE, size), S_OK);
    // S_FALSE means unchanged since the last save. The TRUE passed to Save asks it to clear the
    // changed mark, which was still set before.
    EXPECT_EQ(saving->IsDirty(), S_FALSE);
    CLSID classId{};
    ASSERT_EQ(saving->GetClassID(&classId), S_OK);
    EXPECT_EQ(classId, hostapi::CLSID_PartInstance);

    IPartInstance* loaded = Create<IPartInstance>(hostapi::CLSID_PartInstance);
    IPersistMemory* loading = nullptr;
    ASSERT_EQ(loaded->QueryInterface(IID_PPV_ARGS(&loading)), S_OK);
    ASSERT_EQ(loading->Load(bytes.data(), size), S_OK);
    EXPECT_EQ(Attribute(loaded, "Serial number"), "SA-0001");

    // The anchor file's resolver finds the node the loaded instance stands for.
    EXPECT_EQ(ResolvedKey(host_.AnchorFiles(), view, loaded), host_.Model().KeyOf("Handle"));

    // The casts give the list one common element type. Each of the six pointers holds a reference
    // of its own, also where two of them belong to the same instance.
    for (IUnknown* held : {static_cast<IUnknown*>(loading), static_cast<IUnknown*>(loaded),
                           static_cast<IUnknown*>(saving), static_cast<IUnknown*>(found),
                           static_cast<IUnknown*>(part), static_cast<IUnknown*>(assembly)}) {
        held->Release();
    }
}

// Each damaged block goes through both Load and the decoder below it. The instance first loads the
// whole block, so there is a state that a half-finished load would spoil.
TEST_F(PartInstanceBytesTests, DamagedBytesLoadNothing) {
    PartInstanceState state{"Spindle assembly", "Handle", {{"Serial number", "SA-0001"}}};
    const std::vector<BYTE> whole = EncodePartInstance(state);
    std::vector<BYTE> wrongMagic = whole;
    wrongMagic.at(0) = 'X';  // at(): GCC at -O3 cannot see that the copy holds bytes
    std::vector<BYTE> trailing = whole;
    trailing.push_back(0);
    std::vector<BYTE> hugeName = whole;
    hugeName.at(4) = 0xFF;  // the node name's length far beyond the block
    // Cuts the block just before the attribute count: 4 bytes of magic, a 4-byte length and the 16
    // of "Spindle assembly", a 4-byte length and the 6 of "Handle", 34 in all. The four bytes
    // added then claim a huge count with nothing behind it.
    std::vector<BYTE> hugeCount(whole.begin(), whole.begin() + 4 + 4 + 16 + 4 + 6);
    for (BYTE b : {BYTE{0xFF}, BYTE{0xFF}, BYTE{0xFF}, BYTE{0x0F}}) {
        hugeCount.push_back(b);
    }
    const std::vector<std::vector<BYTE>> damaged = {
        {},
        std::vector<BYTE>(whole.begin(), whole.end() - 1),
        std::vector<BYTE>(whole.begin(), whole.begin() + 6),
        wrongMagic,
        trailing,
        hugeName,
        hugeCount,
    };
    IPartInstance* instance = Create<IPartInstance>(hostapi::CLSID_PartInstance);
    IPersistMemory* persist = nullptr;
    ASSERT_EQ(instance->QueryInterface(IID_PPV_ARGS(&persist)), S_OK);
    ASSERT_EQ(persist->Load(const_cast<BYTE*>(whole.data()), static_cast<ULONG>(whole.size())),
              S_OK);
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        // A copy, because Load takes a pointer to bytes that are not const. The first block is
        // empty, and it too must be refused as invalid data.
        std::vector<BYTE> bytes = damaged[i];
        EXPECT_EQ(persist->Load(bytes.data(), static_cast<ULONG>(bytes.size())),
                  HRESULT_FROM_WIN32(ERROR_INVALID_DATA));
        EXPECT_EQ(Attribute(instance, "Serial number"), "SA-0001");
        PartInstanceState untouched;
        std::string error;
        EXPECT_FALSE(DecodePartInstance(bytes.data(), bytes.size(), untouched, error));
        EXPECT_FALSE(error.empty());
        // The decoder leaves the caller's state empty on failure, even where the damage comes
        // after a readable node name, as in the block with the huge count.
        EXPECT_TRUE(untouched.nodeName.empty());
    }
    // Resets an instance that was already loaded: the serial number kept through the failed loads
    // is gone afterwards.
    ASSERT_EQ(persist->InitNew(), S_OK);
    EXPECT_EQ(Attribute(instance, "Serial number"), "(none)");
    persist->Release();
    instance->Release();
}

}  // namespace
}  // namespace host::testing
