// The two part-instance methods: the earlier host binds the picked part instance and the
// automatic text reads its attributes; the current edition answers neither.
#include <cstring>

#include "hostapi/host/PartInstances.h"
#include "module/common/ModuleState.h"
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
    ULONG needed = 0;
    HRESULT result = partInstance_->GetAttributeValue(name.c_str(), &needed, nullptr);
    if (FAILED(result))
        return result;
    if (p_lpszAttrValue_o == nullptr) {
        *Length = needed;
        return result;
    }
    if (needed > kMaxValueBytes)
        return E_OUTOFMEMORY;
    std::string value(static_cast<std::size_t>(needed) + 1, '\0');
    ULONG filled = needed;
    result = partInstance_->GetAttributeValue(name.c_str(), &filled, value.data());
    if (FAILED(result))
        return result;
    value.resize(std::strlen(value.c_str()));
    report::CopyToWide(value, p_lpszAttrValue_o, *Length);
    *Length = static_cast<ULONG>(std::min<std::size_t>(value.size(), *Length ? *Length - 1 : 0));
    return result;
}
