// The graphics view fills the entries of the program's tables that it answers so far.
#include <QWidget>

#include "MENU/VeltrixlView.h"
#include "core/program/GraphicsServices.h"
#include "core/program/ProgramReset.h"
#include "core/program/part_program.h"

namespace {

int IsGraphicsFrameShowing(CVTXpart_program* program) {
  CVeltrixlView* view = CVeltrixlView::ForProgram(program ? program->GetMainProgram() : nullptr);
  const QWidget* widget = view ? view->Widget() : nullptr;
  return widget && widget->isVisible() && !widget->window()->isMinimized() ? 1 : 0;
}

void Regenerate(CVTXpart_program* program, int mode) {
  if (CVeltrixlView* view = CVeltrixlView::ForProgram(program)) view->RedrawAllElements(mode);
}

void KillGraphicsTimer(CVTXpart_program* program, UINT_PTR id) {
  CVeltrixlView* view = CVeltrixlView::ForProgram(program);
  if (view && view->GetSafeHwnd()) view->KillTimer(id);
}

const bool registered = [] {
  GraphicsServices().IsGraphicsFrameShowing = &IsGraphicsFrameShowing;
  GraphicsServices().Regenerate = &Regenerate;
  ProgramResetServices().KillGraphicsTimer = &KillGraphicsTimer;
  return true;
}();

}  // namespace
