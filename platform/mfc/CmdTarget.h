// MFC's command targets and message maps: CCmdTarget with its map, the map macros
// (DECLARE_MESSAGE_MAP, BEGIN_MESSAGE_MAP, END_MESSAGE_MAP) and the entries the module's
// windows and dialogs use. Each entry carries a thunk made from the handler's member pointer
// (written &CClass::OnSomething), which decodes the message for that handler's signature, so a
// handler of the wrong shape fails to build instead of being called with the wrong arguments.
// A class's map is searched before its base's.
#pragma once

#include <type_traits>

#include "platform/base/Types.h"
#include "platform/controls/CommonControls.h"
#include "platform/controls/StandardControls.h"
#include "platform/mfc/Object.h"
#include "platform/user/Messages.h"

class CCmdTarget;
class CCmdUI;

// Decodes wParam and lParam for one handler, calls it and stores its answer.
using AfxHandlerThunk = void (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_COMMAND, WM_NOTIFY or a window message
    UINT nCode;     // the notification code (commands: CN_COMMAND)
    UINT nID;       // first control or command id
    UINT nLastID;   // last control or command id
    AfxHandlerThunk pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Codes MFC routes commands with.
inline constexpr UINT CN_COMMAND = 0;
inline constexpr UINT CN_UPDATE_COMMAND_UI = static_cast<UINT>(-1);

#define afx_msg

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Runs the handler of a command (or of its CN_UPDATE_COMMAND_UI, with a CCmdUI in extra);
    // FALSE when no map of the class or its bases has one.
    virtual BOOL OnCmdMsg(UINT id, UINT code, void* extra);

    // The wait cursor for long operations (a count, so calls may nest).
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // The first entry of the maps (this class's, then its bases') for a message, code and id.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// The wait cursor for a scope, on every way out of it.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    // Shows it again after something (a message box) changed the cursor.
    void Restore();
};

// What ON_UPDATE_COMMAND_UI handlers are given: the command, and its menu item's state to set.
class CCmdUI {
public:
    UINT m_nID = 0;
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    BOOL m_bEnableChanged = FALSE;

    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL on = TRUE) {
        m_bEnabled = on;
        m_bEnableChanged = TRUE;
    }
    virtual void SetCheck(int check = 1) { m_nCheck = check; }
};

// The class of a member function pointer.
template <typename Member>
struct AfxMemberClass;
template <typename Class, typename Result, typename... Args>
struct AfxMemberClass<Result (Class::*)(Args...)> {
    using type = Class;
};

template <auto Handler>
using AfxHandlerClass = typename AfxMemberClass<decltype(Handler)>::type;

template <auto Handler>
auto* AfxTargetOf(CCmdTarget* target) {
    return static_cast<AfxHandlerClass<Handler>*>(target);
}

// void OnSomething()
template <auto Handler>
void AfxThunkVoid(CCmdTarget* target, WPARAM, LPARAM, LRESULT* result) {
    (AfxTargetOf<Handler>(target)->*Handler)();
    *result = 0;
}
// void OnRange(UINT id)
template <auto Handler>
void AfxThunkId(CCmdTarget* target, WPARAM id, LPARAM, LRESULT* result) {
    (AfxTargetOf<Handler>(target)->*Handler)(static_cast<UINT>(id));
    *result = 0;
}
// void OnUpdate(CCmdUI*)
template <auto Handler>
void AfxThunkUpdate(CCmdTarget* target, WPARAM, LPARAM ui, LRESULT* result) {
    (AfxTargetOf<Handler>(target)->*Handler)(reinterpret_cast<CCmdUI*>(ui));
    *result = 0;
}
// void OnNotify(NMHDR*, LRESULT*)
template <auto Handler>
void AfxThunkNotify(CCmdTarget* target, WPARAM, LPARAM header, LRESULT* result) {
    *result = 0;
    (AfxTargetOf<Handler>(target)->*Handler)(reinterpret_cast<NMHDR*>(header), result);
}
// void OnNotifyRange(UINT id, NMHDR*, LRESULT*)
template <auto Handler>
void AfxThunkNotifyRange(CCmdTarget* target, WPARAM id, LPARAM header, LRESULT* result) {
    *result = 0;
    (AfxTargetOf<Handler>(target)->*Handler)(static_cast<UINT>(id),
                                             reinterpret_cast<NMHDR*>(header), result);
}
// LRESULT OnMessage(WPARAM, LPARAM)
template <auto Handler>
void AfxThunkMessage(CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = (AfxTargetOf<Handler>(target)->*Handler)(wParam, lParam);
}

#define DECLARE_MESSAGE_MAP()                         \
protected:                                            \
    static const AFX_MSGMAP* GetThisMessageMap();     \
    const AFX_MSGMAP* GetMessageMap() const override; \
                                                      \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const {            \
        return GetThisMessageMap();                                \
    }                                                              \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {              \
        using ThisClass = theClass;                                \
        using TheBaseClass = baseClass;                            \
        static_assert(std::is_base_of_v<TheBaseClass, ThisClass>); \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {
#define END_MESSAGE_MAP()                                                                    \
    { 0, 0, 0, 0, nullptr }                                                                  \
    }                                                                                        \
    ;                                                                                        \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, messageEntries}; \
    return &messageMap;                                                                      \
    }

// Commands and control notifications (WM_COMMAND).
#define ON_COMMAND(id, memberFxn)                                          \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id), \
     &AfxThunkVoid<memberFxn>},
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(idLast), \
     &AfxThunkId<memberFxn>},
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                          \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(id), static_cast<UINT>(id), \
     &AfxThunkUpdate<memberFxn>},
#define ON_CONTROL(code, id, memberFxn)                                                 \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
     &AfxThunkVoid<memberFxn>},
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                                       \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast), \
     &AfxThunkId<memberFxn>},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// Common-control notifications (WM_NOTIFY).
#define ON_NOTIFY(code, id, memberFxn)                                                 \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
     &AfxThunkNotify<memberFxn>},
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                                       \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast), \
     &AfxThunkNotifyRange<memberFxn>},

// Any window message, handled as LRESULT OnMessage(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) \
    {static_cast<UINT>(message), 0, 0, 0, &AfxThunkMessage<memberFxn>},
