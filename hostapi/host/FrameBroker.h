// The host's frame broker: menu pages, the status line, session records per view, and the
// modeless-dialog list. Slots count from 0; the host fixes slots 32, 41, 43, 63 and 64, this
// project the positions of the menu-page and session-record methods; the rest are placeholders.
#pragma once

#include "hostapi/Com.h"
#include "platform/com/InterfaceId.h"

struct IQDFrameBroker : IUnknown {
    // Slots 3 to 7 (positions fixed by this project). A menu resource of the owner joins or
    // leaves the menu page of the primary handle.
    virtual HRESULT AddMenuToMenuPage(ULONG primaryHandle, ULONG ownerHandle, ULONG menuId) = 0;
    virtual HRESULT RemoveMenuFromMenuPage(ULONG primaryHandle, ULONG ownerHandle,
                                           ULONG menuId) = 0;
    // Session records: one byte record per key and attached handle in the viewer session.
    // The size of a record that does not exist is 0.
    virtual HRESULT GetSessionByteSize(REFGUID recordKey, ULONG handle, ULONG attachedHandle,
                                       ULONG* size) = 0;
    // size is in/out: the room in buffer on the way in, the bytes written on the way out.
    virtual HRESULT ReadSessionBytes(REFGUID recordKey, ULONG handle, ULONG attachedHandle,
                                     ULONG* size, BYTE* buffer) = 0;
    virtual HRESULT WriteSessionBytes(REFGUID recordKey, ULONG handle, ULONG attachedHandle,
                                      ULONG size, BYTE* buffer) = 0;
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
    // Slot 32: shows a file or address in the host; length counts the terminator.
    virtual HRESULT SetURL(LPCWSTR url, ULONG length) = 0;
    virtual HRESULT Reserved33() = 0;
    virtual HRESULT Reserved34() = 0;
    virtual HRESULT Reserved35() = 0;
    virtual HRESULT Reserved36() = 0;
    virtual HRESULT Reserved37() = 0;
    virtual HRESULT Reserved38() = 0;
    virtual HRESULT Reserved39() = 0;
    virtual HRESULT Reserved40() = 0;
    // Slot 41: the status-line text, 8-bit in the ANSI code page.
    virtual HRESULT SetStatusLineText(LPCSTR text) = 0;
    virtual HRESULT Reserved42() = 0;
    // Slot 43: the title of a document, 8-bit, into a buffer of bufferSize bytes.
    virtual HRESULT GetTitle(ULONG documentHandle, LPSTR buffer, ULONG bufferSize) = 0;
    virtual HRESULT Reserved44() = 0;
    virtual HRESULT Reserved45() = 0;
    virtual HRESULT Reserved46() = 0;
    virtual HRESULT Reserved47() = 0;
    virtual HRESULT Reserved48() = 0;
    virtual HRESULT Reserved49() = 0;
    virtual HRESULT Reserved50() = 0;
    virtual HRESULT Reserved51() = 0;
    virtual HRESULT Reserved52() = 0;
    virtual HRESULT Reserved53() = 0;
    virtual HRESULT Reserved54() = 0;
    virtual HRESULT Reserved55() = 0;
    virtual HRESULT Reserved56() = 0;
    virtual HRESULT Reserved57() = 0;
    virtual HRESULT Reserved58() = 0;
    virtual HRESULT Reserved59() = 0;
    virtual HRESULT Reserved60() = 0;
    virtual HRESULT Reserved61() = 0;
    virtual HRESULT Reserved62() = 0;
    // Slots 63 and 64: a modeless dialog joins or leaves the list of windows the host hands
    // dialog messages to. The window is the dialog's window handle.
    virtual HRESULT AddModelessDialog(void* window, LONG flags) = 0;
    virtual HRESULT RemoveModelessDialog(void* window) = 0;

protected:
    ~IQDFrameBroker() = default;
};
DECLARE_INTERFACE_ID(IQDFrameBroker, "6AA82BBF-1E19-11D1-9288-006097D41E30");
