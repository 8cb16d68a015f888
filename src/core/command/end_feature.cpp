#include "core/command/end_feature.h"
#include "core/command/end_hit.h"

#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/program/PostOutFile.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "core/program/ProgramServices.h"
#include "core/helpers/CommandText.h"

namespace {
const bool registered = RegisterCommandClass<CVTXend_feature>(213);

constexpr int MEASURED_SET = 210;
constexpr int DCC_SCAN = 211;
constexpr int MANUAL_SCAN = 212;
constexpr int SCAN = 214;
}  // namespace

void CVTXend_feature::Link() {
  CVTXcommand* c = GetPrev() ? GetPrev() : (GetOwner() ? GetOwner()->CurrentCommand : nullptr);
  while (c && !c->feature()) c = c->GetPrev();
  LinkedFeature = c;
  SetSupportedProbeTypes(103);
}

bool CVTXend_feature::HitsOnSeveralArms() {
  int seen = 0;
  for (CVTXcommand* c = GetPrev(); c && !c->feature(); c = c->GetPrev()) {
    if (!c->is_hit()) continue;
    for (int a = 1; a <= 4; ++a)
      if (c->IsExecutedByArm(a)) {
        seen |= 1 << a;
        break;
      }
  }
  int arms = 0;
  for (int a = 1; a <= 4; ++a) arms += (seen >> a) & 1;
  return arms >= 2;
}

int CVTXend_feature::CommandRequiresSynchronization() {
  CModalSettingsBase* e = GetOwner() ? GetOwner()->GetMainProgram()->ActiveSettings : nullptr;
  return e && !e->PathMode && HitsOnSeveralArms() ? 1 : 0;
}

int CVTXend_feature::is_ready() {
  CVTXpart_program* p = GetOwner();
  CModalSettingsBase* e = p ? p->GetMainProgram()->ActiveSettings : nullptr;
  if (p && e && p->MultipleArms && e->ExecuteMode && e->SyncState == 1 && HitsOnSeveralArms()) {
    if (!Done) ArmDone[e->GetArmNumber() - 1] = 1;
    for (int a = 1; a <= 4; ++a)
      if (IsMarkedForArm(a) && !ArmDone[a - 1]) return 0;
    if (!Done) {
      executeprivate(0, 0);
      Done = 1;
    }
  }
  return 1;
}

int CVTXend_feature::executeprivate(int, int) {
  CVTXpart_program* p = GetOwner();
  CModalSettingsBase* e = p ? p->GetMainProgram()->ActiveSettings : nullptr;
  if (!e) return 0;
  if (e->ExecuteMode && Done) {
    Done = 0;
    for (int& d : ArmDone) d = 0;
    return 0;
  }
  CVTXcommand* c = GetPrev();
  while (c && !c->is_start_block() && !c->is_end_block()) c = c->GetPrev();
  if (c && c->is_start_block() && c->feature()) e->SetFeature(c);
  CVTXcommand* f = e->CurrentFeature;
  if (e->ExecuteMode && f && (f->type() == 202 || f->type() == 206 || f->type() == 203)) f->execute(-2000, 0);
  if (auto queue = ProgramServices().QueueEndCallBack) queue(p, f, -1);
  return 0;
}

void CVTXend_feature::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  const DWORD state = p->CurrentDisplayState();
  if ((state & 0x40) || !(state & 512)) return;
  new_command(this);
  if (mode == 4) {
    add_field(p, S_ES_ENDMEAS_FS.GetString(), 0, 0, nullptr, 0, 0);
  } else if (mode == 1) {
    // A scan (with any scans that continue it) ends with a command statement.
    CVTXcommand* c = GetPrev();
    while (c && c->type() == SCAN) c = c->GetPrev();
    if (c && (c->type() == DCC_SCAN || c->type() == MANUAL_SCAN)) {
      add_field(p, L"DMESW/COMAND,'", 0, 0, nullptr, 0, 0);
      add_field(p, S_ES_ENDMEAS_FS.GetString(), 0, 0, nullptr, 0, 0);
      add_field(p, L"'", 0, 0, nullptr, 0, 0);
    } else {
      CString word;
      if (!word.LoadString(12000)) word.Empty();
      add_field(p, word.GetString(), 0, 0, nullptr, 0, 0);
      new_line(p);
    }
  }
  clear_block_end_command(p, 0);
  end_command(p);
}

int CVTXend_feature::create_dialog(CDialog*& dialog) { return StartCommandDialog(this, dialog); }

void CVTXend_feature::postout(int kind, PostOutFile* file) {
  if (kind != 1 || !file) return;
  const CString line = L"ENDMES\n";
  if (auto write = CommandServices().RiruWriteLine) {
    write(file, line);
    return;
  }
  file->CurrentLine += line;
  file->WriteLine();
}

int CVTXend_feature::postin(int kind, CStringList*, CStringList*) {
  if (kind != 1) return 0;
  // A measured set computes once all of its members are read.
  for (CVTXcommand* c = GetPrev(); c; c = c->GetPrev()) {
    const int t = c->type();
    if ((t < 201 || t > 210) && (t < 505 || t > 579)) continue;
    if (t == MEASURED_SET) c->do_math(3, 0);
    break;
  }
  return 0;
}

int CVTXend_feature::IsSupportedBySchema(int schema) {
  CVTXcommand* prev = GetPrev();
  if (prev && (prev->type() == SCAN || prev->type() == DCC_SCAN)) return prev->IsSupportedBySchema(schema);
  return CVTXcommand::IsSupportedBySchema(schema);
}
