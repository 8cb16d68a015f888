// Writing the program as a RIRU output file: every command writes its own lines through
// the program's output file, in program order or in the order commands were reported.
#include <algorithm>

#include "core/command/command.h"
#include "core/helpers/ProfileSettings.h"
#include "core/helpers/search_UID.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/PostOutFile.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/helpers/UpdateGlobalParameters.h"

bool CVTXpart_program::IsRiruWritable(CVTXcommand* c) const {
  if (!c) return false;
  if (c->feature() && MainProgram->GetOptionNumber(L"RIRUFeatOutWDimens")) {
    const int kind = c->get_meastype();
    return kind >= 1 && kind <= 3;
  }
  return true;
}

void CVTXpart_program::SwitchToArmOf(CVTXcommand* c) {
  CVTXpart_program* m = MainProgram;
  const int arm = c->GetExecutionArm(false);
  CModalSettingsBase* e = m->ActiveSettings;
  if (e && e != m->LearnSettings && e->ExecuteMode) {
    if (CModalSettingsBase* s = GetCurrentSettingsForArm(arm)) SetCurrentSettings(s, arm, 0);
  } else {
    SetCurrentLearnArm(arm, 0);
  }
  update_global_parameters(this, c, 0, 1);
}

int CVTXpart_program::ExportRiruFile(int executedOrder, const wchar_t* path, int lastInstanceOnly) {
  auto file = std::make_unique<PostOutFile>();
  if (!file->Open(path)) return 0;
  RiruOutputFile = file.get();
  CVTXpart_program* m = MainProgram;
  for (const wchar_t* key : {L"RIRUUseSundelConvention", L"RIRUUseTernholmConvention", L"RIRUUserDefinedTracefield"})
    m->Options[key].number = VTXGetProfileInt(L"RIRU", key, 0);
  for (const wchar_t* key : {L"RIRUTernholmMachineID", L"RIRUTernholmPartSN"})
    m->Options[key].text = VTXGetProfileString(L"RIRU", key, L"");
  const bool executedOnly = !executedOrder && lastInstanceOnly;
  CVTXcommand* cursor = m->CurrentCommand;
  const std::vector<ULONGLONG>& done = m->ExecutedCommandUids;

  if (executedOrder && !done.empty()) {
    for (ULONGLONG uid : done) {
      CVTXcommand* c = search_UID(m, uid);
      if (!c) continue;
      SwitchToArmOf(c);
      if (!IsRiruWritable(c)) continue;
      if (lastInstanceOnly && c->GetMeasureCount(CVTXcommand::COUNT_ALL) != c->GetMeasureCount(CVTXcommand::COUNT_EXECUTED) + 1)
        continue;
      c->riru_out(0);
    }
  } else {
    for (CVTXcommand* c = m->FirstCommand; c; c = c->GetNext()) {
      SwitchToArmOf(c);
      if (!IsRiruWritable(c)) continue;
      if (!executedOnly) {
        c->riru_out(0);
        continue;
      }
      auto at = std::find(done.rbegin(), done.rend(), c->get_UID());
      if (at == done.rend()) continue;
      CModalSettingsBase* e = m->ActiveSettings;
      CVTXcommand* alignmentBefore = e ? e->CurrentAlignment : nullptr;
      bool switched = false;
      if (e && (c->feature() || c->is_dimension())) {
        // The newest alignment executed before it on its arm is current for the write.
        const int arm = c->GetExecutionArm(false);
        for (auto it = at + 1; it != done.rend(); ++it) {
          CVTXcommand* a = search_UID(m, *it);
          if (a && a->is_alignment() && (a->GetExecutionArm(true) & (1 << (arm - 1)))) {
            e->SetCurrentAlignment(a, 0, 1);
            switched = true;
            break;
          }
        }
      }
      c->riru_out(0);
      if (switched) e->SetCurrentAlignment(alignmentBefore, 0, 1);
    }
  }
  if (cursor) {
    m->SetCurrentCommand(cursor);
    SwitchToArmOf(cursor);
  }
  file->CurrentLine = L"ENDFIL\n";
  file->WriteLine();
  file->Close();
  RiruOutputFile = nullptr;
  return 1;
}
