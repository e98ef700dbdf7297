// The node service of a view (IViewWindow slot 15) as the module reaches it: the node relation
// (parents, children, names, what lies above what), the anchor reference that finds a stored
// path in the current model, the node-change source with its notice and sink, the part data
// source with its attribute reader, and the node matrix source. Slots count from 0; unnamed slots
// are placeholders.
#pragma once

#include "hostapi/Com.h"
#include "hostapi/host/ChosenInterfaceIds.h"

struct INodeRelation : IUnknown {
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    // Slots 5 and 7: the children of a node, two-call (count, then count keys).
    virtual HRESULT GetChildCount(ULONG node, LONG* count) = 0;
    virtual HRESULT Reserved6() = 0;
    virtual HRESULT GetChildren(ULONG node, LONG* count, ULONG* keys) = 0;
    // Slot 8: the parent of a node, 0 above the root.
    virtual HRESULT GetParent(ULONG node, ULONG* parent) = 0;
    // Slot 9: S_OK (0) for a part (leaf) node, S_FALSE (1) for a node whose children are walked.
    virtual HRESULT IsPartNode(ULONG node) = 0;
    virtual HRESULT Reserved10() = 0;
    // Slot 11: S_OK when upper lies above lower, S_FALSE when not.
    virtual HRESULT IsAbove(ULONG upper, ULONG lower) = 0;
    virtual HRESULT Reserved12() = 0;
    virtual HRESULT Reserved13() = 0;
    // Slot 14: the node's name as 8-bit text with its terminator; length is in/out in bytes,
    // terminator counted. A buffer too small gives E_OUTOFMEMORY with the length needed.
    virtual HRESULT GetNodeName(ULONG node, ULONG* length, LPSTR buffer) = 0;

protected:
    ~INodeRelation() = default;
};
DECLARE_INTERFACE_ID(INodeRelation, hostapi::chosen::kNodeRelation);

struct IAnchorReference : IUnknown {
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Reserved5() = 0;
    virtual HRESULT Reserved6() = 0;
    virtual HRESULT Reserved7() = 0;
    virtual HRESULT Reserved8() = 0;
    virtual HRESULT Reserved9() = 0;
    virtual HRESULT Reserved10() = 0;
    // Slot 11: the node of the current model that a stored path refers to: found 1 and its key,
    // or found 0 and key 0. The first and fourth arguments are 0.
    virtual HRESULT FindNodeForPath(ULONG reserved1, ULONG pathSize, const BYTE* path,
                                    ULONG reserved2, ULONG* key, LONG* found) = 0;

protected:
    ~IAnchorReference() = default;
};
DECLARE_INTERFACE_ID(IAnchorReference, hostapi::chosen::kAnchorReference);

// What a node-change source hands its sinks.
namespace hostapi::node_change {
inline constexpr ULONG kDeletion = 2;
inline constexpr ULONG kBefore = 1;
inline constexpr ULONG kAfter = 2;
}  // namespace hostapi::node_change

struct NodeChangeNotice {
    ULONG kind;   // 2 node deletion
    ULONG phase;  // 1 before the nodes go, 2 after
    ULONG* keys;  // the nodes being deleted
    ULONG count;
    LONG status;  // result of the deletion; negative when it did not happen
};

// A module's receiver of node changes. The module hands it over by pointer and need not answer
// it through QueryInterface; the id is only for the module's own smart pointers.
struct INodeChangeSink : IUnknown {
    virtual HRESULT OnNodeChange(ULONG source, NodeChangeNotice* notice) = 0;  // slot 3

protected:
    ~INodeChangeSink() = default;
};
DECLARE_INTERFACE_ID(INodeChangeSink, hostapi::chosen::kNodeChangeSink);

// Queried from the node service; it holds each advised sink until it is unadvised.
struct INodeChangeSource : IUnknown {
    virtual HRESULT Reserved3() = 0;
    // Slot 4: the sink hears changes of the given kind (2 deletions).
    virtual HRESULT Advise(INodeChangeSink* sink, ULONG kind) = 0;
    virtual HRESULT Unadvise(INodeChangeSink* sink) = 0;  // slot 5

protected:
    ~INodeChangeSource() = default;
};
DECLARE_INTERFACE_ID(INodeChangeSource, hostapi::chosen::kNodeChangeSource);

// The typed value of a node attribute.
namespace hostapi::attribute_type {
inline constexpr ULONG kInteger = 1;
inline constexpr ULONG kReal = 2;
inline constexpr ULONG kDate = 3;
inline constexpr ULONG kText = 4;
}  // namespace hostapi::attribute_type

struct AttributeDate {
    USHORT year;
    BYTE month;  // 1 to 12
    BYTE day;
    BYTE hour;
    BYTE minute;
    BYTE second;
};

struct AttributeValue {
    ULONG type;          // hostapi::attribute_type; other codes carry no value
    const WCHAR* text;   // type 4, the host's own storage
    LONG integer;        // type 1
    float real;          // type 2
    AttributeDate date;  // type 3
};

// The attribute reader of a view's model (IPartMetaData slot 3).
struct IPartAttributeReader : IUnknown {
    // Slot 3: one value by its full name; S_OK found, S_FALSE when the node has none by that name.
    virtual HRESULT GetAttributeValue(ULONG node, LPCSTR name, LONG kind,
                                      AttributeValue* value) = 0;
    // Slot 4: the attribute names of a node, two-call: with null names, count and longest (the
    // longest name's length with its terminator); then each names[i] of at least longest bytes
    // receives a terminated name. reserved is 0.
    virtual HRESULT GetAttributeNames(ULONG node, LONG reserved, ULONG* count, ULONG* longest,
                                      LPSTR* names) = 0;

protected:
    ~IPartAttributeReader() = default;
};
DECLARE_INTERFACE_ID(IPartAttributeReader, hostapi::chosen::kPartAttributeReader);

struct IPartMetaData : IUnknown {
    virtual HRESULT GetAttributeReader(IPartAttributeReader** reader) = 0;  // slot 3

protected:
    ~IPartMetaData() = default;
};
DECLARE_INTERFACE_ID(IPartMetaData, hostapi::chosen::kPartMetaData);

// Queried from the node service; it answers IPartMetaData.
struct IPartDataSource : IUnknown {
protected:
    ~IPartDataSource() = default;
};
DECLARE_INTERFACE_ID(IPartDataSource, hostapi::chosen::kPartDataSource);

struct INodeMatrixSource : IUnknown {
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Reserved5() = 0;
    virtual HRESULT Reserved6() = 0;
    // Slot 7: the node's 4 x 4 transformation matrix, 16 floats in storage order (the
    // translation in elements 12 to 14). The module passes kind 3.
    virtual HRESULT GetNodeMatrix(ULONG node, LONG kind, float matrix[16]) = 0;

protected:
    ~INodeMatrixSource() = default;
};
DECLARE_INTERFACE_ID(INodeMatrixSource, "1714EF72-D592-11D2-B76B-00104BCB3343");
