// The part object as the earlier edition builds it: it answers IAnnovexPart alone, reads its
// filters under the earlier viewer's root, and keeps the picked part instance whose attributes
// the automatic text reads.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <map>
#include <string>

#include "host/UserFilterEditor.h"
#include "hostapi/UserFilters.h"
#include "report/AnnovexPart.h"
#include "tests/support/TempHive.h"

namespace {

// A part instance with instance attributes, counting its references.
class InstanceDouble final : public IPartInstance {
public:
    InstanceDouble() = default;
    virtual ~InstanceDouble() = default;
    std::map<std::string, std::string> values;
    ULONG references = 1;
    ULONG lastRoom = 0;  // the length the last value call was given with its buffer

    HRESULT QueryInterface(REFIID iid, void** out) override {
        if (iid != IID_IUnknown && iid != UuidOf<IPartInstance>()) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = this;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++references; }
    ULONG Release() override { return --references; }
    HRESULT Reserved3() override { return E_NOTIMPL; }
    HRESULT Reserved4() override { return E_NOTIMPL; }
    HRESULT Reserved5() override { return E_NOTIMPL; }
    HRESULT Reserved6() override { return E_NOTIMPL; }
    HRESULT Reserved7() override { return E_NOTIMPL; }
    HRESULT Reserved8() override { return E_NOTIMPL; }
    HRESULT Reserved9() override { return E_NOTIMPL; }
    HRESULT Reserved10() override { return E_NOTIMPL; }
    HRESULT GetAttributeValue(LPCSTR name, ULONG* length, LPSTR value) override {
        auto found = values.find(name);
        if (found == values.end())
            return E_FAIL;
        const std::string& text = found->second;
        if (value == nullptr) {
            *length = static_cast<ULONG>(text.size());
            return S_OK;
        }
        // The buffer holds length + 1 bytes: at most length bytes of text and the terminator.
        lastRoom = *length;
        const size_t kept = std::min<size_t>(text.size(), *length);
        std::memcpy(value, text.data(), kept);
        value[kept] = 0;
        return S_OK;
    }
    HRESULT SetTessaPartLocation(IPartLocation*) override { return S_OK; }
};

class PartObjectEarlierTests : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CComObject<AnnovexPart>::CreateInstance(&part_), S_OK);
        part_->AddRef();
    }
    void TearDown() override {
        if (part_ != nullptr)
            part_->Release();
    }
    TempHive hive_;
    CComObject<AnnovexPart>* part_ = nullptr;
};

TEST_F(PartObjectEarlierTests, AnswersThePartInterfaceAlone) {
    IAnnovexPart* partInterface = nullptr;
    ASSERT_EQ(part_->QueryInterface(IID_PPV_ARGS(&partInterface)), S_OK);
    partInterface->Release();
    IAnnovexPartFilterChanges* changes = nullptr;
    EXPECT_EQ(part_->QueryInterface(IID_PPV_ARGS(&changes)), E_NOINTERFACE);
    EXPECT_EQ(changes, nullptr);
}

TEST_F(PartObjectEarlierTests, KeepsThePickedInstanceAndPassesOnItsAnswer) {
    std::u16string value(64, u'#');
    ULONG length = 64;
    EXPECT_EQ(part_->GetInstAttributeValue(const_cast<WCHAR*>(u"Serial"), &length, value.data()),
              S_OK);
    EXPECT_EQ(value[0], u'#') << "nothing picked yet: the buffer stays as it was";

    InstanceDouble instance;
    instance.values["Serial"] = "SN-4711";
    ASSERT_EQ(part_->BindPartInstance(&instance), S_OK);
    instance.Release();  // the picking code lets go; the part object still holds it
    EXPECT_EQ(instance.references, 1u);
    ASSERT_EQ(part_->GetInstAttributeValue(const_cast<WCHAR*>(u"Serial"), &length, value.data()),
              S_OK);
    EXPECT_EQ(std::u16string(value.c_str()), u"SN-4711");
    EXPECT_EQ(instance.lastRoom, 7u) << "the room the instance is given counts no terminator";
    // A value cut to the caller's buffer, terminated.
    ULONG small = 4;
    ASSERT_EQ(part_->GetInstAttributeValue(const_cast<WCHAR*>(u"Serial"), &small, value.data()),
              S_OK);
    EXPECT_EQ(std::u16string(value.c_str()), u"SN-");
    // The instance's failure is the answer, and the buffer is not written.
    value.assign(64, u'#');
    EXPECT_EQ(part_->GetInstAttributeValue(const_cast<WCHAR*>(u"Owner"), &length, value.data()),
              E_FAIL);
    EXPECT_EQ(value[0], u'#');

    part_->Release();  // the part object's last reference: its instance goes with it
    part_ = nullptr;
    EXPECT_EQ(instance.references, 0u);
}

TEST_F(PartObjectEarlierTests, ReadsFiltersUnderTheEarlierRoot) {
    host::UserFilter filter;
    filter.key = "Bolts";
    filter.attributes = {{"Mass", 2, true}};
    ASSERT_EQ(host::WriteUserFilter("Software\\ZEL\\Panorel\\3.1\\\\User Filters", filter),
              ERROR_SUCCESS);
    ULONG count = 0, longest = 0;
    ASSERT_EQ(part_->GetAttributeSetsFromRegistry(&count, &longest, nullptr), S_OK);
    EXPECT_EQ(count, 1u);
    ULONG selected = 0;
    ASSERT_EQ(part_->GetAttribute(const_cast<WCHAR*>(u"Bolts"), &selected, nullptr), S_OK);
    EXPECT_EQ(selected, 1u);
}

}  // namespace
