#pragma once
// The emitters of command text: each writes one piece (a label, keyword list, number,
// text or point) as a field of the current line through the program's command-text
// writer. `mode` 1 is the RIRU output mode, in which every line is wrapped as a
// DMESW/COMAND,'...' comment statement; any other value is the ordinary text.
//
// Separator flags (`sep`): bit 1 writes a separator before the piece, bit 2 after it.
// Numbers go through dblstr with the program's decimals or dblvstr at full precision.
#include "platform/afx/CString.h"

class CPoint3;
class CVTXcommand;
class CVTXpart_program;

enum : int { RIRU_OUTPUT_MODE = 1 };
enum : int { SEP_BEFORE = 1, SEP_AFTER = 2 };

// ---- lines and commands ----
int new_command_ex(int mode, CVTXcommand* command);
void new_line_ex(int mode, CVTXpart_program* program);
void end_command_ex(int mode, CVTXpart_program* program);
// "F(CIR1)" (blanks round it allowed) gives "CIR1"; anything else comes back unchanged.
CString make_RIRU_id(const CString& text);
// Item n (from 0) of a list whose items are separated by the character code 1.
CString get_list_item(LPCWSTR list, int n);

// ---- separators, blanks and breaks ----
void put_separator(CVTXpart_program* program, int mode);
void put_separator_if(CVTXpart_program* program, int mode, int flags, int bit);
void put_comma(CVTXpart_program* program);
void put_continuation(CVTXpart_program* program, int mode);
void put_separator_continuation(CVTXpart_program* program, int mode);
void put_two_blanks(CVTXpart_program* program);
void put_indent(CVTXpart_program* program);
void put_indent_wide(CVTXpart_program* program);
void end_text_line(CVTXpart_program* program);
void new_line_two_blanks(CVTXpart_program* program);
void break_text_line(CVTXpart_program* program, int mode);
void break_text_line_wide(CVTXpart_program* program, int mode);

// ---- values and texts ----
void put_double(CVTXpart_program* program, int mode, double x, int typeCode, int index, int sep);
void put_double_field(CVTXpart_program* program, int mode, double x, int typeCode, int index, int sep);
void put_double_full(CVTXpart_program* program, int mode, double x, int typeCode, int index, int sep);
void put_double_field_full(CVTXpart_program* program, int mode, double x, int typeCode, int index, int sep);
void put_int_field(CVTXpart_program* program, int mode, int x, int typeCode, int index, int sep);
void put_text(CVTXpart_program* program, int mode, LPCWSTR text, int sep);
void put_text_res(CVTXpart_program* program, int mode, UINT stringId, int sep);
void put_text_typed(CVTXpart_program* program, int mode, LPCWSTR text, int typeCode, int sep);
void put_text_field(CVTXpart_program* program, int mode, LPCWSTR text, int typeCode, int sep);
void put_id_field(CVTXpart_program* program, int mode, LPCWSTR text);
void put_label(CVTXpart_program* program, int mode, LPCWSTR text, int sep);
void put_label_res(CVTXpart_program* program, int mode, UINT stringId, int sep);
void put_toggle_field(CVTXpart_program* program, int mode, LPCWSTR list, int n, int typeCode, int index, int sep);
void put_toggle_field_text(CVTXpart_program* program, int mode, const CString& list, int n, int typeCode, int index,
                           int sep);
void put_toggle_field_res(CVTXpart_program* program, int mode, UINT listId, int n, int typeCode, int index, int sep);
void put_toggle_field_res_plain(CVTXpart_program* program, int mode, UINT listId, int n, int typeCode, int index,
                                int sep);

// ---- labelled values ----
void put_labelled_double(CVTXpart_program* program, int mode, LPCWSTR label, double x, int typeCode, int sep);
void put_labelled_double_res(CVTXpart_program* program, int mode, UINT labelId, double x, int typeCode, int sep);
void put_labelled_int(CVTXpart_program* program, int mode, LPCWSTR label, int x, int typeCode, int sep);
// A length kept in millimetres shown in program units (no separators).
void put_labelled_length_from_mm(CVTXpart_program* program, int mode, LPCWSTR label, double mm, int typeCode);
void put_labelled_length_from_mm(CVTXpart_program* program, int mode, UINT labelId, double mm, int typeCode);
void put_labelled_length_from_mm(CVTXpart_program* program, int mode, LPCWSTR label, double mm, int typeCode,
                                 int index);
// A length in program units shown in millimetres.
void put_labelled_length_to_mm(CVTXpart_program* program, int mode, LPCWSTR label, double x, int typeCode, int sep);
void put_labelled_length_to_mm(CVTXpart_program* program, int mode, UINT labelId, double x, int typeCode, int sep);
void put_labelled_toggle(CVTXpart_program* program, int mode, LPCWSTR label, LPCWSTR list, int n, int typeCode,
                         int sep);
void put_labelled_res_toggle(CVTXpart_program* program, int mode, LPCWSTR label, UINT listId, int n, int typeCode,
                             int sep);
void put_labelled_toggle_res(CVTXpart_program* program, int mode, UINT labelId, LPCWSTR list, int n, int typeCode,
                             int sep);
void put_labelled_toggle_both_res(CVTXpart_program* program, int mode, UINT labelId, UINT listId, int n,
                                  int typeCode, int sep);
void put_labelled_point(CVTXpart_program* program, int mode, CVTXcommand* command, LPCWSTR label, const CPoint3& p,
                        int tx, int ty, int tz, int sep);
void put_labelled_point_res(CVTXpart_program* program, int mode, CVTXcommand* command, UINT labelId,
                            const CPoint3& p, int tx, int ty, int tz, int sep);
void put_labelled_point_full(CVTXpart_program* program, int mode, CVTXcommand* command, LPCWSTR label,
                             const CPoint3& p, int tx, int ty, int tz, int sep);
void put_labelled_point_full_res(CVTXpart_program* program, int mode, CVTXcommand* command, UINT labelId,
                                 const CPoint3& p, int tx, int ty, int tz, int sep);

// ---- points: X, then Y and Z each after a separator; `grouped` makes them one
// field group of the edit window starting at the command ----
void put_point(CVTXpart_program* program, int mode, CVTXcommand* command, const CPoint3& p, int tx, int ty, int tz,
               int index, int grouped, int sep);
void put_point_plain(CVTXpart_program* program, int mode, CVTXcommand* command, const CPoint3& p, int tx, int ty,
                     int tz, int index, int grouped, int sep);
void put_point_field(CVTXpart_program* program, int mode, CVTXcommand* command, const CPoint3& p, int tx, int ty,
                     int tz, int index, int grouped, int sep);
void put_point_field2(CVTXpart_program* program, int mode, CVTXcommand* command, const CPoint3& p, int tx, int ty,
                      int tz, int index, int grouped, int sep);
void put_point_field_full(CVTXpart_program* program, int mode, CVTXcommand* command, const CPoint3& p, int tx,
                          int ty, int tz, int index, int grouped, int sep);
void put_point_field_grouped(CVTXpart_program* program, int mode, CVTXcommand* command, const CPoint3& p, int tx,
                             int ty, int tz, int index, int sep);
// Kind 2 value fields (codes 7-9, polar 565-567), 3 plain numbers (22-24, polar
// 568-570), 27 value fields (19-21, polar 571-573); other kinds only the separators.
void put_point_by_kind(CVTXpart_program* program, int mode, CVTXcommand* command, const CPoint3& p, int kind,
                       int index, int sep);
// The target keyword, the feature's target point in the current alignment and its
// target vector at full precision, grouped.
void put_target(CVTXpart_program* program, int mode, CVTXcommand* feature, int sep);
