// A fixture for the part instance tests: host objects made by class id (part locations, part
// instances), an instance's attribute read two-call, and the node a view's anchor file resolves
// an instance to.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "host/PartInstanceServices.h"
#include "hostapi/host/HostClassIds.h"
#include "platform/com/Activation.h"
#include "tests/host/support/HostTestSupport.h"

namespace host::testing {

class PartInstanceTest : public HostTest {
protected:
    template <class Interface>
    Interface* Create(const CLSID& classId) {
        Interface* object = nullptr;
        EXPECT_EQ(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&object)),
                  S_OK);
        return object;
    }

    // A location of the named node, with the placement values given (none by default).
    IPartLocation* Location(const char* name, const std::vector<float>& values = {}) {
        IPartLocation* location = Create<IPartLocation>(hostapi::CLSID_PartLocation);
        EXPECT_EQ(location->Init(name, static_cast<ULONG>(values.size()),
                                 values.empty() ? nullptr : values.data()),
                  S_OK);
        return location;
    }

    // The instance attribute's value read two-call; "(none)" when the instance has none of
    // that name.
    static std::string Attribute(IPartInstance* instance, const char* name) {
        ULONG length = 0;
        if (FAILED(instance->GetAttributeValue(name, &length, nullptr))) {
            return "(none)";
        }
        // Filled with a letter, so that a value handed out without its terminator shows.
        std::vector<char> value(length + 1, 'x');
        EXPECT_EQ(instance->GetAttributeValue(name, &length, value.data()), S_OK);
        const auto end = std::find(value.begin(), value.end(), '\0');
        EXPECT_NE(end, value.end()) << "no terminator";
        return std::string(value.begin(), end);
    }

    // The key of the node the view's anchor file resolves the instance to (0 when it does not),
    // checking that it resolves as it stands: no replacement instance.
    static ULONG ResolvedKey(IAnchorFileService& service, ULONG view, IPartInstance* instance) {
        IAnchorFile* file = nullptr;
        EXPECT_EQ(service.GetAnchorFile(view, &file), S_OK);
        IAnchorResolver* resolver = nullptr;
        if (file == nullptr || FAILED(file->QueryInterface(IID_PPV_ARGS(&resolver)))) {
            ADD_FAILURE() << "the view's anchor file has no resolver";
            if (file != nullptr) {
                file->Release();
            }
            return 0;
        }
        LONG status = hostapi::anchor_status::kUnresolvedYet;
        IPartInstance* replacement = instance;
        ULONG key = 0;
        EXPECT_EQ(resolver->Resolve(1, &instance, &status, &replacement, &key), S_OK);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(replacement, nullptr);
        resolver->Release();
        file->Release();
        return key;
    }
};

}  // namespace host::testing
