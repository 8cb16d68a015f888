#include "core/helpers/CommandText.h"

#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/NumberFormat.h"
#include "core/vocabulary/Vocabulary.h"
#include "geometry/core/Point3.h"

namespace {

constexpr const wchar_t* kRiruLineStart = L"DMESW/COMAND,'";
constexpr const wchar_t* kIndent = L"            ";  // 12 blanks

bool Riru(int mode) { return mode == RIRU_OUTPUT_MODE; }

void Write(CVTXpart_program* program, LPCWSTR text, int attribute = 0, int kind = 0, int typeCode = 0,
           int index = 0) {
  if (auto fn = HelperServices().WriteCommandText) fn(program, text, attribute, kind, 0, typeCode, index);
}

void NewLine(CVTXpart_program* program) {
  if (auto fn = HelperServices().NewTextLine) fn(program);
}

CString Loaded(UINT id) {
  CString text;
  if (!text.LoadString(id)) text.Empty();
  return text;
}

// Separator before, the piece, separator after, as the flags say.
template <class Piece>
void Framed(CVTXpart_program* program, int mode, int sep, Piece piece) {
  put_separator_if(program, mode, sep, SEP_BEFORE);
  piece();
  put_separator_if(program, mode, sep, SEP_AFTER);
}

using NumberEmitter = void (*)(CVTXpart_program*, int, double, int, int, int);

void PutPointWith(NumberEmitter emit, CVTXpart_program* program, int mode, CVTXcommand* command, const CPoint3& p,
                  int tx, int ty, int tz, int index, bool grouped, int sep) {
  put_separator_if(program, mode, sep, SEP_BEFORE);
  if (grouped) {
    if (auto fn = HelperServices().BeginFieldGroup) fn(command);
  }
  emit(program, mode, p.x, tx, index, 0);
  emit(program, mode, p.y, ty, index, SEP_BEFORE);
  emit(program, mode, p.z, tz, index, SEP_BEFORE);
  if (grouped) {
    if (auto fn = HelperServices().EndFieldGroup) fn(program);
  }
  put_separator_if(program, mode, sep, SEP_AFTER);
}

bool Polar(CVTXcommand* command) { return command && command->bit(POLARBIT); }

}  // namespace

// ---- lines and commands ----

int new_command_ex(int mode, CVTXcommand* command) {
  if (Riru(mode) && command) command->SetRIRUNative(1);
  int r = 0;
  if (auto fn = HelperServices().StartCommandText) r = fn(command);
  if (Riru(mode)) Write(command ? command->GetOwner() : nullptr, kRiruLineStart);
  return r;
}

void new_line_ex(int mode, CVTXpart_program* program) {
  if (Riru(mode)) Write(program, L"'");
  NewLine(program);
  if (Riru(mode)) Write(program, kRiruLineStart);
}

void end_command_ex(int mode, CVTXpart_program* program) {
  if (Riru(mode)) Write(program, L"'");
  if (auto fn = HelperServices().EndCommandText) fn(program);
}

CString make_RIRU_id(const CString& text) {
  CString t = text;
  t.Trim();
  if (t.GetLength() > 3 && t.Left(2) == L"F(" && t.Right(1) == L")") return t.Mid(2, t.GetLength() - 3);
  return text;
}

CString get_list_item(LPCWSTR list, int n) {
  if (!list) return CString();
  const wchar_t* p = list;
  for (int passed = 0; passed < n; ++p) {
    if (!*p) return CString();
    if (*p == 1) ++passed;
  }
  const wchar_t* end = p;
  while (*end && *end != 1) ++end;
  return CString(p, static_cast<int>(end - p));
}

// ---- separators, blanks and breaks ----

void put_separator(CVTXpart_program* program, int mode) {
  Write(program, Riru(mode) ? CString(L",") : global_LocaleSeparator);
}

void put_separator_if(CVTXpart_program* program, int mode, int flags, int bit) {
  if (flags & bit) put_separator(program, mode);
}

void put_comma(CVTXpart_program* program) { Write(program, L","); }

void put_continuation(CVTXpart_program* program, int mode) {
  if (Riru(mode)) Write(program, L" $");
}

void put_separator_continuation(CVTXpart_program* program, int mode) {
  Write(program, Riru(mode) ? CString(L",$") : global_LocaleSeparator + L"$");
}

void put_two_blanks(CVTXpart_program* program) { Write(program, L"  "); }
void put_indent(CVTXpart_program* program) { Write(program, kIndent); }

void put_indent_wide(CVTXpart_program* program) {
  put_indent(program);
  put_two_blanks(program);
}

void end_text_line(CVTXpart_program* program) { NewLine(program); }

void new_line_two_blanks(CVTXpart_program* program) {
  NewLine(program);
  put_two_blanks(program);
}

void break_text_line(CVTXpart_program* program, int mode) {
  put_continuation(program, mode);
  NewLine(program);
  if (!Riru(mode)) put_indent(program);
}

void break_text_line_wide(CVTXpart_program* program, int mode) {
  put_continuation(program, mode);
  NewLine(program);
  if (!Riru(mode)) put_indent_wide(program);
}

// ---- values and texts ----

void put_double(CVTXpart_program* program, int mode, double x, int typeCode, int index, int sep) {
  Framed(program, mode, sep, [&] { Write(program, dblstr(program, x, nullptr, 1, 0), 0, 0, typeCode, index); });
}

void put_double_field(CVTXpart_program* program, int mode, double x, int typeCode, int index, int sep) {
  Framed(program, mode, sep, [&] { Write(program, dblstr(program, x, nullptr, 1, 0), 0, 2, typeCode, index); });
}

void put_double_full(CVTXpart_program* program, int mode, double x, int typeCode, int index, int sep) {
  Framed(program, mode, sep, [&] { Write(program, dblvstr(x), 0, 0, typeCode, index); });
}

void put_double_field_full(CVTXpart_program* program, int mode, double x, int typeCode, int index, int sep) {
  Framed(program, mode, sep, [&] { Write(program, dblvstr(x), 0, 2, typeCode, index); });
}

void put_int_field(CVTXpart_program* program, int mode, int x, int typeCode, int index, int sep) {
  Framed(program, mode, sep, [&] { Write(program, intstr(x), 0, 2, typeCode, index); });
}

void put_text(CVTXpart_program* program, int mode, LPCWSTR text, int sep) {
  Framed(program, mode, sep, [&] { Write(program, text ? text : L""); });
}

void put_text_res(CVTXpart_program* program, int mode, UINT stringId, int sep) {
  put_text(program, mode, Loaded(stringId), sep);
}

void put_text_typed(CVTXpart_program* program, int mode, LPCWSTR text, int typeCode, int sep) {
  Framed(program, mode, sep, [&] { Write(program, text ? text : L"", 0, 0, typeCode, 0); });
}

void put_text_field(CVTXpart_program* program, int mode, LPCWSTR text, int typeCode, int sep) {
  Framed(program, mode, sep, [&] { Write(program, text ? text : L"", 0, 1, typeCode, 0); });
}

void put_id_field(CVTXpart_program* program, int, LPCWSTR text) { Write(program, text ? text : L"", 0, 1, 2, 0); }

void put_label(CVTXpart_program* program, int mode, LPCWSTR text, int sep) {
  Framed(program, mode, sep, [&] { Write(program, CString(text) + L"="); });
}

void put_label_res(CVTXpart_program* program, int mode, UINT stringId, int sep) {
  put_label(program, mode, Loaded(stringId), sep);
}

void put_toggle_field(CVTXpart_program* program, int mode, LPCWSTR list, int n, int typeCode, int index, int sep) {
  Framed(program, mode, sep, [&] { Write(program, list ? list : L"", 0, 5 + n, typeCode, index); });
}

void put_toggle_field_text(CVTXpart_program* program, int mode, const CString& list, int n, int typeCode, int index,
                           int sep) {
  Framed(program, mode, sep, [&] { Write(program, list, 1, 5 + n, typeCode, index); });
}

void put_toggle_field_res(CVTXpart_program* program, int mode, UINT listId, int n, int typeCode, int index, int sep) {
  put_toggle_field_text(program, mode, Loaded(listId), n, typeCode, index, sep);
}

void put_toggle_field_res_plain(CVTXpart_program* program, int mode, UINT listId, int n, int typeCode, int index,
                                int sep) {
  put_toggle_field(program, mode, Loaded(listId), n, typeCode, index, sep);
}

// ---- labelled values ----

void put_labelled_double(CVTXpart_program* program, int mode, LPCWSTR label, double x, int typeCode, int sep) {
  Framed(program, mode, sep, [&] {
    put_label(program, mode, label, 0);
    put_double_field(program, mode, x, typeCode, 0, 0);
  });
}

void put_labelled_double_res(CVTXpart_program* program, int mode, UINT labelId, double x, int typeCode, int sep) {
  put_labelled_double(program, mode, Loaded(labelId), x, typeCode, sep);
}

void put_labelled_int(CVTXpart_program* program, int mode, LPCWSTR label, int x, int typeCode, int sep) {
  Framed(program, mode, sep, [&] {
    put_label(program, mode, label, 0);
    put_int_field(program, mode, x, typeCode, 0, 0);
  });
}

void put_labelled_length_from_mm(CVTXpart_program* program, int mode, LPCWSTR label, double mm, int typeCode,
                                 int index) {
  put_label(program, mode, label, 0);
  put_double_field(program, mode, mm * ProgramUnitFactor(program) / 25.4, typeCode, index, 0);
}

void put_labelled_length_from_mm(CVTXpart_program* program, int mode, LPCWSTR label, double mm, int typeCode) {
  put_labelled_length_from_mm(program, mode, label, mm, typeCode, 0);
}

void put_labelled_length_from_mm(CVTXpart_program* program, int mode, UINT labelId, double mm, int typeCode) {
  put_labelled_length_from_mm(program, mode, Loaded(labelId), mm, typeCode, 0);
}

void put_labelled_length_to_mm(CVTXpart_program* program, int mode, LPCWSTR label, double x, int typeCode, int sep) {
  put_labelled_double(program, mode, label, x * 25.4 / ProgramUnitFactor(program), typeCode, sep);
}

void put_labelled_length_to_mm(CVTXpart_program* program, int mode, UINT labelId, double x, int typeCode, int sep) {
  put_labelled_length_to_mm(program, mode, Loaded(labelId), x, typeCode, sep);
}

void put_labelled_toggle(CVTXpart_program* program, int mode, LPCWSTR label, LPCWSTR list, int n, int typeCode,
                         int sep) {
  Framed(program, mode, sep, [&] {
    put_label(program, mode, label, 0);
    put_toggle_field(program, mode, list, n, typeCode, 0, 0);
  });
}

void put_labelled_res_toggle(CVTXpart_program* program, int mode, LPCWSTR label, UINT listId, int n, int typeCode,
                             int sep) {
  put_labelled_toggle(program, mode, label, Loaded(listId), n, typeCode, sep);
}

void put_labelled_toggle_res(CVTXpart_program* program, int mode, UINT labelId, LPCWSTR list, int n, int typeCode,
                             int sep) {
  put_labelled_toggle(program, mode, Loaded(labelId), list, n, typeCode, sep);
}

void put_labelled_toggle_both_res(CVTXpart_program* program, int mode, UINT labelId, UINT listId, int n,
                                  int typeCode, int sep) {
  put_labelled_toggle(program, mode, Loaded(labelId), Loaded(listId), n, typeCode, sep);
}

void put_labelled_point(CVTXpart_program* program, int mode, CVTXcommand* command, LPCWSTR label, const CPoint3& p,
                        int tx, int ty, int tz, int sep) {
  Framed(program, mode, sep, [&] {
    put_label(program, mode, label, 0);
    put_point_field(program, mode, command, p, tx, ty, tz, 0, 0, 0);
  });
}

void put_labelled_point_res(CVTXpart_program* program, int mode, CVTXcommand* command, UINT labelId,
                            const CPoint3& p, int tx, int ty, int tz, int sep) {
  put_labelled_point(program, mode, command, Loaded(labelId), p, tx, ty, tz, sep);
}

void put_labelled_point_full(CVTXpart_program* program, int mode, CVTXcommand* command, LPCWSTR label,
                             const CPoint3& p, int tx, int ty, int tz, int sep) {
  Framed(program, mode, sep, [&] {
    put_label(program, mode, label, 0);
    put_point_field_full(program, mode, command, p, tx, ty, tz, 0, 1, 0);
  });
}

void put_labelled_point_full_res(CVTXpart_program* program, int mode, CVTXcommand* command, UINT labelId,
                                 const CPoint3& p, int tx, int ty, int tz, int sep) {
  put_labelled_point_full(program, mode, command, Loaded(labelId), p, tx, ty, tz, sep);
}

// ---- points ----

void put_point(CVTXpart_program* program, int mode, CVTXcommand* command, const CPoint3& p, int tx, int ty, int tz,
               int index, int grouped, int sep) {
  PutPointWith(put_double_full, program, mode, command, p, tx, ty, tz, index, grouped != 0, sep);
}

void put_point_plain(CVTXpart_program* program, int mode, CVTXcommand* command, const CPoint3& p, int tx, int ty,
                     int tz, int index, int grouped, int sep) {
  PutPointWith(put_double, program, mode, command, p, tx, ty, tz, index, grouped != 0, sep);
}

void put_point_field(CVTXpart_program* program, int mode, CVTXcommand* command, const CPoint3& p, int tx, int ty,
                     int tz, int index, int grouped, int sep) {
  PutPointWith(put_double_field, program, mode, command, p, tx, ty, tz, index, grouped != 0, sep);
}

void put_point_field2(CVTXpart_program* program, int mode, CVTXcommand* command, const CPoint3& p, int tx, int ty,
                      int tz, int index, int grouped, int sep) {
  put_point_field(program, mode, command, p, tx, ty, tz, index, grouped, sep);
}

void put_point_field_full(CVTXpart_program* program, int mode, CVTXcommand* command, const CPoint3& p, int tx,
                          int ty, int tz, int index, int grouped, int sep) {
  PutPointWith(put_double_field_full, program, mode, command, p, tx, ty, tz, index, grouped != 0, sep);
}

void put_point_field_grouped(CVTXpart_program* program, int mode, CVTXcommand* command, const CPoint3& p, int tx,
                             int ty, int tz, int index, int sep) {
  PutPointWith(put_double_field_full, program, mode, command, p, tx, ty, tz, index, true, sep);
}

void put_point_by_kind(CVTXpart_program* program, int mode, CVTXcommand* command, const CPoint3& p, int kind,
                       int index, int sep) {
  bool polar = Polar(command);
  switch (kind) {
    case 2:
      if (polar) put_point_field(program, mode, command, p, 565, 566, 567, index, 0, sep);
      else put_point_field(program, mode, command, p, 7, 8, 9, index, 0, sep);
      return;
    case 3:
      if (polar) put_point_plain(program, mode, command, p, 568, 569, 570, index, 0, sep);
      else put_point_plain(program, mode, command, p, 22, 23, 24, index, 0, sep);
      return;
    case 27:
      if (polar) put_point_field(program, mode, command, p, 571, 572, 573, index, 0, sep);
      else put_point_field(program, mode, command, p, 19, 20, 21, index, 0, sep);
      return;
  }
  put_separator_if(program, mode, sep, SEP_BEFORE);
  put_separator_if(program, mode, sep, SEP_AFTER);
}

void put_target(CVTXpart_program* program, int mode, CVTXcommand* feature, int sep) {
  put_separator_if(program, mode, sep, SEP_BEFORE);
  put_text(program, mode, S_ES_TARG_FS, 0);
  CVTXcommand* alignment = nullptr;
  int workplane = 0;
  if (auto fn = CommandServices().CurrentAlignment) alignment = fn(program);
  if (auto fn = CommandServices().CurrentWorkplane) workplane = fn(program);
  bool polar = Polar(feature);
  CPoint3 target, vector;
  if (feature) {
    feature->gp(27, 0, polar ? 4 : 13, alignment, target, workplane);
    feature->gp(27, 4, 13, alignment, vector, workplane);
  }
  if (polar) put_point_field(program, mode, feature, target, 571, 572, 573, 0, 0, 0);
  else put_point_field(program, mode, feature, target, 19, 20, 21, 0, 0, 0);
  put_separator(program, mode);
  put_point_field_full(program, mode, feature, vector, 31, 32, 33, 0, 1, 0);
  put_separator_if(program, mode, sep, SEP_AFTER);
}
