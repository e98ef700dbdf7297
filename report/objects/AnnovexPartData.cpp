// The part object's reads of the model: one attribute value as text, a part's family and
// assembly through the node relation, and the part lists of the part report.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "hostapi/StringHelper.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/ModuleState.h"
#include "module/common/WideText.h"
#include "platform/mfc/OleDateTime.h"
#include "report/AnnovexPart.h"
#include "report/FilterData.h"
#include "report/PartText.h"

namespace {

// What the host may claim about a node's attribute names and children before we allocate.
constexpr ULONG kMaxAttributeNames = 65536;
constexpr ULONG kMaxNameBytes = 65536;
constexpr LONG kMaxChildren = 1 << 20;
// A walk that visits more nodes than this meets a cycle in the host's tree and stops.
constexpr std::size_t kMaxWalkedNodes = 1 << 22;
constexpr int kMaxDepth = 4096;

// The value as the reports show it: "%d", "%f", the date in the user's locale, the text; false
// for a type that carries none.
bool FormatValue(const AttributeValue& value, std::u16string& text) {
    char number[64];
    switch (value.type) {
        case hostapi::attribute_type::kInteger:
            std::snprintf(number, sizeof number, "%d", static_cast<int>(value.integer));
            break;
        case hostapi::attribute_type::kReal:
            std::snprintf(number, sizeof number, "%f", static_cast<double>(value.real));
            break;
        case hostapi::attribute_type::kDate: {
            const AttributeDate& d = value.date;
            const COleDateTime date(d.year, d.month, d.day, d.hour, d.minute, d.second);
            const CString formatted = date.Format(0, LANG_USER_DEFAULT);
            std::snprintf(number, sizeof number, "%s", static_cast<const char*>(formatted));
            break;
        }
        case hostapi::attribute_type::kText:
            text = value.text != nullptr ? std::u16string(value.text) : std::u16string();
            return true;
        default:
            return false;
    }
    text.assign(number, number + std::strlen(number));
    return true;
}

}  // namespace

HRESULT AnnovexPart::GetAttributeValue(ULONG Key, WCHAR* attribute, WCHAR* attributeValue) {
    ANNOVEX_MODULE_STATE();
    if (attributeValue == nullptr)
        return E_POINTER;
    const std::string wanted(module_common::AnsiFromWide(attribute));
    if (partDataSource_ == nullptr)
        return E_FAIL;
    CComPtr<IPartMetaData> metaData;
    HRESULT result = module_common::QueryFor(partDataSource_, &metaData.p);
    if (FAILED(result))
        return result;
    CComPtr<IPartAttributeReader> reader;
    result = metaData->GetAttributeReader(&reader);
    if (FAILED(result))
        return result;
    if (reader == nullptr)
        return E_FAIL;
    ULONG count = 0, longest = 0;
    result = reader->GetAttributeNames(Key, 0, &count, &longest, nullptr);
    if (FAILED(result) || count == 0)
        return E_FAIL;
    if (count > kMaxAttributeNames || longest > kMaxNameBytes)
        return E_FAIL;
    // Each buffer has room for a terminator the host may leave out, and gets one.
    const std::size_t bufferBytes = static_cast<std::size_t>(longest) + 1;
    std::vector<char> storage(static_cast<std::size_t>(count) * bufferBytes, '\0');
    std::vector<LPSTR> names(count);
    for (ULONG i = 0; i < count; ++i)
        names[i] = storage.data() + static_cast<std::size_t>(i) * bufferBytes;
    ULONG filled = count, filledLongest = longest;
    result = reader->GetAttributeNames(Key, 0, &filled, &filledLongest, names.data());
    if (FAILED(result))
        return result;
    filled = std::min(filled, count);

    std::u16string found;
    bool any = false;
    for (ULONG i = 0; i < filled; ++i) {
        names[i][longest] = '\0';
        const std::string name(names[i]);
        if (report::CutFilterName(name) != wanted)
            continue;
        AttributeValue value{};
        if (reader->GetAttributeValue(Key, name.c_str(), 2, &value) != S_OK)
            continue;
        std::u16string text;
        if (FormatValue(value, text)) {
            found = std::move(text);  // the last readable match wins
            any = true;
        }
    }
    if (any) {
        const std::size_t kept = std::min<std::size_t>(found.size(), kCallerBufferChars - 1);
        std::copy(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(kept), attributeValue);
        attributeValue[kept] = 0;
    }
    return S_OK;
}

HRESULT AnnovexPart::GetFormattedAttributeValues(ULONG, BYTE*) {
    ANNOVEX_MODULE_STATE();
    return S_OK;
}

HRESULT AnnovexPart::ReadNodeName(ULONG node, std::string& name) {
    name.clear();
    std::vector<char> buffer(128, '\0');
    ULONG length = static_cast<ULONG>(buffer.size());
    HRESULT result = nodeRelation_->GetNodeName(node, &length, buffer.data());
    if (result == E_OUTOFMEMORY) {
        if (length == 0 || length > kMaxNameBytes)
            return E_OUTOFMEMORY;
        buffer.assign(length, '\0');
        result = nodeRelation_->GetNodeName(node, &length, buffer.data());
    }
    if (FAILED(result))
        return result;
    const void* end = std::memchr(buffer.data(), 0, buffer.size());
    name.assign(buffer.data(),
                end ? static_cast<std::size_t>(static_cast<const char*>(end) - buffer.data())
                    : buffer.size());
    return S_OK;
}

namespace {

// The earlier host's toolkit names carry a version after their last '.'.
std::string WithoutLastDot(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// A node's ancestors from its parent up, each handed to visit(parent) until it returns true; the
// walk ends at the root, at a failed lookup or after kMaxDepth steps.
template <class Visit>
void VisitAncestors(INodeRelation* relation, ULONG node, Visit&& visit) {
    ULONG current = node;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        ULONG parent = 0;
        if (FAILED(relation->GetParent(current, &parent)) || parent == 0 || visit(parent))
            return;
        current = parent;
    }
}

}  // namespace

HRESULT AnnovexPart::GetPartFamily(ULONG p_dNode_i, ULONG* p_plLen_io, WCHAR* p_lpszPartName_i,
                                   WCHAR* p_lpszPartFamily_o) {
    ANNOVEX_MODULE_STATE();
    if (p_plLen_io == nullptr)
        return E_POINTER;
    if (nodeRelation_ == nullptr)
        return E_FAIL;
    const bool earlier = Edition().partInstanceMethods;
    std::string text(module_common::AnsiFromWide(p_lpszPartName_i));
    VisitAncestors(nodeRelation_, p_dNode_i, [&](ULONG parent) {
        std::string name;
        const bool named = SUCCEEDED(ReadNodeName(parent, name));
        if (!earlier)
            text += "\r\n" + name;  // a name that cannot be read counts as empty
        else if (named && !name.empty())
            text += "\r\n" + WithoutLastDot(name);
        return false;
    });
    return CStringHelper::GetString(CZELString(text.c_str()), p_plLen_io, p_lpszPartFamily_o);
}

HRESULT AnnovexPart::GetPartAssembly(ULONG p_dNode_i, ULONG* p_plLen_io, ULONG* p_pdAssemblyNode_o,
                                     WCHAR* p_lpszPartAssembly_o) {
    ANNOVEX_MODULE_STATE();
    if (p_plLen_io == nullptr || p_pdAssemblyNode_o == nullptr)
        return E_POINTER;
    if (nodeRelation_ == nullptr)
        return E_FAIL;
    if (Edition().partInstanceMethods) {
        // The earlier host: the first ancestor whose name holds ".asm" is the assembly.
        ULONG assemblyNode = 0;
        std::string assembly;
        VisitAncestors(nodeRelation_, p_dNode_i, [&](ULONG parent) {
            std::string name;
            if (FAILED(ReadNodeName(parent, name)) || name.find(".asm") == std::string::npos)
                return false;
            assemblyNode = parent;
            assembly = name.substr(0, name.find(".asm"));
            return true;
        });
        if (assemblyNode == 0)
            return E_FAIL;
        *p_pdAssemblyNode_o = assemblyNode;
        return CStringHelper::GetString(CZELString(assembly.c_str()), p_plLen_io,
                                        p_lpszPartAssembly_o);
    }
    ULONG parent = 0;
    HRESULT result = nodeRelation_->GetParent(p_dNode_i, &parent);
    if (FAILED(result))
        return result;
    std::string name;
    result = ReadNodeName(parent, name);
    if (FAILED(result))
        return result;
    *p_pdAssemblyNode_o = parent;
    return CStringHelper::GetString(CZELString(name.c_str()), p_plLen_io, p_lpszPartAssembly_o);
}

HRESULT AnnovexPart::GetParts(LONG p_bAllParts_i) {
    ANNOVEX_MODULE_STATE();
    if (p_bAllParts_i == 0)
        return AnnotatedParts();
    // The node set is the part report's: without one there is nothing to list.
    if (nodeSet_ == nullptr)
        return E_FAIL;
    if (scope_ != 0 && scope_ != 1) {
        ULONG key = 0;
        HRESULT result = nodeSet_->FirstPart(&key);
        while (SUCCEEDED(result) && key != 0 && parts_.size() < kMaxWalkedNodes) {
            parts_.push_back(key);
            key = 0;
            result = nodeSet_->NextPart(&key);
        }
        return S_OK;
    }
    if (nodeRelation_ == nullptr)
        return E_FAIL;
    ULONG top = 0;
    HRESULT result = nodeSet_->First(&top);
    std::size_t walked = 0;
    while (SUCCEEDED(result) && top != 0) {
        // Depth first with an explicit stack: children pushed in the order given, so they
        // are visited from the last to the first.
        std::vector<ULONG> stack{top};
        while (!stack.empty() && walked < kMaxWalkedNodes) {
            const ULONG node = stack.back();
            stack.pop_back();
            parts_.push_back(node);
            ++walked;
            if (nodeRelation_->IsPartNode(node) != S_FALSE)
                continue;
            LONG count = 0;
            if (FAILED(nodeRelation_->GetChildCount(node, &count)) || count <= 0 ||
                count > kMaxChildren)
                continue;
            std::vector<ULONG> children(static_cast<std::size_t>(count), 0);
            LONG filled = count;
            if (FAILED(nodeRelation_->GetChildren(node, &filled, children.data())))
                continue;
            children.resize(static_cast<std::size_t>(std::clamp<LONG>(filled, 0, count)));
            for (ULONG child : children) {
                if (scope_ == 1 && nodeRelation_->IsPartNode(child) == S_OK)
                    continue;  // leaf parts are left out
                stack.push_back(child);
            }
        }
        top = 0;
        result = nodeSet_->Next(&top);
    }
    return S_OK;
}
