// The alignment in force carries directions and points between machine, CAD and part
// coordinates for the tip search, the machine model and the tracker level.
#include "alignments/start_align.h"
#include "core/callbacks/ClosestTip.h"
#include "core/callbacks/Marking.h"
#include "core/command/CommandServices.h"
#include "core/helpers/HelperServices.h"
#include "core/program/GraphicsServices.h"
#include "core/program/part_program.h"
#include "probes/MachineModelJoints.h"
#include "probes/TrackerProbes.h"

namespace {

// System pairs and coordinate kinds of aaforw / aaback.
constexpr int MACHINE_PART = 0, MACHINE_CAD = 1;
constexpr int AS_POINT = 0, AS_DIRECTION = 1;

// Maps three values in place through an alignment command.
void Forward(CVTXcommand* alignment, int kind, int pair, double* v) {
  double out[3] = {v[0], v[1], v[2]};
  alignment->aaforw(kind, pair, v, out, 0, nullptr);
  for (int i = 0; i < 3; ++i) v[i] = out[i];
}

void Back(CVTXcommand* alignment, int kind, int pair, double* v) {
  double out[3] = {v[0], v[1], v[2]};
  alignment->aaback(kind, pair, v, out, 0, nullptr);
  for (int i = 0; i < 3; ++i) v[i] = out[i];
}

void Forward(CVTXcommand* alignment, int kind, int pair, CPoint3& p) {
  double v[3] = {p.x, p.y, p.z};
  Forward(alignment, kind, pair, v);
  p = CPoint3(v[0], v[1], v[2]);
}

// The nearest alignment above a command.
CVTXcommand* AlignmentAbove(CVTXcommand* command) {
  if (!command) return nullptr;
  constexpr DWORD ALIGNMENT_MASK = 0x1;
  CVTXcommand* found[64] = {};  // the search reports at most one command per mask bit
  DWORD bits[64] = {};
  command->search_up(ALIGNMENT_MASK, bits, found, 0, nullptr, nullptr, 0);
  return found[0];
}

// A block's steps are the commands that follow its START ALIGNMENT while their type is
// 1 to 18; a command is inside a block when a run of such commands leads back to one.
bool InsideAlignmentBlock(CVTXpart_program*, CVTXcommand* command) {
  auto isStep = [](CVTXcommand* c) { return c->type() >= 1 && c->type() <= 18; };
  if (!command || !isStep(command)) return false;
  for (CVTXcommand* c = command->GetPrev(); c && isStep(c); c = c->GetPrev())
    if (dynamic_cast<CVTXstart_align*>(c)) return true;
  return false;
}

const bool kRegistered = [] {
  MarkingServices().InsideAlignmentBlock = InsideAlignmentBlock;
  CommandServices().CurrentAlignment = CurrentAlignmentOf;
  HelperServices().AlignmentInForce = AlignmentAbove;

  // The alignment in force in the main program: the frame of the part in machine
  // coordinates.
  GraphicsServices().DefaultAlignmentTransform = [](CVTXpart_program* program, CTransform& out) {
    CVTXpart_program* main = program && program->GetMainProgram() ? program->GetMainProgram() : program;
    CVTXcommand* a = CurrentAlignmentOf(main);
    if (!a) return 0;
    out = a->get_alignment(0, 1);
    return 1;
  };
  // A requested probing direction leaves the current alignment for machine coordinates.
  ClosestTipServices().AlignmentBack = [](CVTXpart_program* program, double* vector) {
    if (CVTXcommand* a = CurrentAlignmentOf(program); a && vector) Back(a, AS_DIRECTION, MACHINE_PART, vector);
  };
  // The alignment handed in is an alignment command; the tip vector goes through its
  // machine-to-CAD transform.
  MachineModelServices().AlignmentForward = [](CVTXpart_program*, void* alignment, CPoint3* vector) {
    if (alignment && vector) Forward(static_cast<CVTXcommand*>(alignment), AS_DIRECTION, MACHINE_CAD, *vector);
  };
  // The tracker's level direction is mapped as a point through the machine-to-CAD
  // transform of the alignment in force.
  TrackerLevelServices().MapThroughAlignment = [](CVTXpart_program* program, CPoint3* point) {
    CVTXcommand* a = CurrentAlignmentOf(program);
    if (!a || !point) return false;
    Forward(a, AS_POINT, MACHINE_CAD, *point);
    return true;
  };
  return true;
}();

}  // namespace
