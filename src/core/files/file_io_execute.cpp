// What a FILE command does when the program runs it, and the read-line format.
#include <fnmatch.h>

#include <cerrno>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/files/FileManager.h"
#include "core/files/FilePointer.h"
#include "core/files/file_io_object.h"
#include "core/helpers/MessageBox.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/values/RiruVar.h"
#include "platform/afx/CFile.h"

namespace fs = std::filesystem;

namespace {

constexpr UINT MSG_NO_FILE_NAME = 5839;
constexpr UINT MSG_CANNOT_OPEN = 3484;
constexpr UINT MSG_NOT_READABLE = 5850;
constexpr UINT MSG_UNKNOWN_FOR_READ = 5851;
constexpr UINT MSG_CANNOT_RECALL = 5852;
constexpr UINT MSG_CANNOT_REWIND = 5853;
constexpr UINT MSG_CANNOT_SAVE_POSITION = 5854;
constexpr UINT MSG_SHORT_WRITE = 5855;
constexpr UINT MSG_NOT_WRITABLE = 5856;
constexpr UINT MSG_UNKNOWN_FOR_WRITE = 5857;
constexpr UINT TEXT_FORMAT_MISMATCH = 545;

CRiruVar Text(const CString& s) { return TextValue(s); }

CRiruVar Integer(int i) {
  CRiruVar v;
  v.type = CRiruVar::INTEGER;
  v.i = i;
  return v;
}

CRiruVar NumberOrText(const CString& text) { return NumberOrTextValue(text); }

}  // namespace

CRiruVar TextValue(const CString& s) {
  CRiruVar v;
  v.type = CRiruVar::STRING;
  v.str = s;
  return v;
}

CRiruVar NumberOrTextValue(const CString& text) {
  CString t = text;
  t.Trim();
  const wchar_t* s = t.GetString();
  const wchar_t* digits = *s == L'-' ? s + 1 : s;
  bool any = false, real = false;
  const wchar_t* p = digits;
  while (std::iswdigit(*p)) ++p, any = true;
  if (*p == L'.') {
    real = true;
    ++p;
    while (std::iswdigit(*p)) ++p, any = true;
  }
  if (any && (*p == L'e' || *p == L'E')) {
    const wchar_t* e = p + 1;
    if (*e == L'+' || *e == L'-') ++e;
    if (std::iswdigit(*e)) {
      real = true;
      p = e;
      while (std::iswdigit(*p)) ++p;
    }
  }
  if (!any || *p) return Text(text);
  CRiruVar v;
  if (real) {
    v.type = CRiruVar::REAL;
    v.d = std::wcstod(s, nullptr);
  } else {
    v.type = CRiruVar::INTEGER;
    v.i = static_cast<int>(std::wcstol(s, nullptr, 10));
  }
  return v;
}

namespace {

CString ValueText(const CRiruVar& v) {
  if (auto format = ProgramServices().FormatValue) return format(v);
  if (v.type == CRiruVar::STRING) return v.str;
  CString s;
  if (v.type == CRiruVar::INTEGER) s.Format(L"%d", v.i);
  else s.Format(L"%g", v.d);
  return s;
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
  explicit operator bool() const { return tree != nullptr; }
};

bool IsValidReference(const CString& name, CVTXcommand* context) {
  Tree t(name);
  auto valid = ProgramServices().IsValidDataReference;
  return t && valid && valid(t.tree, context) == 1;
}

// One piece of a read-line format: a braced name or an expression.
struct FormatPiece {
  bool braced = false;
  CString text;  // the name inside the braces, or the expression
};

// The format split along its top-level "+" (outside quotes, brackets and braces).
std::vector<FormatPiece> SplitFormat(const CString& format) {
  std::vector<FormatPiece> pieces;
  CString current;
  int depth = 0;
  bool quoted = false;
  auto flush = [&] {
    CString t = current;
    t.Trim();
    FormatPiece piece;
    if (t.GetLength() >= 2 && t[0] == L'{' && t.Right(1) == L"}") {
      piece.braced = true;
      piece.text = t.Mid(1, t.GetLength() - 2);
    } else {
      piece.text = t;
    }
    pieces.push_back(piece);
    current.Empty();
  };
  for (int i = 0; i < format.GetLength(); ++i) {
    const wchar_t c = format[i];
    if (c == L'"') quoted = !quoted;
    if (!quoted) {
      if (c == L'(' || c == L'[' || c == L'{') ++depth;
      if ((c == L')' || c == L']' || c == L'}') && depth > 0) --depth;
      if (c == L'+' && depth == 0) {
        flush();
        continue;
      }
    }
    current += c;
  }
  flush();
  return pieces;
}

// Whether a file matches the name, which may hold the wildcards "*" and "?" in its
// last part.
bool FileNameMatches(const CString& name) {
  const fs::path pattern(CFile::SystemPath(name.GetString()));
  std::error_code error;
  const std::string last = pattern.filename().string();
  if (last.find_first_of("*?") == std::string::npos) return fs::exists(pattern, error);
  const fs::path folder = pattern.has_parent_path() ? pattern.parent_path() : fs::path(".");
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (fnmatch(last.c_str(), it->path().filename().string().c_str(), 0) == 0) return true;
  return false;
}

}  // namespace

int CVTXfile_io_object::IsReadFormatValid() {
  if (!Tree(SourceExpression)) return 0;
  for (const FormatPiece& piece : SplitFormat(SourceExpression)) {
    if (piece.braced) {
      if (!IsValidReference(piece.text, this)) return 0;
      continue;
    }
    Tree t(piece.text);
    auto validate = ProgramServices().ValidateReferences;
    if (!t || !validate || !validate(t.tree, this)) return 0;
  }
  return 1;
}

void CVTXfile_io_object::AssignResultToVariable(const CRiruVar& value) {
  if (VariableState == 0) return;
  Tree t(DestinationVariable);
  if (!t) return;
  if (auto assign = ProgramServices().EvaluateDataReference) assign(t.tree, value, this);
}

int CVTXfile_io_object::MatchLineToFormat(const CString& line) {
  CVTXpart_program* p = GetOwner();
  if (!p) return 1;
  CModalSettingsBase* list = p->GetMainProgram()->ActiveSettings;
  // Outside a run the variables live in a table made for this match.
  bool temporary = false;
  if (!(list && list->ExecuteMode))
    if (auto create = ProgramServices().CreateTemporaryVariables) temporary = create(p) == 1;

  auto assign = [this](const CString& name, const CString& valueText) {
    Tree target(name);
    if (!target || !IsValidReference(name, this)) return;
    if (auto store = ProgramServices().EvaluateDataReference) store(target.tree, NumberOrText(valueText), this);
  };

  int result = 1;
  if (Tree(SourceExpression)) {
    const std::vector<FormatPiece> pieces = SplitFormat(SourceExpression);
    CString rest = line, pending;
    bool previousWasName = false;
    for (size_t i = 0; i < pieces.size();) {
      if (rest.IsEmpty()) {
        for (size_t k = i; k < pieces.size(); ++k)
          if (pieces[k].braced && IsValidReference(pieces[k].text, this)) assign(pieces[k].text, CString());
        break;
      }
      const FormatPiece& piece = pieces[i];
      if (piece.braced) {
        rest.TrimLeft();
        if (previousWasName) {
          // Two names in a row: the value ends at a blank, a tab or a comma.
          const int blank = rest.Find(L' '), tab = rest.Find(L'\t'), comma = rest.Find(L',');
          int cut = (tab >= 0 && (blank < 0 || tab < blank)) ? tab : blank;
          if (comma >= 0 && (cut < 0 || comma < cut)) cut = comma;
          CString value;
          if (cut < 0) {
            value = rest;
            rest.Empty();
            result = 0;
          } else {
            value = rest.Left(cut);
            rest = rest.Mid(cut + 1);
            rest.TrimLeft();
          }
          assign(pending, value);
        }
        pending = piece.text;
        if (i + 1 == pieces.size()) assign(pending, rest);
        previousWasName = true;
        ++i;
        continue;
      }
      // A literal and the literals after it up to the next name make the delimiter.
      CString delimiter;
      for (; i < pieces.size() && !pieces[i].braced; ++i) {
        Tree t(pieces[i].text);
        CRiruVar value;
        CVTXcommand* current = p->GetCurrentCommand();
        p->SetCurrentCommand(this);
        auto evaluate = ProgramServices().EvaluateExpression;
        if (t && evaluate) evaluate(t.tree, value, this);
        p->SetCurrentCommand(current);
        delimiter += ValueText(value);
      }
      int at = delimiter.IsEmpty() ? -1 : rest.Find(delimiter);
      int skip = delimiter.GetLength();
      if (at < 0) at = rest.Find(L'\t'), skip = 1;
      CString value;
      if (at < 0) {
        value = rest;
        rest.Empty();
        result = 0;
      } else {
        value = rest.Left(at);
        rest = rest.Mid(at + skip);
      }
      if (!pending.IsEmpty() && previousWasName) assign(pending, value);
      previousWasName = false;
    }
  }
  if (temporary)
    if (auto drop = ProgramServices().DeleteTemporaryVariables) drop(p);
  return result;
}

void CVTXfile_io_object::Report(UINT messageId, const CString& noName) {
  CString text = AfxLoadString(messageId);
  text.Replace(L"%1", FileName.IsEmpty() ? noName : FileName);
  VTXMessageBox(GetOwner(), text.GetString(), 0);
}

int CVTXfile_io_object::executeprivate(int, int) {
  CVTXpart_program* p = GetOwner();
  if (!p) return 0;
  const CString noName = AfxLoadString(MSG_NO_FILE_NAME);
  if (VariableState == -1) CheckVariableName();
  CVTXpart_program* m = p->GetMainProgram();
  CModalSettingsBase* list = m->ActiveSettings;
  if (!bit(MARKED) || m->ImportMode || (list && list->PathMode)) return 0;

  // A bare file name lives in the program's folder.
  if (!FileName.IsEmpty() && FileName.Find(L':') < 0 && FileName.Find(L'\\') < 0 && FileName.Find(L'/') < 0)
    FileName = m->Path + FileName;
  RunOperation(noName);
  SetSequenceNumber(++m->SequenceCounter);
  return 0;
}

void CVTXfile_io_object::RunOperation(const CString& noName) {
  CVTXpart_program* p = GetOwner();
  CVTXFilePointerTable& table = FilePointersOf(p);
  auto systemError = [this](const std::error_code& error) {
    VTXMessageBox(GetOwner(), CString(error.message().c_str()).GetString(), 0);
  };
  auto path = [](const CString& name) { return fs::path(CFile::SystemPath(name.GetString())); };
  const bool usable = VariableState != 0;

  switch (Operation) {
    case FIO_OPEN: {
      if (FileName.IsEmpty() || FilePointerName.IsEmpty()) return;
      if (CVTXFilePointer* open = table.FindFilePointer(FilePointerName)) {
        if (open->GetFileName().CompareNoCase(FileName) == 0 && open->GetOpenMode() == OpenMode) return;
        table.RemoveFilePointer(FilePointerName);
      }
      auto pointer = std::make_unique<CVTXFilePointer>(p);
      if (!pointer->Open(FileName, OpenMode, FilePointerName)) {
        Report(MSG_CANNOT_OPEN, noName);
        return;
      }
      table.Insert(std::move(pointer));
      return;
    }
    case FIO_CLOSE: {
      CVTXFilePointer* f = table.FindFilePointer(FilePointerName);
      if (!f) return;
      const CString file = f->GetFileName();
      f->Close();
      if (CloseOption == 1) {
        std::error_code error;
        fs::remove(path(file), error);
        if (error) systemError(error);
      }
      table.RemoveFilePointer(FilePointerName);
      return;
    }
    case FIO_WRITE_LINE:
    case FIO_WRITE_CHARACTER:
    case FIO_WRITE_BLOCK: {
      CVTXFilePointer* f = table.FindFilePointer(FilePointerName);
      if (!f) return Report(MSG_UNKNOWN_FOR_WRITE, noName);
      if (f->GetOpenMode() == 1) return Report(MSG_NOT_WRITABLE, noName);
      CString text = SourceExpression;
      if (Operation == FIO_WRITE_LINE) text += L"\n";
      if (Operation == FIO_WRITE_CHARACTER) {
        if (text.IsEmpty()) return;
        text = text.Left(1);
      }
      if (!f->WriteText(text)) Report(MSG_SHORT_WRITE, noName);
      return;
    }
    case FIO_READ_LINE: {
      if (!usable || !IsReadFormatValid()) return;
      CVTXFilePointer* f = table.FindFilePointer(FilePointerName);
      if (!f) return Report(MSG_UNKNOWN_FOR_READ, noName);
      CString line;
      const int read = f->ReadLine(line);
      if (!read) return Report(MSG_NOT_READABLE, noName);
      CRiruVar result = Text(read == 1 ? CString(L"OK") : CString(L"EOF"));
      if (!MatchLineToFormat(line)) {
        CString mismatch = AfxLoadString(TEXT_FORMAT_MISMATCH);
        mismatch = mismatch.Left(mismatch.GetLength() - 1);
        mismatch.MakeUpper();
        result = Text(mismatch);
      }
      AssignResultToVariable(result);
      return;
    }
    case FIO_READ_CHARACTER: {
      if (!usable) return;
      CVTXFilePointer* f = table.FindFilePointer(FilePointerName);
      if (!f) return Report(MSG_UNKNOWN_FOR_READ, noName);
      if (f->GetOpenMode() != 1) return Report(MSG_NOT_READABLE, noName);
      const int c = f->ReadCharacter();
      AssignResultToVariable(Text(c == CVTXFilePointer::END_OF_FILE ? CString(L"EOF") : CString(static_cast<wchar_t>(c))));
      return;
    }
    case FIO_READ_BLOCK: {
      if (!usable || BlockSize < 1) return;
      CVTXFilePointer* f = table.FindFilePointer(FilePointerName);
      if (!f) return Report(MSG_UNKNOWN_FOR_READ, noName);
      CString block;
      const int read = f->ReadBlock(BlockSize, block);
      if (!read) return Report(MSG_NOT_READABLE, noName);
      AssignResultToVariable(Text(read == 1 ? block : CString(L"EOF")));
      return;
    }
    case FIO_REWIND:
    case FIO_SAVE_POSITION:
    case FIO_RECALL_POSITION: {
      CVTXFilePointer* f = table.FindFilePointer(FilePointerName);
      const int done = !f ? 0 : Operation == FIO_REWIND ? f->Rewind() : Operation == FIO_SAVE_POSITION ? f->SavePosition()
                                                                                                         : f->RecallPosition();
      if (!done)
        Report(Operation == FIO_REWIND ? MSG_CANNOT_REWIND : Operation == FIO_SAVE_POSITION ? MSG_CANNOT_SAVE_POSITION
                                                                                             : MSG_CANNOT_RECALL,
               noName);
      return;
    }
    case FIO_COPY: {
      std::error_code error;
      const auto options = FailIfExists == 1 ? fs::copy_options::none : fs::copy_options::overwrite_existing;
      if (!fs::copy_file(path(FileName), path(SecondFileName), options, error) && !error)
        error = std::make_error_code(std::errc::file_exists);
      if (error) systemError(error);
      return;
    }
    case FIO_MOVE: {
      // A move never replaces a file that is already there.
      std::error_code error;
      if (fs::exists(path(SecondFileName), error)) error = std::make_error_code(std::errc::file_exists);
      else fs::rename(path(FileName), path(SecondFileName), error);
      if (error) systemError(error);
      return;
    }
    case FIO_DELETE: {
      std::error_code error;
      if (!fs::remove(path(FileName), error) && !error) error = std::make_error_code(std::errc::no_such_file_or_directory);
      if (error) systemError(error);
      return;
    }
    case FIO_EXISTS: {
      if (!usable) return;
      AssignResultToVariable(Integer(FileNameMatches(FileName) ? 1 : 0));
      return;
    }
    case FIO_DIALOG: {
      if (!usable) return;
      CModalSettingsBase* list = p->GetMainProgram()->ActiveSettings;
      const bool executing = list && list->ExecuteMode;
      if (executing) list->StateFlags |= SUSPENDED;
      p->SetDialogCommand(this);
      CImportFileDialogRequest request;
      request.Title = SourceExpression;
      request.Flags = FILE_DIALOG_HIDE_READ_ONLY | FILE_DIALOG_NO_CHANGE_DIR;
      CString chosen;
      int filter = 1;
      auto show = FileManagerServices().ShowFileDialog;
      const bool ok = show && show(request, chosen, filter) == 1;
      p->SetDialogCommand(nullptr);
      if (executing && (list->StateFlags & SUSPENDED)) list->StateFlags &= ~static_cast<DWORD>(SUSPENDED);
      AssignResultToVariable(ok ? Text(chosen) : Integer(0));
      sbit(EXECUTING, 0);
      return;
    }
    case FIO_READ_UP_TO: {
      if (!usable || !IsReadFormatValid()) return;
      CVTXFilePointer* f = table.FindFilePointer(FilePointerName);
      if (!f) return Report(MSG_UNKNOWN_FOR_READ, noName);
      CString text;
      const int read = f->ReadUpTo(SourceExpression, text);
      if (!read) return Report(MSG_NOT_READABLE, noName);
      if (read == 1) AssignResultToVariable(NumberOrText(text).type == CRiruVar::STRING ? Text(text) : NumberOrText(text));
      else AssignResultToVariable(Text(L"EOF"));
      return;
    }
    default: return;
  }
}
