// The program files' windows fill the entries that wait for them: the FILE command's
// dialog and the outside inspection program's question to the operator.
#include "core/files/MirdexLink.h"
#include "core/files/dialogs/CFileIODlg.h"
#include "core/files/dialogs/CMirdexDlg.h"
#include "core/files/file_io_object.h"

namespace {

int RunFileIoDialog(CVTXfile_io_object* command) {
  CFileIODlg dialog(command);
  return static_cast<int>(dialog.DoModal());
}

bool AskMirdexOperator(CVTXpart_program*, const CString& prompt, CString& answer) {
  CMirdexDlg dialog;
  dialog.m_prompt = prompt;
  if (dialog.DoModal() != IDOK) return false;
  answer = dialog.m_answer;
  return true;
}

const bool registered = [] {
  FileIoServices().RunDialog = &RunFileIoDialog;
  MirdexServices().AskOperator = &AskMirdexOperator;
  return true;
}();

}  // namespace
