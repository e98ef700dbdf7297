// AnnovexPart: the part data object of one view. The markup manager creates it, binds it to
// itself and hands it the view's model services; through it the module reads part attributes,
// families, assemblies and part lists, and the user's attribute filters from the registry. It
// also holds the state of a running part report.
#pragma once

#include <string>
#include <vector>

#include "hostapi/host/ModelTree.h"
#include "hostapi/host/NodeServices.h"
#include "hostapi/host/PartInstances.h"
#include "hostapi/module/AnnovexPart.h"
#include "module/ClassIds.h"
#include "module/Edition.h"
#include "module/ServerModule.h"
#include "platform/atl/ComPtr.h"
#include "report/FilterData.h"
#include "report/FilterRegistry.h"

class AnnovexPart : public IAnnovexPart,
                    public IAnnovexPartFilterChanges,
                    public CComObjectRootEx<CComSingleThreadModel>,
                    public CComCoClass<AnnovexPart, &CLSID_AnnovexPart> {
public:
    // The earlier edition answers IAnnovexPart alone.
    static bool AnswersFilterChanges() { return !Edition().partInstanceMethods; }

    BEGIN_COM_MAP(AnnovexPart)
    COM_INTERFACE_ENTRY(IAnnovexPart)
    COM_INTERFACE_ENTRY_IF(IAnnovexPartFilterChanges, AnswersFilterChanges)
    END_COM_MAP()

    static HRESULT UpdateRegistry(BOOL doRegister) {
        return _Module.ApplyRegistryScript(Edition().partScript, doRegister);
    }

    AnnovexPart();
    HRESULT FinalConstruct();
    void FinalRelease();

    // IAnnovexPart: bindings (AnnovexPartBinding.cpp).
    HRESULT BindManage3DObjects(IManage3DObjects* modelTree) override;
    HRESULT BindManager(IAnnovexManager* manager) override;
    HRESULT BindFrameBroker(IQDFrameBroker* frameBroker) override;
    HRESULT BindObjectBroker(IQDObjectBroker* objectBroker) override;
    HRESULT BindViewHandle(ULONG viewhandle) override;
    HRESULT BindDocHandle(ULONG p_lDocHandle_i) override;
    // The attribute filters (AnnovexPartFilters.cpp).
    HRESULT GetAttributeSetsFromRegistry(ULONG* numAttributeFilters, ULONG* longestName,
                                         BYTE** ppAttributeFilterName) override;
    HRESULT GetAttribute(WCHAR* pFilterName, ULONG* pNumAttributes,
                         WCHAR* p_lpszAttributeName) override;
    HRESULT GetAttributeFilterType(WCHAR* pFilterName, GUID* pClass) override;
    HRESULT GetInstanceAttribute(WCHAR* pFilterName, ULONG* pNumAttributes,
                                 WCHAR* p_lpszAttributeName) override;
    HRESULT GetFilterName(BYTE* pFilterKey, BYTE** pFilterName, ULONG* pFilterNameLen) override;
    // Part data (AnnovexPartData.cpp).
    HRESULT GetAttributeValue(ULONG Key, WCHAR* attribute, WCHAR* attributeValue) override;
    HRESULT GetFormattedAttributeValues(ULONG Key, BYTE* text) override;
    HRESULT GetPartFamily(ULONG p_dNode_i, ULONG* p_plLen_io, WCHAR* p_lpszPartName_i,
                          WCHAR* p_lpszPartFamily_o) override;
    HRESULT GetPartAssembly(ULONG p_dNode_i, ULONG* p_plLen_io, ULONG* p_pdAssemblyNode_o,
                            WCHAR* p_lpszPartAssembly_o) override;
    HRESULT GetParts(LONG p_bAllParts_i) override;
    // The HTML part report, which comes with the report's own code.
    HRESULT GeneratePartReport() override;
    // The earlier host's part instance (AnnovexPartInstance.cpp).
    HRESULT BindPartInstance(IPartInstance* partInstance) override;
    HRESULT GetInstAttributeValue(WCHAR* pAttribute, ULONG* Length,
                                  WCHAR* p_lpszAttrValue_o) override;

    // The part instance the host keeps for a node (AnnovexPartInstanceLookup.cpp): the
    // anchor-file service's answer for the node's placement and part name, S_FALSE passed on;
    // *instance is null unless one was found.
    HRESULT FindPartInstanceForNode(ULONG node, const char* partName, IPartInstance** instance);

    // What the reports read of a view's markups (AnnovexPartMarkups.cpp). The node the markup's
    // last anchor with a path names (*node untouched when none has one); the text of a text
    // markup in the ANSI code page; the part instances stored with the anchors of a text markup,
    // two-call: *count 0 asks for the number of anchors, else it is the room in `instances`,
    // whose entries come referenced or null for an anchor that keeps no instance.
    HRESULT GetMarkupPartNode(IUnknown* markup, ULONG* node);
    HRESULT GetMarkupIdentifier(IUnknown* markup, std::string& text);
    HRESULT LoadMarkupPartInstances(IUnknown* markup, LONG* count, IPartInstance** instances);

    // What the reports read back.
    LONG Scope() const { return scope_; }
    std::vector<ULONG>& Parts() { return parts_; }
    CComPtr<INodeSet>& NodeSet() { return nodeSet_; }

    // Longest texts copied into callers' buffers of 1024 characters, terminator included.
    static constexpr ULONG kCallerBufferChars = 1024;

private:
    // The attributes a filter of either class selects (none when it cannot be read): with a
    // null name buffer their count into *index, else the name at *index.
    HRESULT SelectedAttribute(const WCHAR* filterName, bool instanceFilter, ULONG* index,
                              WCHAR* name);
    // GetParts(0): the visible parts the manager's text markups are anchored to.
    HRESULT AnnotatedParts();
    // A node's name through the node relation: 128 bytes first, then the length it asks for.
    HRESULT ReadNodeName(ULONG node, std::string& name);

    IAnnovexManager* manager_ = nullptr;  // the owner, not held
    CComPtr<IManage3DObjects> modelTree_;
    CComPtr<INodeRelation> nodeRelation_;
    CComPtr<IPartDataSource> partDataSource_;
    CComPtr<IQDFrameBroker> frameBroker_;
    CComPtr<IQDObjectBroker> objectBroker_;
    CComPtr<INodeSet> nodeSet_;
    ULONG docHandle_ = 0;
    ULONG viewHandle_ = 0;
    LONG scope_ = 0;
    std::vector<ULONG> parts_;
    report::FilterRegistry filters_;
    CComPtr<IPartInstance> partInstance_;  // the earlier edition's picked instance
};
