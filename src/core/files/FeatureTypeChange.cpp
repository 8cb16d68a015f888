#include "core/files/FeatureTypeChange.h"

#include <memory>
#include <vector>

#include "core/callbacks/Marking.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandIndex.h"
#include "core/command/GenArray.h"
#include "core/command/command.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/UpdateGlobalParameters.h"
#include "core/program/EditWindowServices.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/UndoCommandChange.h"
#include "core/program/part_program.h"
#include "geometry/bestfit/BestFitCircle.h"
#include "geometry/bestfit/BestFitCone.h"
#include "geometry/bestfit/BestFitCylinder.h"
#include "geometry/bestfit/BestFitLine.h"
#include "geometry/bestfit/BestFitPlane.h"
#include "geometry/bestfit/BestFitSphere.h"

namespace {

constexpr int MANUAL_SCAN = 212;
constexpr int END_FEATURE = 213;
constexpr int SCAN_IN_FEATURE = 214;
constexpr int HIT_COUNT_ITEM = 22;
constexpr int FIT_VALUE_ITEM = 18;
constexpr int MEASURED = 3;
constexpr int PART_COORDINATES = 13;
constexpr double REFUSED_ABOVE = 50.0;
constexpr UINT MSG_NEW_ID = 4866;
constexpr UINT CAPTION_NEW_ID = 4867;

CFeatureTypeChangeServices& S() { return FeatureTypeChangeServices(); }

// Hits a fit of the kind needs, and the shape code of its hit adjustment.
struct KindRow {
  int kind, hits, shape;
};
const KindRow kKinds[] = {
    {KIND_POINT, 0, 0}, {KIND_CIRCLE, 3, 32}, {KIND_SPHERE, 4, 33},  {KIND_LINE, 2, 4},
    {KIND_CONE, 6, 34}, {KIND_CYLINDER, 6, 35}, {KIND_PLANE, 3, 7}, {KIND_SET, 0, 0},
};
const KindRow* RowOf(int kind) {
  for (const KindRow& r : kKinds)
    if (r.kind == kind) return &r;
  return nullptr;
}

// The fit of a kind over the hits from the first hit on.
std::unique_ptr<CVTXbest_fit> MakeFit(CVTXpart_program* p, CVTXcommand* firstHit, int kind) {
  switch (kind) {
    case KIND_CIRCLE: return std::make_unique<CVTXbest_fit_circle>(p, firstHit, 2, 2, 2, 0, 0, nullptr, 360.0);
    case KIND_SPHERE: return std::make_unique<CVTXbest_fit_sphere>(p, firstHit, 2, 2, 2);
    case KIND_LINE: return std::make_unique<CVTXbest_fit_line>(p, firstHit, 2, nullptr, -1);
    case KIND_CONE: return std::make_unique<CVTXbest_fit_cone>(p, firstHit, 2, nullptr, nullptr, 0.0, 0.0);
    case KIND_CYLINDER: return std::make_unique<CVTXbest_fit_cylinder>(p, firstHit, 2, 0, 0, nullptr, nullptr, 0.0);
    case KIND_PLANE: return std::make_unique<CVTXbest_fit_plane>(p, firstHit, 2, 2, nullptr);
    default: return nullptr;
  }
}

CVTXcommand* CurrentAlignment(CVTXpart_program* p) {
  CModalSettingsBase* list = p->GetMainProgram()->ActiveSettings;
  return list ? list->CurrentAlignment : nullptr;
}

// A fitted point or vector taken back through the current alignment.
CPoint3 Back(CVTXpart_program* p, const CPoint3& value, int vector) {
  CVTXcommand* alignment = CurrentAlignment(p);
  if (!alignment) return value;
  double in[3] = {value.x, value.y, value.z}, out[3] = {value.x, value.y, value.z};
  alignment->aaback(vector, 0, in, out, 0, nullptr);
  return CPoint3(out[0], out[1], out[2]);
}

// The points of one command into the list: a hit gives one, a scan inside the feature
// or a point-cloud measurement all of its own.
void AddPointsOf(CVTXcommand* c, int pointKind, int kind, int coords, CVTXcommand* alignment, int flag,
                 std::vector<CPoint3>& points) {
  if (c->is_hit()) {
    CPoint3 p;
    c->gp(pointKind, kind, coords, alignment, p, flag);
    points.push_back(p);
  } else if (c->type() == SCAN_IN_FEATURE || (c->GetCommandSupportsProbeType() & 0x08)) {
    CVTXGenArray* own = nullptr;
    int n = 0;
    c->get_points(pointKind, kind, coords, alignment, &n, own, flag);
    for (int i = 0; own && i < n && i < own->GetSize(); ++i) {
      const double* xyz = static_cast<const double*>(own->GetItemPtr(i));
      points.emplace_back(xyz[0], xyz[1], xyz[2]);
    }
    delete own;
  }
}

// The command's block ends at the next end-of-block command (END FEATURE for a
// feature); a command without one stands alone.
CVTXcommand* BlockEnd(CVTXcommand* first) {
  for (CVTXcommand* c = first->GetNext(); c; c = c->GetNext())
    if (c->type() == END_FEATURE || c->is_end_block()) return c;
  return first;
}

void MarkOne(CVTXpart_program* p, CVTXcommand* c) {
  if (p->MarkMode) {
    if (!c->bit(MARKED)) c->mark(p->GetCurrentArmNumber());
  } else if (is_object_markable(p, c, 1)) {
    c->sbit(MARKED, 1);
  }
}

}  // namespace

CFeatureTypeChangeServices& FeatureTypeChangeServices() {
  static CFeatureTypeChangeServices services;
  return services;
}

CVTXcommand* ChangeFeatureType(CVTXcommand* command, int newKind, CVTXcommand* firstHit) {
  if (!command || newKind == command->feature()) return nullptr;
  const KindRow* row = RowOf(newKind);
  CVTXpart_program* p = command->GetOwner();
  if (!row || !p || !S().CreateMeasuredFeature) return nullptr;
  p->GetMainProgram()->ModifiedFlag = 1;
  if (!firstHit)
    for (CVTXcommand* c = command->GetNext(); c && c->type() != END_FEATURE && !firstHit; c = c->GetNext())
      if (c->is_hit()) firstHit = c;
  if (S().PrepareHitChain) S().PrepareHitChain(p, firstHit);

  CPoint3 count;
  command->gp(HIT_COUNT_ITEM, MEASURED, PART_COORDINATES, CurrentAlignment(p), count, 0);
  const int hits = static_cast<int>(count.x);

  // The fit decides whether the change is made, before any hit moves.
  CMeasuredFeatureValues values;
  double fitValue = 100.0;
  std::unique_ptr<CVTXbest_fit> fit;
  if (row->hits > 0 && hits >= row->hits && firstHit) fit = MakeFit(p, firstHit, newKind);
  if (fit && fit->fit(nullptr, nullptr, 0.0)) {
    CPoint3 centre, vector, sizes, length, angle, value;
    fit->get_value(0, centre);
    fit->get_value(1, vector);
    fit->get_value(6, sizes);
    fit->get_value(14, length);
    fit->get_value(16, angle);
    fit->get_value(FIT_VALUE_ITEM, value);
    values.Position = Back(p, centre, 0);
    values.Vector = Back(p, vector, 1);
    values.Sizes = sizes;
    values.Length = length.x;
    values.Angle = angle.x;
    if (newKind == KIND_LINE) {
      CPoint3 normal(0, 0, 1);
      CPoint3 across = values.Vector.Cross(normal);
      across.Normalize();
      values.SecondVector = across;
    }
    fitValue = value.x;
  } else {
    command->gp(0, MEASURED, PART_COORDINATES, CurrentAlignment(p), values.Position, 0);
    command->gp(1, MEASURED, PART_COORDINATES, CurrentAlignment(p), values.Vector, 0);
    const double inch = p->GetMainProgram()->InchFactor;
    values.Sizes = CPoint3(inch, inch, inch);
    values.Length = inch;
    if (row->hits == 0) fitValue = 0.0;
  }
  if (hits == 0) fitValue = 0.0;
  if (S().ShowStatusValue) S().ShowStatusValue(fitValue);
  if (fitValue > REFUSED_ABOVE && command->type() != MANUAL_SCAN) return nullptr;
  if (fit && fitValue < REFUSED_ABOVE && S().AdjustHitsAfterFit) S().AdjustHitsAfterFit(p, fit.get(), row->shape, firstHit);
  fit.reset();

  CString id = command->get_id(0, 0);
  if (!p->QuietOperation) {
    CString question = AfxLoadString(MSG_NEW_ID), caption = AfxLoadString(CAPTION_NEW_ID);
    if (VTXMessageBox(p, question.GetString(), caption.GetString(), MB_YESNO | MB_ICONQUESTION) == IDYES) id.Empty();
  }
  return S().CreateMeasuredFeature(p, newKind, command->GetFlags(), id, firstHit, values);
}

int ReplaceCommand(CVTXcommand* oldCommand, CVTXcommand* newCommand, int wholeBlocks) {
  if (!oldCommand || !newCommand || oldCommand == newCommand) return 0;
  CVTXpart_program* p = oldCommand->GetOwner();
  if (!p) return 0;
  CVTXcommand* oldLast = oldCommand;
  CVTXcommand* newLast = newCommand;
  if (wholeBlocks) {
    oldLast = BlockEnd(oldCommand);
    newLast = BlockEnd(newCommand);
  }
  // The new run takes the old run's place in the list.
  CVTXcommand* before = oldCommand->GetPrev();
  CVTXcommand* after = oldLast->GetNext();
  newCommand->SetPrevLink(before);
  newLast->SetNextLink(after);
  if (before) before->SetNextLink(newCommand);
  else p->FirstCommand = newCommand;
  if (after) after->SetPrevLink(newLast);
  oldCommand->SetPrevLink(nullptr);
  oldLast->SetNextLink(nullptr);
  if (p->CurrentCommand && p->CurrentCommand->betweenCommands(oldCommand, oldLast)) p->CurrentCommand = newCommand;
  if (p->CurrentCommand == oldCommand || p->CurrentCommand == oldLast) p->CurrentCommand = newCommand;

  // Commands that refer to the old one refer to the new one from now on.
  if (oldCommand->is_pointed_to()) {
    for (CVTXcommand* c = after; c; c = c->GetNext())
      if (c->use_pointer(oldCommand)) {
        c->replace_ptr(oldCommand, newCommand, -1);
        RefreshCommandText(p, c);
      }
    for (CVTXcommand*& stored : p->OtherCommandReferences)
      if (stored == oldCommand) stored = newCommand;
  }

  if (!newCommand->do_math(3, 0)) newCommand->draw_element(1);
  newCommand->do_math(2, 0);
  if (newCommand->is_start_block())
    update_global_parameters(p, newCommand, 0, 1);
  if (!p->UndoStack.Suspended) p->UndoStack.Push(new CUndoCommandChange(p, oldCommand, 0, 0));
  ReplaceCommandInEditWindow(oldCommand, newCommand, 1);

  // The old run is out of the list: it goes, command by command.
  for (CVTXcommand* c = oldCommand; c;) {
    CVTXcommand* next = c->GetNext();
    c->SetPrevLink(nullptr);
    c->SetNextLink(nullptr);
    delete c;
    c = next;
  }
  return 1;
}

void CollectFeaturePoints(CVTXcommand* command, int pointKind, int kind, int coords, CVTXcommand* alignment,
                          int* count, CVTXGenArray*& array, int flag) {
  if (!command || !count) return;
  std::vector<CPoint3> points;
  if (command->is_hit()) {
    AddPointsOf(command, pointKind, kind, coords, alignment, flag, points);
  } else {
    for (CVTXcommand* c = command->GetNext(); c && c->type() != END_FEATURE; c = c->GetNext())
      AddPointsOf(c, pointKind, kind, coords, alignment, flag, points);
  }
  const int n = static_cast<int>(points.size());
  if (!array) {
    *count = n;
    if (!command->is_hit()) {
      double hits = n;
      command->pp(HIT_COUNT_ITEM, MEASURED, PART_COORDINATES, nullptr, &hits, 0);
    }
    if (pointKind == 17) return;
    array = new (std::nothrow) CVTXGenArray(static_cast<int>(3 * sizeof(double)), 16);
    if (!array || !array->SetSize(n)) {
      delete array;
      array = nullptr;
      *count = 0;
      return;
    }
    for (int i = 0; i < n; ++i) array->SetItem(i, points[static_cast<size_t>(i)].GetXYZ());
    return;
  }
  const int from = *count < 0 ? 0 : *count;
  if (from + n > array->GetSize()) {
    *count = 0;
    return;
  }
  for (int i = 0; i < n; ++i) array->SetItem(from + i, points[static_cast<size_t>(i)].GetXYZ());
  *count = n;
}

void MarkFollowingCommands(CVTXcommand* command) {
  CVTXpart_program* p = command ? command->GetOwner() : nullptr;
  CCommandIndex* set = p ? p->GetMainProgram()->PassSet : nullptr;
  if (!set || !set->Find(command->get_UID())) return;
  for (CVTXcommand* c = command->GetNext(); c;) {
    // A command inside a block (or ending one) goes with its block; inside an
    // alignment block each command goes alone.
    CVTXcommand *start = c, *end = c;
    c->getBlockCommands(start, end);
    if (!start || !end || start->type() == 1) start = end = c;
    if (!set->Find(start->get_UID())) {
      for (CVTXcommand* m = start; m; m = m->GetNext()) {
        MarkOne(p, m);
        if (m == end) break;
      }
      set->Insert(start->get_UID(), start);
    }
    c = end->GetNext();
  }
  if (p->EditWindow) RebuildEditWindowText(p, 0);
}
