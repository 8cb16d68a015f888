#include "core/files/RiruFileIO.h"

#include <cwchar>
#include <new>

#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/DTypeInfo.h"
#include "core/command/RiruInputReaders.h"
#include "core/files/FilePointer.h"
#include "core/helpers/CommandText.h"
#include "core/helpers/ListSearch.h"
#include "core/helpers/NumberFormat.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "core/values/RiruVar.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CStringArray.h"
#include "platform/afx/CStringList.h"

namespace {
const bool registered = RegisterCommandClass<CVTXRIRUFileIO>(97);

constexpr int SRC_EXPR = 134;
constexpr int READ_WRITE = 196;
constexpr int FILE_POINTER = 197;
constexpr int FIELD_WIDTH = 198;
constexpr int DIGIT_COUNT = 199;
constexpr UINT MSG_NOT_READABLE = 5850;
constexpr UINT MSG_NO_FILE_NAME = 5839;

D_TYPES::D_TYPE Field(int code) { return static_cast<D_TYPES::D_TYPE>(code); }

CString Upper(CString text) {
  text.MakeUpper();
  return text;
}

CString Number(UINT value) {
  CString s;
  s.Format(L"%d", static_cast<int>(value));
  return s;
}

// Field widths and digit counts come from typed, imported and stored text: anything
// but a number from 0 to MAX_FIELD is 0 or MAX_FIELD, so a damaged value never asks
// for a field of gigabytes.
constexpr double MAX_FIELD = 1000;
UINT FieldCount(double value) {
  if (!(value > 0)) return 0;
  return static_cast<UINT>(value > MAX_FIELD ? MAX_FIELD : value);
}

void PutSeparator(CVTXpart_program* p) { add_field(p, global_LocaleSeparator.GetString(), 0, 0, nullptr, 0, 0); }

bool IsQuoted(const CString& text) {
  return text.GetLength() >= 2 && text[0] == L'"' && text.Right(1) == L"\"";
}

// A parsed expression, freed with the tree.
struct Tree {
  CParseTree* tree = nullptr;
  explicit Tree(const CString& text) {
    if (auto parse = ProgramServices().ParseExpression) tree = parse(text);
  }
  ~Tree() {
    if (tree)
      if (auto release = ProgramServices().FreeExpression) release(tree);
  }
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;
};

// What a parsed item stands for: a text literal without its quotes, anything else as
// written.
CString NodeText(const CString& item) {
  Tree t(item);
  CRiruVar value;
  auto evaluate = ProgramServices().EvaluateExpression;
  if (t.tree && evaluate && evaluate(t.tree, value, nullptr) && value.type == CRiruVar::STRING) return value.str;
  CString text = item;
  text.Trim();
  return text;
}

}  // namespace

CVTXRIRUFileIO::CVTXRIRUFileIO(CVTXpart_program* program) : CVTXfile_io_object(program) {}

CString CVTXRIRUFileIO::TypeDescription() { return S_TV_RIRU_FILE_IO; }

void CVTXRIRUFileIO::AddItem(const CString& item, UINT width, UINT digits) {
  Items.push_back(item);
  FieldWidths.push_back(width);
  DigitCounts.push_back(digits);
}

// ---- text ----

void CVTXRIRUFileIO::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (!p || !(p->CurrentDisplayState() & 0x1)) return;
  if (mode == RIRU_OUTPUT_MODE) {
    WriteRiruText();
    return;
  }
  LineBreaks.clear();
  new_command_ex(mode, this);
  WriteEditText(mode);
  end_command_ex(mode, p);
}

void CVTXRIRUFileIO::WriteEditText(int mode) {
  CVTXpart_program* p = GetOwner();
  const CString keyword = S_ES_RIRU_FILE_IO + L"/";
  add_field(p, keyword.GetString(), 0, 0, nullptr, 0, 0);
  add_field(p, S_ES_RIRU_FILE_COMMANDS.GetString(), 0, 5 + Direction, nullptr, READ_WRITE, 0);
  PutSeparator(p);
  add_field(p, FilePointerName.GetString(), 0, 1, nullptr, FILE_POINTER, 0);
  PutSeparator(p);

  // A text line holds items while the running length stays within 250 characters.
  const int base = (DestinationVariable.GetLength() > 12 ? DestinationVariable.GetLength() : 12) +
                   keyword.GetLength() + FilePointerName.GetLength() + 7 - (Direction == DIRECTION_READ ? 1 : 0);
  int running = base;
  UINT onLine = 0;
  for (int i = 0; i < GetItemCount(); ++i) {
    const size_t k = static_cast<size_t>(i);
    const CString width = Number(FieldWidths[k]), digits = Number(DigitCounts[k]);
    running += Items[k].GetLength() + width.GetLength() + digits.GetLength() + 3;
    if (running > 250) {
      PutSeparator(p);
      add_field(p, L"$", 0, 0, nullptr, 0, 0);
      new_line_ex(mode, p);
      LineBreaks.push_back(onLine);
      onLine = 0;
      running = base;
    }
    add_field(p, Items[k].GetString(), 0, 1, nullptr, SRC_EXPR, i + 1);
    PutSeparator(p);
    add_field(p, width.GetString(), 0, 2, nullptr, FIELD_WIDTH, i + 1);
    PutSeparator(p);
    add_field(p, digits.GetString(), 0, 2, nullptr, DIGIT_COUNT, i + 1);
    PutSeparator(p);
    ++onLine;
  }
  add_field(p, L"", 0, 4, nullptr, SRC_EXPR, GetItemCount() + 1);
  PutSeparator(p);
}

void CVTXRIRUFileIO::WriteRiruText() {
  CVTXpart_program* p = GetOwner();
  auto text = [p](const CString& s) { add_field(p, s.GetString(), 0, 0, nullptr, 0, 0); };
  new_command(this);
  CString words, did;
  words.LoadString(12208);
  did.LoadString(12171);
  add_field(p, words.GetString(), 0, 5 + Direction, nullptr, READ_WRITE, 0);
  text(did + L"(");
  add_field(p, FilePointerName.GetString(), 0, 1, nullptr, FILE_POINTER, 0);
  text(L")");
  auto hasExpression = ProgramServices().HasFieldExpression;
  for (int i = 0; i < GetItemCount(); ++i) {
    const size_t k = static_cast<size_t>(i);
    text(L",");
    const bool expression = hasExpression && hasExpression(p, this, SRC_EXPR, i + 1);
    if (expression || Direction == DIRECTION_READ) {
      add_field(p, Items[k].GetString(), 0, 1, nullptr, SRC_EXPR, i + 1);
      if (expression && FieldWidths[k] && DigitCounts[k]) {
        text(L":");
        add_field(p, Number(FieldWidths[k]).GetString(), 0, 2, nullptr, FIELD_WIDTH, i + 1);
        text(L":");
        add_field(p, Number(DigitCounts[k]).GetString(), 0, 2, nullptr, DIGIT_COUNT, i + 1);
      }
    } else {
      const CString quoted = IsQuoted(Items[k]) ? Items[k] : L"\"" + Items[k] + L"\"";
      add_field(p, quoted.GetString(), 0, 1, nullptr, SRC_EXPR, i + 1);
    }
  }
  end_command(p);
}

int CVTXRIRUFileIO::postin(int kind, CStringList* tokens, CStringList*) {
  if (kind != RIRU_OUTPUT_MODE) return 0;
  Items.clear();
  FieldWidths.clear();
  DigitCounts.clear();
  if (!tokens) return 1;
  std::vector<CString> t;
  for (POSITION pos = tokens->GetHeadPosition(); pos;) t.push_back(tokens->GetNext(pos));
  int keyword = -1;
  for (const wchar_t* word : {L"READ", L"WRITE"}) {
    for (size_t i = 0; i < t.size() && keyword < 0; ++i)
      if (t[i].CompareNoCase(word) == 0) keyword = static_cast<int>(i);
    if (keyword >= 0) {
      Direction = word[0] == L'R' ? DIRECTION_READ : DIRECTION_WRITE;
      break;
    }
  }
  if (keyword < 0) return 1;
  size_t at = static_cast<size_t>(keyword) + 1;
  if (at < t.size() && t[at].CompareNoCase(L"DID") == 0) ++at;
  if (at >= t.size()) return 1;
  CVTXpart_program* p = GetOwner();
  FilePointerName = EvalExpressionText(p, this, FILE_POINTER, 0, t[at], false);
  const bool write = Direction == DIRECTION_WRITE;
  for (++at; at < t.size(); ++at) {
    const CString& token = t[at];
    const int index = GetItemCount() + 1;
    const int colon = token[0] == L'\'' ? -1 : token.Find(L':');
    if (colon < 0) {
      AddItem(write ? EvalExpressionText(p, this, SRC_EXPR, index, token, false) : token);
      continue;
    }
    const CString item = token.Left(colon), rest = token.Mid(colon + 1);
    const int second = rest.Find(L':');
    const CString width = second < 0 ? rest : rest.Left(second);
    const UINT w = FieldCount(EvalExpressionDouble(p, this, FIELD_WIDTH, index, width));
    const UINT d = second < 0 ? 0 : FieldCount(EvalExpressionDouble(p, this, DIGIT_COUNT, index, rest.Mid(second + 1)));
    AddItem(write ? EvalExpressionText(p, this, SRC_EXPR, index, item, false) : item, w, d);
  }
  return 0;
}

// ---- fields ----

DTypeInfoObjectList* CVTXRIRUFileIO::InitializeDTypeInformation() {
  auto* list = new (std::nothrow) DTypeInfoObjectList(97);
  if (!list) return nullptr;
  list->AddDType(Field(READ_WRITE), S_TV_DTYPE_READ_WRITE, 1, 1, 0);
  list->AddDType(Field(FILE_POINTER), S_TV_DTYPE_FILE_POINTER, 1, 1, 0);
  list->AddDType(Field(SRC_EXPR), S_TV_DTYPE_SRC_EXPR, 1, 1, 0);
  list->AddDType(Field(FIELD_WIDTH), S_TV_DTYPE_FIELD_WIDTH, 1, 1, 0);
  list->AddDType(Field(DIGIT_COUNT), S_TV_DTYPE_DIGIT_COUNT, 1, 1, 0);
  return RegisterDTypeInfoList(list);
}

int CVTXRIRUFileIO::GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG index) {
  int kind = 0;
  switch (static_cast<int>(type)) {
    case SRC_EXPR: kind = 4; break;
    case READ_WRITE: kind = 5; break;
    case FILE_POINTER: kind = 1; break;
    case FIELD_WIDTH:
    case DIGIT_COUNT: kind = 2; break;
    default: return CVTXfile_io_object::GetDTypeFormat(format, type, index);
  }
  format.decimals = kind;
  format.width = 0;
  return 1;
}

LONG CVTXRIRUFileIO::GetDTypeCount(D_TYPES::D_TYPE type) {
  switch (static_cast<int>(type)) {
    case SRC_EXPR:
    case FIELD_WIDTH:
    case DIGIT_COUNT: return GetItemCount();
    case READ_WRITE:
    case FILE_POINTER: return 1;
    default: return CVTXcommand::GetDTypeCount(type);
  }
}

D_TYPES::D_TYPE2* CVTXRIRUFileIO::get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& value) {
  const int t = static_cast<int>(type);
  const bool item = index >= 1 && index <= GetItemCount();
  const size_t k = item ? static_cast<size_t>(index - 1) : 0;
  switch (t) {
    case SRC_EXPR: return item ? new D_TYPES::D_TYPEText(Items[k]) : nullptr;
    case FIELD_WIDTH: return item ? new D_TYPES::D_TYPELong(static_cast<LONG>(FieldWidths[k]), 0) : nullptr;
    case DIGIT_COUNT: return item ? new D_TYPES::D_TYPELong(static_cast<LONG>(DigitCounts[k]), 0) : nullptr;
    case READ_WRITE:
      text = S_ES_RIRU_FILE_COMMANDS;
      value = Direction;
      return new D_TYPES::D_TYPEText(get_list_item(S_ES_RIRU_FILE_COMMANDS.GetString(), Direction));
    case FILE_POINTER: return new D_TYPES::D_TYPEText(FilePointerName);
    default: return CVTXfile_io_object::get_data(type, index, text, value);
  }
}

CVTXcommand* CVTXRIRUFileIO::read_text(CString text, D_TYPES::D_TYPE type, LONG index) {
  const int t = static_cast<int>(type);
  const bool item = index >= 1 && index <= GetItemCount();
  const size_t k = item ? static_cast<size_t>(index - 1) : 0;
  switch (t) {
    case SRC_EXPR:
      if (!item) {
        if (!text.IsEmpty() && index > GetItemCount()) AddItem(Upper(text));
      } else if (text.IsEmpty()) {
        Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(k));
        FieldWidths.erase(FieldWidths.begin() + static_cast<std::ptrdiff_t>(k));
        DigitCounts.erase(DigitCounts.begin() + static_cast<std::ptrdiff_t>(k));
      } else {
        Items[k] = Upper(text);
      }
      return nullptr;
    case READ_WRITE: Direction = std::wcstol(text.GetString(), nullptr, 10) != 0 ? 1 : 0; return nullptr;
    case FILE_POINTER: FilePointerName = Upper(text); return nullptr;
    case FIELD_WIDTH:
    case DIGIT_COUNT:
      if (item && !text.IsEmpty()) {
        (t == FIELD_WIDTH ? FieldWidths : DigitCounts)[k] = FieldCount(std::wcstol(text.GetString(), nullptr, 10));
      }
      return nullptr;
    default: return CVTXfile_io_object::read_text(text, type, index);
  }
}

int CVTXRIRUFileIO::convert_field_line(LONG, LONG& position, LONG& second, D_TYPES::D_TYPE& type, LONG& index) {
  if (position == 0 && second == 3) type = Field(FILE_POINTER);
  long item = 0;
  if (second == 0) {
    if (position < 4) return 1;
    position -= 5;
    item = position / 6;
  } else {
    const bool known = second >= 1 && static_cast<size_t>(second) <= LineBreaks.size();
    item = known ? position / 6 + static_cast<long>(LineBreaks[static_cast<size_t>(second - 1)]) : 0;
  }
  if (item >= 0 && item < GetItemCount()) {
    const long which = (position / 2) % 3;
    if (which == 1) type = Field(FIELD_WIDTH), index = item + 1;
    else if (which == 2) type = Field(DIGIT_COUNT), index = item + 1;
  }
  return 1;
}

int CVTXRIRUFileIO::CreatesOrModifiesVar(const CString& name, int strict, CString& found, int&, int&) {
  if (Direction != DIRECTION_READ) return 0;
  for (const CString& item : Items)
    if (SameVariableName(name, item, strict)) {
      found = item;
      return 1;
    }
  return 0;
}

// ---- running ----

int CVTXRIRUFileIO::executeprivate(int, int) {
  CVTXpart_program* p = GetOwner();
  if (!p) return 0;
  CVTXpart_program* m = p->GetMainProgram();
  CModalSettingsBase* list = m->ActiveSettings;
  if (!bit(MARKED) || m->ImportMode || (list && list->PathMode)) return 0;
  CVTXFilePointer* file = FilePointersOf(p).FindFilePointer(FilePointerName);
  if (!file) return 0;
  if (Direction == DIRECTION_READ) Read(file, AfxLoadString(MSG_NO_FILE_NAME));
  else Write(file);
  SetSequenceNumber(++m->SequenceCounter);
  return 0;
}

void CVTXRIRUFileIO::Read(CVTXFilePointer* file, const CString& noName) {
  if (file->GetOpenMode() != MODE_READ) return Report(MSG_NOT_READABLE, noName);
  for (size_t k = 0; k < Items.size(); ++k) {
    DestinationVariable = Items[k];
    CheckVariableName();
    if (VariableState != 1) continue;
    CString text;
    const int read = FieldWidths[k] ? file->ReadBlock(static_cast<long>(FieldWidths[k]), text)
                                    : file->ReadUpTo(L" ,\n", text);
    if (!read) {
      Report(MSG_NOT_READABLE, noName);
      continue;
    }
    const bool ended = read == CVTXFilePointer::READ_END && text.IsEmpty();
    AssignResultToVariable(ended ? TextValue(L"EOF") : NumberOrTextValue(text));
  }
  VariableState = -1;
}

void CVTXRIRUFileIO::Write(CVTXFilePointer* file) {
  if (file->GetOpenMode() != MODE_WRITE && file->GetOpenMode() != MODE_APPEND) return;
  for (size_t k = 0; k < Items.size(); ++k) {
    const CString& item = Items[k];
    const int width = static_cast<int>(FieldWidths[k]), digits = static_cast<int>(DigitCounts[k]);
    CString out = item;
    if ((width || digits) && Tree(item).tree) {
      const CRiruVar value = NumberOrTextValue(item);
      CString format;
      if (value.type == CRiruVar::REAL) {
        format.Format(L"%%%d.%dlf", width, digits);
        out.Format(format.GetString(), value.d);
      } else if (value.type == CRiruVar::INTEGER) {
        format.Format(L"%%%dd", width);
        out.Format(format.GetString(), value.i);
      } else {
        format.Format(L"%%%ds", width);
        out.Format(format.GetString(), NodeText(item).GetString());
      }
    }
    file->WriteText(out);
  }
}

// ---- storage ----

void CVTXRIRUFileIO::Serialize(CArchive& ar) {
  CVTXfile_io_object::Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<LONG>(Direction);
    CStringArray items;
    for (const CString& item : Items) items.Add(item);
    items.Serialize(ar);
    for (size_t k = 0; k < Items.size(); ++k) ar << static_cast<LONG>(FieldWidths[k]) << static_cast<LONG>(DigitCounts[k]);
    return;
  }
  LONG direction = 0;
  ar >> direction;
  CStringArray items;
  items.Serialize(ar);
  std::vector<CString> read;
  std::vector<UINT> widths, digits;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    LONG w = 0, d = 0;
    ar >> w >> d;
    read.push_back(items[i]);
    widths.push_back(FieldCount(w));
    digits.push_back(FieldCount(d));
  }
  Direction = direction != 0 ? DIRECTION_WRITE : DIRECTION_READ;
  Items = std::move(read);
  FieldWidths = std::move(widths);
  DigitCounts = std::move(digits);
}
