#include "geometry/bestfit/BestFitContext.h"

#include "core/command/CommandServices.h"
#include "core/helpers/MessageBox.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "geometry/bestfit/BestFitServices.h"
#include "probes/TipData.h"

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

int bf_2d_line_flag(CVTXpart_program* program) {
  if (!program) return 0;
  auto fn = BestFitServices().ProgramFlags;
  return fn && (fn(program) & PROGRAM_2D_LINE) ? 1 : 0;
}

int bf_connected(CVTXpart_program* program) {
  if (!program) return 0;
  auto fn = BestFitServices().Connected;
  return fn && fn(program) ? 1 : 0;
}

CVTXtip_data* bf_active_tip(CVTXpart_program* program) {
  if (!program) return nullptr;
  auto fn = BestFitServices().GetActiveTip;
  return fn ? fn(program) : nullptr;
}

int bf_executes_on_machine(CVTXpart_program* program) {
  if (!program || !program->ActiveSettings) return 0;
  const int mode = program->ActiveSettings->ExecuteMode;
  // A simulated execution or one without a machine is offline.
  return mode != 0 && mode != 2 && bf_connected(program) ? 1 : 0;
}

int bf_laser_in_use(CVTXpart_program* program) {
  if (!bf_executes_on_machine(program)) return 0;
  const CVTXtip_data* tip = bf_active_tip(program);
  return tip && (tip->get_tiptype(0) & TIP_LINE_SENSOR) ? 1 : 0;
}

int bf_position_read_blocked(CVTXpart_program* program) {
  auto fn = BestFitServices().PositionReadBlocked;
  return program && fn && fn(program) ? 1 : 0;
}

CPoint3 bf_probe_position(CVTXpart_program* program) {
  CPoint3 p;
  auto fn = BestFitServices().ProbePosition;
  if (program && fn && !fn(program, &p)) p = CPoint3();
  return p;
}

CVTXcommand* bf_current_feature(CVTXpart_program* program) {
  return program && program->ActiveSettings ? program->ActiveSettings->CurrentFeature : nullptr;
}

void bf_show_no_inscribed_circle(CVTXpart_program* program) {
  if (auto active = CommandServices().AutomationActive)
    if (active()) return;
  VTXMessageBox(program, 692u, 0u, nullptr);
}
