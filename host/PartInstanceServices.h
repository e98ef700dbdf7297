// The stand-in host's optional part-instance services and the classes they work with: the
// running transform service (node matrices from the product model), the running anchor-file
// service (each view's anchor file with its instance attribute names and resolver, and the part
// instance kept for a named location), and the host classes PartLocation and PartInstance that
// the module creates by class id. A test leaves either service out (StandInHost::Services).
#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/HostObject.h"
#include "host/HostService.h"
#include "host/PartInstanceBytes.h"
#include "hostapi/host/PartInstances.h"
#include "platform/com/PersistMemory.h"

namespace host {

class ProductModel;

class PartLocation : public HostObject<IPartLocation> {
public:
    PartLocation(HostContext& context, std::string name);
    const std::string& PartName() const { return partName_; }
    const std::vector<float>& Values() const { return values_; }

    HRESULT Init(LPCSTR partName, ULONG count, const float* values) override;

private:
    std::string partName_;
    std::vector<float> values_;
};

// A part instance: the instance attributes the anchor file keeps for a node, and the toolkit
// location of the part the module set on it; it saves and loads all three as bytes
// (PartInstanceBytes.h), so an anchor made on it finds the same node after a reload.
class PartInstance : public HostObject<IPartInstance, IPersistMemory> {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;
    PartInstance(HostContext& context, std::string name);
    void Describe(std::string nodeName, Attributes attributes);
    const std::string& NodeName() const { return state_.nodeName; }
    const std::string& LocationName() const { return state_.locationName; }

    HOST_UNMODELLED(Reserved3)
    HOST_UNMODELLED(Reserved4)
    HOST_UNMODELLED(Reserved5)
    HOST_UNMODELLED(Reserved6)
    HOST_UNMODELLED(Reserved7)
    HOST_UNMODELLED(Reserved8)
    HOST_UNMODELLED(Reserved9)
    HOST_UNMODELLED(Reserved10)
    HRESULT GetAttributeValue(LPCSTR name, ULONG* length, LPSTR value) override;
    HRESULT SetTessaPartLocation(IPartLocation* location) override;

    // IPersistMemory
    HRESULT GetClassID(CLSID* classId) override;
    HRESULT IsDirty() override;
    HRESULT Load(void* memory, ULONG size) override;
    HRESULT Save(void* memory, BOOL clearDirty, ULONG size) override;
    HRESULT GetSizeMax(ULONG* size) override;
    HRESULT InitNew() override;

private:
    PartInstanceState state_;
    bool dirty_ = false;
};

class NodeTransform : public HostObject<INodeTransform> {
public:
    explicit NodeTransform(HostContext& context);
    void ShowModel(const ProductModel* model) { model_ = model; }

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
    HOST_UNMODELLED(Reserved16)
    HOST_UNMODELLED(Reserved17)
    HOST_UNMODELLED(Reserved18)
    HOST_UNMODELLED(Reserved19)
    HOST_UNMODELLED(Reserved20)
    HOST_UNMODELLED(Reserved21)
    HOST_UNMODELLED(Reserved22)
    HOST_UNMODELLED(Reserved23)
    HOST_UNMODELLED(Reserved24)
    HOST_UNMODELLED(Reserved25)
    HOST_UNMODELLED(Reserved26)
    HOST_UNMODELLED(Reserved27)
    HOST_UNMODELLED(Reserved28)
    HOST_UNMODELLED(Reserved29)
    HOST_UNMODELLED(Reserved30)
    HOST_UNMODELLED(Reserved31)
    HOST_UNMODELLED(Reserved32)
    HOST_UNMODELLED(Reserved33)
    HOST_UNMODELLED(Reserved34)
    HOST_UNMODELLED(Reserved35)
    HOST_UNMODELLED(Reserved36)
    HOST_UNMODELLED(Reserved37)
    HOST_UNMODELLED(Reserved38)
    HOST_UNMODELLED(Reserved39)
    HOST_UNMODELLED(Reserved40)
    HOST_UNMODELLED(Reserved41)
    HOST_UNMODELLED(Reserved42)
    HRESULT GetNodeMatrix(ULONG node, float matrix[16]) override;

private:
    const ProductModel* model_ = nullptr;
};

class TransformService : public HostObject<ITransformService>, public HostService {
public:
    explicit TransformService(HostContext& context);
    void ShowModel(const ProductModel* model) { transform_.ShowModel(model); }
    NodeTransform& Transform() { return transform_; }

    HOST_UNMODELLED(Reserved3)
    HOST_UNMODELLED(Reserved4)
    HRESULT GetNodeTransform(IUnknown** transform) override;

private:
    NodeTransform transform_;
};

// A view's anchor file: the instance attribute names of the model, and the resolver that finds
// the node a stored part instance stands for now.
class AnchorFile : public HostObject<IAnchorFile, IAnchorResolver> {
public:
    AnchorFile(HostContext& context, ULONG viewHandle, const ProductModel& model);

    HOST_UNMODELLED(Reserved3)
    HOST_UNMODELLED(Reserved4)
    HOST_UNMODELLED(Reserved5)
    HRESULT GetInstanceAttributeNames(ULONG* count, ULONG* longest, LPSTR* names) override;
    HOST_UNMODELLED(Reserved6)
    HOST_UNMODELLED(Reserved7)
    HRESULT Resolve(ULONG count, IPartInstance** instances, LONG* status,
                    IPartInstance** replacements, ULONG* keys) override;

private:
    const ProductModel& model_;
};

class AnchorFileService : public HostObject<IAnchorFileService>, public HostService {
public:
    explicit AnchorFileService(HostContext& context);
    void ShowModel(const ProductModel* model) { model_ = model; }

    // HostService: every view has an anchor file unless a test takes it away.
    void ViewOpened(ULONG viewHandle) override;
    void RemoveAnchorFile(ULONG viewHandle);
    // The instances handed out, for tests.
    const std::vector<std::unique_ptr<PartInstance>>& Instances() const { return instances_; }

    HRESULT FindPartInstance(ULONG viewHandle, IPartLocation* location,
                             IPartInstance** instance) override;
    HOST_UNMODELLED(Reserved4)
    HRESULT GetAnchorFile(ULONG viewHandle, IAnchorFile** file) override;
    // Logged; the stand-in's anchor file keeps no resolved state.
    HRESULT ResetViewAnchors(ULONG viewHandle) override;
    // S_FALSE for a view whose anchor file a test removed.
    HRESULT AnchorFileMissing(ULONG viewHandle) override;

private:
    const ProductModel* model_ = nullptr;
    ULONG activeView_ = 0;
    std::map<ULONG, std::unique_ptr<AnchorFile>> files_;
    std::set<ULONG> removed_;
    // Closed views' files stay, so that a late release by the module is safe.
    std::vector<std::unique_ptr<AnchorFile>> formerFiles_;
    std::vector<std::unique_ptr<PartInstance>> instances_;
};

}  // namespace host
