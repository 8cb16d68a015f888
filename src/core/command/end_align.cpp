#include "core/command/end_align.h"

#include "core/callbacks/CommandCopies.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/PostOutFile.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"

namespace {
const bool registered = RegisterCommandClass<CVTXend_align>(19);

constexpr int START_ALIGN = 1;
constexpr int SAVE_ALIGN = 9;
constexpr int ITER_ALIGN = 12;
constexpr int PROGRAM_HEADER = 12345;

// The SAVE ALIGNMENT field that holds the saved alignment's name.
constexpr auto SAVED_NAME_FIELD = static_cast<D_TYPES::D_TYPE>(3);
}  // namespace

CModalSettingsBase* CVTXend_align::Settings() const {
  CVTXpart_program* p = GetOwner();
  if (!p) return nullptr;
  CVTXpart_program* main = p->GetMainProgram() ? p->GetMainProgram() : p;
  return main->ActiveSettings ? main->ActiveSettings : main->GetLearnSettings();
}

CVTXcommand* CVTXend_align::CurrentAlignment() const {
  CModalSettingsBase* s = Settings();
  return s ? s->CurrentAlignment : nullptr;
}

bool CVTXend_align::WritingRiruFile() const {
  CVTXpart_program* p = GetOwner();
  if (!p) return false;
  return p->RiruOutputFile || (p->GetMainProgram() && p->GetMainProgram()->RiruOutputFile);
}

bool CVTXend_align::SavedBelow(const CString& id) {
  for (CVTXcommand* c = GetNext(); c; c = c->GetNext()) {
    const int t = c->type();
    if (t == START_ALIGN) return false;
    if (t != SAVE_ALIGN) continue;
    CString text;
    int number = 0;
    bool found = false;
    const CString name = c->get_text(SAVED_NAME_FIELD, 1, text, number, &found);
    return found && name == id;
  }
  return false;
}

void CVTXend_align::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  const DWORD state = p->CurrentDisplayState();
  if ((state & 0x40) || !(state & 1024)) return;
  new_command(this);
  bool clearBlockEnd = true;
  if (mode == 4) {
    add_field(p, S_ES_ALIGNMENT_END.GetString(), 0, 0, nullptr, 0, 0);
  } else if (mode == 1) {
    // RIRU text: the current alignment as a datum set or a translation.
    CVTXcommand* alignment = CurrentAlignment();
    const CString id = alignment ? alignment->get_id(0, 0) : CString();
    CString line = L"D(" + id + L")=";
    const bool first = alignment && alignment->GetPrev() && alignment->GetPrev()->type() == PROGRAM_HEADER;
    line += first ? L"DATSET/MCS" : L"TRANS/XORIG,0.0";
    add_field(p, line.GetString(), 0, 0, nullptr, 0, 0);
    // An exported file keeps the alignment under its id, unless a SAVE ALIGNMENT of the
    // block below already does.
    if (alignment && WritingRiruFile() && !SavedBelow(id)) {
      new_line(p);
      CString word;
      if (!word.LoadString(12085)) word.Empty();
      CString saved;
      saved.Format(L"DA(%s)", id.GetString());
      add_field(p, (word + saved).GetString(), 0, 0, nullptr, 0, 0);
    }
    // An iterative alignment after the block start goes on with the block end pending.
    if (alignment && alignment->GetNext() && alignment->GetNext()->type() == ITER_ALIGN) clearBlockEnd = false;
  }
  if (clearBlockEnd) clear_block_end_command(p, 0);
  end_command(p);
}

void CVTXend_align::postout(int kind, PostOutFile* file) {
  if (kind != 1 || !file) return;
  CVTXcommand* alignment = CurrentAlignment();
  if (!alignment) return;
  // The writer's current point and vector continue in the part frame of the alignment.
  double in[3] = {file->Points[0].x, file->Points[0].y, file->Points[0].z};
  double out[3] = {in[0], in[1], in[2]};
  alignment->aaforw(0, 0, in, out, 0, nullptr);
  file->Points[0] = CPoint3(out[0], out[1], out[2]);
  double vin[3] = {file->Points[1].x, file->Points[1].y, file->Points[1].z};
  double vout[3] = {vin[0], vin[1], vin[2]};
  alignment->aaforw(1, 0, vin, vout, 0, nullptr);
  file->Points[1] = CPoint3(vout[0], vout[1], vout[2]);
}

int CVTXend_align::ReevaluateCurrent() {
  CVTXcommand* alignment = CurrentAlignment();
  auto reevaluate = CommandServices().ReevaluateStartAlignment;
  if (!alignment || !reevaluate) return 0;
  const int failed = reevaluate(alignment, 1);
  return failed > 0 ? failed : 0;
}

int CVTXend_align::postin(int kind, CStringList*, CStringList*) {
  if (kind == 1 || kind == 4) ReevaluateCurrent();
  return 0;
}

int CVTXend_align::create_dialog(CDialog*& dialog) {
  CVTXpart_program* p = GetOwner();
  if (!p || DialogCopyState(p).command) return 1;
  CVTXcommand* alignment = CurrentAlignment();
  if (!alignment) return 1;
  return alignment->create_dialog(dialog);
}

void CVTXend_align::update_with_offsets() { ReevaluateCurrent(); }
