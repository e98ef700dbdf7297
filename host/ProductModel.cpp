// The product model's tree: keys, paths, ancestry and the boxes of assemblies.
#include "host/ProductModel.h"

#include <algorithm>
#include <stdexcept>

namespace host {

// The attribute's fields in order: name, type, integer, real, date, text.
ModelAttribute ModelAttribute::Integer(std::string name, LONG value) {
    // The braces fill the struct by position, so reordering the fields of ModelAttribute would
    // misplace the values here and in the three functions below. The value fields of the other
    // types stay zero or empty.
    return {std::move(name), hostapi::attribute_type::kInteger, value, 0.0f, {}, {}};
}

ModelAttribute ModelAttribute::Real(std::string name, float value) {
    return {std::move(name), hostapi::attribute_type::kReal, 0, value, {}, {}};
}

ModelAttribute ModelAttribute::Date(std::string name, AttributeDate value) {
    return {std::move(name), hostapi::attribute_type::kDate, 0, 0.0f, value, {}};
}

ModelAttribute ModelAttribute::Text(std::string name, std::u16string value) {
    return {std::move(name), hostapi::attribute_type::kText, 0, 0.0f, {}, std::move(value)};
}

// Adds the nodes in one pass and works out the assembly boxes in a second. firstKey must not be 0,
// because key 0 means "no node" to Find and marks the root's missing parent.
ProductModel::ProductModel(std::string name, const std::vector<ModelNodeSpec>& specs,
                           ULONG firstKey)
    : name_(std::move(name)) {
    ULONG key = firstKey;
    for (const ModelNodeSpec& spec : specs) {
        ModelNode node;
        // Keys are consecutive: from the default 0x1001, the third spec gets 0x1003.
        node.key = key++;
        node.name = spec.name;
        node.part = spec.part;
        node.low = spec.low;
        node.high = spec.high;
        node.colour = spec.colour;
        node.attributes = spec.attributes;
        node.instanceAttributes = spec.instanceAttributes;
        if (!spec.parent.empty()) {
            // Searches only the nodes added so far, so a parent that comes later in the specs is
            // refused like an unknown one. If names repeat, the first node with that name becomes
            // the parent.
            const ModelNode* parent = FindByName(spec.parent);
            if (parent == nullptr || parent->part) {
                throw std::invalid_argument("model node '" + spec.name + "' needs an assembly '" +
                                            spec.parent + "' before it");
            }
            node.parent = parent->key;
        } else if (!nodes_.empty()) {
            throw std::invalid_argument("a model has one root");
        }
        nodes_.push_back(std::move(node));
        if (nodes_.back().parent != 0) {
            // The parent is looked up again because push_back may have moved the nodes, which
            // would leave the earlier pointer dangling.
            auto parent = std::find_if(nodes_.begin(), nodes_.end(), [&](const ModelNode& n) {
                return n.key == nodes_.back().parent;
            });
            parent->children.push_back(nodes_.back().key);
        }
    }
    // An assembly's box holds its parts': children come after parents, so walk backwards.
    for (auto node = nodes_.rbegin(); node != nodes_.rend(); ++node) {
        // An assembly without children keeps the box from its spec.
        if (node->part || node->children.empty()) {
            continue;
        }
        for (size_t axis = 0; axis < 3; ++axis) {
            // Starts from the first child's box, replacing whatever the spec gave the assembly.
            // Children spanning 0 to 2 and 5 to 9 on an axis give 0 to 9.
            node->low[axis] = Find(node->children.front())->low[axis];
            node->high[axis] = Find(node->children.front())->high[axis];
        }
        for (ULONG child : node->children) {
            const ModelNode* found = Find(child);
            for (size_t axis = 0; axis < 3; ++axis) {
                node->low[axis] = std::min(node->low[axis], found->low[axis]);
                node->high[axis] = std::max(node->high[axis], found->high[axis]);
            }
        }
    }
}

// The pointer leads into nodes_ and is valid only while that vector is unchanged. Key 0 gives
// null, which is what ends the walks up the tree at the root.
const ModelNode* ProductModel::Find(ULONG key) const {
    auto found = std::find_if(nodes_.begin(), nodes_.end(),
                              [&](const ModelNode& node) { return node.key == key; });
    return key == 0 || found == nodes_.end() ? nullptr : &*found;
}

const ModelNode* ProductModel::FindByName(const std::string& name) const {
    auto found = std::find_if(nodes_.begin(), nodes_.end(),
                              [&](const ModelNode& node) { return node.name == name; });
    return found == nodes_.end() ? nullptr : &*found;
}

// Returns 0 for an unknown name, which Find in turn answers with null.
ULONG ProductModel::KeyOf(const std::string& name) const {
    const ModelNode* node = FindByName(name);
    return node == nullptr ? 0 : node->key;
}

size_t ProductModel::PartCount() const {
    return static_cast<size_t>(std::count_if(nodes_.begin(), nodes_.end(),
                                             [](const ModelNode& node) { return node.part; }));
}

std::string ProductModel::PathOf(ULONG key) const {
    std::string path;
    // Walks from the node up to the root, putting each name in front: "B/" becomes "A/B/" when A
    // is the parent. An unknown key leaves the path empty.
    for (const ModelNode* node = Find(key); node != nullptr; node = Find(node->parent)) {
        path.insert(0, node->name + "/");
    }
    return path;
}

ULONG ProductModel::KeyOfPath(const std::string& path) const {
    // PathOf gives an empty path for an unknown key, so an empty path must not match a node.
    if (path.empty()) {
        return 0;
    }
    for (const ModelNode& node : nodes_) {
        // The comparison is exact, so the closing slash is required: "A/B" does not find the node
        // with path "A/B/". If siblings share a name, the earlier one is returned.
        if (PathOf(node.key) == path) {
            return node.key;
        }
    }
    return 0;
}

bool ProductModel::IsAbove(ULONG upper, ULONG lower) const {
    const ModelNode* node = Find(lower);
    if (node == nullptr || Find(upper) == nullptr) {
        return false;
    }
    // Starts at the parent, so a node is not above itself.
    for (node = Find(node->parent); node != nullptr; node = Find(node->parent)) {
        if (node->key == upper) {
            return true;
        }
    }
    return false;
}

std::array<float, 16> ProductModel::Matrix(ULONG key) const {
    std::array<float, 16> matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (const ModelNode* node = Find(key)) {
        for (size_t axis = 0; axis < 3; ++axis) {
            // Elements 12 to 14 hold the translation. A box from 2 to 6 on an axis gives 4; an
            // unknown key leaves the plain identity.
            matrix[12 + axis] = (node->low[axis] + node->high[axis]) / 2;
        }
    }
    return matrix;
}

std::vector<SceneBox> ProductModel::Boxes() const {
    std::vector<SceneBox> boxes;
    for (const ModelNode& node : nodes_) {
        // Assemblies are left out, since their boxes only enclose those of their parts.
        if (node.part) {
            boxes.push_back({node.name, node.low, node.high, node.colour});
        }
    }
    return boxes;
}

}  // namespace host
