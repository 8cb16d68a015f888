#include "ZELOS/col132.h"

#include <memory>
#include <new>

#include "core/command/CommandTypeRegistry.h"
#include "core/command/DTypeInfo.h"
#include "core/helpers/CommandText.h"
#include "core/helpers/MessageBox.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "exec/ModalSettings.h"
#include "platform/afx/CArchive.h"
#include "platform/crt/WideCrt.h"

namespace {
const bool registered = RegisterCommandClass<CVTXcol132>(181);
constexpr int COL132_TYPE = 244;
constexpr UINT kMessage = 25548;
}  // namespace

CVTXcol132::CVTXcol132(CVTXpart_program* program, CBitVector flags, int on) : CVTXcommand(program, flags), m_on(on) {}

CVTXcol132::~CVTXcol132() { CModalSettings::ForgetParameterCommand(GetOwner(), this); }

CString CVTXcol132::TypeDescription() { return S_TV_COL132; }

void CVTXcol132::ShowMessage(UINT helpId) {
  CString format;
  if (!format.LoadString(kMessage) || format.IsEmpty()) format = L"%s";
  CString text;
  text.Format(format.GetString(), TypeDescription().GetString());
  VTXMessageBox(GetOwner(), text.GetString(), L"", 0, nullptr, helpId);
}

int CVTXcol132::executeprivate(int, int) {
  ShowMessage(kMessage);
  return 0;
}

int CVTXcol132::create_dialog(CDialog*&) {
  ShowMessage(0);
  return 0;
}

void CVTXcol132::create_text(int mode) {
  if (CModalSettings* e = CModalSettings::Current(GetOwner())) e->m_pCol132 = this;
  CVTXpart_program* p = GetOwner();
  if (!p || (p->CurrentDisplayState() & 0x40)) return;
  new_command_ex(mode, this);
  add_field(p, S_ES_132COLUMN_FS.GetString(), 0, 0, nullptr, 0, 0);
  add_field(p, (m_on ? S_ES_ON : S_ES_OFF).GetString(), 0, 0, nullptr, 0, 0);
  end_command_ex(mode, p);
}

D_TYPES::D_TYPE2* CVTXcol132::get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) {
  if (static_cast<int>(type) != COL132_TYPE) return CVTXcommand::get_data(type, index, text, number);
  text = S_ES_OFF_ON_TOGGLE;
  number = m_on;
  return new D_TYPES::D_TYPEText(get_list_item(S_ES_OFF_ON_TOGGLE.GetString(), m_on));
}

DTypeInfoObjectList* CVTXcol132::InitializeDTypeInformation() {
  auto* list = new (std::nothrow) DTypeInfoObjectList(181);
  if (!list) return nullptr;
  list->AddDType(static_cast<D_TYPES::D_TYPE>(COL132_TYPE), S_TV_DTYPE_COL132_TYPE, 1, 1, 0);
  return RegisterDTypeInfoList(list);
}

int CVTXcol132::GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG) {
  if (static_cast<int>(type) != COL132_TYPE) return 0;
  format.decimals = 5;  // the record's first word: a toggle
  format.width = 0;
  return 1;
}

CVTXcommand* CVTXcol132::read_text(CString text, D_TYPES::D_TYPE type, LONG) {
  if (static_cast<int>(type) == COL132_TYPE) m_on = _wtoi(text.GetString()) != 0 ? 1 : 0;
  return nullptr;
}

void CVTXcol132::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  if (ar.IsStoring())
    ar << m_on;
  else
    ar >> m_on;
}
