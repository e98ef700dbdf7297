// The stand-in frame broker with its menus: menu pages, the menus shown or hidden by text, the
// status line, session records per view, the modeless-dialog list, and the document title.
// One object answers IQDFrameBroker and IFrameMenus, as the host's frame does.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "host/HostObject.h"
#include "host/HostService.h"
#include "host/SessionFile.h"
#include "hostapi/host/FrameBroker.h"
#include "hostapi/host/FrameMenus.h"

namespace host {

class FrameBroker : public HostObject<IQDFrameBroker, IFrameMenus>, public HostService {
public:
    explicit FrameBroker(HostContext& context);

    struct MenuPageEntry {
        ULONG primaryHandle;
        ULONG ownerHandle;
        ULONG menuId;
        bool operator==(const MenuPageEntry& other) const {
            return primaryHandle == other.primaryHandle && ownerHandle == other.ownerHandle &&
                   menuId == other.menuId;
        }
    };
    // The menu page in the order the menus were added.
    const std::vector<MenuPageEntry>& MenuPage() const { return menuPage_; }
    // Whether a menu of a primary handle was last shown (true), hidden (false) or never touched.
    std::optional<bool> MenuShown(ULONG primaryHandle, const std::string& menuText) const;
    const std::string& StatusLine() const { return statusLine_; }

    // Session records by key and attached handle (the host keeps handle 0's records only).
    std::optional<std::vector<BYTE>> SessionRecord(const GUID& key, ULONG attachedHandle) const;
    void SetSessionRecord(const GUID& key, ULONG attachedHandle, std::vector<BYTE> bytes);
    void RemoveSessionRecord(const GUID& key, ULONG attachedHandle);
    // A careless host: every later ReadSessionBytes reports `extra` bytes more than it wrote.
    void OverReportSessionReads(ULONG extra) { overReportedBytes_ = extra; }
    size_t SessionRecordCount() const { return records_.size(); }
    // The whole viewer session, for the session file; replacing it drops every former record.
    std::vector<SessionRecordEntry> AllSessionRecords() const;
    void ReplaceSessionRecords(std::vector<SessionRecordEntry> records);

    const std::set<void*>& ModelessDialogs() const { return modelessDialogs_; }
    void SetDocumentTitle(ULONG documentHandle, std::string title);
    const std::u16string& LastUrl() const { return lastUrl_; }

    // IQDFrameBroker
    HRESULT AddMenuToMenuPage(ULONG primaryHandle, ULONG ownerHandle, ULONG menuId) override;
    HRESULT RemoveMenuFromMenuPage(ULONG primaryHandle, ULONG ownerHandle, ULONG menuId) override;
    HRESULT GetSessionByteSize(REFGUID recordKey, ULONG handle, ULONG attachedHandle,
                               ULONG* size) override;
    HRESULT ReadSessionBytes(REFGUID recordKey, ULONG handle, ULONG attachedHandle, ULONG* size,
                             BYTE* buffer) override;
    HRESULT WriteSessionBytes(REFGUID recordKey, ULONG handle, ULONG attachedHandle, ULONG size,
                              BYTE* buffer) override;
    HRESULT SetURL(LPCWSTR url, ULONG length) override;
    HRESULT SetStatusLineText(LPCSTR text) override;
    HRESULT GetTitle(ULONG documentHandle, LPSTR buffer, ULONG bufferSize) override;
    HRESULT AddModelessDialog(void* window, LONG flags) override;
    HRESULT RemoveModelessDialog(void* window) override;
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
    HOST_UNMODELLED(Reserved33)
    HOST_UNMODELLED(Reserved34)
    HOST_UNMODELLED(Reserved35)
    HOST_UNMODELLED(Reserved36)
    HOST_UNMODELLED(Reserved37)
    HOST_UNMODELLED(Reserved38)
    HOST_UNMODELLED(Reserved39)
    HOST_UNMODELLED(Reserved40)
    HOST_UNMODELLED(Reserved42)
    HOST_UNMODELLED(Reserved44)
    HOST_UNMODELLED(Reserved45)
    HOST_UNMODELLED(Reserved46)
    HOST_UNMODELLED(Reserved47)
    HOST_UNMODELLED(Reserved48)
    HOST_UNMODELLED(Reserved49)
    HOST_UNMODELLED(Reserved50)
    HOST_UNMODELLED(Reserved51)
    HOST_UNMODELLED(Reserved52)
    HOST_UNMODELLED(Reserved53)
    HOST_UNMODELLED(Reserved54)
    HOST_UNMODELLED(Reserved55)
    HOST_UNMODELLED(Reserved56)
    HOST_UNMODELLED(Reserved57)
    HOST_UNMODELLED(Reserved58)
    HOST_UNMODELLED(Reserved59)
    HOST_UNMODELLED(Reserved60)
    HOST_UNMODELLED(Reserved61)
    HOST_UNMODELLED(Reserved62)

    // IFrameMenus
    HOST_UNMODELLED(MenusReserved3)
    HOST_UNMODELLED(MenusReserved4)
    HOST_UNMODELLED(MenusReserved5)
    HOST_UNMODELLED(MenusReserved6)
    HOST_UNMODELLED(MenusReserved7)
    HOST_UNMODELLED(MenusReserved8)
    HRESULT ShowMenu(ULONG primaryHandle, LPCSTR menuText, BOOL show) override;

private:
    using RecordKey = std::tuple<GUID, ULONG, ULONG>;
    std::vector<MenuPageEntry> menuPage_;
    std::map<std::pair<ULONG, std::string>, bool> menusShown_;
    std::string statusLine_;
    std::map<RecordKey, std::vector<BYTE>> records_;
    std::set<void*> modelessDialogs_;
    std::map<ULONG, std::string> documentTitles_;
    std::u16string lastUrl_;
    ULONG overReportedBytes_ = 0;
};

}  // namespace host
