// The host's small in-process classes that the module creates by class id: the data moniker
// (made empty, then restored through IPersistMemory) and the GUID generator; and the host's
// data-access client (IQASClient) for files that are all on this machine. The class ids are
// this project's own. While a HostDataClasses lives, both classes are class objects of the
// process (so that ZELCoCreateInstance in the module finds them) and the client is offered
// through MkOfferService.
#pragma once

#include "platform/com/InterfaceId.h"
#include "platform/com/Unknown.h"

DECLARE_NAMED_GUID(CLSID_DataMoniker, "6DCE9A47-2AEB-47F9-932E-12D95C324025");
DECLARE_NAMED_GUID(CLSID_GuidGenerator, "82362E05-B950-4007-852E-EC939B4CAFEF");

struct IGuidGenerator : IUnknown {
    // Slot 3: a new, random id (version 4).
    virtual HRESULT CreateGuid(GUID* id) = 0;

protected:
    ~IGuidGenerator() = default;
};
DECLARE_INTERFACE_ID(IGuidGenerator, "0BA265AD-3D85-41D8-93D7-E874FF04AA6D");

// Registers both class objects and offers the data-access client while any HostDataClasses
// lives (revoked and withdrawn with the last one).
class HostDataClasses {
public:
    HostDataClasses();
    ~HostDataClasses();
    HostDataClasses(const HostDataClasses&) = delete;
    HostDataClasses& operator=(const HostDataClasses&) = delete;

    bool Registered() const;
};
