// Evaluation of an alignment block: where its transforms start, how the steps change
// them, the program options applied to the result, when the block is stale, and how a
// change is carried to the commands below it.
#include "alignments/start_align.h"

#include "core/callbacks/AlignmentFollowUps.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/helpers/HelperServices.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"

namespace {
constexpr int END_ALIGN = 19;

// Items of a feature that COPY_MEAS_TO_NOM carries from measured to nominal.
const int kCopiedItems[] = {1, 0, 6, 7, 8, 9, 14, 15, 16, 19, 21, 22, 23, 24, 25, 26,
                            27, 28, 29, 31, 33, 35, 36, 38, 40, 41, 43, 47, 53};

// Keeps the current alignment of the program's settings and puts it back on leaving.
class CurrentAlignmentGuard {
 public:
  CurrentAlignmentGuard(CVTXpart_program* p, CVTXcommand* make) : m_p(p), m_saved(CurrentAlignmentOf(p)) {
    SetCurrentAlignmentOf(p, make);
  }
  ~CurrentAlignmentGuard() { SetCurrentAlignmentOf(m_p, m_saved); }

 private:
  CVTXpart_program* m_p;
  CVTXcommand* m_saved;
};

void Trace(const CString& text) { HelperTraceText(text.GetString()); }
}  // namespace

int CVTXstart_align::Reevaluate() {
  CVTXpart_program* p = GetOwner();
  previous_sequence = GetSequenceNumber();
  if (p) {
    ++p->HighestSequenceNumber;
    SetSequenceNumber(static_cast<int>(p->HighestSequenceNumber));
  }

  CVTXcommand* from = recalled_alignment;
  if (!from && recalls_current) from = saved_current_alignment;
  if (from) {
    CModalSettingsBase* s = AlignmentSettings(p);
    auto restore = StartAlignServices().RestoreLoopAlignment;
    if (recalled_alignment && s && s->CurrentLoop && restore) restore(p, recalled_alignment);
    machine_to_part = from->get_alignment(0, 1);
    cad_to_part = from->get_alignment(2, 1);
  } else {
    machine_to_part = p ? p->StartupTransform.Inverse() : CTransform();
  }
  evaluation_cad_to_part = cad_to_part;
  incoming_machine_to_part = machine_to_part;
  incoming_cad_to_part = cad_to_part;

  const bool executing = ProgramExecuteMode(p) != 0;
  int failed = 0;
  ForEachStep([&](CVTXcommand* step) {
    if (executing) {
      if (auto fn = StartAlignServices().EvaluateStepExpressions) fn(p, step);
      step->SetDisplayID(CString());
    }
    if (step->execute(1, execute_data) != 0) failed = 1;
    return failed == 0;
  });
  if (failed) return 1;

  if (p && p->CadEqualsPart) {
    cad_to_part.SetIdentity();
  } else if (p && p->PartEqualsCad) {
    machine_to_part = machine_to_part.Combine(cad_to_part.Inverse());
    cad_to_part.SetIdentity();
  }
  if (p) p->AlignmentListSelection = -1;
  return 0;
}

int CVTXstart_align::executeprivate(int step, int data) {
  CVTXpart_program* p = GetOwner();
  const int execMode = ProgramExecuteMode(p);
  if (recalls_current) {
    CVTXcommand* current = CurrentAlignmentOf(p);
    CModalSettingsBase* s = AlignmentSettings(p);
    const int arm = GetExecutionArm(false);
    if (execMode) {
      CString line;
      if (current) {
        line.Format(L"CVTXstart_align: %s on arm %d saved %s of type %d on arm %d\n", get_id(0, 0).GetString(), arm,
                    current->get_id(0, 0).GetString(), current->type(), current->GetExecutionArm(false));
      } else {
        line.Format(L"CVTXstart_align: %s on arm %d saved NULL\n", get_id(0, 0).GetString(), arm);
      }
      Trace(line);
      const bool firstRunHere = current == this && s && s->StartCommand == this && !GetHasBeenExecuted(arm);
      if (!firstRunHere) saved_current_alignment = current != this ? current : saved_current_alignment;
    } else if (!saved_current_alignment) {
      saved_current_alignment = NearestAlignmentAbove(0);
      CString line;
      if (saved_current_alignment) {
        line.Format(L"CVTXstart_align: %s on arm %d searched and saved %s of type %d on arm %d, exec_mode %d\n",
                    get_id(0, 0).GetString(), arm, saved_current_alignment->get_id(0, 0).GetString(),
                    saved_current_alignment->type(), saved_current_alignment->GetExecutionArm(false), execMode);
      } else {
        line.Format(L"CVTXstart_align: %s on arm %d searched and saved NULL, exec_mode %d\n", get_id(0, 0).GetString(),
                    arm, execMode);
      }
      Trace(line);
    }
  }

  SetCurrentAlignmentOf(p, this);
  if (step != -999 && p && p->ActiveArmCount > 1 && CommandRequiresSynchronization() && !bit(INTERNALCMD)) {
    if (CModalSettingsBase* arm2 = p->GetCurrentSettingsForArm(2)) arm2->SetCurrentAlignment(this, 0, 0);
  }
  execute_data = data;

  if (step == 1 || check_sequence()) {
    if (bit(COPY_MEAS_TO_NOM) && p) {
      CVTXcommand* reference = nullptr;
      for (CVTXcommand* c = p->GetFirstCommand(); c && c != this; c = c->GetNext()) {
        const int t = c->type();
        if (t == kType || t == 10) {
          reference = c;
        } else if (c->bit(COPY_MEAS_TO_NOM)) {
          for (int item : kCopiedItems) {
            CPoint3 v;
            c->gp(item, 3, 13, reference, v, 0);
            double xyz[3] = {v.x, v.y, v.z};
            c->pp(item, 2, 13, reference, xyz, 0);
          }
        }
        c->sbit(COPY_MEAS_TO_NOM, 0);
      }
    }
    CTransform oldCad = cad_to_part, oldMachine = machine_to_part;
    CVTXcommand* below = GetNext();
    Reevaluate();
    CTransform newCad = cad_to_part, newMachine = machine_to_part;
    int changeMode = 0;
    if (execMode && p && oldCad != newCad) {
      auto it = p->Options.find(L"UpdateBelowChangedAlignmentDuringExecution");
      if (it != p->Options.end()) changeMode = static_cast<int>(it->second.number);
    }
    if (p && (bit(COPY_MEAS_TO_NOM) || changeMode != 0)) {
      update_below_changed_alignment(p, this, below, oldCad, oldMachine, newCad, newMachine, 1,
                                     changeMode == 2 ? 6 : 7, 0);
      sbit(COPY_MEAS_TO_NOM, 0);
    }
    SetCurrentAlignmentOf(p, this);
    if (!bit(INTERNALCMD)) riru_out(0);
  }
  return 0;
}

int CVTXstart_align::check_sequence() {
  CVTXpart_program* p = GetOwner();
  CurrentAlignmentGuard guard(p, this);
  const int mine = GetSequenceNumber();
  if (mine == 0) return 1;
  if (recalled_alignment && recalled_alignment->GetSequenceNumber() >= mine) return 1;
  if (recalls_current && saved_current_alignment && saved_current_alignment->GetSequenceNumber() >= mine) return 1;
  int stale = 0;
  auto pending = ProgramServices().AreFieldExpressionsReady;
  ForEachStep([&](CVTXcommand* c) {
    if (c->check_sequence()) stale = 1;
    else if (pending && p && !pending(p, c)) stale = 1;
    return stale == 0;
  });
  return stale;
}

void CVTXstart_align::update_machine_coords(CVTXcommand* holder, int, double) {
  if (!holder) return;
  machine_to_part = holder->get_alignment(0, 1).Inverse().Combine(machine_to_part);
}

void CVTXstart_align::update_cad_coords(CVTXcommand* holder, CTransform*) {
  if (!holder) return;
  cad_to_part = holder->get_alignment(2, 1).Inverse().Combine(cad_to_part);
}

int CVTXstart_align::check_align(int& mask) {
  mask = 63;
  if (check_in_progress) return 0;
  check_in_progress = 1;
  int answer = -1;
  if (recalled_alignment && recalled_alignment != this) {
    recalled_alignment->check_align(mask);
    if (mask == 0) answer = 1;
  }
  if (answer < 0 && recalls_current) {
    mask = 0;
    answer = 1;
  }
  if (answer < 0) {
    ForEachStep([&](CVTXcommand* c) {
      c->check_align(mask);
      if (mask == 0) answer = 1;
      return answer < 0;
    });
  }
  if (answer < 0) {
    const int open = mask & 7;
    answer = (open == 3 || open == 5 || open == 6 || open == 7) ? 0 : 1;
  }
  check_in_progress = 0;
  return answer;
}

void CVTXstart_align::left_the_global_group() {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  if (!GetPrev() && p->GetFirstCommand() != this) {
    // Not linked yet: the dialog's new block goes into the program.
    if (InsertAtEnd(0, 1, 1) == 0) return;
  }
  CTransform oldCad = cad_to_part, oldMachine = machine_to_part;
  executeprivate(1, 0);
  CTransform newCad = cad_to_part, newMachine = machine_to_part;
  const int automated = CommandServices().AutomationActive && CommandServices().AutomationActive();
  update_below_changed_alignment(p, this, GetNext(), oldCad, oldMachine, newCad, newMachine, automated ? 1 : 0,
                                 automated ? 7 : 6, 0);
  p->UndoStack.MergeAlignmentEdits = 0;
}

int CVTXstart_align::UpdateLoopAlignment(CVTXcommand* alignment, CTransform& t, int& a, int& b, int& c, int& d,
                                         int& e) {
  const bool mine = alignment == this ||
                    (recalled_alignment && recalled_alignment->UpdateLoopAlignment(alignment, t, a, b, c, d, e));
  if (!mine) return 0;
  for (CVTXcommand* s = GetNext(); s && s->type() != END_ALIGN; s = s->GetNext()) {
    const int type = s->type();
    if (type < 1 || type > 18) break;
    s->UpdateLoopAlignment(alignment, t, a, b, c, d, e);
  }
  return 1;
}

int CVTXstart_align::create_dialog(CDialog*&) {
  CVTXpart_program* p = GetOwner();
  if (!p) return 1;
  p->EditedAlignment = this;
  SetCurrentAlignmentOf(p, this);
  dialog_copies_valid = 0;
  if (p->AlignmentDialogEvaluation) {
    dialog_machine_to_part = machine_to_part;
    dialog_cad_to_part = cad_to_part;
    dialog_copies_valid = 1;
  }
  incoming_machine_to_part = machine_to_part;
  incoming_cad_to_part = cad_to_part;
  auto open = StartAlignServices().OpenAlignmentDialog;
  if (!open || open(p, this) != 0) {
    p->EditedAlignment = nullptr;
    return 1;
  }
  return 0;
}

int CVTXstart_align::update_dialog() {
  auto update = StartAlignServices().UpdateAlignmentDialog;
  return update && GetOwner() ? update(GetOwner(), this) : 1;
}

CVTXcommand* CVTXstart_align::read_dialog(CDialog*, CVTXcommand** out) {
  if (dialog_copies_valid) {
    incoming_cad_to_part = dialog_cad_to_part;
    incoming_machine_to_part = dialog_machine_to_part;
    dialog_copies_valid = 0;
  }
  cad_to_part = incoming_cad_to_part;
  machine_to_part = incoming_machine_to_part;
  left_the_global_group();
  for (CVTXcommand* c = GetNext(); c && c->type() != END_ALIGN; c = c->GetNext()) MatchExecutionArmsToMine(c);
  if (out) *out = nullptr;
  return nullptr;
}
