#pragma once

// Base of every object that receives commands: finds the handler of a command id in
// its message map (see MessageMap.h) and calls it.

#include "platform/afx/CObject.h"
#include "platform/win/MessageMap.h"

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // Routes command nID with notification code nCode (CN_COMMAND, CN_UPDATE_COMMAND_UI
  // or a control's code) to this object's map. With pHandlerInfo it only reports
  // whether a handler exists (filling pTarget) and calls nothing. TRUE when handled.
  // Command id 0 is never handled.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // Called when the last external reference is released; deletes the object.
  virtual void OnFinalRelease();

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;

  // The first entry of the map chain, most derived table first, that accepts the
  // window message, or the command or notification (WM_COMMAND or WM_NOTIFY with
  // nCode and nID); null when none does.
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
};
