// Selection, visibility, the node service with its attribute reader and node-change source, and
// the host's node sets, answered from the product model.
#include "host/ModelTreeServices.h"

#include <algorithm>
#include <cstring>

#include "host/NodeCall.h"
#include "host/ProductModel.h"

namespace host {

namespace {

// Builds the name a view's object is recorded under: the view's own name, a dot and the part, such
// as "Selection".
std::string ViewPart(HostContext& context, ULONG viewHandle, const char* part) {
    return context.handles.NameOf(viewHandle) + "." + part;
}

}  // namespace

SelectionManager::SelectionManager(HostContext& context, ULONG viewHandle,
                                   const ProductModel& model)
    : HostObject(context, ViewPart(context, viewHandle, "Selection")), model_(model) {}

// Adds the selected keys to the caller's set without clearing it first, so earlier content stays.
// If an add fails, the keys added before it remain.
HRESULT SelectionManager::GetSelectedNodeSet(INodeSet* nodes) {
    if (auto failure = Enter("GetSelectedNodeSet", nodes)) {
        return *failure;
    }
    if (nodes == nullptr) {
        return E_POINTER;
    }
    for (ULONG key : selected_) {
        const ModelNode* node = model_.Find(key);
        // A selected key that the model does not hold is still handed out, marked as no part.
        const HRESULT added = nodes->AddNode(key, node != nullptr && node->part ? 1 : 0);
        if (FAILED(added)) {
            return added;
        }
    }
    return S_OK;
}

VisibilityManager::VisibilityManager(HostContext& context, ULONG viewHandle,
                                     const ProductModel& model)
    : HostObject(context, ViewPart(context, viewHandle, "Visibility")),
      model_(model),
      sinks_(context.ledger, Name() + " sinks") {}

// Walks from the node up through its parents and stops at the first one marked hidden. With 3
// below 2 and only 2 marked, 3 is not visible either. A key the model does not hold never enters
// the loop and counts as visible.
bool VisibilityManager::Visible(ULONG key) const {
    const ModelNode* node = model_.Find(key);
    for (; node != nullptr; node = model_.Find(node->parent)) {
        if (hidden_.count(node->key) != 0) {
            return false;
        }
    }
    return true;
}

HRESULT VisibilityManager::Hide(ULONG key) {
    // The mark is set before the sinks are called, so a sink that asks for the visibility during
    // the notice gets the new state. A failing sink does not undo it.
    hidden_.insert(key);
    return sinks_.CallEach([&](IVisibilitySink* sink) { return sink->NotifyInvisible(key); });
}

HRESULT VisibilityManager::Show(ULONG key) {
    // Removes only this key's own mark. A node below a hidden parent still counts as hidden
    // afterwards, because Visible looks at the whole chain.
    hidden_.erase(key);
    return sinks_.CallEach([&](IVisibilitySink* sink) { return sink->NotifyVisible(key); });
}

HRESULT VisibilityManager::HideAll() {
    // One mark on the root is enough, as Visible finds it from every node whose parents lead
    // there. Marks on single nodes stay, so showing just the root brings back the earlier state.
    hidden_.insert(model_.Root());
    return sinks_.CallEach([](IVisibilitySink* sink) { return sink->NotifyHideAll(); });
}

HRESULT VisibilityManager::ShowAll() {
    // Clears the root's mark and the marks on single nodes alike, unlike Show on the root.
    hidden_.clear();
    return sinks_.CallEach([](IVisibilitySink* sink) { return sink->NotifyShowAll(); });
}

HRESULT VisibilityManager::Advise(IVisibilitySink* sink) {
    if (auto failure = Enter("Advise", sink)) {
        return *failure;
    }
    return sinks_.Add(sink);
}

HRESULT VisibilityManager::Unadvise(IVisibilitySink* sink) {
    if (auto failure = Enter("Unadvise", sink)) {
        return *failure;
    }
    // The null test comes after Enter, so a call with a null sink is recorded too.
    return sink == nullptr ? E_POINTER : sinks_.Remove(sink);
}

HRESULT VisibilityManager::GetVisibilityState(INodeSet* nodes) {
    if (auto failure = Enter("GetVisibilityState", nodes)) {
        return *failure;
    }
    if (nodes == nullptr) {
        return E_POINTER;
    }
    // Tests each node on its own, so a hidden parent leaves its whole subtree out of the set. Like
    // GetSelectedNodeSet it adds to what the set already holds.
    for (const ModelNode& node : model_.Nodes()) {
        if (Visible(node.key)) {
            const HRESULT added = nodes->AddNode(node.key, node.part ? 1 : 0);
            if (FAILED(added)) {
                return added;
            }
        }
    }
    return S_OK;
}

HRESULT VisibilityManager::GetVisibility(ULONG key, LONG* on) {
    // Preset to 0 before the call is entered, so a planned failure leaves a defined answer.
    if (on != nullptr) {
        *on = 0;
    }
    return AboutNode(Enter("GetVisibility", key), on != nullptr, model_, key,
                     [&](const ModelNode&) {
                         *on = Visible(key) ? 1 : 0;
                         return S_OK;
                     });
}

AttributeReader::AttributeReader(HostContext& context, ULONG viewHandle, const ProductModel& model)
    : HostObject(context, ViewPart(context, viewHandle, "Attributes")), model_(model) {}

HRESULT AttributeReader::GetAttributeValue(ULONG node, LPCSTR name, LONG kind,
                                           AttributeValue* value) {
    // The lambda uses name and value unchecked and relies on the pointer test passed to AboutNode
    // below. The kind is recorded but plays no part in the search.
    const auto read = [&](const ModelNode& found) {
        for (const ModelAttribute& attribute : found.attributes) {
            // The names must match exactly, case included, and the first match wins.
            if (attribute.name == name) {
                *value = AttributeValue{};
                value->type = attribute.type;
                // The text is lent, not copied: it points into the model's attribute, so the
                // caller must not free it or use it once that attribute changes. For the other
                // types it is null.
                value->text = attribute.type == hostapi::attribute_type::kText
                                  ? attribute.text.c_str()
                                  : nullptr;
                value->integer = attribute.integer;
                value->real = attribute.real;
                value->date = attribute.date;
                return S_OK;
            }
        }
        // No such attribute is a success code with the value left untouched, so callers must test
        // for S_OK and not just for success.
        return S_FALSE;
    };
    return AboutNode(Enter("GetAttributeValue", node, Text{name}, kind),
                     name != nullptr && value != nullptr, model_, node, read);
}

// Made for two calls: with null names it gives the number of names and the longest size, and with
// buffers it fills them as well. "Mass" and "Material" give 2 and 9.
HRESULT AttributeReader::GetAttributeNames(ULONG node, LONG reserved, ULONG* count, ULONG* longest,
                                           LPSTR* names) {
    if (auto failure = Enter("GetAttributeNames", node, reserved, names)) {
        return *failure;
    }
    if (count == nullptr || longest == nullptr) {
        return E_POINTER;
    }
    const ModelNode* found = model_.Find(node);
    if (found == nullptr) {
        *count = 0;
        *longest = 0;
        return E_INVALIDARG;
    }
    ULONG longestName = 0;
    for (const ModelAttribute& attribute : found->attributes) {
        // The terminator is counted, so the size can be used directly for the buffers.
        longestName = std::max(longestName, static_cast<ULONG>(attribute.name.size() + 1));
    }
    if (names != nullptr) {
        // The buffers are the caller's: as many as it said and as long as it said, at most.
        const size_t room = std::min<size_t>(*count, found->attributes.size());
        const ULONG size = *longest;
        // The size must fit the longest of all names, even when the caller asks for fewer names
        // and those are short. This is what makes the unchecked copies below fit.
        if (size < longestName) {
            return E_INVALIDARG;
        }
        for (size_t i = 0; i < room; ++i) {
            // Buffers before the null one have already been filled when this returns.
            if (names[i] == nullptr) {
                return E_POINTER;
            }
            const std::string& name = found->attributes[i].name;
            std::memcpy(names[i], name.c_str(), name.size() + 1);
        }
    }
    *count = static_cast<ULONG>(found->attributes.size());
    *longest = longestName;
    return S_OK;
}

// The attribute reader is a member of the service, so it lives exactly as long as the service that
// hands it out.
NodeService::NodeService(HostContext& context, ULONG viewHandle, const ProductModel& model)
    : HostObject(context, ViewPart(context, viewHandle, "Nodes")),
      model_(model),
      reader_(context, viewHandle, model),
      changeSinks_(context.ledger, Name() + " change sinks") {}

// Tells the sinks of a deletion twice, before and after. The keys are taken by value, so the
// pointer in the notice stays valid for both rounds, but only until this returns.
HRESULT NodeService::ReportDeletion(std::vector<ULONG> keys, LONG status) {
    HRESULT first = S_OK;
    for (ULONG phase : {hostapi::node_change::kBefore, hostapi::node_change::kAfter}) {
        NodeChangeNotice notice{hostapi::node_change::kDeletion, phase, keys.data(),
                                static_cast<ULONG>(keys.size()), status};
        const HRESULT result = changeSinks_.CallEach(
            [&](INodeChangeSink* sink) { return sink->OnNodeChange(0, &notice); });
        // A failure in the first round does not cancel the second; the earliest one is returned at
        // the end.
        if (SUCCEEDED(first) && FAILED(result)) {
            first = result;
        }
    }
    return first;
}

HRESULT NodeService::GetChildCount(ULONG node, LONG* count) {
    if (count != nullptr) {
        *count = 0;
    }
    return AboutNode(Enter("GetChildCount", node), count != nullptr, model_, node,
                     [&](const ModelNode& found) {
                         *count = static_cast<LONG>(found.children.size());
                         return S_OK;
                     });
}

// The count works both ways: the room on entry, the number of children on return. Null keys ask
// for the number only.
HRESULT NodeService::GetChildren(ULONG node, LONG* count, ULONG* keys) {
    const auto handOut = [&](const ModelNode& found) {
        const LONG children = static_cast<LONG>(found.children.size());
        if (keys != nullptr) {
            // Too little room copies nothing and reports what is needed: 3 children with a count
            // of 2 give 3 and E_INVALIDARG.
            if (*count < children) {
                *count = children;
                return E_INVALIDARG;
            }
            std::copy(found.children.begin(), found.children.end(), keys);
        }
        *count = children;
        return S_OK;
    };
    // The arguments for the record are worked out before the pointer test can act, so a null count
    // has to be read as 0 here.
    return AboutNode(Enter("GetChildren", node, count == nullptr ? 0 : *count, keys),
                     count != nullptr, model_, node, handOut);
}

HRESULT NodeService::GetParent(ULONG node, ULONG* parent) {
    // Preset to 0, so a planned failure does not leave a stale key.
    if (parent != nullptr) {
        *parent = 0;
    }
    return AboutNode(Enter("GetParent", node), parent != nullptr, model_, node,
                     [&](const ModelNode& found) {
                         *parent = found.parent;
                         return S_OK;
                     });
}

// The answer is the result code itself: S_OK for a part, S_FALSE for any other node. Both count as
// success. There is no pointer to test, hence the plain true.
HRESULT NodeService::IsPartNode(ULONG node) {
    return AboutNode(Enter("IsPartNode", node), true, model_, node,
                     [](const ModelNode& found) { return found.part ? S_OK : S_FALSE; });
}

HRESULT NodeService::IsAbove(ULONG upper, ULONG lower) {
    if (auto failure = Enter("IsAbove", upper, lower)) {
        return *failure;
    }
    // The keys go to the model as they are, with no test here that the nodes exist.
    return model_.IsAbove(upper, lower) ? S_OK : S_FALSE;
}

HRESULT NodeService::GetNodeName(ULONG node, ULONG* length, LPSTR buffer) {
    const auto handOut = [&](const ModelNode& found) {
        const ULONG needed = static_cast<ULONG>(found.name.size() + 1);
        // A size query and a short buffer are answered alike, with the needed size and
        // E_OUTOFMEMORY, so a caller must expect that code on its first call. "Bolt" needs 5,
        // terminator included.
        if (buffer == nullptr || *length < needed) {
            *length = needed;
            return E_OUTOFMEMORY;
        }
        std::memcpy(buffer, found.name.c_str(), needed);
        *length = needed;
        return S_OK;
    };
    return AboutNode(Enter("GetNodeName", node, length == nullptr ? 0 : *length, buffer),
                     length != nullptr, model_, node, handOut);
}

// The path is a run of bytes with a given size and needs no terminator. A path that matches no
// node is not an error: the result is S_OK with key and found both 0.
HRESULT NodeService::FindNodeForPath(ULONG reserved1, ULONG pathSize, const BYTE* path,
                                     ULONG reserved2, ULONG* key, LONG* found) {
    if (key != nullptr) {
        *key = 0;
    }
    if (found != nullptr) {
        *found = 0;
    }
    if (auto failure = Enter("FindNodeForPath", reserved1, pathSize, path, reserved2)) {
        return *failure;
    }
    // A null path is accepted only with a size of 0.
    if (key == nullptr || found == nullptr || (path == nullptr && pathSize != 0)) {
        return E_POINTER;
    }
    *key = model_.KeyOfPath(std::string(reinterpret_cast<const char*>(path), pathSize));
    *found = *key != 0 ? 1 : 0;
    return S_OK;
}

HRESULT NodeService::Advise(INodeChangeSink* sink, ULONG kind) {
    if (auto failure = Enter("Advise", sink, kind)) {
        return *failure;
    }
    const HRESULT added = changeSinks_.Add(sink);
    // The kind is kept only for a sink that was accepted. ReportDeletion calls the sinks without
    // looking at it.
    if (SUCCEEDED(added)) {
        sinkKinds_.push_back(kind);
    }
    return added;
}

HRESULT NodeService::Unadvise(INodeChangeSink* sink) {
    if (auto failure = Enter("Unadvise", sink)) {
        return *failure;
    }
    return sink == nullptr ? E_POINTER : changeSinks_.Remove(sink);
}

HRESULT NodeService::GetAttributeReader(IPartAttributeReader** reader) {
    return AnswerObject(reader, &reader_, "GetAttributeReader");
}

// The kind is recorded only; every kind gets the same placement. The matrix parameter is a plain
// pointer, so the caller must provide room for 16 floats.
HRESULT NodeService::GetNodeMatrix(ULONG node, LONG kind, float matrix[16]) {
    return AboutNode(Enter("GetNodeMatrix", node, kind), matrix != nullptr, model_, node,
                     [&](const ModelNode&) {
                         const std::array<float, 16> placement = model_.Matrix(node);
                         std::copy(placement.begin(), placement.end(), matrix);
                         return S_OK;
                     });
}

NodeSet::NodeSet(HostContext& context, std::string name) : HostObject(context, std::move(name)) {}

// Starts the walk over. The set has one position for this walk and another for the part walk, so
// the two can run side by side, but two walks of the same sort would disturb each other.
HRESULT NodeSet::First(ULONG* key) {
    next_ = 0;
    return Next(key);
}

HRESULT NodeSet::Next(ULONG* key) {
    // A null pointer is refused before the position moves, so no key is skipped.
    if (key == nullptr) {
        return E_POINTER;
    }
    *key = next_ < keys_.size() ? keys_[next_++] : 0;
    return S_OK;
}

HRESULT NodeSet::NumPartNodes(ULONG* count) {
    return AnswerValue(count, static_cast<ULONG>(std::count(parts_.begin(), parts_.end(), true)),
                       "NumPartNodes");
}

HRESULT NodeSet::AddNode(ULONG key, LONG isPart) {
    if (key == 0) {
        return E_INVALIDARG;
    }
    // A key is kept once, in the order of its first add, and a later add does not change its part
    // mark. Both lists grow together, since the walks use one index for both.
    if (std::find(keys_.begin(), keys_.end(), key) == keys_.end()) {
        keys_.push_back(key);
        parts_.push_back(isPart != 0);
    }
    return S_OK;
}

HRESULT NodeSet::Clear() {
    keys_.clear();
    parts_.clear();
    // Both positions go back as well, or keys added afterwards would be skipped by a walk that
    // goes on.
    next_ = nextPart_ = 0;
    return S_OK;
}

HRESULT NodeSet::FirstPart(ULONG* key) {
    nextPart_ = 0;
    return NextPart(key);
}

HRESULT NodeSet::NextPart(ULONG* key) {
    if (key == nullptr) {
        return E_POINTER;
    }
    // Passes over the keys that are no parts. With 5, 7 and 9 where only 7 is a part, the first
    // call gives 7 and the next gives 0.
    while (nextPart_ < keys_.size() && !parts_[nextPart_]) {
        ++nextPart_;
    }
    *key = nextPart_ < keys_.size() ? keys_[nextPart_++] : 0;
    return S_OK;
}

HRESULT NodeSet::SetModel(IManage3DObjects* model) {
    if (auto failure = Enter("SetModel", model)) {
        return *failure;
    }
    // The model is only tested for null; the set keeps nothing of it.
    return model == nullptr ? E_POINTER : S_OK;
}

}  // namespace host
