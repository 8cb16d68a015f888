// The program's pointers to its commands, cleared when a command dies, so that none of
// them is left pointing at freed memory.
#include "core/command/CommandServices.h"
#include "core/command/command.h"
#include "core/program/MachineRequestBase.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/VTXsearch_id.h"
#include "core/program/part_program.h"

namespace {
// Slot 15 uses -1 as its empty value.
CVTXcommand* const kEmpty15 = reinterpret_cast<CVTXcommand*>(-1);
}  // namespace

CVTXcommand* CVTXpart_program::CommandInSlot(int slot) const {
  CVTXpart_program* m = MainProgram;
  switch (slot) {
    case 0: return ActiveTempCompForArm[0];
    case 1: return ActiveTempCompForArm[1];
    case 2: return StepFromCommand;
    case 3: return StepToCommand;
    case 8: return m->MeasuringFeatureForArm[0];
    case 11: return m->FirstCommand;
    case 12: return m->CurrentCommand;
    case 15: return OtherCommandReferences[15] == kEmpty15 ? nullptr : OtherCommandReferences[15];
    case 19: return ActiveSettings ? ActiveSettings->DialogCommand : nullptr;
    case 31: return StepCommand;
    case 32: return StartupViewSet;
    case 35: return m->MeasuringFeatureForArm[1];
    default: return slot >= 0 && slot < 36 ? OtherCommandReferences[slot] : nullptr;
  }
}

int CVTXpart_program::FindCommandReference(ULONGLONG uid) const {
  if (uid == 0) return -1;
  for (int slot = 0; slot < 36; ++slot) {
    CVTXcommand* c = CommandInSlot(slot);
    if (c && c->get_UID() == uid) return slot;
  }
  return -1;
}

void CVTXpart_program::ClearCommandReference(int slot) {
  CVTXpart_program* m = MainProgram;
  switch (slot) {
    case 0: ActiveTempCompForArm[0] = nullptr; break;
    case 1: ActiveTempCompForArm[1] = nullptr; break;
    case 2: StepFromCommand = nullptr; break;
    case 3: StepToCommand = nullptr; break;
    case 8: m->SetMeasuringFeatureForArm(1, nullptr); break;
    case 11: m->FirstCommand = nullptr; break;
    case 12: m->SetCurrentCommand(nullptr); break;
    case 15: OtherCommandReferences[15] = kEmpty15; break;
    case 19:
      if (ActiveSettings) ActiveSettings->DialogCommand = nullptr;
      break;
    case 31: StepCommand = nullptr; break;
    case 32: StartupViewSet = nullptr; break;
    case 35: m->SetMeasuringFeatureForArm(2, nullptr); break;
    default:
      if (slot >= 0 && slot < 36) OtherCommandReferences[slot] = nullptr;
  }
}

namespace {
void ForgetInList(CModalSettingsBase* e, CVTXcommand* c) {
  if (!e) return;
  CVTXcommand* next = c->GetNext();
  if (e->ExecutingCommand == c) e->ExecutingCommand = e->ExecuteMode ? next : nullptr;
  if (e->ReportingCommand == c) e->ReportingCommand = e->ExecuteMode ? next : nullptr;
  if (e->StartCommand == c) e->StartCommand = next;
  if (e->EndCommand == c) e->EndCommand = next;  // as the command model moves the program's end command
  for (CVTXcommand** slot : {&e->PendingOutOfOrderCommand, &e->OutOfOrderCommand, &e->JumpTarget, &e->CurrentLoop,
                             &e->CurrentAlignment, &e->ActiveProbe, &e->CurrentFeature, &e->ErrorLabel[0],
                             &e->ErrorLabel[1], &e->FeatureErrorTarget, &e->ErrorTrackingTarget, &e->DialogCommand,
                             &e->GapOnlyCommand})
    if (*slot == c) *slot = nullptr;
  for (CMachineRequestBase* r = e->RequestHead; r; r = r->m_next) {
    if (r->m_command == c) r->m_command = nullptr;
    if (r->m_feature == c) r->m_feature = nullptr;
    if (r->m_hit == c) r->m_hit = nullptr;
  }
}
}  // namespace

void CVTXpart_program::ForgetCommand(CVTXcommand* c) {
  if (!c) return;
  // By pointer: a dying command must not draw a UID now. The first and current command
  // (slots 11 and 12) move to the command's neighbours as it unlinks itself.
  for (int slot = 0; slot < 36; ++slot)
    if (slot != 11 && slot != 12 && CommandInSlot(slot) == c) ClearCommandReference(slot);
  // The execute lists of every arm, their outer levels and the learn settings.
  for (int arm = 0; arm < 4; ++arm)
    for (CModalSettingsBase* e = CurrentSettingsForArm[arm]; e; e = e->GetParentSettings()) ForgetInList(e, c);
  ForgetInList(ActiveSettings, c);
  ForgetInList(LearnSettings, c);
  for (auto& f : MeasuringFeatureForArm)
    if (f == c) f = nullptr;
  for (auto& t : ActiveTempCompForArm)
    if (t == c) t = nullptr;
  std::erase(DefinedScans, c);
  {
    ReplacePointerInSearchIds(c, nullptr);
    if (!DeletingCommands)
      for (CVTXsearch_id* s = FirstSearchId; s; s = s->NextSearchId)
        if (s->ReferencedFeature == c) s->Invalidate();
  }
}

namespace {
// The command destructor tells the program through the command services; a hook
// registered before this one is still called.
void (*g_previousOnDeleted)(CVTXpart_program*, CVTXcommand*) = nullptr;
const bool registered = [] {
  g_previousOnDeleted = CommandServices().OnCommandDeleted;
  CommandServices().OnCommandDeleted = [](CVTXpart_program* p, CVTXcommand* c) {
    if (g_previousOnDeleted) g_previousOnDeleted(p, c);
    if (p) p->ForgetCommand(c);
  };
  return true;
}();
}  // namespace
