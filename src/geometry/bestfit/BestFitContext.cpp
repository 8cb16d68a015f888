#include "geometry/bestfit/BestFitContext.h"

#include "core/command/CommandServices.h"
#include "core/helpers/MessageBox.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"

CVTXcommand* bf_current_alignment(CVTXpart_program* program) {
  if (!program) return nullptr;
  if (auto fn = CommandServices().CurrentAlignment) return fn(program);
  return program->ActiveSettings ? program->ActiveSettings->CurrentAlignment : nullptr;
}

int bf_current_workplane(CVTXpart_program* program) {
  if (!program) return 0;
  if (auto fn = CommandServices().CurrentWorkplane) return fn(program);
  return 0;
}

int bf_probe_compensation(CVTXpart_program* program, double* radius) {
  double r = 0.0;
  int on = 0;
  if (program)
    if (auto fn = CommandServices().ProbeCompTipRadius) on = fn(program, &r);
  if (radius) *radius = on ? r : 0.0;
  return on;
}

double bf_units_factor(CVTXpart_program* program) {
  return program && program->InchFactor > 0.0 ? program->InchFactor : 1.0;
}

// The program does not keep the 2D-line flag, the machine connection or the tip
// type yet: a fit sees an offline program in three dimensions with a contact probe.
int bf_2d_line_flag(CVTXpart_program*) { return 0; }

int bf_connected(CVTXpart_program*) { return 0; }

int bf_laser_in_use(CVTXpart_program*) { return 0; }

CVTXcommand* bf_current_feature(CVTXpart_program* program) {
  return program && program->ActiveSettings ? program->ActiveSettings->CurrentFeature : nullptr;
}

void bf_show_no_inscribed_circle(CVTXpart_program* program) {
  if (auto active = CommandServices().AutomationActive)
    if (active()) return;
  VTXMessageBox(program, 692u, 0u, nullptr);
}
