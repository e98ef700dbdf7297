// A double of a host markup as the module clipboard meets it: a class id and a few bytes of
// state it saves into and loads from memory, with failures planned through the host's faults.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "host/HostObject.h"
#include "hostapi/host/AnnotationService.h"
#include "platform/com/PersistMemory.h"

namespace module_testing {

class MarkupDouble : public host::HostObject<IAnnotationObject3D, IPersistMemory> {
public:
    MarkupDouble(host::HostContext& context, std::string name, const CLSID& classId,
                 std::vector<BYTE> saved)
        : HostObject(context, std::move(name)), state(std::move(saved)), classId_(classId) {}

    const CLSID& ClassId() const { return classId_; }
    // Save writes only this many bytes of what GetSizeMax promises (all of them unless set).
    ULONG savedBytes = 0xFFFFFFFFu;
    // GetSizeMax's answer instead of the state's size, when set.
    ULONG sizeMax = 0;

    std::vector<BYTE> state;

    HRESULT GetClassID(CLSID* classId) override {
        if (auto failure = Enter("GetClassID")) {
            return *failure;
        }
        *classId = classId_;
        return S_OK;
    }
    HRESULT IsDirty() override { return S_FALSE; }
    HRESULT Load(void* memory, ULONG size) override {
        if (auto failure = Enter("Load", size)) {
            return *failure;
        }
        const BYTE* bytes = static_cast<const BYTE*>(memory);
        state.assign(bytes, bytes + size);
        return S_OK;
    }
    HRESULT Save(void* memory, BOOL, ULONG size) override {
        if (auto failure = Enter("Save", size)) {
            return *failure;
        }
        const size_t written = std::min<size_t>({state.size(), size, savedBytes});
        std::copy(state.begin(), state.begin() + static_cast<std::ptrdiff_t>(written),
                  static_cast<BYTE*>(memory));
        return S_OK;
    }
    HRESULT GetSizeMax(ULONG* size) override {
        if (auto failure = Enter("GetSizeMax")) {
            return *failure;
        }
        *size = sizeMax != 0 ? sizeMax : static_cast<ULONG>(state.size());
        return S_OK;
    }
    HRESULT InitNew() override { return S_OK; }

private:
    CLSID classId_;
};

}  // namespace module_testing
