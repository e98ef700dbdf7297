// The frame's top-level menu switch, asked from the frame broker: shows or hides a menu of
// the menu page by its text. The host names only slot 9; the others are placeholders.
#pragma once

#include "hostapi/Com.h"
#include "platform/com/InterfaceId.h"

struct IFrameMenus : IUnknown {
    virtual HRESULT MenusReserved3() = 0;
    virtual HRESULT MenusReserved4() = 0;
    virtual HRESULT MenusReserved5() = 0;
    virtual HRESULT MenusReserved6() = 0;
    virtual HRESULT MenusReserved7() = 0;
    virtual HRESULT MenusReserved8() = 0;
    // Slot 9: the menu whose text (8-bit, access-key ampersand included) matches, in the menu
    // page of the primary handle, is shown or hidden.
    virtual HRESULT ShowMenu(ULONG primaryHandle, LPCSTR menuText, BOOL show) = 0;

protected:
    ~IFrameMenus() = default;
};
DECLARE_INTERFACE_ID(IFrameMenus, "BD9FD38A-61E6-11D2-980E-0060B0C10195");
