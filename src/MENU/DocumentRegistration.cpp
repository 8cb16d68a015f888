// The part-program document fills the entries of the application's tables that wait
// for it.
#include "MENU/VeltrixlDoc.h"
#include "SOURCE/app/ApplicationServices.h"
#include "SOURCE/app/IdleServices.h"
#include "platform/win/CWnd.h"
#include "platform/win/Messages.h"

namespace {

bool HasDocument(CVTXpart_program* program) { return CVeltrixlDoc::ForProgram(program) != nullptr; }

// The command goes to the first window that shows the program's document.
bool PostToProgramFrame(CVTXpart_program* program, UINT command) {
  CVeltrixlDoc* doc = CVeltrixlDoc::ForProgram(program);
  if (!doc) return false;
  for (CWnd* view : doc->GetViews())
    if (view->GetSafeHwnd()) return view->PostMessage(WM_COMMAND, command, 0) != FALSE;
  return false;
}

// At exit: the document and its windows go, the application deletes the program.
bool CloseProgramDocument(CVTXpart_program* program) {
  CVeltrixlDoc* doc = CVeltrixlDoc::ForProgram(program);
  if (!doc) return false;
  doc->CloseLeavingProgram();
  return true;
}

const bool registered = [] {
  IdleServices().HasDocument = &HasDocument;
  IdleServices().PostToProgramFrame = &PostToProgramFrame;
  ApplicationServices().CloseProgramDocument = &CloseProgramDocument;
  return true;
}();

}  // namespace
