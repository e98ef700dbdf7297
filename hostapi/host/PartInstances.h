// The host's part-instance services as the module reaches them: the running transform service
// (a node's matrix), the running anchor-file service (the part instance at a location, a view's
// anchor file with its instance attribute names and resolver), and the host classes PartLocation
// and PartInstance. Both services may be absent. Slots count from 0; unnamed slots are
// placeholders.
#pragma once

#include "hostapi/Com.h"
#include "hostapi/host/ChosenInterfaceIds.h"

struct INodeTransform : IUnknown {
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
    virtual HRESULT Reserved16() = 0;
    virtual HRESULT Reserved17() = 0;
    virtual HRESULT Reserved18() = 0;
    virtual HRESULT Reserved19() = 0;
    virtual HRESULT Reserved20() = 0;
    virtual HRESULT Reserved21() = 0;
    virtual HRESULT Reserved22() = 0;
    virtual HRESULT Reserved23() = 0;
    virtual HRESULT Reserved24() = 0;
    virtual HRESULT Reserved25() = 0;
    virtual HRESULT Reserved26() = 0;
    virtual HRESULT Reserved27() = 0;
    virtual HRESULT Reserved28() = 0;
    virtual HRESULT Reserved29() = 0;
    virtual HRESULT Reserved30() = 0;
    virtual HRESULT Reserved31() = 0;
    virtual HRESULT Reserved32() = 0;
    virtual HRESULT Reserved33() = 0;
    virtual HRESULT Reserved34() = 0;
    virtual HRESULT Reserved35() = 0;
    virtual HRESULT Reserved36() = 0;
    virtual HRESULT Reserved37() = 0;
    virtual HRESULT Reserved38() = 0;
    virtual HRESULT Reserved39() = 0;
    virtual HRESULT Reserved40() = 0;
    virtual HRESULT Reserved41() = 0;
    virtual HRESULT Reserved42() = 0;
    // Slot 43: the node's 4 x 4 transformation matrix, 16 floats in storage order.
    virtual HRESULT GetNodeMatrix(ULONG node, float matrix[16]) = 0;

protected:
    ~INodeTransform() = default;
};
DECLARE_INTERFACE_ID(INodeTransform, hostapi::chosen::kNodeTransform);

struct ITransformService : IUnknown {
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    // Slot 5: the node-transform object (it answers INodeTransform), with a new reference.
    virtual HRESULT GetNodeTransform(IUnknown** transform) = 0;

protected:
    ~ITransformService() = default;
};
DECLARE_INTERFACE_ID(ITransformService, hostapi::chosen::kTransformService);

// A location in a model: a part name and its placement (class PartLocation).
struct IPartLocation : IUnknown {
    // Slot 3: the part name as 8-bit text and count floats (12: the translation, then the three
    // rotation rows).
    virtual HRESULT Init(LPCSTR partName, ULONG count, const float* values) = 0;

protected:
    ~IPartLocation() = default;
};
DECLARE_INTERFACE_ID(IPartLocation, hostapi::chosen::kPartLocation);

// One part instance of a model with its instance attributes (class PartInstance, which also
// answers IPersistMemory for its stored bytes).
struct IPartInstance : IUnknown {
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Reserved5() = 0;
    virtual HRESULT Reserved6() = 0;
    virtual HRESULT Reserved7() = 0;
    virtual HRESULT Reserved8() = 0;
    virtual HRESULT Reserved9() = 0;
    virtual HRESULT Reserved10() = 0;
    // Slot 11: an instance attribute as 8-bit text, two-call: a null value gives its length
    // without the terminator; then a buffer of length + 1 bytes receives at most length bytes
    // and a terminator. E_FAIL when the instance has no such attribute.
    virtual HRESULT GetAttributeValue(LPCSTR name, ULONG* length, LPSTR value) = 0;
    // Slot 12 (position fixed by this project): the toolkit location of the instance.
    virtual HRESULT SetTessaPartLocation(IPartLocation* location) = 0;

protected:
    ~IPartInstance() = default;
};
DECLARE_INTERFACE_ID(IPartInstance, hostapi::chosen::kPartInstance);

// A view's anchor file, queried for IAnchorResolver.
struct IAnchorFile : IUnknown {
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Reserved5() = 0;
    // Slot 6: the instance attribute names, two-call: with null names, count and longest (the
    // longest name's length without its terminator); then each names[i] of at least longest + 1
    // bytes receives a terminated name.
    virtual HRESULT GetInstanceAttributeNames(ULONG* count, ULONG* longest, LPSTR* names) = 0;

protected:
    ~IAnchorFile() = default;
};
DECLARE_INTERFACE_ID(IAnchorFile, hostapi::chosen::kAnchorFile);

// Resolver statuses: 99 before resolution, 0 to 2 resolved, 101 not resolved.
namespace hostapi::anchor_status {
inline constexpr LONG kUnresolvedYet = 99;
inline constexpr LONG kNotResolved = 101;
}  // namespace hostapi::anchor_status

struct IAnchorResolver : IUnknown {
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Reserved5() = 0;
    virtual HRESULT Reserved6() = 0;
    virtual HRESULT Reserved7() = 0;
    // Slot 8: for each of count stored instances, a status, a replacement instance (a new
    // reference or null) and the node key it now stands for (0 when none).
    virtual HRESULT Resolve(ULONG count, IPartInstance** instances, LONG* status,
                            IPartInstance** replacements, ULONG* keys) = 0;

protected:
    ~IAnchorResolver() = default;
};
DECLARE_INTERFACE_ID(IAnchorResolver, hostapi::chosen::kAnchorResolver);

struct IAnchorFileService : IUnknown {
    // Slot 3: the part instance at a location, a new reference; S_FALSE (1) when the anchor
    // file knows the location but keeps no instance for it (the out pointer is then null).
    virtual HRESULT FindPartInstance(ULONG viewHandle, IPartLocation* location,
                                     IPartInstance** instance) = 0;
    virtual HRESULT Reserved4() = 0;
    // Slot 5: the view's anchor file (a view handle of 0: the file of the active view), a new
    // reference; S_FALSE and null when the view has none.
    virtual HRESULT GetAnchorFile(ULONG viewHandle, IAnchorFile** file) = 0;
    // Slot 6: forgets what the view's anchor file resolved, before a session is loaded into it.
    virtual HRESULT ResetViewAnchors(ULONG viewHandle) = 0;
    // Slot 7: S_FALSE (1) when the view's model had an anchor file that is not available now.
    virtual HRESULT AnchorFileMissing(ULONG viewHandle) = 0;

protected:
    ~IAnchorFileService() = default;
};
DECLARE_INTERFACE_ID(IAnchorFileService, hostapi::chosen::kAnchorFileService);
