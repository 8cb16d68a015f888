#include "core/command/gap_only.h"

#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/CommandText.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CStringList.h"
#include "platform/crt/WideCrt.h"

namespace {
const bool registered = RegisterCommandClass<CVTXgap_only>(193);
constexpr int GAP_ONLY_TYPE = 183;

CModalSettingsBase* Settings(CVTXcommand* c) {
  return c->GetOwner() ? c->GetOwner()->GetMainProgram()->ActiveSettings : nullptr;
}
}  // namespace

CString CVTXgap_only::TypeDescription() { return S_TV_GAP_ONLY; }

D_TYPES::D_TYPE2* CVTXgap_only::get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) {
  if (static_cast<int>(type) != GAP_ONLY_TYPE) return CVTXcommand::get_data(type, index, text, number);
  text = S_ES_OFF_ON_TOGGLE;
  number = GapOnly;
  return new D_TYPES::D_TYPEText(get_list_item(S_ES_OFF_ON_TOGGLE.GetString(), GapOnly));
}

CVTXcommand* CVTXgap_only::read_text(CString text, D_TYPES::D_TYPE type, LONG) {
  if (static_cast<int>(type) == GAP_ONLY_TYPE) GapOnly = (_wtoi(text.GetString()) & 0xFFFF) ? 1 : 0;
  return nullptr;
}

void CVTXgap_only::markprivate(int) { sbit(MARKED, 1); }

int CVTXgap_only::postin(int kind, CStringList* words, CStringList*) {
  if (kind != 4) return 0;
  GapOnly = 0;
  if (words && words->GetCount() >= 2) {
    POSITION pos = words->GetHeadPosition();
    words->GetNext(pos);
    CString word = words->GetNext(pos);
    word.MakeUpper();
    GapOnly = -1;
    for (int i = 0;; ++i) {
      CString item = get_list_item(S_ES_OFF_ON_TOGGLE.GetString(), i);
      if (item.IsEmpty()) break;
      item.MakeUpper();
      if (item == word) {
        GapOnly = i;
        break;
      }
    }
  }
  return 0;
}

int CVTXgap_only::executeprivate(int, int) {
  if (CModalSettingsBase* e = Settings(this)) e->GapOnlyCommand = this;
  return 0;
}

void CVTXgap_only::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  CModalSettingsBase* e = Settings(this);
  if (e && e->ExecuteMode == 0) e->GapOnlyCommand = this;
  if (p->CurrentDisplayState() & 0x40) return;
  new_command_ex(mode, this);
  add_field(p, S_ES_GAPONLY_FS.GetString(), 0, 0, nullptr, 0, 0);
  add_field(p, S_ES_OFF_ON_TOGGLE.GetString(), 0, 5 + GapOnly, reinterpret_cast<void*>(1), GAP_ONLY_TYPE, 0);
  end_command_ex(mode, p);
}

void CVTXgap_only::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<DWORD>(GapOnly);
  } else {
    DWORD v = 0;
    ar >> v;
    GapOnly = static_cast<int>(v);
  }
}
