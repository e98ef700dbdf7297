// The model-tree services of one stand-in view: its selection and visibility (the visibility
// sinks advised with it held as counted references), the node service that IViewWindow slot 15
// hands out (node relation, anchor reference, part data and attribute reader, node matrices, and
// the node-change source with its advised sinks), all answered from the host's product model.
#pragma once

#include <set>
#include <vector>

#include "host/HeldList.h"
#include "host/HostObject.h"
#include "hostapi/host/ModelTree.h"
#include "hostapi/host/NodeServices.h"

namespace host {

class ProductModel;

class SelectionManager : public HostObject<ISelectionManager> {
public:
    SelectionManager(HostContext& context, ULONG viewHandle, const ProductModel& model);
    // Host side: what the user selected.
    void Select(std::vector<ULONG> keys) { selected_ = std::move(keys); }

    HOST_UNMODELLED(Reserved3)
    HOST_UNMODELLED(Reserved4)
    HOST_UNMODELLED(Reserved5)
    HOST_UNMODELLED(Reserved6)
    HOST_UNMODELLED(Reserved7)
    HOST_UNMODELLED(Reserved8)
    HOST_UNMODELLED(Reserved9)
    HOST_UNMODELLED(Reserved10)
    HOST_UNMODELLED(Reserved11)
    HOST_UNMODELLED(Reserved12)
    HOST_UNMODELLED(Reserved13)
    HOST_UNMODELLED(Reserved14)
    HOST_UNMODELLED(Reserved15)
    HRESULT GetSelectedNodeSet(INodeSet* nodes) override;

private:
    const ProductModel& model_;
    std::vector<ULONG> selected_;
};

class VisibilityManager : public HostObject<IVisibilityManager> {
public:
    VisibilityManager(HostContext& context, ULONG viewHandle, const ProductModel& model);

    size_t SinkCount() const { return sinks_.Count(); }
    void DropSinks() { sinks_.Drop(); }
    // Host side: the user hides or shows a node (and so what lies below it), or everything;
    // every advised sink hears it. The first failing answer is returned.
    HRESULT Hide(ULONG key);
    HRESULT Show(ULONG key);
    HRESULT HideAll();
    HRESULT ShowAll();
    bool Visible(ULONG key) const;

    HOST_UNMODELLED(Reserved3)
    HOST_UNMODELLED(Reserved4)
    HRESULT Advise(IVisibilitySink* sink) override;
    HRESULT Unadvise(IVisibilitySink* sink) override;
    HRESULT GetVisibilityState(INodeSet* nodes) override;
    HOST_UNMODELLED(Reserved8)
    HRESULT GetVisibility(ULONG key, LONG* on) override;

private:
    const ProductModel& model_;
    std::set<ULONG> hidden_;
    HeldList<IVisibilitySink> sinks_;
};

class AttributeReader : public HostObject<IPartAttributeReader> {
public:
    AttributeReader(HostContext& context, ULONG viewHandle, const ProductModel& model);

    HRESULT GetAttributeValue(ULONG node, LPCSTR name, LONG kind, AttributeValue* value) override;
    HRESULT GetAttributeNames(ULONG node, LONG reserved, ULONG* count, ULONG* longest,
                              LPSTR* names) override;

private:
    const ProductModel& model_;
};

class NodeService : public HostObject<INodeRelation, IAnchorReference, INodeChangeSource,
                                      IPartDataSource, IPartMetaData, INodeMatrixSource> {
public:
    NodeService(HostContext& context, ULONG viewHandle, const ProductModel& model);

    size_t ChangeSinkCount() const { return changeSinks_.Count(); }
    void DropSinks() { changeSinks_.Drop(); }
    // Host side: nodes are deleted from the model; the sinks advised for deletions hear the
    // notice before (phase 1) and after (phase 2) with the given status. The first failure is
    // returned.
    HRESULT ReportDeletion(std::vector<ULONG> keys, LONG status = S_OK);

    // The placeholder slots: one override serves each interface above that has the slot.
    HOST_UNMODELLED(Reserved3)
    HOST_UNMODELLED(Reserved4)
    HOST_UNMODELLED(Reserved5)
    HOST_UNMODELLED(Reserved6)
    HOST_UNMODELLED(Reserved7)
    HOST_UNMODELLED(Reserved8)
    HOST_UNMODELLED(Reserved9)
    HOST_UNMODELLED(Reserved10)
    HOST_UNMODELLED(Reserved12)
    HOST_UNMODELLED(Reserved13)

    // INodeRelation
    HRESULT GetChildCount(ULONG node, LONG* count) override;
    HRESULT GetChildren(ULONG node, LONG* count, ULONG* keys) override;
    HRESULT GetParent(ULONG node, ULONG* parent) override;
    HRESULT IsPartNode(ULONG node) override;
    HRESULT IsAbove(ULONG upper, ULONG lower) override;
    HRESULT GetNodeName(ULONG node, ULONG* length, LPSTR buffer) override;
    // IAnchorReference
    HRESULT FindNodeForPath(ULONG reserved1, ULONG pathSize, const BYTE* path, ULONG reserved2,
                            ULONG* key, LONG* found) override;
    // INodeChangeSource
    HRESULT Advise(INodeChangeSink* sink, ULONG kind) override;
    HRESULT Unadvise(INodeChangeSink* sink) override;
    // IPartMetaData
    HRESULT GetAttributeReader(IPartAttributeReader** reader) override;
    // INodeMatrixSource
    HRESULT GetNodeMatrix(ULONG node, LONG kind, float matrix[16]) override;

private:
    const ProductModel& model_;
    AttributeReader reader_;
    HeldList<INodeChangeSink> changeSinks_;
    std::vector<ULONG> sinkKinds_;
};

// The host class NodeSet, created by class id; the host's managers fill it.
class NodeSet : public HostObject<INodeSet, INodeSetModel> {
public:
    NodeSet(HostContext& context, std::string name);
    const std::vector<ULONG>& Keys() const { return keys_; }

    HRESULT First(ULONG* key) override;
    HRESULT Next(ULONG* key) override;
    HRESULT NumPartNodes(ULONG* count) override;
    HRESULT AddNode(ULONG key, LONG isPart) override;
    HRESULT Clear() override;
    HRESULT FirstPart(ULONG* key) override;
    HRESULT NextPart(ULONG* key) override;
    HOST_UNMODELLED(Reserved3)
    HOST_UNMODELLED(Reserved4)
    HOST_UNMODELLED(Reserved5)
    HOST_UNMODELLED(Reserved6)
    HOST_UNMODELLED(Reserved7)
    HOST_UNMODELLED(Reserved8)
    HOST_UNMODELLED(Reserved9)
    HOST_UNMODELLED(Reserved10)
    HOST_UNMODELLED(Reserved11)
    HRESULT SetModel(IManage3DObjects* model) override;

private:
    std::vector<ULONG> keys_;
    std::vector<bool> parts_;
    size_t next_ = 0;
    size_t nextPart_ = 0;
};

}  // namespace host
