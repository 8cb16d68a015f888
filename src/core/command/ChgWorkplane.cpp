#include "core/command/ChgWorkplane.h"

#include <cmath>

#include "core/command/CommandServices.h"
#include "core/command/command.h"
#include "core/vocabulary/Vocabulary.h"

int ChooseWorkplane(double x, double y, double z) {
  int chosen = 1;
  double leading = x;
  if (std::fabs(x) < std::fabs(y)) {
    chosen = 2;
    leading = y;
  }
  if (std::fabs(leading) < std::fabs(z)) chosen = 0;
  return chosen;
}

bool ChgWorkplaneTexts(int workplane, UINT* message, CString* button, int* opposite) {
  struct Row {
    UINT message;
    const CString* button;
    int opposite;
  };
  const Row rows[6] = {
      {4800, &S_ES_BOTTOM, 3}, {4804, &S_ES_LEFT, 4}, {4802, &S_ES_FRONT, 5},
      {4803, &S_ES_TOP, 0},    {4801, &S_ES_RIGHT, 1}, {4805, &S_ES_BACK, 2},
  };
  if (workplane < 0 || workplane > 5) return false;
  const Row& r = rows[workplane];
  if (message) *message = r.message;
  if (button) *button = *r.button;
  if (opposite) *opposite = r.opposite;
  return true;
}

int ApplyWorkplaneChange(CVTXpart_program* program, int workplane) {
  if (!program || !CommandServices().CreateWorkplaneCommand) return 0;
  CVTXcommand* command = CommandServices().CreateWorkplaneCommand(program, workplane);
  if (!command) return 0;
  command->InsertAtEnd(1, 1, 1);  // the program's list owns it from here
  if (CommandServices().SetCurrentWorkplane) CommandServices().SetCurrentWorkplane(program, workplane);
  return 1;
}
