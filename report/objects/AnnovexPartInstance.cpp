// The two part-instance methods: the earlier host binds the picked part instance and the
// automatic text reads its attributes; the current edition answers neither.
#include <algorithm>
#include <string>

#include "hostapi/host/PartInstances.h"
#include "module/common/ModuleState.h"
#include "module/common/TwoCall.h"
#include "module/common/WideText.h"
#include "report/AnnovexPart.h"
#include "report/PartText.h"

namespace {

// The longest instance value the host is asked for.
constexpr ULONG kMaxValueBytes = 1 << 20;

}  // namespace

HRESULT AnnovexPart::BindPartInstance(IPartInstance* partInstance) {
    ANNOVEX_MODULE_STATE();
    if (!Edition().partInstanceMethods)
        return E_NOTIMPL;
    // Held, so the instance the manager lets go of after the pick stays readable.
    partInstance_ = partInstance;
    return S_OK;
}

HRESULT AnnovexPart::GetInstAttributeValue(WCHAR* pAttribute, ULONG* Length,
                                           WCHAR* p_lpszAttrValue_o) {
    ANNOVEX_MODULE_STATE();
    if (!Edition().partInstanceMethods)
        return E_NOTIMPL;
    if (partInstance_ == nullptr)
        return S_OK;  // nothing picked yet: the caller's buffer stays as it was
    if (Length == nullptr)
        return E_POINTER;
    const std::string name(module_common::AnsiFromWide(pAttribute));
    if (p_lpszAttrValue_o == nullptr) {
        ULONG needed = 0;
        const HRESULT result = partInstance_->GetAttributeValue(name.c_str(), &needed, nullptr);
        if (SUCCEEDED(result))
            *Length = needed;
        return result;
    }
    HRESULT answered = S_OK;  // the instance's own answer to the value's call
    std::string value;
    const HRESULT result = module_common::ReadAnsiText(
        [&](ULONG* length, char* buffer) {
            if (buffer != nullptr)
                --*length;  // the instance counts its room without the terminator
            return answered = partInstance_->GetAttributeValue(name.c_str(), length, buffer);
        },
        value, kMaxValueBytes);
    if (FAILED(result))
        return result;
    report::CopyToWide(value, p_lpszAttrValue_o, *Length);
    *Length = static_cast<ULONG>(std::min<std::size_t>(value.size(), *Length ? *Length - 1 : 0));
    return answered;
}
