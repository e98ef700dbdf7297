// The model tree of a view as the module reaches it: IManage3DObjects (node keys, node paths,
// names, parents, extents, the selection and visibility managers), those two managers, the
// visibility sink a module advises, and the host's node sets (class NodeSet). Node keys are the
// host's 32-bit handles of model nodes, 0 meaning none; a node path is a byte block that names
// a node across model loads. Slots count from 0; unnamed slots are placeholders.
#pragma once

#include "hostapi/Com.h"
#include "hostapi/host/ChosenInterfaceIds.h"

struct INodeSet;

// The module's receiver of visibility changes, advised with the visibility manager.
struct IVisibilitySink : IUnknown {
    virtual HRESULT NotifyVisible(ULONG key) = 0;  // slot 3
    virtual HRESULT NotifyInvisible(ULONG key) = 0;
    // Slot 5: many nodes changed at once; the set is the host's and not kept.
    virtual HRESULT NotifySetState(INodeSet* nodes) = 0;
    virtual HRESULT NotifyShowAll() = 0;
    virtual HRESULT NotifyHideAll() = 0;
    virtual HRESULT NotifyBeginVisibility() = 0;
    virtual HRESULT NotifyEndVisibility() = 0;  // slot 9

protected:
    ~IVisibilitySink() = default;
};
DECLARE_INTERFACE_ID(IVisibilitySink, "9CCF1131-4BE9-11D1-A50F-006097BDC6E1");

// A set of node keys made by the host class NodeSet and filled by the host's managers. First and
// Next walk every node in the set, FirstPart and NextPart only its part (leaf) nodes; a key of 0
// ends a walk.
struct INodeSet : IUnknown {
    // Slots 3 to 7 (positions fixed by this project).
    virtual HRESULT First(ULONG* key) = 0;
    virtual HRESULT Next(ULONG* key) = 0;
    virtual HRESULT NumPartNodes(ULONG* count) = 0;
    // The host's managers fill a set through these two: isPart 1 marks a part (leaf) node.
    virtual HRESULT AddNode(ULONG key, LONG isPart) = 0;
    virtual HRESULT Clear() = 0;
    virtual HRESULT FirstPart(ULONG* key) = 0;  // slot 8
    virtual HRESULT NextPart(ULONG* key) = 0;   // slot 9

protected:
    ~INodeSet() = default;
};
DECLARE_INTERFACE_ID(INodeSet, hostapi::chosen::kNodeSet);

struct IManage3DObjects;

// Queried from a node set: slot 12 gives the set the model tree it belongs to.
struct INodeSetModel : IUnknown {
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Reserved5() = 0;
    virtual HRESULT Reserved6() = 0;
    virtual HRESULT Reserved7() = 0;
    virtual HRESULT Reserved8() = 0;
    virtual HRESULT Reserved9() = 0;
    virtual HRESULT Reserved10() = 0;
    virtual HRESULT Reserved11() = 0;
    virtual HRESULT SetModel(IManage3DObjects* model) = 0;  // slot 12

protected:
    ~INodeSetModel() = default;
};
DECLARE_INTERFACE_ID(INodeSetModel, "E45687F5-4BAB-11D1-A50F-006097BDC6E1");

struct ISelectionManager : IUnknown {
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Reserved5() = 0;
    virtual HRESULT Reserved6() = 0;
    virtual HRESULT Reserved7() = 0;
    virtual HRESULT Reserved8() = 0;
    virtual HRESULT Reserved9() = 0;
    virtual HRESULT Reserved10() = 0;
    virtual HRESULT Reserved11() = 0;
    virtual HRESULT Reserved12() = 0;
    virtual HRESULT Reserved13() = 0;
    virtual HRESULT Reserved14() = 0;
    virtual HRESULT Reserved15() = 0;
    // Slot 16: adds the selected nodes to the set.
    virtual HRESULT GetSelectedNodeSet(INodeSet* nodes) = 0;

protected:
    ~ISelectionManager() = default;
};
DECLARE_INTERFACE_ID(ISelectionManager, hostapi::chosen::kSelectionManager);

struct IVisibilityManager : IUnknown {
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    // Slots 5 and 6: the manager holds an advised sink until it is unadvised.
    virtual HRESULT Advise(IVisibilitySink* sink) = 0;
    virtual HRESULT Unadvise(IVisibilitySink* sink) = 0;
    // Slot 7: adds the visible nodes to the set.
    virtual HRESULT GetVisibilityState(INodeSet* nodes) = 0;
    virtual HRESULT Reserved8() = 0;
    // Slot 9: on 1 when the node is shown (it and every node above it), else 0.
    virtual HRESULT GetVisibility(ULONG key, LONG* on) = 0;

protected:
    ~IVisibilityManager() = default;
};
DECLARE_INTERFACE_ID(IVisibilityManager, hostapi::chosen::kVisibilityManager);

struct IManage3DObjects : IUnknown {
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Reserved5() = 0;
    virtual HRESULT Reserved6() = 0;
    // Slot 7: the parent of a node, 0 above the root.
    virtual HRESULT GetParent(ULONG key, ULONG* parent) = 0;
    // Slot 8: the node's name as 8-bit text in the host's own storage, valid while the model
    // stands (the caller frees nothing); size is its length in bytes without a terminator, and
    // the bytes are followed by one. A node without a name gives size 0.
    virtual HRESULT GetName(ULONG key, LONG* size, BYTE** name) = 0;
    virtual HRESULT Reserved9() = 0;
    virtual HRESULT Reserved10() = 0;
    // Slots 11 (position fixed by this project) and 12: the view's managers, new references.
    virtual HRESULT GetSelectionManager(ISelectionManager** manager) = 0;
    virtual HRESULT GetVisibilityManager(IVisibilityManager** manager) = 0;
    virtual HRESULT Reserved13() = 0;
    virtual HRESULT Reserved14() = 0;
    virtual HRESULT Reserved15() = 0;
    virtual HRESULT Reserved16() = 0;
    // Slot 17: the node path of a key, two-call: a null bytes gives the size; a size smaller than
    // the path gives E_INVALIDARG with the size needed.
    virtual HRESULT GetID(ULONG key, ULONG* size, BYTE* bytes) = 0;
    // Slot 18: the key of the current model's node that a path names.
    virtual HRESULT GetKey(ULONG size, const BYTE* bytes, ULONG* key) = 0;
    virtual HRESULT Reserved19() = 0;
    virtual HRESULT Reserved20() = 0;
    virtual HRESULT Reserved21() = 0;
    virtual HRESULT Reserved22() = 0;
    virtual HRESULT Reserved23() = 0;
    virtual HRESULT Reserved24() = 0;
    // Slot 25: adds every node of the loaded model to the set.
    virtual HRESULT GetLoadedParts(INodeSet* nodes) = 0;
    virtual HRESULT Reserved26() = 0;
    // Slot 27: the node's box in world coordinates (an assembly's holds its parts).
    virtual HRESULT GetExtents(ULONG key, float minimum[3], float maximum[3]) = 0;

protected:
    ~IManage3DObjects() = default;
};
DECLARE_INTERFACE_ID(IManage3DObjects, hostapi::chosen::kManage3DObjects);
