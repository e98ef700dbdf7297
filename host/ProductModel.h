// The product model a stand-in view shows: a tree of assemblies and parts with the host's node
// keys, node paths, names, boxes, typed attributes and instance attributes. The view's model
// tree, node service, visibility and picture are answered from it; a test may build its own or
// take the bench vise every view shows by default.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "host/ViewRenderer.h"
#include "hostapi/host/NodeServices.h"

namespace host {

// One typed attribute of a node, as the host's attribute reader hands it out.
struct ModelAttribute {
    std::string name;  // full name, "Material::Name"
    ULONG type = 0;    // hostapi::attribute_type
    LONG integer = 0;
    float real = 0;
    AttributeDate date{};
    std::u16string text;

    static ModelAttribute Integer(std::string name, LONG value);
    static ModelAttribute Real(std::string name, float value);
    static ModelAttribute Date(std::string name, AttributeDate value);
    static ModelAttribute Text(std::string name, std::u16string value);
};

// What a model is built from: a node by its name and its parent's (empty for the root), a box
// for a part (an assembly's box is that of its parts), and its attributes.
struct ModelNodeSpec {
    std::string name;
    std::string parent;
    bool part = true;
    std::array<float, 3> low{};
    std::array<float, 3> high{};
    COLORREF colour = RGB(128, 128, 128);
    std::vector<ModelAttribute> attributes;
    // Instance attributes the anchor file keeps for the part's instance (8-bit name, value).
    std::vector<std::pair<std::string, std::string>> instanceAttributes;
};

struct ModelNode {
    ULONG key = 0;
    std::string name;
    ULONG parent = 0;
    std::vector<ULONG> children;
    bool part = true;
    std::array<float, 3> low{};
    std::array<float, 3> high{};
    COLORREF colour = 0;
    std::vector<ModelAttribute> attributes;
    std::vector<std::pair<std::string, std::string>> instanceAttributes;
};

class ProductModel {
public:
    // Keys are handed out from firstKey on in the order of the specs, so that a model loaded again
    // with another firstKey has other keys for the same paths. Parents come before children.
    ProductModel(std::string name, const std::vector<ModelNodeSpec>& specs,
                 ULONG firstKey = 0x1001);

    // The bench vise of the host program and the tests: three assemblies, eight parts.
    static ProductModel BenchVise(ULONG firstKey = 0x1001);

    const std::string& Name() const { return name_; }
    ULONG Root() const { return nodes_.empty() ? 0 : nodes_.front().key; }
    // Every node, parents before children, in the order of the specs.
    const std::vector<ModelNode>& Nodes() const { return nodes_; }
    const ModelNode* Find(ULONG key) const;
    const ModelNode* FindByName(const std::string& name) const;
    ULONG KeyOf(const std::string& name) const;
    size_t PartCount() const;

    // A node's path: the names from the root down, each followed by a '/' (bytes, no terminator).
    std::string PathOf(ULONG key) const;
    // The key of the node a path names; 0 when none does.
    ULONG KeyOfPath(const std::string& path) const;
    // Whether upper is a proper ancestor of lower.
    bool IsAbove(ULONG upper, ULONG lower) const;
    // The node's placement: the identity with the centre of its box as the translation.
    std::array<float, 16> Matrix(ULONG key) const;

    // The parts as the view's picture draws them.
    std::vector<SceneBox> Boxes() const;

private:
    std::string name_;
    std::vector<ModelNode> nodes_;
};

}  // namespace host
