#pragma once
// What the main frame asks of the areas built after it: the documents and views of the
// program windows it creates through its document templates.
#include "platform/afx/WinTypes.h"

class CCmdTarget;
class CMDIChildWnd;
class CVTXpart_program;
class QWidget;

struct CFrameServices {
  // Makes the document of a program that gets a window (the program's commands go to it
  // after the window's view). Empty: null, the program has no document. Provided by: the part-program document.
  CCmdTarget* (*CreateProgramDocument)(CVTXpart_program* program) = nullptr;
  // Puts the view of a tab (0 graphics, 1 live image, 2 laser) of the program's window
  // into the page and answers it as the tab's command target. Empty: null, the tab shows no view. Provided by: the graphics view.
  CCmdTarget* (*CreateProgramView)(CVTXpart_program* program, int role, CMDIChildWnd* frame, QWidget* page) = nullptr;
  // Offers to save the program's changes before its window closes: IDYES saved, IDNO
  // not saved, IDCANCEL keeps everything open. Empty: IDCANCEL, nothing closes unasked. Provided by: the part-program document.
  int (*SaveModifiedProgram)(CVTXpart_program* program) = nullptr;
};

CFrameServices& FrameServices();
