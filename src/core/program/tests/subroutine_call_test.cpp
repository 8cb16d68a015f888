// The subroutine start with an expression language behind it: marks of invalid
// arguments, the values a call assigns and gets back, references and variables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "core/command/DTypeInfo.h"
#include "core/command/end_subroutine.h"
#include "core/helpers/ProfileSettings.h"
#include "core/program/CommandTextSink.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/EditWindowState.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/SubroutineCallBase.h"
#include "core/program/part_program.h"
#include "core/program/start_subroutine.h"
#include "core/settings/Setting.h"
#include "core/vocabulary/Vocabulary.h"
#include "core/values/RiruVar.h"
#include "platform/afx/CStringList.h"
#include "platform/crt/WideCrt.h"
#include "platform/registry/Registry.h"

namespace {

using Names = std::vector<CString>;
constexpr int SUB_NAME = 195, DEST_EXPR = 133, SRC_EXPR = 134, DESCRIPTION = 203;

// A tiny expression language: a text parses unless it is empty or holds "!"; an
// integer literal is its value, any other text names a variable of one table.
struct FakeTree {
  CString text;
};
FakeTree* Tree(CParseTree* t) { return reinterpret_cast<FakeTree*>(t); }
std::map<std::wstring, int>* gVariables = nullptr;
int gEvaluations = 0;

bool IsNumber(const CString& t) { return !t.IsEmpty() && (iswdigit(t[0]) || t[0] == L'-'); }

void InstallLanguage(CProgramServices& s) {
  s.ParseExpression = [](const CString& text) -> CParseTree* {
    if (text.IsEmpty() || text.Find(L'!') >= 0) return nullptr;
    return reinterpret_cast<CParseTree*>(new FakeTree{text});
  };
  s.FreeExpression = [](CParseTree* t) { delete Tree(t); };
  // This fake language has no path matcher: names compare whole, ignoring case.
  s.MatchVariableNames = nullptr;
  s.IsFreeName = [](CParseTree* t, CVTXcommand*) { return Tree(t)->text == L"CIR1" ? 0 : 1; };
  s.ValidateReferences = [](CParseTree* t, CVTXcommand*) { return Tree(t)->text.Find(L"UNKNOWN") >= 0 ? 0 : 1; };
  s.IsValidDataReference = [](CParseTree* t, CVTXcommand*) { return IsNumber(Tree(t)->text) ? 0 : 1; };
  s.EvaluateExpression = [](CParseTree* t, CRiruVar& v, CVTXcommand*) {
    ++gEvaluations;
    const CString& text = Tree(t)->text;
    if (IsNumber(text)) v.i = _wtoi(text.GetString());
    else if (gVariables->count(text.GetString())) v.i = (*gVariables)[text.GetString()];
    else return 0;
    return 1;
  };
  s.EvaluateDataReference = [](CParseTree* t, const CRiruVar& v, CVTXcommand*) {
    (*gVariables)[Tree(t)->text.GetString()] = v.i;
    return 1;
  };
  s.RefersToId = [](CParseTree* t, const CString& id) { return Tree(t)->text.Find(id) >= 0 ? 1 : 0; };
  s.ReplaceId = [](CParseTree* t, const CString& oldId, const CString& newId, CString& out) {
    out = Tree(t)->text;
    return out.Replace(oldId, newId) > 0 ? 1 : 0;
  };
  s.EvaluateNameIndices = [](const CString& name, CVTXcommand*) {
    CString out = name;
    out.Replace(L"[I+1]", L"[2]");
    return out;
  };
  s.FormatValue = [](const CRiruVar& v) {
    CString text;
    text.Format(L"%d", v.i);
    return text;
  };
  // The list's variables; the suffix is kept in the name so that tests can see it.
  s.GetListVariable = [](CModalSettingsBase*, const CString& name, const CString& suffix, CVTXcommand*,
                         CRiruVar& v) {
    auto it = gVariables->find((name + suffix).GetString());
    if (it == gVariables->end()) return 0;
    v.i = it->second;
    return 1;
  };
  s.SetListVariable = [](CModalSettingsBase*, const CString& name, const CRiruVar& v, const CString& suffix,
                         CVTXcommand*) {
    (*gVariables)[(name + suffix).GetString()] = v.i;
    return 1;
  };
}

// A call that passes values; it records that it released its source.
class TestCall : public CSubroutineCallBase {
 public:
  using CSubroutineCallBase::CSubroutineCallBase;
  void ReleaseSubroutineSource(int keep) override { released = keep; }
  int released = -1;
};

class FieldRecorder : public CCommandTextSink {
 public:
  struct Field {
    CString text;
    int mark, typeCode, index;
  };
  int NewCommand(CVTXcommand*) override { return 1; }
  LONGLONG AddField(const wchar_t* text, int mark, int, void*, int typeCode, int index) override {
    fields.push_back({text, mark, typeCode, index});
    return static_cast<LONGLONG>(fields.size());
  }
  int NewLine() override { return 1; }
  int EndCommand() override { return 1; }
  int IsBulkUpdate() const override { return bulk; }
  // Marks of the fields of one type, in order.
  std::vector<int> Marks(int type) const {
    std::vector<int> out;
    for (const Field& f : fields)
      if (f.typeCode == type && !f.text.IsEmpty()) out.push_back(f.mark);
    return out;
  }
  std::vector<Field> fields;
  int bulk = 0;
};

class SubroutineCallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ProgramServices();
    InstallLanguage(ProgramServices());
    gVariables = &variables_;
    gEvaluations = 0;
    char tmpl[] = "/tmp/vtx_subcall_XXXXXX";
    dir_ = mkdtemp(tmpl);
    setenv("VTX_REGISTRY_DIR", dir_.c_str(), 1);
    RegistryReset();
    CSettingsTree::delete_tree_nodes(&GetSettingsTree());
    list_.ExecuteMode = 1;
    program_.ActiveSettings = &list_;
  }
  void TearDown() override {
    program_.ActiveSettings = nullptr;
    ProgramServices() = saved_;
    gVariables = nullptr;
    CSettingsTree::delete_tree_nodes(&GetSettingsTree());
    RegistryReset();
    std::system(("rm -rf " + dir_).c_str());
  }
  void SetFeaturesVisible(int value) {
    auto* s = new CSetting(L"Option", L"FeaturesVisibleToSubroutines", 0, SETTING_INT, TRUE, FALSE);
    s->m_nValue[0] = value;
    s->m_bStored[0] = true;
    ASSERT_TRUE(GetSettingsTree().insert(s));
  }
  // caller, start (the called copy), end: in program order.
  CVTXstart_subroutine* MakeCopy(TestCall*& call, Names names, Names defaults) {
    call = new TestCall(&program_);
    auto* start = new CVTXstart_subroutine(&program_);
    for (CVTXcommand* c : {static_cast<CVTXcommand*>(call), static_cast<CVTXcommand*>(start),
                           static_cast<CVTXcommand*>(new CVTXend_subroutine(&program_))}) {
      c->InsertAtEnd(0, 0);
      program_.SetCurrentCommand(c);
    }
    start->ArgumentNames = std::move(names);
    start->ArgumentDefaults = std::move(defaults);
    start->Caller = call;
    return start;
  }

  // The copy is unlinked from its caller when features stay hidden; relinked to free the list.
  void Clear(CVTXstart_subroutine* start, TestCall* call) {
    start->SetPrevLink(call);
    program_.DeleteAllCommands();
  }

  CProgramServices saved_;
  std::map<std::wstring, int> variables_;
  std::string dir_;
  CVTXpart_program program_;
  CModalSettingsBase list_{&program_};
};

TEST_F(SubroutineCallTest, InvalidNamesAndDefaultsAreMarked) {
  struct Case {
    int bulk, disableChecks;
    std::vector<int> names, defaults;
  };
  // Arguments: X = 1, CIR1 = 2 (the ID of a command), Y = UNKNOWN (unresolved), Z! = 4 (no parse).
  const Case kCases[] = {
      {0, 1, {0, 16, 0, 16}, {0, 0, 16, 0}},
      {1, 1, {0, 0, 0, 0}, {0, 0, 0, 0}},     // bulk update with the checks disabled: no marks
      {1, 0, {0, 16, 0, 16}, {0, 0, 0, 0}},   // bulk update checks names, and only the parse of defaults
  };
  const int savedFlag = global_disable_load_time_expression_checking;
  list_.ExecuteMode = 0;  // text is written while learning
  for (const Case& c : kCases) {
    FieldRecorder sink;
    sink.bulk = c.bulk;
    global_disable_load_time_expression_checking = c.disableChecks;
    program_.EditWindow = &sink;
    program_.DisplayState = 0x200;
    CVTXstart_subroutine s(&program_);
    s.ArgumentNames = {L"X", L"CIR1", L"Y", L"Z!"};
    s.ArgumentDefaults = {L"1", L"2", L"UNKNOWN", L"4"};
    s.create_text(0);
    EXPECT_EQ(sink.Marks(DEST_EXPR), c.names) << c.bulk << c.disableChecks;
    EXPECT_EQ(sink.Marks(SRC_EXPR), c.defaults) << c.bulk << c.disableChecks;
    sink.fields.clear();
    s.create_text(1);  // the RIRU text marks names the same way
    EXPECT_EQ(sink.Marks(DEST_EXPR), c.names) << "RIRU " << c.bulk << c.disableChecks;
    program_.EditWindow = nullptr;
  }
  global_disable_load_time_expression_checking = savedFlag;
}

TEST_F(SubroutineCallTest, ACallAssignsDefaultsThenPassedValuesAndGetsThemBack) {
  struct Case {
    int passed;
    Names expressions;
    std::map<std::wstring, int> want;
  };
  const Case kCases[] = {
      {3, {L"P", L"Q", L"R"}, {{L"A", 10}, {L"B", 20}, {L"C", 30}}},
      {1, {L"P"}, {{L"A", 10}, {L"B", 2}, {L"C", 3}}},                    // fewer: the rest keep their defaults
      {3, {L"P", L"", L"R"}, {{L"A", 10}, {L"B", 2}, {L"C", 30}}},        // an empty expression passes nothing
      {4, {L"P", L"Q", L"R", L"S"}, {{L"A", 10}, {L"B", 20}, {L"C", 30}}},  // more: the extra is ignored
  };
  for (const Case& c : kCases) {
    variables_.clear();
    TestCall* call = nullptr;
    CVTXstart_subroutine* start = MakeCopy(call, {L"A", L"B", L"C"}, {L"1", L"2", L"3"});
    call->PassedArgumentCount = c.passed;
    call->ArgumentExpressions = c.expressions;
    call->ArgumentValues.resize(c.expressions.size());
    for (size_t i = 0; i < c.expressions.size(); ++i) call->ArgumentValues[i].i = static_cast<int>(10 * (i + 1));
    EXPECT_EQ(start->executeprivate(0, 0), 0);
    EXPECT_EQ(variables_, c.want) << c.passed;
    EXPECT_EQ(call->released, 1);
    // The body changes A; the call gets the final value back for what it passed.
    variables_[L"A"] = 42;
    variables_[L"B"] = 43;
    start->PassBackArgumentValues();
    EXPECT_EQ(call->ArgumentValues[0].i, 42);
    if (c.passed > 1) {
      EXPECT_EQ(call->ArgumentValues[1].i, c.expressions[1].IsEmpty() ? 20 : 43);
    }
    Clear(start, call);
  }
}

TEST_F(SubroutineCallTest, IndexedArgumentsReachOneElement) {
  TestCall* call = nullptr;
  CVTXstart_subroutine* start = MakeCopy(call, {L"N[3]", L"5"}, {L"", L"1"});
  call->PassedArgumentCount = 1;
  call->ArgumentExpressions = {L"P"};
  call->ArgumentValues.resize(1);
  call->ArgumentValues[0].i = 7;
  start->executeprivate(0, 0);
  // "5" is no assignable name and an empty default does not parse: neither assigns.
  EXPECT_EQ(variables_, (std::map<std::wstring, int>{{L"N[3]", 7}}));
  Clear(start, call);
}

TEST_F(SubroutineCallTest, FeaturesOutsideAreVisibleOnlyWhenTheSettingSaysSo) {
  for (int visible : {0, 1}) {
    CSettingsTree::delete_tree_nodes(&GetSettingsTree());
    SetFeaturesVisible(visible);
    TestCall* call = nullptr;
    CVTXstart_subroutine* start = MakeCopy(call, {}, {});
    start->executeprivate(0, 0);
    EXPECT_EQ(start->GetPrev(), visible ? call : nullptr) << visible;
    Clear(start, call);
  }
}

TEST_F(SubroutineCallTest, ABodyFromAnotherFileHasItsExpressionsEvaluatedAgain) {
  static std::vector<CVTXcommand*> evaluated;
  evaluated.clear();
  ProgramServices().ApplyFieldExpressions = [](CVTXpart_program*, CVTXcommand* c) { evaluated.push_back(c); };
  TestCall* call = nullptr;
  CVTXstart_subroutine* start = MakeCopy(call, {}, {});
  call->SubroutineInThisProgram = 0;
  call->CopyFirst = start;
  call->CopyLast = start->GetNext();  // the end marker: not evaluated
  start->executeprivate(0, 0);
  EXPECT_EQ(evaluated, (std::vector<CVTXcommand*>{start}));
  call->SubroutineInThisProgram = 1;
  evaluated.clear();
  start->SetPrevLink(call);
  start->executeprivate(0, 0);
  EXPECT_TRUE(evaluated.empty());
  Clear(start, call);
}

TEST_F(SubroutineCallTest, ArgumentFieldsForTheEditWindow) {
  CVTXstart_subroutine s(&program_);
  s.ArgumentNames = {L"A", L"B"};
  s.ArgumentDefaults = {L"5", L"X!"};
  s.ArgumentDescriptions = {L"first", L""};
  struct Case {
    int index, position;
    const wchar_t* text;
    const wchar_t* value;
  };
  const Case kCases[] = {
      {1, 1, L"A", L""},  // no variable A: no value
      {1, 3, L"5", L"5"},
      {2, 3, L"X!", L""},  // does not parse
      {1, 5, L"first", L""},
      {3, 1, L"", L""},   // no such argument
      {0, 1, L"", L""},
      {1, 2, L"", L""},
  };
  for (const Case& c : kCases) {
    CString text = L"old", value = L"old";
    s.GetArgumentFieldText(c.index, c.position, text, value);
    EXPECT_EQ(text, c.text) << c.index << "," << c.position;
    EXPECT_EQ(value, c.value) << c.index << "," << c.position;
  }
  CString text;
  EXPECT_EQ(s.GetDefaultText(2, 3, text), 1);
  EXPECT_EQ(text, L"X!");
  EXPECT_EQ(s.GetDefaultText(2, 1, text), 0);
  EXPECT_EQ(text, L"");
  EXPECT_EQ(s.GetDefaultText(3, 3, text), 0);
  s.SetArgumentFieldText(2, 5, L"second");
  s.SetArgumentFieldText(1, 3, L"6");
  s.SetArgumentFieldText(3, 1, L"C");  // missing: nothing happens
  EXPECT_EQ(s.ArgumentDescriptions, (Names{L"first", L"second"}));
  EXPECT_EQ(s.ArgumentDefaults[0], L"6");
  EXPECT_EQ(s.ArgumentNames.size(), 2u);
  ASSERT_NE(s.GetArgumentNames(), nullptr);
  EXPECT_EQ(*s.GetArgumentNames(), s.ArgumentNames);
  CVTXstart_subroutine empty(&program_);
  EXPECT_EQ(empty.GetArgumentNames(), nullptr);
}

TEST_F(SubroutineCallTest, ReferencesToCommandIdsFollowARename) {
  CVTXstart_subroutine s(&program_);
  s.ArgumentNames = {L"A", L"B"};
  s.ArgumentDefaults = {L"CIR1.X", L"2"};
  EXPECT_EQ(s.ReplaceExpressionId(L"PNT1", L"PNT2"), 0);
  EXPECT_EQ(s.ReplaceExpressionId(L"CIR1", L"CIR7"), 1);
  EXPECT_EQ(s.ArgumentDefaults, (Names{L"CIR7.X", L"2"}));
  EXPECT_EQ(s.ArgumentNames, (Names{L"A", L"B"}));
}

TEST_F(SubroutineCallTest, TheStartDefinesItsArgumentsAsVariables) {
  CVTXstart_subroutine s(&program_);
  s.ArgumentNames = {L"A[I+1]", L"PT.X", L"C"};
  s.ArgumentDefaults = {L"5", L"6", L"X!"};
  s.NormalizeArguments();
  struct Case {
    const wchar_t* name;
    int partial, result;
    const wchar_t* found;
  };
  const Case kCases[] = {
      {L"a", 0, 1, L"A[I+1]"},  // whole names cut at "[" and ".", case ignored
      {L"PT[1]", 0, 1, L"PT.X"},
      {L"D", 0, 0, L""},
      {L"c", 1, 1, L"C"},       // without the matcher: equal ignoring case
      {L"PT", 1, 0, L""},
  };
  for (const Case& c : kCases) {
    CString found;
    int side = 0, matched = 0;
    EXPECT_EQ(s.CreatesOrModifiesVar(c.name, c.partial, found, side, matched), c.result) << c.name;
    EXPECT_EQ(found, c.found) << c.name;
  }
  // The name's index is evaluated before comparing: A[I+1] is A[2].
  EXPECT_EQ(s.GetVarValue(L"A[2]").i, 5);
  EXPECT_EQ(s.GetVarValue(L"PT.X").i, 6);
  EXPECT_EQ(s.GetVarValue(L"A[I+1]").i, 0);
  EXPECT_EQ(s.GetVarValue(L"C").i, 0);  // the default does not parse
}

TEST(SubroutineStart, ImportedCommandTextGivesTheArguments) {
  CVTXpart_program p;
  CVTXstart_subroutine s(&p);
  CStringList words;
  words.AddTail(S_ES_SUBROUTINE_FS);
  words.AddTail(L"SUB1");
  p.ImportCommandText = L"  " + S_ES_SUBROUTINE_FS + L"SUB1,A = 1, B = MAX(2,3)  ";
  EXPECT_EQ(s.postin(4, &words, nullptr), 0);
  EXPECT_EQ(s.Name, L"SUB1");
  EXPECT_EQ(s.ArgumentNames, (Names{L"A", L"B"}));
  EXPECT_EQ(s.ArgumentDefaults, (Names{L"1", L"MAX(2,3)"}));
  CVTXstart_subroutine bare(&p);
  p.ImportCommandText = S_ES_SUBROUTINE_FS + L"SUB1";
  EXPECT_EQ(bare.postin(4, &words, nullptr), 0);
  EXPECT_TRUE(bare.ArgumentNames.empty());
}

TEST(SubroutineStart, FieldDescriptionsFormatsAndLines) {
  CVTXpart_program p;
  CVTXstart_subroutine s(&p);
  DTypeInfoObjectList* list = s.InitializeDTypeInformation();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->FindDType(static_cast<D_TYPES::D_TYPE>(SUB_NAME)), nullptr);
  for (int type : {DEST_EXPR, SRC_EXPR, DESCRIPTION})
    EXPECT_NE(list->FindDType(static_cast<D_TYPES::D_TYPE>(type)), nullptr) << type;
  struct Case {
    int type, result, kind, second;
  };
  const Case kCases[] = {{SUB_NAME, 1, 1, 0}, {DEST_EXPR, 1, 4, 0}, {SRC_EXPR, 1, 4, 9}, {DESCRIPTION, 1, 4, 9},
                         {2, 0, 7, 9}};
  for (const Case& c : kCases) {
    DTypeInfoFormat f;
    f.decimals = 7;
    f.width = 9;
    EXPECT_EQ(s.GetDTypeFormat(f, static_cast<D_TYPES::D_TYPE>(c.type), 0), c.result) << c.type;
    EXPECT_EQ(f.decimals, c.kind) << c.type;
    EXPECT_EQ(f.width, c.second) << c.type;
  }
  EXPECT_EQ(s.GetGroupDescription(1u, 3, 0), L"3 ");
  EXPECT_EQ(s.GetGroupDescription(0u, 3, 0), L"");
  LONG position = 1, index = 0, extra = 0;
  D_TYPES::D_TYPE type = D_TYPES::NINGUNO_TIPO;
  EXPECT_EQ(s.convert_field_line(0, position, index, type, extra), 1);
  EXPECT_EQ(static_cast<int>(type), SUB_NAME);
  EXPECT_EQ(s.is_flow_command(), 1);
  EXPECT_EQ(s.HasCmdPointers(), 1);
}

}  // namespace
