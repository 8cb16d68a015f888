#pragma once

// Message maps: static tables, one per class, that route window messages and command
// ids to member functions. A class declares its table with DECLARE_MESSAGE_MAP() and
// defines it in its source file:
//
//   BEGIN_MESSAGE_MAP(CMachineWnd, CWnd)
//     ON_MESSAGE(WM_USER + 259, &CMachineWnd::OnExecuteNext)
//     ON_COMMAND(IDCANCEL, &CMachineWnd::OnCancel)
//     ON_WM_TIMER()
//   END_MESSAGE_MAP()
//
// A table ends with a link to the base class's table; a lookup walks from the most
// derived table to the root, so a derived entry hides a base entry for the same
// message or id. Handlers are named as pointers to members (&Class::Function) and may
// be private or protected; each entry calls its handler through a small function
// that casts the target to the class whose table it is.

#include "platform/afx/WinTypes.h"

class CCmdTarget;
class CCmdUI;

// Marks message handlers in class declarations; expands to nothing.
#define afx_msg

// Notification codes that OnCmdMsg routes: a command, or a request to update the
// state of the user-interface items that issue it (pExtra is then the CCmdUI).
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI (-1)

// Calls the handler of one entry. nID is the command id of a command entry; pExtra
// is the CCmdUI of an update entry, else null.
typedef LRESULT (*AFX_PMSG)(CCmdTarget* pTarget, UINT nID, WPARAM wParam, LPARAM lParam, void* pExtra);

enum AfxSig : UINT_PTR {
  AfxSig_end = 0,   // end of a table
  AfxSig_msg,       // window message: the handler's result is the message's result
  AfxSig_cmd,       // command (CN_COMMAND or a control notification code)
  AfxSig_cmdui,     // CN_UPDATE_COMMAND_UI
  AfxSig_notify,    // WM_NOTIFY: pExtra is the LRESULT* the handler answers in
};

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;   // window message; WM_COMMAND for command and update entries
  UINT nCode;      // notification code of a WM_COMMAND entry
  UINT nID;        // first command id of the entry
  UINT nLastID;    // last command id (== nID unless a range)
  UINT_PTR nSig;   // AfxSig
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();   // null for the root table
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled by OnCmdMsg instead of calling the handler: who would handle the command.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
};

#define DECLARE_MESSAGE_MAP()                      \
 protected:                                        \
  static const AFX_MSGMAP* GetThisMessageMap();    \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                              \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                         \
    using ThisClass [[maybe_unused]] = theClass;                            \
    using TheBaseClass = baseClass;                                         \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                   \
  {0, 0, 0, 0, AfxSig_end, nullptr}};                                       \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                       \
  }

// LRESULT memberFxn(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn)                                                   \
  {static_cast<UINT>(message), 0, 0, 0, AfxSig_msg,                                      \
   [](CCmdTarget* pTarget, UINT, WPARAM wParam, LPARAM lParam, void*) -> LRESULT {      \
     return (static_cast<ThisClass*>(pTarget)->*(memberFxn))(wParam, lParam);           \
   }},

// void memberFxn()
#define ON_COMMAND(id, memberFxn)                                                        \
  {WM_COMMAND, static_cast<UINT>(CN_COMMAND), static_cast<UINT>(id), static_cast<UINT>(id), AfxSig_cmd, \
   [](CCmdTarget* pTarget, UINT, WPARAM, LPARAM, void*) -> LRESULT {                    \
     (static_cast<ThisClass*>(pTarget)->*(memberFxn))();                                 \
     return TRUE;                                                                        \
   }},

// void memberFxn(UINT nID), for every id from id to idLast
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                          \
  {WM_COMMAND, static_cast<UINT>(CN_COMMAND), static_cast<UINT>(id), static_cast<UINT>(idLast), AfxSig_cmd, \
   [](CCmdTarget* pTarget, UINT nID, WPARAM, LPARAM, void*) -> LRESULT {                \
     (static_cast<ThisClass*>(pTarget)->*(memberFxn))(nID);                              \
     return TRUE;                                                                        \
   }},

// void memberFxn(), for the notification code wNotifyCode of control id
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                           \
  {WM_COMMAND, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), AfxSig_cmd, \
   [](CCmdTarget* pTarget, UINT, WPARAM, LPARAM, void*) -> LRESULT {                    \
     (static_cast<ThisClass*>(pTarget)->*(memberFxn))();                                 \
     return TRUE;                                                                        \
   }},

// void memberFxn(UINT nID), for the notification code wNotifyCode of every control from
// id to idLast
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                             \
  {WM_COMMAND, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(idLast), AfxSig_cmd, \
   [](CCmdTarget* pTarget, UINT nID, WPARAM, LPARAM, void*) -> LRESULT {                \
     (static_cast<ThisClass*>(pTarget)->*(memberFxn))(nID);                              \
     return TRUE;                                                                        \
   }},

// void memberFxn(NMHDR* pNotifyStruct, LRESULT* pResult), for WM_NOTIFY with code
// wNotifyCode from control id
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                            \
  {WM_NOTIFY, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), AfxSig_notify, \
   [](CCmdTarget* pTarget, UINT, WPARAM, LPARAM lParam, void* pExtra) -> LRESULT {      \
     (static_cast<ThisClass*>(pTarget)->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam),  \
                                                      static_cast<LRESULT*>(pExtra));    \
     return TRUE;                                                                        \
   }},

// void memberFxn(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult), for every control
// from id to idLast
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                              \
  {WM_NOTIFY, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(idLast), AfxSig_notify, \
   [](CCmdTarget* pTarget, UINT nID, WPARAM, LPARAM lParam, void* pExtra) -> LRESULT {  \
     (static_cast<ThisClass*>(pTarget)->*(memberFxn))(nID, reinterpret_cast<NMHDR*>(lParam), \
                                                      static_cast<LRESULT*>(pExtra));    \
     return TRUE;                                                                        \
   }},

// void memberFxn(CCmdUI*)
#define ON_UPDATE_COMMAND_UI(id, memberFxn) ON_UPDATE_COMMAND_UI_RANGE(id, id, memberFxn)

#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                \
  {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(id), static_cast<UINT>(idLast), \
   AfxSig_cmdui,                                                                         \
   [](CCmdTarget* pTarget, UINT, WPARAM, LPARAM, void* pExtra) -> LRESULT {             \
     (static_cast<ThisClass*>(pTarget)->*(memberFxn))(static_cast<CCmdUI*>(pExtra));     \
     return TRUE;                                                                        \
   }},

// The standard handlers of CWnd, overridden by name in the class of the table.
#define ON_WM_CREATE()                                                                   \
  {WM_CREATE, 0, 0, 0, AfxSig_msg,                                                       \
   [](CCmdTarget* pTarget, UINT, WPARAM, LPARAM lParam, void*) -> LRESULT {             \
     return static_cast<ThisClass*>(pTarget)->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)); \
   }},

#define ON_WM_DESTROY()                                                                  \
  {WM_DESTROY, 0, 0, 0, AfxSig_msg, [](CCmdTarget* pTarget, UINT, WPARAM, LPARAM, void*) -> LRESULT { \
     static_cast<ThisClass*>(pTarget)->OnDestroy();                                      \
     return 0;                                                                           \
   }},

#define ON_WM_CLOSE()                                                                    \
  {WM_CLOSE, 0, 0, 0, AfxSig_msg, [](CCmdTarget* pTarget, UINT, WPARAM, LPARAM, void*) -> LRESULT { \
     static_cast<ThisClass*>(pTarget)->OnClose();                                        \
     return 0;                                                                           \
   }},

// void OnTimer(UINT_PTR nIDEvent)
#define ON_WM_TIMER()                                                                    \
  {WM_TIMER, 0, 0, 0, AfxSig_msg, [](CCmdTarget* pTarget, UINT, WPARAM wParam, LPARAM, void*) -> LRESULT { \
     static_cast<ThisClass*>(pTarget)->OnTimer(static_cast<UINT_PTR>(wParam));          \
     return 0;                                                                           \
   }},
