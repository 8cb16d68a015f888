#include "core/callbacks/ProgramMessages.h"

#include "core/command/CommandServices.h"
#include "core/helpers/MessageBox.h"

int ShowProgramMessage(CVTXpart_program* program, UINT messageId, const CString& text, UINT type,
                       const wchar_t* caption) {
  if (CommandServices().MessageBox) return CommandServices().MessageBox(program, messageId, text, type);
  if (caption) return VTXMessageBox(program, text, caption, type, nullptr, messageId);
  return VTXMessageBox(program, text, type, nullptr, messageId);
}
