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
#include "host/SessionFile.h"
#include "hostapi/host/FrameBroker.h"
#include "hostapi/host/FrameMenus.h"

namespace host {

class FrameBroker : public HostObject<IQDFrameBroker, IFrameMenus> {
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
    HRESULT Reserved8() override;
    HRESULT Reserved9() override;
    HRESULT Reserved10() override;
    HRESULT Reserved11() override;
    HRESULT Reserved12() override;
    HRESULT Reserved13() override;
    HRESULT Reserved14() override;
    HRESULT Reserved15() override;
    HRESULT Reserved16() override;
    HRESULT Reserved17() override;
    HRESULT Reserved18() override;
    HRESULT Reserved19() override;
    HRESULT Reserved20() override;
    HRESULT Reserved21() override;
    HRESULT Reserved22() override;
    HRESULT Reserved23() override;
    HRESULT Reserved24() override;
    HRESULT Reserved25() override;
    HRESULT Reserved26() override;
    HRESULT Reserved27() override;
    HRESULT Reserved28() override;
    HRESULT Reserved29() override;
    HRESULT Reserved30() override;
    HRESULT Reserved31() override;
    HRESULT Reserved33() override;
    HRESULT Reserved34() override;
    HRESULT Reserved35() override;
    HRESULT Reserved36() override;
    HRESULT Reserved37() override;
    HRESULT Reserved38() override;
    HRESULT Reserved39() override;
    HRESULT Reserved40() override;
    HRESULT Reserved42() override;
    HRESULT Reserved44() override;
    HRESULT Reserved45() override;
    HRESULT Reserved46() override;
    HRESULT Reserved47() override;
    HRESULT Reserved48() override;
    HRESULT Reserved49() override;
    HRESULT Reserved50() override;
    HRESULT Reserved51() override;
    HRESULT Reserved52() override;
    HRESULT Reserved53() override;
    HRESULT Reserved54() override;
    HRESULT Reserved55() override;
    HRESULT Reserved56() override;
    HRESULT Reserved57() override;
    HRESULT Reserved58() override;
    HRESULT Reserved59() override;
    HRESULT Reserved60() override;
    HRESULT Reserved61() override;
    HRESULT Reserved62() override;

    // IFrameMenus
    HRESULT MenusReserved3() override;
    HRESULT MenusReserved4() override;
    HRESULT MenusReserved5() override;
    HRESULT MenusReserved6() override;
    HRESULT MenusReserved7() override;
    HRESULT MenusReserved8() override;
    HRESULT ShowMenu(ULONG primaryHandle, LPCSTR menuText, BOOL show) override;

private:
    HRESULT Unnamed(const char* method);

    using RecordKey = std::tuple<GUID, ULONG, ULONG>;
    std::vector<MenuPageEntry> menuPage_;
    std::map<std::pair<ULONG, std::string>, bool> menusShown_;
    std::string statusLine_;
    std::map<RecordKey, std::vector<BYTE>> records_;
    std::set<void*> modelessDialogs_;
    std::map<ULONG, std::string> documentTitles_;
    std::u16string lastUrl_;
};

}  // namespace host
