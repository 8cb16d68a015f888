#include "core/files/file_io_object.h"

#include <cwchar>
#include <cwctype>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/DTypeInfo.h"
#include "core/helpers/CommandText.h"
#include "core/helpers/FeatureIds.h"
#include "core/helpers/ListSearch.h"
#include "core/helpers/NumberFormat.h"
#include "core/helpers/search_UID.h"
#include "core/helpers/search_id.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CStringList.h"

namespace {
const bool registered = RegisterCommandClass<CVTXfile_io_object>(96);

// Field data types of the command.
constexpr int DEST_EXPR = 133;
constexpr int SRC_EXPR = 134;
constexpr int FILE_NAME = 152;
constexpr int READ_WRITE = 196;
constexpr int FILE_POINTER = 197;
constexpr int FILE_COMMAND_TYPE = 206;
constexpr int BUFFER_SIZE = 207;
constexpr int FAIL_ON_EXIST = 208;
constexpr int FILE_CLOSE_OPT = 539;

constexpr int ERROR_STYLE = 16;
constexpr int LAST_OPERATION = CVTXfile_io_object::FIO_READ_UP_TO;

D_TYPES::D_TYPE Field(int code) { return static_cast<D_TYPES::D_TYPE>(code); }

// The summary text, tree image and help context of each operation.
struct OperationRow {
  const CString* summary;
  unsigned image;
  DWORD help;
};
const OperationRow kOperations[] = {
    {&S_TV_FILEIO_OPEN, 158, 2245},           {&S_TV_FILEIO_CLOSE, 160, 2247},
    {&S_TV_FILEIO_WRITELINE, 157, 2259},      {&S_TV_FILEIO_READLINE, 151, 2251},
    {&S_TV_FILEIO_WRITECHARACTER, 156, 2257}, {&S_TV_FILEIO_READCHARACTER, 150, 2249},
    {&S_TV_FILEIO_WRITEBLOCK, 155, 2261},     {&S_TV_FILEIO_READBLOCK, 149, 2253},
    {&S_TV_FILEIO_REWIND, 153, 2263},         {&S_TV_FILEIO_SAVEPOSITION, 154, 2265},
    {&S_TV_FILEIO_RECALLPOSITION, 152, 2267}, {&S_TV_FILEIO_COPY, 159, 2269},
    {&S_TV_FILEIO_MOVE, 161, 2271},           {&S_TV_FILEIO_DELETE, 146, 2273},
    {&S_TV_FILEIO_EXISTS, 148, 2275},         {&S_TV_FILEIO_DIALOG, 147, 2277},
    {&S_TV_FILEIO_READUPTO, 271, 2255},
};
const OperationRow* Row(int operation) {
  return operation >= 0 && operation <= LAST_OPERATION ? &kOperations[operation] : nullptr;
}

bool UsesFilePointer(int op) { return (op >= 0 && op <= 10) || op == 16; }
bool UsesFileName(int op) { return op == 0 || (op >= 11 && op <= 14); }
bool UsesSecondName(int op) { return op == 11 || op == 12; }
bool UsesSource(int op) { return op == 2 || op == 3 || op == 4 || op == 6 || op == 15 || op == 16; }

CString Upper(CString text) {
  text.MakeUpper();
  return text;
}

// The text before the first "[" and then before the first ".".
CString BaseName(const CString& name) {
  CString base = name;
  const int bracket = base.Find(L'[');
  if (bracket >= 0) base = base.Left(bracket);
  const int dot = base.Find(L'.');
  if (dot >= 0) base = base.Left(dot);
  return base;
}

// The braced names "{...}" of a text, in order.
std::vector<CString> BracedNames(const CString& text) {
  std::vector<CString> names;
  int from = 0;
  for (;;) {
    const int open = text.Find(L'{', from);
    const int close = text.Find(L'}', from);
    if (open < 0 || close < 0 || open > close) break;
    names.push_back(text.Mid(open + 1, close - open - 1));
    from = close + 1;
  }
  return names;
}

bool SameVariable(const CString& name, const CString& candidate, int strict) {
  if (strict) {
    int side = 0, matched = 0;
    if (auto match = ProgramServices().MatchVariableNames) return match(name, candidate, side, matched) != 0;
    return name.CompareNoCase(candidate) == 0;
  }
  return BaseName(name).CompareNoCase(BaseName(candidate)) == 0;
}

// The typed command text split into tokens: at "," and "=" outside double quotes, at
// the first "/" of a line outside quotes and at line ends; a "$" before a line end is
// dropped, tokens are trimmed and empty ones skipped.
std::vector<CString> SplitCommandText(const CString& text) {
  std::vector<CString> tokens;
  CString current;
  bool quoted = false, slashSeen = false;
  auto flush = [&] {
    current.Trim();
    if (!current.IsEmpty()) tokens.push_back(current);
    current.Empty();
  };
  const int n = text.GetLength();
  for (int i = 0; i < n; ++i) {
    const wchar_t c = text[i];
    if (c == L'"') quoted = !quoted;
    if (c == L'\r' || c == L'\n') {
      CString trimmed = current;
      trimmed.TrimRight();
      if (trimmed.Right(1) == L"$") current = trimmed.Left(trimmed.GetLength() - 1);
      flush();
      slashSeen = false;
      quoted = false;
      continue;
    }
    if (!quoted && (c == L',' || c == L'=' || (c == L'/' && !slashSeen))) {
      if (c == L'/') slashSeen = true;
      flush();
      continue;
    }
    current += c;
  }
  CString trimmed = current;
  trimmed.TrimRight();
  if (trimmed.Right(1) == L"$") current = trimmed.Left(trimmed.GetLength() - 1);
  flush();
  return tokens;
}

int FindWord(const CString& list, const CString& word) {
  int index = -1;
  if (!find_list_item_index(list.GetString(), Upper(word).GetString(), &index)) return -1;
  return index;
}

void PutSeparator(CVTXpart_program* p) { add_field(p, global_LocaleSeparator.GetString(), 0, 0, nullptr, 0, 0); }

}  // namespace

CString NormaliseFileIoName(const CString& name) {
  // File names keep their case: the file systems the program runs on tell cases apart.
  CString out = name;
  out.Replace(L'/', L'\\');
  return out;
}

bool CVTXfile_io_object::SameVariableName(const CString& name, const CString& candidate, int strict) {
  return SameVariable(name, candidate, strict);
}

bool CVTXfile_io_object::ReadsIntoVariable(int op) {
  return op == FIO_READ_LINE || op == FIO_READ_CHARACTER || op == FIO_READ_BLOCK || op == FIO_EXISTS ||
         op == FIO_DIALOG || op == FIO_READ_UP_TO;
}

CVTXfile_io_object::CVTXfile_io_object(CVTXpart_program* program) : CVTXcommand(program) {
  if (!program) return;
  // A new command reads into a variable that no other command of the program assigns.
  CString id;
  for (int tries = 0; tries < 10000; ++tries) {
    create_id(program, 195, id);
    if (id.IsEmpty()) break;
    bool taken = false;
    for (CVTXcommand* c = program->GetMainProgram()->FirstCommand; c && !taken; c = c->GetNext()) {
      CString found;
      int a = 0, b = 0;
      taken = c != this && c->CreatesOrModifiesVar(id, 0, found, a, b);
    }
    if (!taken) break;
  }
  DestinationVariable = id;
}

void CVTXfile_io_object::markprivate(int) { sbit(MARKED, 1); }

DWORD CVTXfile_io_object::get_help_context() { return Row(Operation) ? Row(Operation)->help : 1; }
unsigned int CVTXfile_io_object::GetImageNumber() { return Row(Operation) ? Row(Operation)->image : 0; }
CString CVTXfile_io_object::TypeDescription() { return Row(Operation) ? *Row(Operation)->summary : S_TV_FILE_IO; }

CString CVTXfile_io_object::GetAdditionalHeaderLineInformation() {
  const int op = Operation;
  if ((op == FIO_OPEN || op == FIO_DELETE || op == FIO_EXISTS) && !FileName.IsEmpty())
    return FileName.GetLength() > 30 ? L" - ..." + FileName.Right(30) : L" - " + FileName;
  if (UsesSource(op) && !SourceExpression.IsEmpty())
    return SourceExpression.GetLength() > 30 ? L" - " + SourceExpression.Left(30) + L"..." : L" - " + SourceExpression;
  if (UsesSecondName(op) && (!FileName.IsEmpty() || !SecondFileName.IsEmpty())) {
    auto namePart = [](const CString& f) { return f.Mid(f.ReverseFind(L'\\') + 1); };
    return L" - " + namePart(FileName) + L" -> " + namePart(SecondFileName);
  }
  return CString();
}

int CVTXfile_io_object::is_ready() {
  CVTXpart_program* p = GetOwner();
  return p && p->IsCommandDoneOnAllArms(true) == 1 ? 1 : 0;
}

int CVTXfile_io_object::CommandRequiresSynchronization() {
  CVTXpart_program* p = GetOwner();
  CModalSettingsBase* list = p ? p->GetMainProgram()->ActiveSettings : nullptr;
  if (list && list->PathMode) return 0;
  return IsMarkedForMoreThanOneArm();
}

CFileIoServices& FileIoServices() {
  static CFileIoServices services;
  return services;
}

int CVTXfile_io_object::create_dialog(CDialog*& dialog) {
  dialog = nullptr;
  if (auto run = FileIoServices().RunDialog) run(this);
  return 0;
}

// ---- text ----

void CVTXfile_io_object::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (!p || !(p->CurrentDisplayState() & 0x1)) return;
  if (mode == RIRU_OUTPUT_MODE && (Operation == FIO_OPEN || Operation == FIO_CLOSE || Operation == FIO_WRITE_CHARACTER ||
                                   Operation == FIO_READ_CHARACTER || Operation == FIO_DELETE)) {
    WriteRiruText();
    return;
  }
  new_command_ex(mode, this);
  WriteEditText();
  end_command_ex(mode, p);
}

void CVTXfile_io_object::WriteEditText() {
  CVTXpart_program* p = GetOwner();
  const int op = Operation;
  bool wroteId = false;
  if (ReadsIntoVariable(op)) {
    if (VariableState == -1) CheckVariableName();
    add_field(p, DestinationVariable.GetString(), VariableState == 0 ? ERROR_STYLE : 0, 4, nullptr, DEST_EXPR, 0);
    wroteId = true;
  } else if (op == FIO_OPEN) {
    add_field(p, FilePointerName.GetString(), 0, 1, nullptr, FILE_POINTER, 0);
    wroteId = true;
  }
  const CString keyword = (wroteId ? CString(L"=") : CString()) + S_ES_FILE + L"/";
  add_field(p, keyword.GetString(), 0, 0, nullptr, 0, 0);
  add_field(p, S_ES_FILE_COMMANDS.GetString(), 0, 5 + op, nullptr, FILE_COMMAND_TYPE, 0);
  PutSeparator(p);
  if (UsesFileName(op)) add_field(p, FileName.GetString(), 0, 1, nullptr, FILE_NAME, 1);
  else if (op == FIO_DIALOG) add_field(p, SourceExpression.GetString(), 0, 1, nullptr, SRC_EXPR, 0);
  else add_field(p, FilePointerName.GetString(), 0, 1, nullptr, FILE_POINTER, 0);

  switch (op) {
    case FIO_OPEN:
      PutSeparator(p);
      add_field(p, S_ES_FILE_OPEN_MODES.GetString(), 0, 5 + OpenMode - 1, nullptr, READ_WRITE, 0);
      break;
    case FIO_CLOSE:
      PutSeparator(p);
      add_field(p, S_ES_FILE_CLOSE_OPT.GetString(), 0, 5 + CloseOption, nullptr, FILE_CLOSE_OPT, 0);
      break;
    case FIO_WRITE_LINE:
    case FIO_WRITE_CHARACTER:
    case FIO_WRITE_BLOCK:
      PutSeparator(p);
      add_field(p, SourceExpression.GetString(), 0, 1, nullptr, SRC_EXPR, 0);
      break;
    case FIO_READ_LINE:
      PutSeparator(p);
      add_field(p, SourceExpression.GetString(), IsReadFormatValid() ? 0 : ERROR_STYLE, 4, nullptr, SRC_EXPR, 0);
      break;
    case FIO_READ_UP_TO:
      PutSeparator(p);
      add_field(p, SourceExpression.GetString(), 0, 4, nullptr, SRC_EXPR, 0);
      break;
    case FIO_READ_BLOCK: {
      PutSeparator(p);
      CString size;
      size.Format(L"%ld", static_cast<long>(BlockSize));
      add_field(p, size.GetString(), 0, 2, nullptr, BUFFER_SIZE, 0);
      break;
    }
    case FIO_COPY:
    case FIO_MOVE:
      PutSeparator(p);
      add_field(p, SecondFileName.GetString(), 0, 1, nullptr, FILE_NAME, 2);
      if (op == FIO_COPY) {
        PutSeparator(p);
        add_field(p, S_ES_FAIL_IF_EXISTS_MODES.GetString(), 0, 5 + FailIfExists, nullptr, FAIL_ON_EXIST, 0);
      }
      break;
    default: break;
  }
}

void CVTXfile_io_object::WriteRiruText() {
  CVTXpart_program* p = GetOwner();
  auto res = [p](UINT id) {
    CString s;
    s.LoadString(id);
    add_field(p, s.GetString(), 0, 0, nullptr, 0, 0);
  };
  auto text = [p](const wchar_t* s) { add_field(p, s, 0, 0, nullptr, 0, 0); };
  auto pointer = [&] {
    text(L"(");
    add_field(p, FilePointerName.GetString(), 0, 1, nullptr, FILE_POINTER, 0);
  };
  auto quotedName = [&] {
    const bool quoted = FileName.GetLength() >= 2 && FileName[0] == L'"' && FileName.Right(1) == L"\"" &&
                        FileName.Right(2) != L"\\\"";
    add_field(p, (quoted ? FileName : L"\"" + FileName + L"\"").GetString(), 0, 1, nullptr, FILE_NAME, 1);
  };
  auto openStatement = [&] {
    res(12171);
    pointer();
    text(L")=");
    res(12089);
    res(12090);
    text(L",");
    quotedName();
    new_line(p);
  };
  new_command(this);
  switch (Operation) {
    case FIO_OPEN: {
      openStatement();
      res(12091);
      res(12171);
      pointer();
      text(L"),");
      res(12186);
      text(L",");
      if (OpenMode == MODE_WRITE || OpenMode == MODE_APPEND) {
        res(12188);
        text(L",");
      }
      CString modes;
      modes.LoadString(12193);
      add_field(p, modes.GetString(), 0, 5 + OpenMode - 1, nullptr, READ_WRITE, 0);
      break;
    }
    case FIO_CLOSE:
      res(12093);
      res(12171);
      pointer();
      text(L")");
      text(L",");
      add_field(p, S_ES_FILE_CLOSE_OPT.GetString(), 0, 5 + CloseOption, nullptr, FILE_CLOSE_OPT, 0);
      break;
    case FIO_READ_CHARACTER:
    case FIO_WRITE_CHARACTER:
      res(Operation == FIO_READ_CHARACTER ? 12191 : 12192);
      res(12171);
      pointer();
      text(L"),");
      add_field(p, DestinationVariable.GetString(), 0, 4, nullptr, DEST_EXPR, 0);
      text(L":1");
      break;
    case FIO_DELETE:
      openStatement();
      res(12093);
      res(12171);
      pointer();
      text(L")");
      text(L",");
      res(12195);
      break;
    default: break;
  }
  end_command(p);
}

int CVTXfile_io_object::postin(int kind, CStringList* tokens, CStringList*) {
  if (kind == RIRU_OUTPUT_MODE) return ReadRiruStatement(tokens);
  if (kind != 4) return 0;
  CVTXpart_program* p = GetOwner();
  const CString text = p ? p->GetMainProgram()->ImportCommandText : CString();
  std::vector<CString> list = SplitCommandText(text);
  if (list.empty() && tokens)
    for (POSITION pos = tokens->GetHeadPosition(); pos;) list.push_back(tokens->GetNext(pos));

  Operation = FIO_CLOSE;
  size_t keyword = list.size();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].CompareNoCase(S_ES_FILE) == 0) {
      keyword = i;
      break;
    }
  if (keyword == list.size()) return 0;
  if (keyword + 1 < list.size()) {
    const int found = FindWord(S_ES_FILE_COMMANDS, list[keyword + 1]);
    if (found >= 0 && found <= LAST_OPERATION) Operation = found;
  }
  const int op = Operation;
  const int equals = text.Find(L'=');
  CString id = equals >= 0 ? text.Left(equals) : CString();
  id.TrimRight();
  id.TrimLeft();
  if (op == FIO_OPEN) FilePointerName = Upper(id);
  else if (ReadsIntoVariable(op)) DestinationVariable = Upper(id);

  const size_t first = keyword + 2;
  if (first < list.size()) {
    if (op == FIO_DIALOG) SourceExpression = list[first];
    else if (UsesFileName(op)) FileName = NormaliseFileIoName(list[first]);
    else FilePointerName = Upper(list[first]);
  }
  const CString last = list.size() > first + 1 ? list.back() : CString();
  switch (op) {
    case FIO_OPEN: {
      const int position = last.IsEmpty() ? -1 : FindWord(S_ES_FILE_OPEN_MODES, last);
      OpenMode = position == 1 ? MODE_WRITE : position == 2 ? MODE_APPEND : MODE_READ;
      break;
    }
    case FIO_WRITE_LINE:
    case FIO_READ_LINE:
    case FIO_WRITE_CHARACTER:
    case FIO_WRITE_BLOCK:
    case FIO_READ_UP_TO:
      if (list.size() > first + 1) SourceExpression = last;
      break;
    case FIO_READ_BLOCK:
      if (list.size() > first + 1) BlockSize = std::wcstol(last.GetString(), nullptr, 10);
      break;
    case FIO_COPY:
    case FIO_MOVE:
      if (first + 1 < list.size()) SecondFileName = NormaliseFileIoName(list[first + 1]);
      if (op == FIO_COPY) {
        const int position = list.size() > first + 2 ? FindWord(S_ES_FAIL_IF_EXISTS_MODES, last) : -1;
        FailIfExists = position >= 0 ? position : 0;
      }
      break;
    default: break;
  }
  return 0;
}

int CVTXfile_io_object::ReadRiruStatement(CStringList* tokens) {
  if (!tokens) return 0;
  std::vector<CString> t;
  for (POSITION pos = tokens->GetHeadPosition(); pos;) t.push_back(tokens->GetNext(pos));
  auto find = [&t](const wchar_t* word) -> int {
    for (size_t i = 0; i < t.size(); ++i)
      if (t[i].CompareNoCase(word) == 0) return static_cast<int>(i);
    return -1;
  };
  auto at = [&t](int i, CString& out) {
    if (i < 0 || i >= static_cast<int>(t.size())) return false;
    out = t[static_cast<size_t>(i)];
    return true;
  };
  // The token after a keyword, stepping over a "DID" that follows it.
  auto afterKeyword = [&](int k) { return k + 1 < static_cast<int>(t.size()) && t[k + 1].CompareNoCase(L"DID") == 0 ? k + 2 : k + 1; };

  if (const int k = find(L"OPEN"); k >= 0) {
    Operation = FIO_OPEN;
    CString next;
    if (!at(k + 1, next)) return 1;
    if (next.CompareNoCase(L"DID") != 0) {
      CString name;
      if (!at(k + 1, FilePointerName) || !at(k + 2, name)) return 1;
      FileName = name;
      CString mode;
      if (!at(k + 3, mode)) return 0;
      if (mode.CompareNoCase(L"APPEND") == 0) OpenMode = MODE_APPEND;
      else if (mode.CompareNoCase(L"NEW") == 0) OpenMode = MODE_WRITE;
      else if (mode.CompareNoCase(L"OLD") == 0) OpenMode = MODE_READ;
      return 0;
    }
    if (!at(k + 2, FilePointerName)) return 1;
    CString access;
    if (at(k + 3, access) && (access.CompareNoCase(L"DIRECT") == 0 || access.CompareNoCase(L"FDATA") == 0)) {
      if (find(L"INPUT") >= 0) {
        OpenMode = MODE_READ;
      } else {
        const int output = find(L"OUTPUT");
        if (output < 0) return 1;
        CString how;
        OpenMode = at(output + 1, how) && how.CompareNoCase(L"APPEND") == 0 ? MODE_APPEND : MODE_WRITE;
      }
    }
    const int device = find(L"DEVICE");
    CString name;
    if (device < 0 || !at(device + 2, name)) return 1;
    FileName = name;
    return 0;
  }
  if (const int k = find(L"CLOSE"); k >= 0) {
    Operation = FIO_CLOSE;
    CloseOption = find(L"DELETE") >= 0 ? 1 : 0;
    return at(afterKeyword(k), FilePointerName) ? 0 : 1;
  }
  if (const int k = find(L"READ"); k >= 0) {
    const int f = afterKeyword(k);
    CString variable;
    if (!at(f, FilePointerName) || !at(f + 1, variable)) return 1;
    const int colon = variable.Find(L':');
    if (colon >= 0) {
      DestinationVariable = variable.Left(colon);
      BlockSize = std::wcstol(variable.Mid(colon + 1).GetString(), nullptr, 10);
      Operation = FIO_READ_BLOCK;
    } else {
      DestinationVariable = variable;
      Operation = FIO_READ_UP_TO;
      SourceExpression = L"\" ,\t\"";
    }
    return 0;
  }
  if (const int k = find(L"WRITE"); k >= 0) {
    Operation = FIO_WRITE_BLOCK;
    const int f = afterKeyword(k);
    return at(f, FilePointerName) && at(f + 1, SourceExpression) ? 0 : 1;
  }
  if (const int k = find(L"READLN"); k >= 0) {
    Operation = FIO_READ_LINE;
    CString name;
    if (!at(k + 1, FilePointerName) || !at(k + 2, name)) return 1;
    SourceExpression = L"{" + name + L"}";
    DestinationVariable = name + L"__RL__";
    return 0;
  }
  return 0;
}

// ---- fields ----

DTypeInfoObjectList* CVTXfile_io_object::InitializeDTypeInformation() {
  auto* list = new (std::nothrow) DTypeInfoObjectList(96);
  if (!list) return nullptr;
  auto add = [list](int type, const CString& name, long count, long flag) {
    list->AddDType(Field(type), name, count, flag, 0);
  };
  add(DEST_EXPR, S_TV_DTYPE_DEST_EXPR, 1, 1);
  add(SRC_EXPR, S_TV_DTYPE_SRC_EXPR, 1, 1);
  add(FILE_POINTER, S_TV_DTYPE_FILE_POINTER, 1, 1);
  add(FILE_NAME, S_TV_DTYPE_FILE_NAME, 2, 1);
  add(READ_WRITE, S_TV_DTYPE_READ_WRITE, 1, 1);
  add(FILE_COMMAND_TYPE, S_TV_DTYPE_FILE_COMMAND_TYPE, 1, 0);
  add(BUFFER_SIZE, S_TV_DTYPE_BUFFER_SIZE_TYPE, 1, 1);
  add(FAIL_ON_EXIST, S_TV_DTYPE_FAIL_ON_EXIST, 1, 1);
  add(FILE_CLOSE_OPT, S_TV_DTYPE_FILE_CLOSE_OPT, 1, 1);
  return RegisterDTypeInfoList(list);
}

int CVTXfile_io_object::GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG) {
  // The format record keeps the field kind: 1 text, 2 number, 4 expression, 5 toggle.
  int kind = 0;
  switch (static_cast<int>(type)) {
    case DEST_EXPR: kind = 4; break;
    case SRC_EXPR: kind = Operation == FIO_READ_LINE || Operation == FIO_READ_UP_TO ? 4 : 1; break;
    case FILE_POINTER:
    case FILE_NAME: kind = 1; break;
    case READ_WRITE:
    case FILE_COMMAND_TYPE:
    case FAIL_ON_EXIST:
    case FILE_CLOSE_OPT: kind = 5; break;
    case BUFFER_SIZE: kind = 2; break;
    default: return 0;
  }
  format.decimals = kind;
  format.width = 0;
  return 1;
}

D_TYPES::D_TYPE2* CVTXfile_io_object::get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& value) {
  const int op = Operation;
  auto toggle = [&](const CString& list, int position) -> D_TYPES::D_TYPE2* {
    text = list;
    value = position;
    return new D_TYPES::D_TYPEText(get_list_item(list.GetString(), position));
  };
  switch (static_cast<int>(type)) {
    case DEST_EXPR: return ReadsIntoVariable(op) ? new D_TYPES::D_TYPEText(DestinationVariable) : nullptr;
    case SRC_EXPR: return UsesSource(op) ? new D_TYPES::D_TYPEText(SourceExpression) : nullptr;
    case FILE_POINTER: return UsesFilePointer(op) ? new D_TYPES::D_TYPEText(FilePointerName) : nullptr;
    case FILE_NAME:
      if (index == 1 && UsesFileName(op)) return new D_TYPES::D_TYPEText(FileName);
      if (index == 2 && UsesSecondName(op)) return new D_TYPES::D_TYPEText(SecondFileName);
      return nullptr;
    case READ_WRITE: return op == FIO_OPEN ? toggle(S_ES_FILE_OPEN_MODES, OpenMode - 1) : nullptr;
    case FILE_COMMAND_TYPE: return toggle(S_ES_FILE_COMMANDS, op);
    case BUFFER_SIZE: return op == FIO_READ_BLOCK ? new D_TYPES::D_TYPELong(BlockSize, 0) : nullptr;
    case FAIL_ON_EXIST: return op == FIO_COPY ? toggle(S_ES_FAIL_IF_EXISTS_MODES, FailIfExists) : nullptr;
    case FILE_CLOSE_OPT: return op == FIO_CLOSE ? toggle(S_ES_FILE_CLOSE_OPT, CloseOption) : nullptr;
    default: return CVTXcommand::get_data(type, index, text, value);
  }
}

CVTXcommand* CVTXfile_io_object::read_text(CString text, D_TYPES::D_TYPE type, LONG index) {
  const int number = std::wcstol(text.GetString(), nullptr, 10);
  switch (static_cast<int>(type)) {
    case DEST_EXPR: DestinationVariable = Upper(text); break;
    case SRC_EXPR: SourceExpression = text; break;
    case FILE_NAME: (index == 2 ? SecondFileName : FileName) = NormaliseFileIoName(text); break;
    case READ_WRITE: OpenMode = number + 1; break;
    case FILE_POINTER: FilePointerName = Upper(text); break;
    case FILE_COMMAND_TYPE:
      Operation = number;
      if (Operation == FIO_READ_UP_TO && SourceExpression.IsEmpty()) SourceExpression = L"\"\"";
      if (Operation == FIO_READ_LINE)
        if (auto remove = ProgramServices().RemoveFieldExpression) remove(GetOwner(), this, SRC_EXPR, 0);
      break;
    case BUFFER_SIZE: BlockSize = number; break;
    case FAIL_ON_EXIST: FailIfExists = number; break;
    case FILE_CLOSE_OPT: CloseOption = number; break;
    default: return CVTXcommand::read_text(text, type, index);
  }
  return nullptr;
}

int CVTXfile_io_object::convert_field_line(LONG position, LONG& second, LONG&, D_TYPES::D_TYPE& type, LONG& index) {
  if (second != 0) return 1;
  const int op = Operation;
  switch (position) {
    case 0: type = Field(op == FIO_OPEN ? FILE_POINTER : DEST_EXPR); break;
    case 1:
    case 2: type = Field(FILE_COMMAND_TYPE); break;
    case 3:
      if (op >= FIO_COPY && op <= FIO_DELETE) type = Field(FILE_NAME), index = 1;
      else type = Field(FILE_POINTER);
      break;
    case 4:
      if (op == FIO_OPEN || op == FIO_EXISTS) type = Field(FILE_NAME), index = 1;
      else if (op == FIO_READ_LINE || op == FIO_READ_CHARACTER || op == FIO_READ_BLOCK) type = Field(FILE_POINTER);
      else if (op == FIO_DIALOG) type = Field(SRC_EXPR);
      break;
    case 5:
      if (UsesSecondName(op)) type = Field(FILE_NAME), index = 2;
      else type = Field(SRC_EXPR);
      break;
    case 6:
      if (op == FIO_OPEN) type = Field(READ_WRITE);
      else if (op == FIO_READ_LINE) type = Field(SRC_EXPR);
      else if (op == FIO_READ_BLOCK) type = Field(BUFFER_SIZE);
      break;
    case 7:
      if (op == FIO_COPY) type = Field(FAIL_ON_EXIST);
      break;
    default: break;
  }
  return 1;
}

// ---- variables ----

void CVTXfile_io_object::CheckVariableName() {
  const CString& v = DestinationVariable;
  bool usable = !v.IsEmpty() && std::iswalpha(v[0]) && v[0] < 128;
  for (int i = 1; usable && i < v.GetLength(); ++i) {
    const wchar_t c = v[i];
    usable = c < 128 && (std::iswalnum(c) || c == L'_');
  }
  if (usable && GetOwner() && search_id(GetOwner(), v.GetString())) usable = false;
  VariableState = usable ? 1 : 0;
}

int CVTXfile_io_object::CreatesOrModifiesVar(const CString& name, int strict, CString& found, int&, int&) {
  if (!ReadsIntoVariable()) return 0;
  if (SameVariable(name, DestinationVariable, strict)) {
    found = DestinationVariable;
    return 1;
  }
  if (Operation == FIO_READ_LINE)
    for (const CString& braced : BracedNames(SourceExpression))
      if (SameVariable(name, braced, strict)) {
        found = braced;
        return 1;
      }
  return 0;
}

int CVTXfile_io_object::AddRiruVariableDeclaration(const CString& name, CStringList& names, CStringList& types) {
  POSITION t = types.GetHeadPosition();
  for (POSITION n = names.GetHeadPosition(); n;) {
    const CString entry = names.GetNext(n);
    if (entry == name) {
      if (t) types.SetAt(t, L"CHAR,1024");
      return 0;
    }
    if (t) types.GetNext(t);
  }
  names.AddTail(name);
  types.AddTail(L"CHAR,1024");
  return 1;
}

int CVTXfile_io_object::GetUsedVars(CStringList& names, CStringList& types) {
  if (!ReadsIntoVariable()) return 0;
  int added = AddRiruVariableDeclaration(DestinationVariable, names, types);
  if (Operation == FIO_READ_LINE)
    for (const CString& braced : BracedNames(SourceExpression)) added += AddRiruVariableDeclaration(braced, names, types);
  return added;
}

// ---- storage ----

void CVTXfile_io_object::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  const int s = GetPRGSchema(GetOwner());
  const bool closeOption = (s >= 1403 && s <= 1999) || s > 2060;
  if (ar.IsStoring()) {
    ar << static_cast<LONG>(Operation) << static_cast<LONG>(OpenMode) << static_cast<LONG>(FailIfExists)
       << FilePointerName << SourceExpression << DestinationVariable << BlockSize << FileName << SecondFileName;
    if (closeOption) ar << static_cast<LONG>(CloseOption);
    return;
  }
  LONG op = 0, mode = 0, fail = 0;
  ar >> op;
  Operation = op;
  if (Operation == FIO_READ_LINE)
    if (auto remove = ProgramServices().RemoveFieldExpression) remove(GetOwner(), this, SRC_EXPR, 0);
  ar >> mode >> fail >> FilePointerName >> SourceExpression >> DestinationVariable >> BlockSize >> FileName >>
      SecondFileName;
  OpenMode = mode;
  FailIfExists = fail;
  FilePointerName.TrimRight();
  DestinationVariable.TrimRight();
  if (Operation == FIO_READ_UP_TO) {
    if (SourceExpression.Left(1) != L"\"") SourceExpression = L"\"" + SourceExpression;
    if (SourceExpression.GetLength() < 2 || SourceExpression.Right(1) != L"\"") SourceExpression += L"\"";
  }
  if (s < 533 || (s >= 600 && s <= 620) || (s >= 700 && s <= 706)) {
    FileName.Replace(L'/', L'\\');
    SecondFileName.Replace(L'/', L'\\');
  }
  CloseOption = 0;
  if (closeOption) {
    LONG close = 0;
    ar >> close;
    CloseOption = close;
  }
  VariableState = -1;
}
