// Command targets: the search of message maps, the routing of commands, and the wait cursor.
#include "platform/mfc/CmdTarget.h"

#include "platform/user/Cursor.h"

namespace {

// One count serves both CCmdTarget's calls and CWaitCursor, so the two kinds may nest inside each
// other.
int& WaitCount() {
    static int count = 0;
    return count;
}

HCURSOR& CursorBeforeWait() {
    static HCURSOR cursor = nullptr;
    return cursor;
}

void BeginWait() {
    // Only the step from 0 to 1 saves the cursor; a nested call would save the wait cursor as the
    // one to restore.
    if (WaitCount()++ == 0)
        CursorBeforeWait() = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    else
        SetCursor(LoadCursorA(nullptr, IDC_WAIT));
}

void EndWait() {
    // An end without a begin is ignored, so the count stays at 0 or above.
    if (WaitCount() == 0)
        return;
    if (--WaitCount() == 0)
        SetCursor(CursorBeforeWait());
}

void RestoreWait() {
    if (WaitCount() > 0)
        SetCursor(LoadCursorA(nullptr, IDC_WAIT));
}

}  // namespace

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // The root of the maps: its null thunk ends the entry loop at once and its null base function
    // ends the climb.
    static const AFX_MSGMAP_ENTRY noEntries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, noEntries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

// Entries match by id range, so a single-id entry has nID equal to nLastID.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn != nullptr; ++entry) {
            if (entry->nMessage == message && entry->nCode == code && entry->nID <= id &&
                id <= entry->nLastID)
                return entry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, UINT code, void* extra) {
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_COMMAND, code, id);
    if (entry == nullptr)
        return FALSE;
    LRESULT result = 0;
    // The thunk gets the id as wParam and extra as lParam. Its result is dropped: TRUE means a
    // handler ran.
    entry->pfn(this, id, reinterpret_cast<LPARAM>(extra), &result);
    return TRUE;
}

void CCmdTarget::BeginWaitCursor() {
    BeginWait();
}

void CCmdTarget::EndWaitCursor() {
    EndWait();
}

void CCmdTarget::RestoreWaitCursor() {
    RestoreWait();
}

CWaitCursor::CWaitCursor() {
    BeginWait();
}

CWaitCursor::~CWaitCursor() {
    EndWait();
}

void CWaitCursor::Restore() {
    RestoreWait();
}
