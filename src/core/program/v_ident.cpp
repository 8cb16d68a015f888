#include "core/program/v_ident.h"

#include "core/callbacks/ArchiveReferences.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/CommandText.h"
#include "core/helpers/NumberFormat.h"
#include "core/helpers/search_id.h"
#include "platform/crt/WideCrt.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CList.h"

namespace {
const bool registered = RegisterCommandClass<CVTXv_ident>(122);
constexpr int REF_ID = 3, MINOR_WORD_TOGGLE = 486;
constexpr int kMaxLine = 250;
}  // namespace

CVTXv_ident::CVTXv_ident(CVTXpart_program* program, CBitVector flags, int toggle, int count,
                         CVTXcommand* const* references)
    : CVTXcommand(program, flags), MinorToggle(toggle) {
  if (count > 0 && references) References.assign(references, references + count);
}

CString CVTXv_ident::TypeDescription() { return S_TV_VIDENT; }

LONG CVTXv_ident::GetDTypeCount(D_TYPES::D_TYPE type) {
  return static_cast<int>(type) == REF_ID ? static_cast<LONG>(References.size()) : CVTXcommand::GetDTypeCount(type);
}

D_TYPES::D_TYPE2* CVTXv_ident::get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& value) {
  if (D_TYPES::D_TYPE2* base = CVTXcommand::get_data(type, index, text, value)) return base;
  if (static_cast<int>(type) == REF_ID) {
    if (index < 1 || index > static_cast<LONG>(References.size()) || !References[index - 1]) return nullptr;
    return new D_TYPES::D_TYPEText(References[index - 1]->get_id(0, 0));
  }
  if (static_cast<int>(type) == MINOR_WORD_TOGGLE) {
    text = S_ES_VIDENT_MINOR_TOGGLE;
    value = MinorToggle;
    return new D_TYPES::D_TYPEText(get_list_item(S_ES_VIDENT_MINOR_TOGGLE.GetString(), MinorToggle));
  }
  return nullptr;
}

CVTXcommand* CVTXv_ident::read_text(CString text, D_TYPES::D_TYPE type, LONG index) {
  CVTXcommand::read_text(text, type, index);
  const int t = static_cast<int>(type);
  if (t == REF_ID && index >= 1) {
    text.Trim();
    CVTXcommand* c = text.IsEmpty() ? nullptr : search_id(GetOwner(), text.GetString(), 0, 0, this, 0, 0);
    if (static_cast<size_t>(index) > References.size()) References.resize(index, nullptr);
    References[index - 1] = c;
    // Trailing empty entries close up.
    while (!References.empty() && !References.back()) References.pop_back();
    CVTXpart_program* p = GetOwner();
    const CModalSettingsBase* e = p ? p->GetMainProgram()->ActiveSettings : nullptr;
    if (!(e && e != p->GetMainProgram()->LearnSettings && e->ExecuteMode)) sbit(BESTFITCHANGEINPUT, 0);
  } else if (t == MINOR_WORD_TOGGLE) {
    MinorToggle = _wtoi(text.GetString()) & 0xFF;
  }
  return nullptr;
}

void CVTXv_ident::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  if (p->CurrentDisplayState() & 0x40) {
    new_command(this);
    add_field(p, S_ES_VIDENT_FS.GetString(), 0, 0, nullptr, 0, 0);
    add_field(p, S_ES_VIDENT_MINOR_TOGGLE.GetString(), 0, MinorToggle + 5, nullptr, MINOR_WORD_TOGGLE, 0);
    end_command(p);
    return;
  }
  new_command_ex(mode, this);
  // The leading fields are written every time, also after a text with line breaks.
  add_field(p, S_ES_VIDENT_FS.GetString(), 0, 0, nullptr, 0, 0);
  add_field(p, S_ES_VIDENT_MINOR_TOGGLE.GetString(), 0, MinorToggle + 5, nullptr, MINOR_WORD_TOGGLE, 0);
  LineBreaks.clear();
  if (MinorToggle == 1) {
    const int indent = S_ES_VIDENT_FS.GetLength() + S_ES_VIDENT_MINOR_TOGGLE.GetLength() + 12;
    int line = indent;
    for (size_t i = 0; i < References.size(); ++i) {
      const CString id = References[i] ? References[i]->get_id(0, 0) : CString();
      if (line + id.GetLength() > kMaxLine) {
        add_field(p, L"$", 0, 0, nullptr, 0, 0);
        new_line(p);
        add_field(p, CString(L' ', indent).GetString(), 0, 0, nullptr, 0, 0);
        LineBreaks.push_back(static_cast<int>(i));
        line = indent;
      }
      add_field(p, id.GetString(), 0, 1, nullptr, REF_ID, static_cast<int>(i + 1));
      add_field(p, global_LocaleSeparator.GetString(), 0, 0, nullptr, 0, 0);
      line += id.GetLength() + global_LocaleSeparator.GetLength();
    }
  }
  end_command_ex(mode, p);
}

int CVTXv_ident::predecessors(CList<CVTXcommand*, CVTXcommand*>& list) {
  int added = 0;
  for (CVTXcommand* c : References)
    if (addPredecessor(c, list)) added = 1;
  return added;
}

int CVTXv_ident::use_pointer(CVTXcommand* c) {
  for (CVTXcommand* r : References)
    if (c && r == c) return 1;
  return CVTXcommand::use_pointer(c);
}

void CVTXv_ident::replace_ptr(CVTXcommand* oldCommand, CVTXcommand* newCommand, int code) {
  for (auto& r : References)
    if (r == oldCommand) r = newCommand;
  CVTXcommand::replace_ptr(oldCommand, newCommand, code);
}

namespace {
int HasReferenceExpression(CVTXpart_program* p, CVTXcommand* c, int position) {
  auto has = ProgramServices().HasFieldExpression;
  return has && has(p, c, REF_ID, position) ? 1 : 0;
}
}  // namespace

void CVTXv_ident::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  CVTXpart_program* p = GetOwner();
  if (ar.IsStoring()) {
    ar << static_cast<int>(MinorToggle) << static_cast<int>(References.size());
    for (CVTXcommand* r : References) SerializeCmdPtrAsUID(p, ar, r, this);
    return;
  }
  int toggle = 0, count = 0;
  ar >> toggle >> count;
  MinorToggle = toggle;
  References.clear();
  if (count < 1) return;
  ar.EnsureAvailable(static_cast<ULONGLONG>(count), 1);
  for (int i = 0; i < count; ++i) {
    CVTXcommand* r = nullptr;
    SerializeCmdPtrAsUID(p, ar, r, this);
    // A reference that no longer resolves is dropped, unless an expression names it:
    // its place stays, empty, for the expression to fill.
    if (r || HasReferenceExpression(p, this, i + 1)) References.push_back(r);
  }
}
