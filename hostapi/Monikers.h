// DataLinkUtil's moniker functions as the module calls them. A moniker names one file; here
// every file is local, so its local copy is the file itself. A moniker also answers
// IPersistMemory (its path, 8-bit, with its terminator), and a new one can be made empty by
// class id (CLSID_DataMoniker, hostapi/HostDataClasses.h) and then loaded. The host's data-access
// services (such as the client that makes a file available) are found through MkGetService once the
// host has offered them with MkOfferService. The file dialog that hands out monikers is
// CMonikerFileDialog (hostapi/MonikerFileDialog.h).
#pragma once

#include "hostapi/ZELString.h"
#include "platform/com/InterfaceId.h"
#include "platform/com/Unknown.h"

// The host's data moniker as this library makes it.
struct IZELDataMoniker : IUnknown {
    // The named file's path in Windows form; valid while the moniker lives.
    STDMETHOD_(LPCSTR, GetPath)() = 0;

protected:
    ~IZELDataMoniker() = default;
};
// Our stand-in's own id: the interface's slots past IUnknown are ours.
DECLARE_INTERFACE_ID(IZELDataMoniker, "C7E425DE-E07C-4BDF-B54B-763E0C2951D3");

// A new moniker (one reference) for the file at `path` (either separator; stored with
// backslashes). E_POINTER for a null output, E_INVALIDARG for a null or empty path.
HRESULT MkCreateMoniker(LPCSTR path, IZELDataMoniker** moniker);
// A new moniker that names no file yet, asked for `iid` (what the data moniker class makes; it
// is then restored through IPersistMemory::Load).
HRESULT NewEmptyDataMoniker(REFIID iid, void** object);
// The local path of the moniker's file; empty for a null moniker.
CZELString MkGetLocalCopyPath(IZELDataMoniker* moniker);
// flag 1: the file's name (the last path element); any other flag: the whole path. *kind (when
// given) is 0, a file. Empty for a null moniker.
CZELString MkGetFilename(IZELDataMoniker* moniker, int flag, int* kind);
// What a person is shown for the moniker: its path.
CZELString MkGetDisplayName(IZELDataMoniker* moniker);
// The service the host offered under `serviceId`, asked for the same interface; *object (when
// given) gets the moniker itself with a reference. E_NOINTERFACE when none is offered, E_POINTER
// for a null service output, E_INVALIDARG for a null moniker.
HRESULT MkGetService(IZELDataMoniker* moniker, REFIID serviceId, void** service, IUnknown** object);
// The text shown when a service could not make a file available.
CZELString MkGetServiceErrorMessage(IUnknown* client);
// The host offers a service (held until withdrawn with a null service).
void MkOfferService(REFIID serviceId, IUnknown* service);
