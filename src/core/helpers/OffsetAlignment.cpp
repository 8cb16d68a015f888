#include "core/helpers/OffsetAlignment.h"

#include "core/command/CommandServices.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "geometry/core/Transform.h"

namespace {
constexpr int START_ALIGN = 1;
constexpr double kPi = 3.141592653589793;

CVTXcommand* CurrentAlignmentFor(CVTXpart_program* p) {
  if (auto fn = CommandServices().CurrentAlignment) return fn(p);
  CVTXpart_program* main = p->GetMainProgram() ? p->GetMainProgram() : p;
  CModalSettingsBase* s = main->ActiveSettings ? main->ActiveSettings : main->GetLearnSettings();
  return s ? s->CurrentAlignment : nullptr;
}

int CurrentWorkplaneFor(CVTXpart_program* p) {
  auto fn = CommandServices().CurrentWorkplane;
  return fn ? fn(p) : 0;
}

// The transform of a kind of the current alignment; the identity without one.
CTransform KindOf(CVTXcommand* alignment, int kind) {
  return alignment ? alignment->get_alignment(kind, 1) : CTransform();
}

// A part point carried back through the current alignment's transform of that kind.
CPoint3 Back(CVTXcommand* alignment, int kind, const CPoint3& p) {
  double in[3] = {p.x, p.y, p.z};
  double out[3] = {p.x, p.y, p.z};
  if (alignment) alignment->aaback(0, kind, in, out, 0, nullptr);
  return CPoint3(out[0], out[1], out[2]);
}

const bool kServiceRegistered = [] {
  CommandServices().OffsetAlignment = [](CVTXpart_program* program) -> CVTXcommand* {
    return program ? program->OffsetAlignment.get() : nullptr;
  };
  return true;
}();
}  // namespace

void offset_alignment(CVTXpart_program* program, int i) {
  if (!program) return;
  program->OffsetAlignment.reset();
  program->OffsetTransform.reset();
  if (i <= 0 || !program->PatternAccepted) return;

  // Made without an owner: they stay out of the command list, take no unique id and
  // no alignment id, and carry none.
  std::unique_ptr<CVTXcommand> offset(CreateCommandByType(nullptr, START_ALIGN, nullptr));
  std::unique_ptr<CVTXcommand> step(CreateCommandByType(nullptr, START_ALIGN, nullptr));
  if (!offset || !step) return;

  CVTXcommand* current = CurrentAlignmentFor(program);
  const CTransform c2 = KindOf(current, 2);
  const CTransform c0 = KindOf(current, 0);
  program->PatternBaseAlignment = c2;
  const int workplane = CurrentWorkplaneFor(program);

  if (program->PatternMode == 0) {
    const double angle = program->PatternAngle;
    double theta = angle / 180.0 * kPi * i;
    if (workplane > 2) theta = -theta;
    const CPoint3 shift(program->PatternOffset.x * i, program->PatternOffset.y * i, program->PatternOffset.z * i);

    CTransform t = c2;
    t.SetOrigin(Back(current, 2, shift));
    if (angle != 0.0) t.RotateAboutAxis(theta, workplane);
    CTransform cad = c2.Combine(t.Inverse());
    offset->set_alignment(2, cad, 1);

    t = c0;
    t.SetOrigin(Back(current, 0, shift));
    if (angle != 0.0) t.RotateAboutAxis(theta, workplane);
    CTransform machine = c0;
    machine.CombineWith(t.Inverse());
    offset->set_alignment(0, machine, 1);

    CTransform pattern;
    pattern.SetOrigin(CPoint3(-shift.x, -shift.y, -shift.z));
    if (angle != 0.0) pattern.RotateAboutAxis(-theta, workplane);
    step->set_alignment(0, pattern, 1);
  } else {
    // Every repetition above 0 mirrors once: the repetition number does not enter.
    CTransform mirror;
    const int row = program->PatternMode == 1 ? 0 : program->PatternMode == 2 ? 1 : 2;
    for (int k = 0; k < 3; ++k) mirror.m_matrix[row][k] = -mirror.m_matrix[row][k];
    CTransform cad = c2.Combine(mirror).Combine(c2.Inverse());
    offset->set_alignment(2, cad, 1);
    CTransform machine = c0.Combine(mirror).Combine(program->GraphicsTransform);
    offset->set_alignment(0, machine, 1);
    step->set_alignment(0, mirror, 1);
  }
  program->OffsetAlignment = std::move(offset);
  program->OffsetTransform = std::move(step);
}
