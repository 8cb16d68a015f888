// START ALIGNMENT as text: the edit-window line and its fields, program text and RIRU
// import, field access, and the RIRU output lines.
#include <cwchar>

#include "alignments/start_align.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/helpers/CommandText.h"
#include "core/helpers/FeatureIds.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/ListSearch.h"
#include "core/helpers/NumberFormat.h"
#include "core/helpers/TextTools.h"
#include "core/helpers/search_id.h"
#include "core/callbacks/AlignmentFollowUps.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CStringList.h"
#include "platform/crt/WideCrt.h"

namespace {
constexpr int ID_FIELD = 2;
constexpr int RECALL_FIELD = 3;
constexpr int LIST_FIELD = 153;
constexpr int LEVEL_ALIGN = 2;
constexpr int ITER_ALIGN = 12;
constexpr int BF3D_ALIGN = 15;

CString Token(CStringList* tokens, INT_PTR i) {
  if (!tokens || i < 0 || i >= tokens->GetCount()) return CString();
  return tokens->GetAt(tokens->FindIndex(i));
}

INT_PTR FindToken(CStringList* tokens, const CString& word, INT_PTR from = 0) {
  if (!tokens) return -1;
  for (INT_PTR i = from; i < tokens->GetCount(); ++i)
    if (Token(tokens, i) == word) return i;
  return -1;
}

bool EditWindowWritingOnItsOwn(CVTXpart_program* p) {
  auto rebuilding = CommandServices().EditWindowRebuilding;
  auto bulk = HelperServices().EditWindowBulk;
  return (rebuilding && rebuilding(p)) || (bulk && bulk(p));
}
}  // namespace

CString CVTXstart_align::RiruDatumLine() {
  CString line;
  const CString myId = get_id(0, 0);
  if (machine_to_part.IsIdentity()) {
    line.Format(L"DA(%s)=DATSET/MCS\n", myId.GetString());
    return line;
  }
  line.Format(L"DA(%s)=DATSET/TRMATX", myId.GetString());
  CVTXpart_program* p = GetOwner();
  // The three axes first, then the origin, each in x, y, z order.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) line += CString(L",") + dblstr(p, machine_to_part.m_matrix[row][col]);
  for (int col = 0; col < 3; ++col) line += CString(L",") + dblstr(p, machine_to_part.m_origin[col]);
  line += L"\n";
  return line;
}

void CVTXstart_align::riru_out(int) {
  CVTXpart_program* p = GetOwner();
  if (!p || !p->RiruOutputFile) return;
  if (auto write = CommandServices().RiruWriteLine) write(p->RiruOutputFile, RiruDatumLine());
}

void CVTXstart_align::WriteRIRUHelperCode(PostOutFile* file) {
  CVTXcommand::WriteRIRUHelperCode(file);
  CString line;
  if (recalls_current) {
    line.Format(L"$$ VTX_ALIGNMENT:%s:'VTX__CURRENT_ALIGNMENT__'\n", get_id(0, 0).GetString());
  } else {
    const CString recalled = recalled_alignment ? recalled_alignment->get_id(0, 0) : CString();
    line.Format(L"$$ VTX_ALIGNMENT:%s:'%s'\n", get_id(0, 0).GetString(), recalled.GetString());
  }
  if (file)
    if (auto write = CommandServices().RiruWriteLine) write(file, line);
}

void CVTXstart_align::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  CVTXcommand* remembered = CurrentAlignmentOf(p);
  SetCurrentAlignmentOf(p, this);
  const bool executing = ProgramExecuteMode(p) != 0;
  if (!executing && !EditWindowWritingOnItsOwn(p) && check_sequence()) Reevaluate();

  const DWORD state = p->CurrentDisplayState();
  const bool report = (state & 0x40) != 0;
  const bool shown = report ? (state & 4) != 0 : (state & 0x400) != 0;
  if (shown) {
    if (report) {
      new_command(this);
      CString line;
      line.Format(S_ALI_CHANGED.GetString(), get_id(0, 0).GetString());
      add_field(p, line.GetString(), 0, 0, nullptr, 0, 0);
      new_line(p);
      add_field(p, L" ", 0, 0, nullptr, 0, 0);
      end_command(p);
    } else if (mode == 1) {
      if (GetNext()) WriteRiruText(p);
    } else {
      new_command(this);
      add_field(p, get_id(0, 0).GetString(), 0, 1, nullptr, ID_FIELD, 0);
      const CString label = S_ES_ALIGNMENT_START + global_LocaleSeparator + S_ES_RECALL + L":";
      add_field(p, label.GetString(), 0, 0, nullptr, 0, 0);
      CString recall;
      if (recalls_current) recall = CurrentAlignmentKeyword();
      else if (recalled_alignment) recall = recalled_alignment->get_id(0, 0);
      add_field(p, recall.GetString(), 0, 1, nullptr, RECALL_FIELD, 0);
      const CString list = global_LocaleSeparator + S_ES_LIST + L"=";
      add_field(p, list.GetString(), 0, 0, nullptr, 0, 0);
      add_field(p, S_ES_NO_YES_TOGGLE.GetString(), 1, 5 + (bit(ALIGNMENT_LIST) ? 1 : 0), nullptr, LIST_FIELD, 0);
      end_command(p);
    }
  }
  if (executing) SetCurrentAlignmentOf(p, remembered);
}

void CVTXstart_align::WriteRiruText(CVTXpart_program* p) {
  datum_statement_counter = 1;
  const int firstType = GetNext() ? GetNext()->type() : 0;
  bool written = false;
  if (recalled_alignment && !recalls_current && firstType != BF3D_ALIGN && firstType != ITER_ALIGN) {
    new_command(this);
    written = true;
    CString word;
    word.LoadString(12067);
    add_field(p, (word + L"DA(").GetString(), 0, 0, nullptr, 0, 0);
    add_field(p, recalled_alignment->get_id(0, 0).GetString(), 0, 1, nullptr, RECALL_FIELD, 0);
    add_field(p, L")", 0, 0, nullptr, 0, 0);
    if (firstType == LEVEL_ALIGN) new_line(p);
  }
  datum_statements_written = firstType == LEVEL_ALIGN ? 1 : 0;
  if (datum_statements_written) {
    if (auto fn = StartAlignServices().WriteAlignmentRiruDatums) {
      if (!written) new_command(this);
      written = true;
      fn(p, GetNext(), recalled_alignment != nullptr ? 1 : 0);
    }
  }
  if (written) end_command(p);
}

CVTXcommand* CVTXstart_align::read_text(CString text, D_TYPES::D_TYPE type, LONG) {
  CVTXpart_program* p = GetOwner();
  switch (static_cast<int>(type)) {
    case ID_FIELD:
      check_id(text, 1);
      set_id(text);
      if (p) p->AlignmentIdChanged = 1;
      break;
    case RECALL_FIELD:
      recalls_current = 0;
      if (text.CompareNoCase(CurrentAlignmentKeyword()) == 0) {
        recalls_current = 1;
        recalled_alignment = nullptr;
      } else {
        // The own id finds the alignment of that name before this one, never this one.
        CVTXcommand* start = text.CompareNoCase(id) == 0 ? GetPrev() : this;
        CVTXcommand* found = start ? search_id(p, text.GetString(), 0, 0, start) : nullptr;
        recalled_alignment = found != this ? found : nullptr;
      }
      break;
    case LIST_FIELD:
      sbit(ALIGNMENT_LIST, _wtoi(text.GetString()) & 0xFF);
      if (p) load_alignments(p);
      break;
    default: break;
  }
  return nullptr;
}

D_TYPES::D_TYPE2* CVTXstart_align::get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) {
  switch (static_cast<int>(type)) {
    case ID_FIELD: return new D_TYPES::D_TYPEText(id);
    case RECALL_FIELD:
      if (recalls_current) return new D_TYPES::D_TYPEText(CurrentAlignmentKeyword());
      if (recalled_alignment) return new D_TYPES::D_TYPEText(recalled_alignment->get_id(0, 0));
      return nullptr;
    case LIST_FIELD:
      text = S_ES_NO_YES_TOGGLE;
      number = bit(ALIGNMENT_LIST) ? 1 : 0;
      return new D_TYPES::D_TYPEText(get_list_item(text.GetString(), number));
    default: return CVTXcommand::get_data(type, index, text, number);
  }
}

int CVTXstart_align::convert_field_line(LONG line, LONG&, LONG&, D_TYPES::D_TYPE& type, LONG&) {
  switch (line) {
    case 0: type = static_cast<D_TYPES::D_TYPE>(ID_FIELD); return 1;
    case 2: type = static_cast<D_TYPES::D_TYPE>(RECALL_FIELD); return 1;
    case 4: type = static_cast<D_TYPES::D_TYPE>(LIST_FIELD); return 1;
    default: return 0;
  }
}

int CVTXstart_align::postin(int mode, CStringList* tokens, CStringList*) {
  CVTXpart_program* p = GetOwner();
  if (mode == 4) {
    set_id(Token(tokens, 0));
    const INT_PTR recallAt = FindToken(tokens, S_ES_RECALL);
    CString recall;
    INT_PTR next = -1;
    if (recallAt >= 0) {
      recall = Token(tokens, recallAt + 1);
      next = recallAt + 2;
      // A recall id that holds a ":" arrives split in two tokens.
      if (next < tokens->GetCount() && Token(tokens, next) != S_ES_LIST) {
        recall += L":" + Token(tokens, next);
        ++next;
      }
    }
    ResolveRecall(recall);
    sbit(ALIGNMENT_LIST, 1);
    const INT_PTR listAt = FindToken(tokens, S_ES_LIST);
    if (listAt >= 0 && listAt + 1 < tokens->GetCount()) {
      const int item = find_list_item(S_ES_NO_YES_TOGGLE.GetString(), Token(tokens, listAt + 1).GetString());
      if (item >= 0) sbit(ALIGNMENT_LIST, item);
    }
    SetCurrentAlignmentOf(p, this);
    return 0;
  }
  if (mode == 1) {
    const INT_PTR repost = FindToken(tokens, L"~~REPOST_ALIGNMENT~~");
    auto toProgramId = [](const CString& t) { return make_RIRU_id(t); };
    if (repost >= 0) {
      if (repost + 2 >= tokens->GetCount()) return 1;
      set_id(toProgramId(Token(tokens, repost + 1)));
      const CString recall = Token(tokens, repost + 2);
      recalled_alignment = nullptr;
      recalls_current = 0;
      if (recall.CompareNoCase(L"VTX__CURRENT_ALIGNMENT__") == 0) recalls_current = 1;
      else if (!recall.IsEmpty()) ResolveRecall(toProgramId(recall));
    } else if (Token(tokens, 0) == L"ITERAT") {
      create_id(p, kType, id);
      recalled_alignment = nullptr;
      recalls_current = 1;
    } else {
      if (tokens->GetCount() < 4) return 1;
      if (Token(tokens, 1) != L"FA") set_id(toProgramId(Token(tokens, 1)));
      recalled_alignment = nullptr;
      recalls_current = Token(tokens, 3) != L"MCS" ? 1 : 0;
    }
    SetCurrentAlignmentOf(p, this);
    return 0;
  }
  return 0;
}
