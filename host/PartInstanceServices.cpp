// Node matrices, anchor files, part locations and part instances over the product model.
#include "host/PartInstanceServices.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "host/ProductModel.h"
#include "host/StoredForm.h"
#include "hostapi/host/HostClassIds.h"

namespace host {

namespace {

// Copies a text out by the two-call rule of the instance attributes: without a buffer the length
// without terminator; with one, at most *length bytes and a terminator.
HRESULT CopyText(const std::string& text, ULONG* length, LPSTR buffer) {
    if (buffer == nullptr) {
        *length = static_cast<ULONG>(text.size());
        return S_OK;
    }
    // The buffer needs *length + 1 bytes, since the terminator comes on top of the count. With the
    // text "Bracket" and *length 4, "Brac" and a terminator are written and *length stays 4; with
    // *length 20 it becomes 7.
    const size_t copied = std::min<size_t>(text.size(), *length);
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    *length = static_cast<ULONG>(copied);
    return S_OK;
}

const std::string* FindAttribute(const PartInstance::Attributes& attributes,
                                 const std::string& name) {
    for (const auto& [key, value] : attributes) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}

}  // namespace

PartLocation::PartLocation(HostContext& context, std::string name)
    : HostObject(context, std::move(name)) {}

HRESULT PartLocation::Init(LPCSTR partName, ULONG count, const float* values) {
    if (auto failure = Enter("Init", Text{partName}, count)) {
        return *failure;
    }
    // A null values is accepted with a count of 0 and gives an empty list. A refused call leaves
    // the name and values of an earlier Init in place.
    if (partName == nullptr || (values == nullptr && count != 0)) {
        return E_POINTER;
    }
    partName_ = partName;
    values_.assign(values, values + count);
    return S_OK;
}

PartInstance::PartInstance(HostContext& context, std::string name)
    : HostObject(context, std::move(name)) {}

// Marks the instance dirty, so one fresh from FindPartInstance reports unsaved state. The location
// name is not touched here.
void PartInstance::Describe(std::string nodeName, Attributes attributes) {
    state_.nodeName = std::move(nodeName);
    state_.attributes = std::move(attributes);
    dirty_ = true;
}

HRESULT PartInstance::GetAttributeValue(LPCSTR name, ULONG* length, LPSTR value) {
    // length is read for the call record before it is checked, hence the test for null here; the
    // refusal comes below.
    if (auto failure =
            Enter("GetAttributeValue", Text{name}, length == nullptr ? 0 : *length, value)) {
        return *failure;
    }
    if (name == nullptr || length == nullptr) {
        return E_POINTER;
    }
    const std::string* found = FindAttribute(state_.attributes, name);
    if (found == nullptr) {
        return E_FAIL;
    }
    return CopyText(*found, length, value);
}

HRESULT PartInstance::SetTessaPartLocation(IPartLocation* location) {
    if (auto failure = Enter("SetTessaPartLocation", location)) {
        return *failure;
    }
    // Only this host's own PartLocation has a name that can be read here. The cast also gives null
    // for a null location, so both cases end in E_INVALIDARG with the state unchanged.
    auto* own = dynamic_cast<PartLocation*>(location);
    if (own == nullptr) {
        return E_INVALIDARG;
    }
    state_.locationName = own->PartName();
    dirty_ = true;
    return S_OK;
}

HRESULT PartInstance::GetClassID(CLSID* classId) {
    return AnswerValue(classId, hostapi::CLSID_PartInstance, "GetClassID");
}

HRESULT PartInstance::IsDirty() {
    if (auto failure = Enter("IsDirty")) {
        return *failure;
    }
    // Both answers are success codes, so a caller must compare with S_OK; SUCCEEDED cannot tell
    // dirty from clean.
    return dirty_ ? S_OK : S_FALSE;
}

HRESULT PartInstance::Load(void* memory, ULONG size) {
    if (auto failure = Enter("Load", size)) {
        return *failure;
    }
    // A failed decode leaves state_ as it was, so a bad block does not damage what the instance
    // held before. The error text goes no further than this lambda.
    const auto decode = [&](const BYTE* bytes, ULONG length) {
        std::string error;
        return DecodePartInstance(bytes, length, state_, error);
    };
    return LoadStoredForm(memory, size, decode, HRESULT_FROM_WIN32(ERROR_INVALID_DATA), dirty_);
}

HRESULT PartInstance::Save(void* memory, BOOL clearDirty, ULONG size) {
    if (auto failure = Enter("Save", clearDirty, size)) {
        return *failure;
    }
    return SaveStoredForm(EncodePartInstance(state_), memory, clearDirty, size, dirty_);
}

HRESULT PartInstance::GetSizeMax(ULONG* size) {
    if (auto failure = Enter("GetSizeMax")) {
        return *failure;
    }
    // Encodes the whole state just to measure it, so the size fits a later Save only while the
    // state stays the same; a new location name can change it.
    return SizeOfStoredForm(EncodePartInstance(state_), size);
}

HRESULT PartInstance::InitNew() {
    if (auto failure = Enter("InitNew")) {
        return *failure;
    }
    state_ = PartInstanceState{};
    dirty_ = false;
    return S_OK;
}

NodeTransform::NodeTransform(HostContext& context) : HostObject(context, "NodeTransform") {}

HRESULT NodeTransform::GetNodeMatrix(ULONG node, float matrix[16]) {
    if (auto failure = Enter("GetNodeMatrix", node)) {
        return *failure;
    }
    if (matrix == nullptr) {
        return E_POINTER;
    }
    // Find comes first, so that Matrix is asked only for a node the model has. Until ShowModel has
    // given a model, every node is refused.
    if (model_ == nullptr || model_->Find(node) == nullptr) {
        return E_INVALIDARG;
    }
    const std::array<float, 16> placement = model_->Matrix(node);
    std::copy(placement.begin(), placement.end(), matrix);
    return S_OK;
}

TransformService::TransformService(HostContext& context)
    : HostObject(context, "TransformService"), transform_(context) {}

HRESULT TransformService::GetNodeTransform(IUnknown** transform) {
    return AnswerObject(transform, transform_.Identity(), "GetNodeTransform");
}

// The model is held by reference and must outlive this file, also after RemoveAnchorFile has moved
// the file to formerFiles_.
AnchorFile::AnchorFile(HostContext& context, ULONG viewHandle, const ProductModel& model)
    : HostObject(context, context.handles.NameOf(viewHandle) + ".AnchorFile"), model_(model) {}

HRESULT AnchorFile::GetInstanceAttributeNames(ULONG* count, ULONG* longest, LPSTR* names) {
    if (auto failure = Enter("GetInstanceAttributeNames", names)) {
        return *failure;
    }
    if (count == nullptr || longest == nullptr) {
        return E_POINTER;
    }
    // The set merges a name used by several nodes and fixes the order, so a call for the sizes and
    // a second one for the texts agree while the model is unchanged.
    std::set<std::string> all;
    for (const ModelNode& node : model_.Nodes()) {
        for (const auto& attribute : node.instanceAttributes) {
            all.insert(attribute.first);
        }
    }
    ULONG longestName = 0;
    for (const std::string& name : all) {
        longestName = std::max(longestName, static_cast<ULONG>(name.size()));
    }
    // *longest leaves out the terminator, so each buffer needs *longest + 1 bytes. For the names
    // "ID" and "Material" the first call gives 2 and 8, and the second needs two buffers of 9
    // bytes. If *count is smaller than the set, only that many names are copied, yet the full
    // number is returned.
    if (names != nullptr) {
        if (*longest < longestName) {
            return E_INVALIDARG;
        }
        size_t i = 0;
        for (auto name = all.begin(); name != all.end() && i < *count; ++name, ++i) {
            if (names[i] == nullptr) {
                return E_POINTER;
            }
            std::memcpy(names[i], name->c_str(), name->size() + 1);
        }
    }
    *count = static_cast<ULONG>(all.size());
    *longest = longestName;
    return S_OK;
}

HRESULT AnchorFile::Resolve(ULONG count, IPartInstance** instances, LONG* status,
                            IPartInstance** replacements, ULONG* keys) {
    if (auto failure = Enter("Resolve", count)) {
        return *failure;
    }
    if (count != 0 &&
        (instances == nullptr || status == nullptr || replacements == nullptr || keys == nullptr)) {
        return E_POINTER;
    }
    // The outputs of each entry start as unresolved, so a null or foreign instance can simply be
    // skipped. The call gives S_OK even then, so the caller must look at each status.
    for (ULONG i = 0; i < count; ++i) {
        replacements[i] = nullptr;
        keys[i] = 0;
        status[i] = hostapi::anchor_status::kNotResolved;
        auto* own = dynamic_cast<PartInstance*>(instances[i]);
        if (own == nullptr) {
            continue;
        }
        // A location set on the instance goes before its node name: with node "A" and location
        // "B", the model is asked for "B". A key of 0 counts as no node found.
        const std::string& name =
            own->LocationName().empty() ? own->NodeName() : own->LocationName();
        keys[i] = model_.KeyOf(name);
        status[i] = keys[i] != 0 ? 0 : hostapi::anchor_status::kNotResolved;
    }
    return S_OK;
}

AnchorFileService::AnchorFileService(HostContext& context)
    : HostObject(context, "AnchorFileService") {}

void AnchorFileService::ViewOpened(ULONG viewHandle) {
    activeView_ = viewHandle;
    // Without a model no file is made, so ShowModel must come before this call; the view still
    // becomes the active one.
    if (model_ != nullptr) {
        files_[viewHandle] = std::make_unique<AnchorFile>(context_, viewHandle, *model_);
    }
}

void AnchorFileService::RemoveAnchorFile(ULONG viewHandle) {
    auto found = files_.find(viewHandle);
    if (found != files_.end()) {
        // The move must come before the erase, which destroys whatever the map entry still owns. A
        // view that has no file is not noted in removed_.
        formerFiles_.push_back(std::move(found->second));
        files_.erase(found);
        removed_.insert(viewHandle);
    }
}

HRESULT AnchorFileService::FindPartInstance(ULONG viewHandle, IPartLocation* location,
                                            IPartInstance** instance) {
    if (instance != nullptr) {
        *instance = nullptr;
    }
    if (auto failure = Enter("FindPartInstance", NamedHandle(viewHandle), location)) {
        return *failure;
    }
    if (instance == nullptr || location == nullptr) {
        return E_POINTER;
    }
    auto* own = dynamic_cast<PartLocation*>(location);
    if (own == nullptr || model_ == nullptr) {
        return E_INVALIDARG;
    }
    // An unknown name gives E_FAIL, while a node without instance attributes gives S_FALSE. The
    // latter passes SUCCEEDED with a null instance, so callers must test the pointer too.
    const ModelNode* node = model_->FindByName(own->PartName());
    if (node == nullptr) {
        return E_FAIL;
    }
    if (node->instanceAttributes.empty()) {
        return S_FALSE;
    }
    // Each call makes a new instance, even for the same node, and instances_ owns it. The number
    // is taken before the push, so the first one is named PartInstance1.
    instances_.push_back(std::make_unique<PartInstance>(
        context_, "PartInstance" + std::to_string(instances_.size() + 1) + "(" + node->name + ")"));
    instances_.back()->Describe(node->name, node->instanceAttributes);
    return instances_.back()->QueryInterface(IID_PPV_ARGS(instance));
}

HRESULT AnchorFileService::GetAnchorFile(ULONG viewHandle, IAnchorFile** file) {
    if (file != nullptr) {
        *file = nullptr;
    }
    if (auto failure = Enter("GetAnchorFile", NamedHandle(viewHandle))) {
        return *failure;
    }
    if (file == nullptr) {
        return E_POINTER;
    }
    // Handle 0 stands for the view opened last. A view without a file gives S_FALSE and a null
    // pointer.
    auto found = files_.find(viewHandle == 0 ? activeView_ : viewHandle);
    if (found == files_.end()) {
        return S_FALSE;
    }
    return found->second->QueryInterface(IID_PPV_ARGS(file));
}

HRESULT AnchorFileService::ResetViewAnchors(ULONG viewHandle) {
    if (auto failure = Enter("ResetViewAnchors", NamedHandle(viewHandle))) {
        return *failure;
    }
    return S_OK;
}

HRESULT AnchorFileService::AnchorFileMissing(ULONG viewHandle) {
    if (auto failure = Enter("AnchorFileMissing", NamedHandle(viewHandle))) {
        return *failure;
    }
    // Only a view noted by RemoveAnchorFile gives S_FALSE; one that was never opened gives S_OK.
    return removed_.count(viewHandle == 0 ? activeView_ : viewHandle) != 0 ? S_FALSE : S_OK;
}

}  // namespace host
