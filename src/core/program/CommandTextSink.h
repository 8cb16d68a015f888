#pragma once
// Where command text goes: the program's edit window, or the text generator of its
// report window while text is redirected there. Both windows implement this.
#include "platform/afx/WinTypes.h"

class CVTXcommand;
class CVTXpart_program;

class CCommandTextSink {
 public:
  virtual ~CCommandTextSink() = default;
  virtual int NewCommand(CVTXcommand* command) = 0;
  // Returns the field's handle; -1 when nothing was stored.
  virtual LONGLONG AddField(const wchar_t* text, int mark, int kind, void* flag, int typeCode, int index) = 0;
  virtual int NewLine() = 0;
  virtual int EndCommand() = 0;
  virtual int BeginFieldGroup(CVTXcommand*) { return 0; }
  virtual void EndFieldGroup() {}
  virtual int SetBlockEndCommand(CVTXcommand*) { return 0; }
  virtual void ClearBlockEndCommand(int keep) {}
  // The edit window only: bulk update in progress (no text updates are queued).
  virtual int IsBulkUpdate() const { return 0; }
  // The edit window only: a command's text is to be written again soon.
  virtual void PostTextUpdate(ULONGLONG uid, int first) {}
};
