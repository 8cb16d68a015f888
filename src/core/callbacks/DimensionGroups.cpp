#include "core/program/ExecuteLayout.h"
#include "core/callbacks/HitReports.h"
#include "core/helpers/HelperServices.h"
#include "core/callbacks/DimensionGroups.h"
#include "core/callbacks/ProgramMessages.h"

#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/command.h"
#include "core/program/part_program.h"

namespace {

bool Has(CVTXcommand* c, const CBitVector& f) { return c->GetFlags().Intersects(f); }

void Show(const CString& text) {
  ShowProgramMessage(nullptr, 0, text, 0);
}

}  // namespace

CDimensionGroupServices& DimensionGroupServices() {
  static CDimensionGroupServices services;
  return services;
}

int AutoCreateGroupsForDravoMess(CVTXpart_program* program, long byDimensionId) {
  if (!program) return 0;
  if (HelperServices().ExecuteMode && HelperServices().ExecuteMode(program) != 0) return 0;
  for (CVTXcommand* c = program->GetFirstCommand(); c; c = c->GetNext()) {
    c->sbit(EXECUTED_OUT_OF_ORDER, 0);
    if (c->type() == 752 || c->type() == 753) return 0;
  }
  for (CVTXcommand* c = program->GetFirstCommand(); c; c = c->GetNext())
    if (c->feature() && DimensionGroupServices().IsFeatureUsed && !DimensionGroupServices().IsFeatureUsed(program, c))
      c->sbit(EXECUTED_OUT_OF_ORDER, 1);

  const int arm = HitReportServices().CurrentArm ? HitReportServices().CurrentArm(program) : 1;
  const DWORD savedMarkMode = program->MarkMode;
  const int savedDisabled = program->UndoStack.Disabled;
  const int savedChildMode = program->EWMarkChildMode;
  if (DimensionGroupServices().SetMarkWithMoves) DimensionGroupServices().SetMarkWithMoves(program, 1);
  program->MarkMode = 0x80000000u;
  program->UndoStack.Disabled = 1;
  program->EWMarkChildMode = 0;
  auto switchArm = [&](int to) {
    if (HitReportServices().CurrentArm && HitReportServices().CurrentArm(program) != to) program->SetActiveArm(to, 0);
  };

  std::vector<CVTXcommand*> report, pending;
  bool newGroup = true, groupPending = false;
  CVTXcommand* lastDimension = nullptr;
  CString name;
  auto makeGroup = [&] {
    if (DimensionGroupServices().GroupMarkedCommands)
      DimensionGroupServices().GroupMarkedCommands(program, lastDimension, program->GetFirstCommand(), name);
  };
  for (CVTXcommand* c = program->GetFirstCommand(); c; c = c->GetNext()) {
    if (Has(c, EXECUTED_OUT_OF_ORDER)) {
      report.push_back(c);
      pending.push_back(c);
    }
    if (c->generates_motion()) {
      newGroup = true;
      if (groupPending) {
        makeGroup();
        groupPending = false;
        lastDimension = nullptr;
      }
    }
    if (!c->is_dimension()) continue;
    if (newGroup) {
      for (CVTXcommand* m = program->GetFirstCommand(); m; m = m->GetNext()) m->sbit(MARKED, 0);
      newGroup = false;
      name.Empty();
      for (CVTXcommand* f : pending) {
        switchArm(f->GetExecutionArm(false));
        if (DimensionGroupServices().MarkWithAlignment) DimensionGroupServices().MarkWithAlignment(f);
        switchArm(arm);
      }
      pending.clear();
    }
    if (name.IsEmpty()) {
      if (byDimensionId) name = c->get_id(0, 0);
      else if (CVTXcommand* feature = c->get_feature1()) name = feature->get_id(0, 0);
    }
    switchArm(c->GetExecutionArm(false));
    c->mark(0);
    for (CVTXcommand* b = c->GetPrev(); b && b->type() != 213 && b->type() != 70 && !b->feature(); b = b->GetPrev())
      if (b->type() == 170) b->sbit(MARKED, 1);
    if (c->is_start_block()) {
      CVTXcommand* end = c->getEndBlockCommand(c);
      if (!end) {
        CString text;
        text.Format(L"No End Dimension found for Dim ID=%s", c->get_id(0, 0).GetString());
        Show(text);
        switchArm(arm);
        break;
      }
      for (CVTXcommand* m = c; m; m = m->GetNext()) {
        m->sbit(MARKED, 1);
        if (m == end) break;
      }
      c = end;
    }
    groupPending = true;
    lastDimension = c;
    switchArm(arm);
  }
  if (groupPending) makeGroup();

  for (CVTXcommand* c = program->GetFirstCommand(); c; c = c->GetNext()) c->sbit(EXECUTED_OUT_OF_ORDER, 0);
  if (DimensionGroupServices().SetMarkWithMoves) DimensionGroupServices().SetMarkWithMoves(program, 0);
  program->MarkMode = savedMarkMode;
  program->UndoStack.Disabled = savedDisabled;
  program->EWMarkChildMode = savedChildMode;
  if (!report.empty()) {
    CString text = L"The following features are not used inthe program:";
    for (size_t i = 0; i < report.size(); ++i) {
      if (i) text += L",";
      text += report[i]->get_id(0, 0);
    }
    Show(text);
  }
  if (ExecuteLayoutServices().RebuildEditWindowText) ExecuteLayoutServices().RebuildEditWindowText(program);
  return 1;
}
