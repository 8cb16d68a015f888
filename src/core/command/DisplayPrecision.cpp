#include "core/command/DisplayPrecision.h"

#include <cwchar>

#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/NumberFormat.h"
#include "core/helpers/search_UID.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CStringList.h"
#include "platform/crt/WideCrt.h"

namespace {
const bool registered = RegisterCommandClass<CVTXDisplayPrecision>(114);
constexpr int PRECISION = 175;
int Limit(int n) { return n > 6 ? 6 : (n < 1 ? 1 : n); }
}  // namespace

CString CVTXDisplayPrecision::TypeDescription() { return S_TV_DISP_PRECISION; }

bool CVTXDisplayPrecision::Millimetres() const {
  return GetOwner() && GetOwner()->GetMainProgram()->InchFactor == 25.4;
}

int CVTXDisplayPrecision::ShownPrecision() const { return Millimetres() ? Precision - 1 : Precision; }

void CVTXDisplayPrecision::MakeCurrent() {
  if (CModalSettingsBase* e = GetOwner() ? GetOwner()->GetMainProgram()->ActiveSettings : nullptr)
    e->DisplayPrecision = Precision;
}

D_TYPES::D_TYPE2* CVTXDisplayPrecision::get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) {
  if (static_cast<int>(type) != PRECISION) return CVTXcommand::get_data(type, index, text, number);
  text.Format(L"%d", ShownPrecision());
  number = ShownPrecision();
  return new D_TYPES::D_TYPEText(text);
}

CVTXcommand* CVTXDisplayPrecision::read_text(CString text, D_TYPES::D_TYPE type, LONG) {
  if (static_cast<int>(type) != PRECISION) return nullptr;
  const int n = _wtoi(text.Left(100).GetString());
  Precision = Limit(Millimetres() ? n + 1 : n);
  return nullptr;
}

int CVTXDisplayPrecision::executeprivate(int, int) {
  MakeCurrent();
  return 0;
}

void CVTXDisplayPrecision::draw_element(short) {
  CModalSettingsBase* e = GetOwner() ? GetOwner()->GetMainProgram()->ActiveSettings : nullptr;
  if (e && e->ExecuteMode == 0) e->DisplayPrecision = Precision;
}

int CVTXDisplayPrecision::is_ready() {
  CModalSettingsBase* e = GetOwner() ? GetOwner()->GetMainProgram()->ActiveSettings : nullptr;
  if (!e || e->ExecuteMode == 0) return 1;
  if (e->RequestHead) return 0;
  return !e->ReportingCommand || e->ReportingCommand == this ? 1 : 0;
}

int CVTXDisplayPrecision::postin(int kind, CStringList* words, CStringList*) {
  if (kind == 1) {
    if (!words || words->GetCount() < 2) return 1;
    POSITION pos = words->GetHeadPosition();
    words->GetNext(pos);
    const CString what = words->GetNext(pos);
    bool known = false;
    for (const wchar_t* w : {L"ALL", L"ANGLE", L"DIST", L"HUMID", L"DEV", L"TEMP", L"VEC"}) known |= what == w;
    if (!known) return 1;
    const CString value = pos ? words->GetNext(pos) : CString();
    Precision = Limit(value == L"DEFALT" ? 5 : static_cast<int>(std::wcstod(value.GetString(), nullptr)));
    return 0;
  }
  if (kind == 4 && words && words->GetCount() > 0) {
    const int n = _wtoi(words->GetTail().GetString());
    Precision = Limit(Millimetres() ? n + 1 : n);
  }
  return 0;
}

void CVTXDisplayPrecision::create_text(int mode) {
  MakeCurrent();
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  const DWORD state = p->CurrentDisplayState();
  if ((state & 0x40) || !(state & 2048)) return;
  new_command(this);
  if (mode == 1) {
    CString a, b;
    if (!a.LoadString(12150)) a = L"DECPL/";
    if (!b.LoadString(12107)) b = L"ALL";
    add_field(p, a.GetString(), 0, 0, nullptr, 0, 0);
    add_field(p, b.GetString(), 0, 0, nullptr, 0, 0);
    add_field(p, global_LocaleSeparator.GetString(), 0, 0, nullptr, 0, 0);
  } else {
    add_field(p, S_ES_DISPLAYPRECISION_FS.GetString(), 0, 0, nullptr, 0, 0);
  }
  add_field(p, intstr(ShownPrecision()), 0, 2, nullptr, PRECISION, 0);
  end_command(p);
}

void CVTXDisplayPrecision::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  if (ar.IsStoring()) {
    if (GetPRGSchema(GetOwner()) < 700 && Millimetres() && Precision > 5) Precision = 5;
    ar << static_cast<DWORD>(Precision);
    return;
  }
  DWORD v = 0;
  ar >> v;
  Precision = static_cast<int>(v);
}
