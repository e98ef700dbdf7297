// The part object's attribute filters: the list of the user's filters of the two classes, a
// filter's class and display name, and the attributes a filter selects. Nothing is cached:
// every call reads the registry again.
#include <algorithm>

#include "module/common/ModuleState.h"
#include "module/common/WideText.h"
#include "platform/codepage/CodePage.h"
#include "report/AnnovexPart.h"
#include "report/PartText.h"

namespace {

std::u16string ToWide(const std::string& text) {
    std::u16string wide(text.size() + 1, u'\0');
    report::CopyToWide(text, wide.data(), wide.size());
    wide.resize(std::char_traits<char16_t>::length(wide.c_str()));
    return wide;
}

}  // namespace

HRESULT AnnovexPart::GetAttributeSetsFromRegistry(ULONG* numAttributeFilters, ULONG* longestName,
                                                  BYTE** ppAttributeFilterName) {
    ANNOVEX_MODULE_STATE();
    if (numAttributeFilters == nullptr || longestName == nullptr)
        return E_POINTER;
    // On the second call the caller hands back what the first told it: that many buffers of
    // that many bytes, whatever the registry holds by now.
    const ULONG buffers = ppAttributeFilterName != nullptr ? *numAttributeFilters : 0;
    const ULONG bufferBytes = ppAttributeFilterName != nullptr ? *longestName : 0;
    ULONG count = 0, longest = 0;
    if (filters_.ReadKeyInfo(count, longest) != ERROR_SUCCESS || count == 0 || longest == 0)
        return S_OK;
    std::vector<std::string> keys;
    if (filters_.ReadKeyNames(count, keys) != ERROR_SUCCESS)
        keys.clear();
    ULONG kept = 0;
    for (const std::string& key : keys) {
        GUID filterClass{};
        std::u16string wide = ToWide(key);
        GetAttributeFilterType(wide.data(), &filterClass);
        if (!report::IsFilterClass(filterClass))
            continue;
        if (ppAttributeFilterName != nullptr) {
            if (kept >= buffers)
                break;
            report::CopyToBytes(key, ppAttributeFilterName[kept], bufferBytes);
            *longestName = std::min(longest, bufferBytes);
        } else {
            *longestName = longest;
        }
        ++kept;
    }
    *numAttributeFilters = kept;
    return S_OK;
}

HRESULT AnnovexPart::GetAttributeFilterType(WCHAR* pFilterName, GUID* pClass) {
    ANNOVEX_MODULE_STATE();
    if (pFilterName == nullptr)
        return S_OK;
    if (pClass == nullptr)
        return E_POINTER;
    GUID stored{};
    if (filters_.ReadClass(std::string(module_common::AnsiFromWide(pFilterName)), stored) ==
            ERROR_SUCCESS &&
        report::IsFilterClass(stored))
        *pClass = stored;
    return S_OK;
}

HRESULT AnnovexPart::GetFilterName(BYTE* pFilterKey, BYTE** pFilterName, ULONG* pFilterNameLen) {
    ANNOVEX_MODULE_STATE();
    if (pFilterKey == nullptr || pFilterNameLen == nullptr)
        return E_POINTER;
    BYTE* buffer = pFilterName != nullptr ? *pFilterName : nullptr;
    // The registry's own status is the answer (0, 2, 234), as its callers expect.
    return filters_.ReadDisplayName(reinterpret_cast<const char*>(pFilterKey), buffer,
                                    pFilterNameLen);
}

HRESULT AnnovexPart::SelectedAttribute(const WCHAR* filterName, bool instanceFilter, ULONG* index,
                                       WCHAR* name) {
    if (index == nullptr)
        return E_POINTER;
    report::FilterSelection selection;
    std::vector<BYTE> data;
    if (filterName != nullptr &&
        filters_.ReadData(std::string(module_common::AnsiFromWide(filterName)), data) ==
            ERROR_SUCCESS) {
        if (instanceFilter)
            report::ParseInstanceFilterData(data.data(), data.size(), selection);
        else
            report::ParsePartFilterData(data.data(), data.size(), scope_, selection);
    }
    // A null name buffer asks the count; otherwise *index names the attribute wanted.
    if (selection.names.empty() || selection.longest == 0)
        return S_OK;  // nothing selected: the caller's count stays as it set it
    if (name == nullptr) {
        *index = static_cast<ULONG>(selection.names.size());
        return S_OK;
    }
    if (*index >= selection.names.size())
        return E_INVALIDARG;
    report::CopyToWide(selection.names[*index], name, kCallerBufferChars);
    return S_OK;
}

HRESULT AnnovexPart::GetAttribute(WCHAR* pFilterName, ULONG* pNumAttributes,
                                  WCHAR* p_lpszAttributeName) {
    ANNOVEX_MODULE_STATE();
    return SelectedAttribute(pFilterName, false, pNumAttributes, p_lpszAttributeName);
}

HRESULT AnnovexPart::GetInstanceAttribute(WCHAR* pFilterName, ULONG* pNumAttributes,
                                          WCHAR* p_lpszAttributeName) {
    ANNOVEX_MODULE_STATE();
    return SelectedAttribute(pFilterName, true, pNumAttributes, p_lpszAttributeName);
}
