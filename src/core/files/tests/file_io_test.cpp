// The FILE command: its text, fields and record, and what it does to files in a folder
// of the test's own. A small stand-in for the expression language parses names,
// numbers, quoted texts and braced names and keeps the variables in a map.
#include "core/files/file_io_object.h"
#include "core/files/RiruFileIO.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/tests/ArchiveBytes.h"
#include "core/files/FilePointer.h"
#include "core/helpers/CommandText.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/NumberFormat.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/program/tests/RecordingTextSink.h"
#include "core/program/tests/TempDir.h"
#include "core/vocabulary/Vocabulary.h"
#include "core/vocabulary/VocabularyLoader.h"
#include "core/values/RiruVar.h"
#include "platform/afx/CStringList.h"
#include "suite/resources/ResourceLibrary.h"

namespace {

// ---- the stand-in expression language ----
struct FakeTree {
  CString text;
};
std::map<std::wstring, CRiruVar> variables;
std::vector<CString> messages;

CParseTree* AsTree(FakeTree* t) { return reinterpret_cast<CParseTree*>(t); }
FakeTree* Of(CParseTree* t) { return reinterpret_cast<FakeTree*>(t); }

bool IsName(const CString& t) {
  if (t.IsEmpty() || !iswalpha(t[0])) return false;
  for (int i = 1; i < t.GetLength(); ++i)
    if (!iswalnum(t[i]) && t[i] != L'_') return false;
  return true;
}
bool IsQuoted(const CString& t) { return t.GetLength() >= 2 && t[0] == L'"' && t.Right(1) == L"\""; }
bool IsNumber(const CString& t) {
  wchar_t* end = nullptr;
  std::wcstod(t.GetString(), &end);
  return !t.IsEmpty() && end && !*end;
}
bool ParsesAsTerm(CString t) {
  t.Trim();
  if (t.GetLength() >= 2 && t[0] == L'{' && t.Right(1) == L"}") return IsName(t.Mid(1, t.GetLength() - 2));
  return IsName(t) || IsQuoted(t) || IsNumber(t);
}

void InstallExpressions() {
  CProgramServices& s = ProgramServices();
  // This fake language keeps no field expressions: field texts stay as they are.
  s.ReadFieldExpression = nullptr;
  s.ParseExpression = [](const CString& text) -> CParseTree* {
    // Terms joined by "+" outside quotes.
    CString term;
    bool quoted = false;
    for (int i = 0; i <= text.GetLength(); ++i) {
      const wchar_t c = i < text.GetLength() ? text[i] : L'+';
      if (c == L'"') quoted = !quoted;
      if (c == L'+' && !quoted) {
        if (!ParsesAsTerm(term)) return nullptr;
        term.Empty();
      } else {
        term += c;
      }
    }
    return AsTree(new FakeTree{text});
  };
  s.FreeExpression = [](CParseTree* t) { delete Of(t); };
  s.IsValidDataReference = [](CParseTree* t, CVTXcommand*) { return IsName(Of(t)->text) ? 1 : 0; };
  s.ValidateReferences = [](CParseTree*, CVTXcommand*) { return 1; };
  s.EvaluateExpression = [](CParseTree* t, CRiruVar& v, CVTXcommand*) {
    CString text = Of(t)->text;
    text.Trim();
    v.type = CRiruVar::STRING;
    v.str = IsQuoted(text) ? text.Mid(1, text.GetLength() - 2) : text;
    return 1;
  };
  s.EvaluateDataReference = [](CParseTree* t, const CRiruVar& v, CVTXcommand*) {
    variables[Of(t)->text.GetString()] = v;
    return 1;
  };
  s.FormatValue = nullptr;
}

class FileIoTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("VTX_RESOURCE_DIR", VTX_SHIPPED_TABLES, 1);
    global_Inst_ResDLL = LoadResourceLibrary(L"RESOURCE.dll");
    AfxSetResourceHandle(global_Inst_ResDLL);
    InitVocabulary();
  }
  void SetUp() override {
    savedProgram = ProgramServices();
    savedBoxes = MessageBoxServices();
    InstallExpressions();
    MessageBoxServices().PresentPlain = [](LPCWSTR text, LPCWSTR, UINT) {
      messages.push_back(text);
      return IDOK;
    };
    variables.clear();
    messages.clear();
    program.Path = CString::FromUtf8(dir.Path(""));
  }
  void TearDown() override {
    CloseAllFilePointers(&program);
    ProgramServices() = savedProgram;
    MessageBoxServices() = savedBoxes;
  }

  // A marked command of the operation, run at once.
  void Run(int operation, const CString& pointer = L"F1", const CString& source = CString(),
           const CString& variable = L"V", std::function<void(CVTXfile_io_object&)> setup = nullptr) {
    CVTXfile_io_object c(&program);
    c.Operation = operation;
    c.FilePointerName = pointer;
    c.SourceExpression = source;
    c.DestinationVariable = variable;
    if (setup) setup(c);
    c.sbit(MARKED, 1);
    c.executeprivate(0, 0);
  }
  void Open(const std::string& name, int mode, const CString& pointer = L"F1") {
    Run(CVTXfile_io_object::FIO_OPEN, pointer, CString(), L"V",
        [&](CVTXfile_io_object& c) { c.FileName = dir.WPath(name), c.OpenMode = mode; });
  }
  CString Var(const wchar_t* name) {
    const auto it = variables.find(name);
    if (it == variables.end()) return L"<unset>";
    const CRiruVar& v = it->second;
    CString s;
    if (v.type == CRiruVar::STRING) s = L"'" + v.str + L"'";
    else if (v.type == CRiruVar::INTEGER) s.Format(L"%d", v.i);
    else s.Format(L"%g", v.d);
    return s;
  }
  std::string Contents(const std::string& name) {
    const auto bytes = dir.Read(name);
    return std::string(bytes.begin(), bytes.end());
  }

  TempDir dir;
  CVTXpart_program program;
  CProgramServices savedProgram;
  CMessageBoxServices savedBoxes;
};

using F = CVTXfile_io_object;

TEST_F(FileIoTest, WritesLinesAndReadsThemBackWithAFormat) {
  Open("out.txt", F::MODE_WRITE);
  Run(F::FIO_WRITE_LINE, L"F1", L"1.5, 2 ,abc");
  Run(F::FIO_WRITE_LINE, L"F1", L"-3,x y,z");
  Run(F::FIO_CLOSE);
  EXPECT_EQ(Contents("out.txt"), "1.5, 2 ,abc\r\n-3,x y,z\r\n");

  Open("out.txt", F::MODE_READ);
  const CString format = L"{X}+\",\"+{Y}+\",\"+{Z}";
  struct Step {
    const wchar_t *result, *x, *y, *z;
  } steps[] = {
      {L"'OK'", L"1.5", L"2", L"'abc'"},
      {L"'OK'", L"-3", L"'x y'", L"'z'"},
      {L"'EOF'", L"''", L"''", L"''"},  // at the end every name gets the empty text
  };
  for (const Step& s : steps) {
    Run(F::FIO_READ_LINE, L"F1", format, L"V");
    EXPECT_EQ(Var(L"V"), CString(s.result));
    EXPECT_EQ(Var(L"X"), CString(s.x));
    EXPECT_EQ(Var(L"Y"), CString(s.y));
    EXPECT_EQ(Var(L"Z"), CString(s.z));
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(FileIoTest, LastLineWithoutLineEndAndTwoNamesInARow) {
  dir.Write("in.txt", {'a', ' ', 'b', '\t', 'c'});
  Open("in.txt", F::MODE_READ);
  Run(F::FIO_READ_LINE, L"F1", L"{A}+{B}", L"V");
  EXPECT_EQ(Var(L"V"), CString(L"'EOF'"));
  EXPECT_EQ(Var(L"A"), CString(L"'a'"));
  EXPECT_EQ(Var(L"B"), CString(L"'b\tc'"));
}

TEST_F(FileIoTest, CharactersBlocksPositionsAndReadUpTo) {
  dir.Write("in.txt", {'a', 'b', 'c', 'd', 'e', '\n', ' ', ' ', '-', '1', '2', '.', '5', ',', 'a', 'b', 'c'});
  Open("in.txt", F::MODE_READ);
  auto block = [&](long n) {
    Run(F::FIO_READ_BLOCK, L"F1", CString(), L"V", [n](F& c) { c.BlockSize = n; });
    return Var(L"V");
  };
  Run(F::FIO_SAVE_POSITION);
  EXPECT_EQ(block(3), CString(L"'abc'"));
  Run(F::FIO_RECALL_POSITION);
  Run(F::FIO_READ_CHARACTER);
  EXPECT_EQ(Var(L"V"), CString(L"'a'"));
  Run(F::FIO_READ_LINE, L"F1", L"{L}");
  EXPECT_EQ(Var(L"L"), CString(L"'bcde'"));
  const CString delimiters = L"\" ,\t\"";
  Run(F::FIO_READ_UP_TO, L"F1", delimiters);
  EXPECT_EQ(Var(L"V"), CString(L"-12.5"));
  Run(F::FIO_READ_UP_TO, L"F1", delimiters);
  EXPECT_EQ(Var(L"V"), CString(L"'abc'"));
  Run(F::FIO_READ_UP_TO, L"F1", delimiters);
  EXPECT_EQ(Var(L"V"), CString(L"'EOF'"));

  Run(F::FIO_REWIND);
  EXPECT_EQ(block(15), CString(L"'abcde\n  -12.5,a'"));
  EXPECT_EQ(block(5), CString(L"'EOF'"));  // two characters left: both are lost
  Run(F::FIO_READ_CHARACTER);
  EXPECT_EQ(Var(L"V"), CString(L"'EOF'"));
  Run(F::FIO_REWIND);
  Run(F::FIO_READ_CHARACTER);
  EXPECT_EQ(Var(L"V"), CString(L"'a'"));
  EXPECT_TRUE(messages.empty());
}

TEST_F(FileIoTest, FailuresAreReportedAndTheRunGoesOn) {
  Open("missing.txt", F::MODE_READ);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].Find(dir.WPath("missing.txt")), -1) << messages[0].ToUtf8();
  Run(F::FIO_READ_LINE, L"F1", L"{A}");
  Run(F::FIO_WRITE_LINE, L"F1", L"x");
  Open("in.txt", F::MODE_WRITE);
  Run(F::FIO_READ_CHARACTER);
  Run(F::FIO_REWIND);
  Run(F::FIO_CLOSE, L"NOT_OPEN");  // silent
  Open("in.txt", F::MODE_READ, L"F2");
  Run(F::FIO_WRITE_LINE, L"F2", L"x");
  const UINT expected[] = {3484, 5851, 5857, 5850, 5853, 5856};
  ASSERT_EQ(messages.size(), std::size(expected));
  for (size_t i = 0; i < messages.size(); ++i) {
    CString text;
    text.LoadString(expected[i]);
    const CString before = text.Left(text.Find(L"%1"));
    EXPECT_FALSE(text.IsEmpty());
    EXPECT_EQ(messages[i].Left(before.GetLength()), before) << i;
  }
  EXPECT_EQ(variables.count(L"A"), 0u);
}

TEST_F(FileIoTest, OpeningANameAgain) {
  dir.Write("in.txt", {'1', '\n', '2', '\n'});
  Open("in.txt", F::MODE_READ);
  Run(F::FIO_READ_LINE, L"F1", L"{A}");
  Open("in.txt", F::MODE_READ);  // same file and mode: reading goes on
  Run(F::FIO_READ_LINE, L"F1", L"{A}");
  EXPECT_EQ(Var(L"A"), CString(L"2"));
  Open("in.txt", F::MODE_APPEND);  // another mode: the file is opened again
  Run(F::FIO_WRITE_LINE, L"F1", L"3");
  Open("in.txt", F::MODE_READ);
  Run(F::FIO_READ_LINE, L"F1", L"{A}");
  EXPECT_EQ(Var(L"A"), CString(L"1"));
  EXPECT_EQ(FilePointersOf(&program).Count(), 1u);
  program.FireEndExecution(0);  // the end of a run closes every file
  EXPECT_EQ(FilePointersOf(&program).Count(), 0u);
}

TEST_F(FileIoTest, FileSystemOperations) {
  dir.Write("a.txt", {'A'});
  dir.Write("b.txt", {'B'});
  auto files = [&](int op, const std::string& a, const std::string& b, int failIfExists) {
    Run(op, L"F1", CString(), L"V", [&](F& c) {
      c.FileName = dir.WPath(a);
      c.SecondFileName = dir.WPath(b);
      c.FailIfExists = failIfExists;
    });
  };
  files(F::FIO_COPY, "a.txt", "b.txt", 1);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(Contents("b.txt"), "B");
  files(F::FIO_COPY, "a.txt", "b.txt", 0);
  EXPECT_EQ(Contents("b.txt"), "A");
  files(F::FIO_MOVE, "a.txt", "c.txt", 0);
  EXPECT_FALSE(dir.Exists("a.txt"));
  EXPECT_EQ(Contents("c.txt"), "A");
  files(F::FIO_MOVE, "c.txt", "b.txt", 0);  // never over another file
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_TRUE(dir.Exists("c.txt"));

  struct Case {
    std::string name;
    int exists;
  } cases[] = {{"c.txt", 1}, {"?.txt", 1}, {"*.dat", 0}, {"nothing.txt", 0}};
  for (const Case& k : cases) {
    files(F::FIO_EXISTS, k.name, "", 0);
    EXPECT_EQ(Var(L"V"), k.exists ? CString(L"1") : CString(L"0")) << k.name;
  }
  files(F::FIO_DELETE, "c.txt", "", 0);
  EXPECT_FALSE(dir.Exists("c.txt"));
  files(F::FIO_DELETE, "c.txt", "", 0);
  EXPECT_EQ(messages.size(), 3u);
}

TEST_F(FileIoTest, ABareFileNameLivesInTheProgramFolder) {
  F c(&program);
  c.Operation = F::FIO_OPEN;
  c.FileName = L"abc.txt";
  c.OpenMode = F::MODE_WRITE;
  c.sbit(MARKED, 1);
  c.executeprivate(0, 0);
  EXPECT_EQ(c.FileName, dir.WPath("abc.txt"));
  EXPECT_TRUE(dir.Exists("abc.txt"));
}

TEST_F(FileIoTest, UnusableVariableOrFormatReadsNothing) {
  dir.Write("in.txt", {'1', '\n'});
  Open("in.txt", F::MODE_READ);
  Run(F::FIO_READ_LINE, L"F1", L"{A}", L"1V");          // not an identifier
  Run(F::FIO_READ_LINE, L"F1", L"{A}+unparsable(", L"V");  // the format does not parse
  EXPECT_TRUE(variables.empty());
  Run(F::FIO_READ_LINE, L"F1", L"{A}", L"V");
  EXPECT_EQ(Var(L"A"), CString(L"1"));
}

// ---- the command as data ----

TEST_F(FileIoTest, EditedFieldsAndFieldsOfOtherOperations) {
  F c(&program);
  c.read_text(L"fptr", static_cast<D_TYPES::D_TYPE>(197), 0);
  c.read_text(L"c:/data/in.txt", static_cast<D_TYPES::D_TYPE>(152), 1);
  c.read_text(L"{a}+\",\"", static_cast<D_TYPES::D_TYPE>(134), 0);
  EXPECT_EQ(c.FilePointerName, CString(L"FPTR"));
  EXPECT_EQ(c.FileName, CString(L"c:\\data\\in.txt"));  // file names keep their case
  EXPECT_EQ(c.SourceExpression, CString(L"{a}+\",\""));
  c.SourceExpression.Empty();
  c.read_text(L"16", static_cast<D_TYPES::D_TYPE>(206), 0);
  EXPECT_EQ(c.SourceExpression, CString(L"\"\""));

  CString text;
  int value = 0;
  c.Operation = F::FIO_COPY;
  std::unique_ptr<D_TYPES::D_TYPE2> fail(c.get_data(static_cast<D_TYPES::D_TYPE>(208), 0, text, value));
  ASSERT_NE(fail, nullptr);
  EXPECT_EQ(value, 1);
  c.Operation = F::FIO_MOVE;
  EXPECT_EQ(c.get_data(static_cast<D_TYPES::D_TYPE>(208), 0, text, value), nullptr);
  EXPECT_EQ(c.get_data(static_cast<D_TYPES::D_TYPE>(133), 0, text, value), nullptr);

  c.Operation = F::FIO_OPEN;
  c.FileName = CString(L"0123456789") + L"0123456789" + L"0123456789" + L"abcdefghij";
  EXPECT_EQ(c.GetAdditionalHeaderLineInformation(), L" - ..." + c.FileName.Right(30));
  c.Operation = F::FIO_COPY;
  c.FileName = L"c:\\a\\one.txt";
  c.SecondFileName = L"d:\\two.txt";
  EXPECT_EQ(c.GetAdditionalHeaderLineInformation(), CString(L" - one.txt -> two.txt"));
}

TEST_F(FileIoTest, VariablesItAssignsAndDeclares) {
  F c(&program);
  c.Operation = F::FIO_READ_LINE;
  c.DestinationVariable = L"RES";
  c.SourceExpression = L"{A}+\",\"+{B}";
  CString found;
  int a = 0, b = 0;
  for (const wchar_t* name : {L"A", L"a[2]", L"B.X", L"RES"}) EXPECT_EQ(c.CreatesOrModifiesVar(name, 0, found, a, b), 1) << name;
  EXPECT_EQ(c.CreatesOrModifiesVar(L"C", 0, found, a, b), 0);
  CStringList names, types;
  names.AddTail(L"A");
  types.AddTail(L"REAL");
  EXPECT_EQ(c.GetUsedVars(names, types), 2);
  ASSERT_EQ(names.GetCount(), 3);
  for (POSITION p = types.GetHeadPosition(); p;) EXPECT_EQ(types.GetNext(p), CString(L"CHAR,1024"));

  c.DestinationVariable = L"_X";
  c.CheckVariableName();
  EXPECT_EQ(c.VariableState, 0);
}

TEST_F(FileIoTest, RecordFollowsTheSchema) {
  F stored(&program);
  stored.Operation = F::FIO_CLOSE;
  stored.CloseOption = 1;
  stored.FilePointerName = L"FP";
  stored.FileName = L"a/b.txt";
  for (int schema : {1402, 1403, 520}) {
    program.SchemaNumber = schema;
    F loaded(&program);
    command_tests::Load(loaded, command_tests::Store(stored));
    EXPECT_EQ(loaded.CloseOption, schema == 1403 ? 1 : 0) << schema;
    EXPECT_EQ(loaded.FilePointerName, CString(L"FP"));
    EXPECT_EQ(loaded.FileName, schema < 533 ? CString(L"a\\b.txt") : CString(L"a/b.txt")) << schema;
  }
  program.SchemaNumber = 3091;
  stored.Operation = F::FIO_READ_UP_TO;
  stored.SourceExpression = L" ,";
  F loaded(&program);
  command_tests::Load(loaded, command_tests::Store(stored));
  EXPECT_EQ(loaded.SourceExpression, CString(L"\" ,\""));
}

TEST_F(FileIoTest, RiruStatements) {
  struct Case {
    std::vector<const wchar_t*> tokens;
    int result, operation;
    const wchar_t *pointer, *variable;
    long block;
    int mode;
  } cases[] = {
      {{L"READ", L"DID", L"F1", L"COUNT:10"}, 0, F::FIO_READ_BLOCK, L"F1", L"COUNT", 10, 1},
      {{L"READ", L"DID", L"F1", L"NAME"}, 0, F::FIO_READ_UP_TO, L"F1", L"NAME", 1, 1},
      {{L"OPEN", L"DID", L"F2", L"DIRECT", L"OUTPUT", L"APPEND", L"DEVICE", L"STOR", L"x.txt"}, 0, F::FIO_OPEN, L"F2",
       L"", 1, 3},
      {{L"OPEN", L"F3"}, 1, F::FIO_OPEN, L"F3", L"", 1, 1},
      {{L"READLN", L"F4", L"LINE"}, 0, F::FIO_READ_LINE, L"F4", L"LINE__RL__", 1, 1},
  };
  for (const Case& k : cases) {
    F c(&program);
    c.DestinationVariable.Empty();
    CStringList tokens;
    for (const wchar_t* t : k.tokens) tokens.AddTail(t);
    EXPECT_EQ(c.postin(1, &tokens, nullptr), k.result);
    EXPECT_EQ(c.Operation, k.operation);
    if (k.result == 0) EXPECT_EQ(c.FilePointerName, CString(k.pointer));
    EXPECT_EQ(c.DestinationVariable, CString(k.variable));
    EXPECT_EQ(c.BlockSize, k.block);
    EXPECT_EQ(c.OpenMode, k.mode);
  }
}

// The command's text as the edit window shows it reads back into the same fields.
TEST_F(FileIoTest, CommandTextReadsBack) {
  command_tests::RecordingTextSink sink;
  program.EditWindow = &sink;
  program.DisplayState = 0x1;
  struct Case {
    int operation;
    const wchar_t* pointer;
    const wchar_t* file;
    const wchar_t* source;
    int mode;
  } cases[] = {
      {F::FIO_OPEN, L"FP", L"/data/in.txt", L"", F::MODE_APPEND},
      {F::FIO_READ_LINE, L"FP", L"", L"{A}", 1},
      {F::FIO_WRITE_LINE, L"FP", L"", L"hello", 1},
      {F::FIO_COPY, L"FPTR", L"/a.txt", L"", 1},
      {F::FIO_READ_UP_TO, L"FP", L"", L"\" \"", 1},
  };
  for (const Case& k : cases) {
    F c(&program);
    c.Operation = k.operation;
    c.FilePointerName = k.pointer;
    c.FileName = NormaliseFileIoName(k.file);
    c.SecondFileName = NormaliseFileIoName(L"/b.txt");
    c.SourceExpression = k.source;
    c.OpenMode = k.mode;
    c.DestinationVariable = L"V1";
    c.FailIfExists = 0;
    sink.lines.clear();
    c.create_text(4);
    ASSERT_EQ(sink.lines.size(), 1u);
    CString line;
    for (const auto& f : sink.lines[0]) {
      if (f.kind >= 5) line += get_list_item(f.text.GetString(), f.kind - 5);
      else line += f.text;
    }
    program.ImportCommandText = line;
    F back(&program);
    back.DestinationVariable.Empty();
    back.FailIfExists = 1;
    EXPECT_EQ(back.postin(4, nullptr, nullptr), 0);
    EXPECT_EQ(back.Operation, c.Operation) << line.ToUtf8();
    EXPECT_EQ(back.FileName, c.FileName) << line.ToUtf8();
    EXPECT_EQ(back.SourceExpression, c.SourceExpression) << line.ToUtf8();
    EXPECT_EQ(back.OpenMode, c.OpenMode) << line.ToUtf8();
    if (k.operation == F::FIO_COPY) {
      EXPECT_EQ(back.SecondFileName, c.SecondFileName);
      EXPECT_EQ(back.FailIfExists, 0);
    }
    if (F::ReadsIntoVariable(k.operation)) EXPECT_EQ(back.DestinationVariable, CString(L"V1"));
    else if (k.operation != F::FIO_COPY) EXPECT_EQ(back.FilePointerName, CString(k.pointer)) << line.ToUtf8();
  }
  program.EditWindow = nullptr;
}

}  // namespace

// ---- the RIRU READ and WRITE command ----

namespace {

class RiruFileIoTest : public FileIoTest {
 protected:
  void RunRiru(int direction, std::initializer_list<std::tuple<const wchar_t*, UINT, UINT>> items) {
    CVTXRIRUFileIO c(&program);
    c.Direction = direction;
    c.FilePointerName = L"F1";
    for (const auto& [item, width, digits] : items) c.AddItem(item, width, digits);
    c.sbit(MARKED, 1);
    c.executeprivate(0, 0);
  }
};

TEST_F(RiruFileIoTest, ReadsDelimitedItemsAndFixedWidths) {
  dir.Write("in.txt", {'1', '2', ',', 'a', 'b', 'c', ',', '-', '3', '.', '5', '\n', 'a', ' ', 'b', 'c', 'd', 'e', 'f'});
  Open("in.txt", F::MODE_READ);
  RunRiru(CVTXRIRUFileIO::DIRECTION_READ, {{L"A", 0, 0}, {L"B", 0, 0}, {L"C", 0, 0}, {L"1X", 0, 0}, {L"D", 4, 0},
                                           {L"E", 4, 0}, {L"G", 0, 0}});
  EXPECT_EQ(Var(L"A"), CString(L"12"));
  EXPECT_EQ(Var(L"B"), CString(L"'abc'"));
  EXPECT_EQ(Var(L"C"), CString(L"-3.5"));
  EXPECT_EQ(Var(L"1X"), CString(L"<unset>")) << "an item that is no variable is skipped";
  EXPECT_EQ(Var(L"D"), CString(L"'a bc'")) << "four characters, blanks included";
  EXPECT_EQ(Var(L"E"), CString(L"'def'")) << "the file ends first";
  EXPECT_EQ(Var(L"G"), CString(L"'EOF'"));
  EXPECT_TRUE(messages.empty());
  Run(F::FIO_CLOSE);

  Open("in.txt", F::MODE_APPEND);
  RunRiru(CVTXRIRUFileIO::DIRECTION_READ, {{L"A", 0, 0}});
  EXPECT_EQ(messages.size(), 1u) << "a file open for writing is not read";
}

TEST_F(RiruFileIoTest, WritesWithWidthsAndDigits) {
  Open("out.txt", F::MODE_WRITE);
  RunRiru(CVTXRIRUFileIO::DIRECTION_WRITE,
          {{L"3.14159", 8, 2}, {L"42", 5, 0}, {L"\"AB\"", 6, 0}, {L"plain", 0, 0}, {L"7", 0, 0}});
  Run(F::FIO_CLOSE);
  EXPECT_EQ(Contents("out.txt"), "    3.14   42    ABplain7");
  Open("out.txt", F::MODE_READ);
  RunRiru(CVTXRIRUFileIO::DIRECTION_WRITE, {{L"1", 3, 0}});
  Run(F::FIO_CLOSE);
  EXPECT_EQ(Contents("out.txt"), "    3.14   42    ABplain7") << "a file open for reading is not written";
  EXPECT_TRUE(messages.empty());
}

TEST_F(RiruFileIoTest, ItemsAreTypedInAndWrapOntoContinuationLines) {
  struct LineSink : command_tests::RecordingTextSink {
    int NewLine() override {
      lines.emplace_back();
      return 1;
    }
  } sink;
  program.EditWindow = &sink;
  program.DisplayState = 0x1;
  CVTXRIRUFileIO c(&program);
  c.FilePointerName = L"F1";
  auto field = [](int code) { return static_cast<D_TYPES::D_TYPE>(code); };
  c.read_text(L"first", field(134), 1);
  c.read_text(L"", field(134), 2);
  c.read_text(L"second", field(134), 2);
  c.read_text(L"9", field(198), 2);
  ASSERT_EQ(c.GetItemCount(), 2);
  EXPECT_EQ(c.Items[0], CString(L"FIRST"));
  EXPECT_EQ(c.FieldWidths[1], 9u);
  EXPECT_EQ(c.DigitCounts[1], 0u);
  c.read_text(L"", field(134), 1);
  ASSERT_EQ(c.GetItemCount(), 1);
  EXPECT_EQ(c.Items[0], CString(L"SECOND"));
  EXPECT_EQ(c.FieldWidths[0], 9u);
  CString variable;
  int a = 0, b = 0;
  EXPECT_EQ(c.CreatesOrModifiesVar(L"second", 0, variable, a, b), 1);
  c.Direction = CVTXRIRUFileIO::DIRECTION_WRITE;
  EXPECT_EQ(c.CreatesOrModifiesVar(L"second", 0, variable, a, b), 0);

  c.Items.clear();
  c.FieldWidths.clear();
  c.DigitCounts.clear();
  c.Direction = CVTXRIRUFileIO::DIRECTION_READ;
  for (int i = 0; i < 60; ++i) c.AddItem(CString(L'A', 9) + CString(static_cast<wchar_t>(L'0' + i % 10)));
  sink.lines.clear();
  c.create_text(4);
  ASSERT_EQ(sink.lines.size(), 5u);
  // The item that breaks a line is not counted on the new one.
  EXPECT_EQ(c.LineBreaks, (std::vector<UINT>{14, 15, 15, 15}));
  for (size_t i = 0; i + 1 < sink.lines.size(); ++i) EXPECT_EQ(sink.lines[i].back().text, CString(L"$"));
  EXPECT_EQ(sink.lines.back().back().text, global_LocaleSeparator);
  EXPECT_EQ(sink.Line(0).Left(12), CString(L"RIRUFILE/[0]"));
  program.EditWindow = nullptr;
}

TEST_F(RiruFileIoTest, ImportedStatementsAndStorage) {
  struct Case {
    std::vector<const wchar_t*> tokens;
    int result, direction;
    std::vector<const wchar_t*> items;
    std::vector<UINT> widths, digits;
  } cases[] = {
      {{L"WRITE", L"DID", L"F1", L"'ABC'", L"X:8:3"}, 0, 1, {L"\"ABC\"", L"X"}, {0, 8}, {0, 3}},
      {{L"READ", L"DID", L"F2", L"A", L"B:4"}, 0, 0, {L"A", L"B"}, {0, 4}, {0, 0}},
      {{L"READ", L"DID", L"F2", L"C:1e9:-5"}, 0, 0, {L"C"}, {1000}, {0}},  // bounded
      {{L"READ", L"DID"}, 1, 0, {}, {}, {}},
      {{L"REWIND", L"F1"}, 1, 0, {}, {}, {}},
  };
  for (const Case& k : cases) {
    CVTXRIRUFileIO c(&program);
    c.AddItem(L"LEFT OVER");
    CStringList tokens;
    for (const wchar_t* t : k.tokens) tokens.AddTail(t);
    EXPECT_EQ(c.postin(1, &tokens, nullptr), k.result);
    if (k.result) continue;
    EXPECT_EQ(c.Direction, k.direction);
    ASSERT_EQ(c.GetItemCount(), static_cast<int>(k.items.size()));
    for (size_t i = 0; i < k.items.size(); ++i) EXPECT_EQ(c.Items[i], CString(k.items[i]));
    EXPECT_EQ(c.FieldWidths, k.widths);
    EXPECT_EQ(c.DigitCounts, k.digits);

    program.SchemaNumber = 3091;
    CVTXRIRUFileIO loaded(&program);
    command_tests::Load(loaded, command_tests::Store(c));
    EXPECT_EQ(loaded.Direction, c.Direction);
    EXPECT_EQ(loaded.Items, c.Items);
    EXPECT_EQ(loaded.FieldWidths, c.FieldWidths);
    EXPECT_EQ(loaded.DigitCounts, c.DigitCounts);
    EXPECT_EQ(loaded.FilePointerName, c.FilePointerName);
  }
  std::unique_ptr<CVTXcommand> made(CreateCommandByType(&program, 97, nullptr));
  EXPECT_NE(dynamic_cast<CVTXRIRUFileIO*>(made.get()), nullptr);
}

}  // namespace
