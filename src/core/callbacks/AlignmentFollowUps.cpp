#include "core/program/ExecuteLayout.h"
#include "core/callbacks/AlignmentFollowUps.h"
#include "core/callbacks/ProgramMessages.h"

#include <filesystem>
#include <strings.h>

#include "core/callbacks/ProfileWrites.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/helpers/ProfileSettings.h"
#include "core/program/UndoAlignmentChange.h"
#include "core/program/UndoCommandChange.h"
#include "core/program/part_program.h"
#include "geometry/core/Transform.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CFile.h"
#include "platform/afx/StringHelpers.h"
#include "core/program/EditWindowServices.h"

namespace {

CTransform Difference(const CTransform& from, const CTransform& to) { return from.Inverse().Combine(to); }

// Walks past subroutine bodies (75 opens, 77 closes); null at an unmatched 77.
CVTXcommand* SkipSubroutine(CVTXcommand* c, bool* broken) {
  int depth = 0;
  for (; c; c = c->GetNext()) {
    if (c->type() == 75) ++depth;
    else if (c->type() == 77) {
      if (--depth < 0) {
        *broken = true;
        return nullptr;
      }
    } else if (depth == 0) {
      return c;
    }
  }
  return nullptr;
}

bool Ask(UINT id) {
  CString text;
  text.LoadString(id);
  return ShowProgramMessage(nullptr, id, text, 4) == 6;
}

bool IsDimension(CVTXcommand* c) { return c->type() >= 1000 && c->type() <= 1999; }

}  // namespace

CAlignmentServices& AlignmentServices() {
  static CAlignmentServices services;
  return services;
}

bool WorkplaneAffectsAxis(int wp, int axis) {
  switch (axis) {
    case 1: return wp == 1 || wp == 4;
    case 2: return wp == 2 || wp == 5;
    case 3: return wp == 0 || wp == 3;
  }
  return false;
}

CString ExternalAlignmentEntry(const CString& fileName, const CString& description) {
  CString name = fileName;
  const int dot = name.Find(L'.');
  if (dot >= 0) name = name.Left(dot);
  name.MakeUpper();
  CString text = description;
  text.MakeLower();
  return name + L":" + text;
}

void update_below_changed_alignment(CVTXpart_program* program, CVTXcommand* alignment, CVTXcommand* firstBelow,
                                    CTransform& oldCad, CTransform& oldPart, CTransform& newCad, CTransform& newPart,
                                    int noQuestion, int mode, int keepMachine) {
  if (!program) return;
  const int savedDisabled = program->UndoStack.Disabled;
  const bool recording = savedDisabled == 0;
  program->UndoStack.Disabled = 1;
  if (!VTXEntryExists(L"Option", L"AdjustMachineCorrdinates")) VTXWriteProfileInt(L"Option", L"AdjustMachineCorrdinates", 1);
  const bool adjust = VTXGetProfileInt(L"Option", L"AdjustMachineCorrdinates", 1) != 0;
  if (AlignmentServices().RedrawAxes) AlignmentServices().RedrawAxes(program);
  CVTXcommand* current = program->GetCurrentCommand();

  auto record = [&]() {
    if (program->UndoStack.UndoInProgress || !recording) return;
    program->UndoStack.Disabled = 0;
    for (CVTXcommand* c = alignment; c; c = c->GetNext()) {
      if (c != alignment && c->type() == 19) break;
      program->UndoStack.Push(new CUndoCommandChange(program, c, 1, 0));
    }
    if (AlignmentServices().NotifyAlignmentDialog) AlignmentServices().NotifyAlignmentDialog(program, alignment);
    program->UndoStack.Push(new CUndoAlignmentChange(program, alignment, firstBelow, oldCad, oldPart, newCad, newPart, mode));
    program->UndoStack.Disabled = 1;
  };

  bool broken = false;
  CVTXcommand* withCoords = nullptr;
  for (CVTXcommand* c = SkipSubroutine(firstBelow, &broken); c; c = SkipSubroutine(c->GetNext(), &broken)) {
    if (c->has_part_coords() || c->has_cad_coords() || c->has_machine_coords()) {
      withCoords = c;
      break;
    }
  }
  CVTXcommand* temporary = withCoords ? CreateCommandByType(program, 1, nullptr) : nullptr;
  if (!temporary) {
    record();
    program->UndoStack.Disabled = savedDisabled;
    return;
  }
  CTransform partDiff = Difference(oldPart, newPart), cadDiff = Difference(oldCad, newCad);
  bool changed = !partDiff.IsIdentity() || !cadDiff.IsIdentity();
  if (changed && !noQuestion && !Ask(502) && adjust) keepMachine = 1;
  record();

  temporary->set_alignment(0, partDiff, 0);
  temporary->set_alignment(2, cadDiff, 0);
  for (CVTXcommand* c = SkipSubroutine(firstBelow, &broken); c && changed; c = SkipSubroutine(c->GetNext(), &broken)) {
    if (mode == 6 && alignment && !c->IsMarkedForMoreThanOneArm() && !alignment->IsMarkedForArm(c->GetExecutionArm(false)))
      continue;
    if (c->type() == 1) {
      CTransform partBefore = c->get_alignment(0, 0), cadBefore = c->get_alignment(2, 0);
      if (!program->ExecuteMode) c->execute(0, 0);
      partDiff = Difference(partBefore, c->get_alignment(0, 1));
      cadDiff = Difference(cadBefore, c->get_alignment(2, 1));
      temporary->set_alignment(0, partDiff, 0);
      temporary->set_alignment(2, mode == 6 ? cadDiff : cadDiff, 0);
      changed = !partDiff.IsIdentity() || (mode != 6 && !cadDiff.IsIdentity());
      continue;
    }
    if (mode == 6) {
      c->update_part_coords(temporary);
    } else {
      c->update_cad_coords(temporary, &oldCad);
      if (adjust) c->update_machine_coords(temporary, 0, 1.0);
      else if (IsDimension(c) && AlignmentServices().ResetSequence)
        AlignmentServices().ResetSequence(c);
    }
    if (IsDimension(c) || c->type() == 184) c->remove_graphical_analysis();
  }
  delete temporary;
  if (!keepMachine) {
    if (AlignmentServices().RedrawGraphics) AlignmentServices().RedrawGraphics(program);
    if (!program->ExecuteMode && ExecuteLayoutServices().RebuildEditWindowText)
      ExecuteLayoutServices().RebuildEditWindowText(program);
  }
  program->CurrentCommand = current;
  program->UndoStack.Disabled = savedDisabled;
}

void UpdateDimensionsFollowingWorkplane(CVTXpart_program* program, CVTXcommand* workplane) {
  if (!program || !workplane) return;
  const int now = AlignmentServices().NewWorkplane ? AlignmentServices().NewWorkplane(workplane) : -1;
  const int before = AlignmentServices().PreviousWorkplane ? AlignmentServices().PreviousWorkplane(program) : -1;
  auto axisOf = [](CVTXcommand* c) {
    return AlignmentServices().ReferenceAxis ? AlignmentServices().ReferenceAxis(c) : 0;
  };
  bool affected = false;
  CVTXcommand* end = nullptr;
  for (CVTXcommand* c = workplane->GetNext(); c; c = c->GetNext()) {
    if (c->type() == 21) {
      end = c;
      break;
    }
    if (!affected && c->is_dim_2ddist() && (WorkplaneAffectsAxis(now, axisOf(c)) || WorkplaneAffectsAxis(before, axisOf(c))))
      affected = true;
  }
  const bool automation = CommandServices().AutomationActive && CommandServices().AutomationActive();
  if (affected && !automation && Ask(2372)) {
    for (CVTXcommand* c = workplane->GetNext(); c && c != end; c = c->GetNext()) {
      if (c->is_dim_2ddist() && axisOf(c) != 0) {
        c->sbit(RECALC_NOMS, 1);
        if (AlignmentServices().ResetSequence) AlignmentServices().ResetSequence(c);
        c->do_math(3, 0);
      }
    }
    RefreshCommandRangeText(workplane->GetNext(), end, 1);
  }
  if (AlignmentServices().ResetPreviousWorkplane) AlignmentServices().ResetPreviousWorkplane(program);
}

void load_alignments(CVTXpart_program* program) {
  if (!program) return;
  CString first;
  first.LoadString(4953);
  if (AlignmentServices().ClearAlignmentList) AlignmentServices().ClearAlignmentList();
  if (AlignmentServices().AddAlignmentEntry) AlignmentServices().AddAlignmentEntry(first, nullptr);
  for (CVTXcommand* c = program->GetFirstCommand(); c; c = c->GetNext())
    if (c->type() == 1 && c->GetFlags().Intersects(ALIGNMENT_LIST) && AlignmentServices().AddAlignmentEntry)
      AlignmentServices().AddAlignmentEntry(c->get_id(0, 0), c);
  load_external_alignments(program);
}

void load_external_alignments(CVTXpart_program* program) {
  if (!AlignmentServices().AlignmentFolders || !AlignmentServices().AddAlignmentEntry) return;
  for (CString folder : AlignmentServices().AlignmentFolders(program)) {
    if (!folder.IsEmpty() && folder.Right(1) != L"\\" && folder.Right(1) != L"/") folder += L"/";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(AfxWideToUtf8(folder.GetString()), error)) {
      const std::string name = entry.path().filename().string();
      if (name.size() < 4 || strcasecmp(name.c_str() + name.size() - 4, ".aln") != 0) continue;
      const CString path = folder + CString(name.c_str());
      CString description;
      try {
        CFile file(path, CFile::modeRead | CFile::shareExclusive);
        CArchive ar(&file, CArchive::load, 32000);
        int v = 0;
        ar >> v;
        if (v >= 2) {
          int units = 0, kind = 0;
          if (v >= 200) ar >> units;
          ar >> kind;
        }
        ar >> description;
      } catch (CException* e) {
        e->Delete();
        CString text;
        text.LoadString(542);
        text += L":  " + path;
        ShowProgramMessage(global_part_program_active, 542, text, 0);
        continue;
      }
      AlignmentServices().AddAlignmentEntry(ExternalAlignmentEntry(CString(name.c_str()), description), nullptr);
    }
  }
}
