#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "alignments/start_align.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/CommandText.h"
#include "core/helpers/ProgramStorage.h"
#include "core/program/CommandTextSink.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CStringList.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"

namespace {

// A program with an execute list, so that blocks have current settings to work in.
struct Program {
  Program() {
    p.ActiveSettings = new CModalSettingsBase(&p);  // the program deletes it
    MarkCommandTypeRegistered(4);                   // the test steps run as TRANSLATE steps
  }
  CVTXpart_program p;
};

// An alignment step: shifts the machine-to-part origin of the current alignment by dx.
class CShiftStep : public CVTXcommand {
 public:
  CShiftStep(CVTXpart_program* p, double dx, int fail = 0) : CVTXcommand(p), m_dx(dx), m_fail(fail) {}
  int type() override { return 4; }
  int executeprivate(int, int) override {
    if (m_fail) return 1;
    CVTXcommand* a = CurrentAlignmentOf(GetOwner());
    CTransform t = a->get_alignment(0, 1);
    t.m_origin[0] += m_dx;
    a->set_alignment(0, t, 1);
    CTransform c = a->get_alignment(2, 1);
    c.m_origin[1] += m_dx;
    a->set_alignment(2, c, 1);
    return 0;
  }
  // Fixes the freedoms named by its mask.
  int check_align(int& mask) override {
    mask &= ~m_fixes;
    return mask == 0;
  }
  double m_dx;
  int m_fail;
  int m_fixes = 0;
};

class CEndMarker : public CVTXcommand {
 public:
  using CVTXcommand::CVTXcommand;
  int type() override { return 19; }
};

// Links commands in order, not owned by the program (the test owns them).
void Chain(std::vector<CVTXcommand*> commands) {
  for (size_t i = 0; i + 1 < commands.size(); ++i) {
    commands[i]->SetNextLink(commands[i + 1]);
    commands[i + 1]->SetPrevLink(commands[i]);
  }
}
void Unchain(std::vector<CVTXcommand*> commands) {
  for (CVTXcommand* c : commands) c->SetNextLink(nullptr), c->SetPrevLink(nullptr);
}

CTransform Shifted(double x, double y, double z) {
  CTransform t;
  t.SetOrigin(CPoint3(x, y, z));
  return t;
}

std::vector<unsigned char> Store(CVTXcommand& c) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    c.Serialize(ar);
    ar.Close();
  }
  std::vector<unsigned char> out(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  file.Read(out.data(), static_cast<UINT>(out.size()));
  return out;
}

void Load(CVTXcommand& c, const std::vector<unsigned char>& bytes) {
  CMemFile file;
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  c.Serialize(ar);
}

TEST(StartAlign, TransformKindsAndConstantAnswers) {
  Program t;
  CTransform cad = Shifted(1, 2, 3), machine = Shifted(10, 0, 0);
  machine.RotateAboutAxis(0.5, 0);
  CVTXstart_align a(&t.p, NO_FLAGS, cad, machine, L"A1");
  EXPECT_EQ(a.type(), 1);
  EXPECT_EQ(a.is_alignment(), 1);
  EXPECT_EQ(a.is_start_block(), 1);
  EXPECT_TRUE(a.bit(ALIGNMENT_LIST));
  EXPECT_TRUE(a.get_alignment(0, 1) == machine);
  EXPECT_TRUE(a.get_alignment(2, 1) == cad);
  EXPECT_TRUE(a.get_alignment(1, 1) == machine.Combine(cad.Inverse()));
  EXPECT_TRUE(a.get_alignment(7, 1).IsIdentity());

  CTransform other = Shifted(5, 5, 5);
  EXPECT_EQ(a.set_alignment(1, other, 1), 0);
  EXPECT_TRUE(a.get_alignment(0, 1) == machine);
  EXPECT_EQ(a.set_alignment(0, other, 1), 1);
  EXPECT_TRUE(a.get_alignment(0, 1) == other);

  // With an identity CAD-to-part the machine-to-CAD transform is the machine-to-part one.
  CVTXstart_align b(&t.p, NO_FLAGS, CTransform(), machine, L"A2");
  EXPECT_TRUE(b.get_alignment(1, 1) == b.get_alignment(0, 1));

  // The levelled local frame is never listed among the alignments.
  CVTXstart_align frame(&t.p, NO_FLAGS, CPoint3(1, 2, 3), CPoint3(0, 0, 1), 0, L"");
  EXPECT_FALSE(frame.bit(ALIGNMENT_LIST));
}

TEST(StartAlign, MapsPointsBetweenMachinePartAndCad) {
  Program t;
  CVTXstart_align a(&t.p, NO_FLAGS, Shifted(0, 0, 5), Shifted(100, 0, 0), L"A1");
  struct Case {
    int pair;
    double in[3];
    double forwards[3];
  };
  const Case kCases[] = {
      {0, {110, 1, 2}, {10, 1, 2}},   // machine to part
      {1, {110, 1, 2}, {10, 1, 7}},   // machine to CAD
      {2, {10, 1, 7}, {10, 1, 2}},    // CAD to part
  };
  for (const Case& c : kCases) {
    double in[3] = {c.in[0], c.in[1], c.in[2]}, out[3] = {}, back[3] = {};
    a.aaforw(0, c.pair, in, out, 0, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[i], c.forwards[i], 1e-9) << c.pair;
    a.aaback(0, c.pair, out, back, 0, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], c.in[i], 1e-9) << c.pair;
  }
  double in[3] = {1, 2, 3}, out[3] = {9, 9, 9};
  a.aaforw(0, 3, in, out, 0, nullptr);
  EXPECT_EQ(out[0], 9);  // an unknown pair leaves the output alone
}

TEST(StartAlign, SetIdKeepsABracketedDisplaySuffix) {
  Program t;
  CVTXstart_align a(&t.p, NO_FLAGS, CTransform(), CTransform(), L"A1");
  a.set_id(L"B1");
  EXPECT_TRUE(a.display_id.IsEmpty());
  a.SetDisplayID(L"B1[3]");
  a.set_id(L"C7");
  EXPECT_EQ(a.display_id, CString(L"C7[3]"));
  a.SetDisplayID(L"C7");
  a.set_id(L"D1");
  EXPECT_EQ(a.display_id, CString(L"D1"));
}

TEST(StartAlign, RecallKeywordIsMatchedWithoutCase) {
  Program t;
  CString keyword = CurrentAlignmentKeyword();
  keyword.MakeLower();
  CVTXstart_align a(&t.p, NO_FLAGS, keyword);
  EXPECT_EQ(a.recalls_current, 1);
  EXPECT_EQ(a.recalled_alignment, nullptr);
  CVTXstart_align b(&t.p, NO_FLAGS, CString(L"NOSUCHID"));
  EXPECT_EQ(b.recalls_current, 0);
  EXPECT_EQ(b.recalled_alignment, nullptr);
}

TEST(StartAlign, RiruLineIsDatumSetOrMatrix) {
  Program t;
  CVTXstart_align mcs(&t.p, NO_FLAGS, CTransform(), CTransform(), L"A1");
  EXPECT_EQ(mcs.RiruDatumLine(), CString(L"DA(A1)=DATSET/MCS\n"));
  CTransform m = Shifted(1, 2, 3);
  CVTXstart_align moved(&t.p, NO_FLAGS, CTransform(), m, L"A2");
  EXPECT_EQ(moved.RiruDatumLine(), CString(L"DA(A2)=DATSET/TRMATX,1,0,0,0,1,0,0,0,1,1,2,3\n"));
}

TEST(StartAlign, FileFormRoundTripsAndFollowsTheSchema) {
  struct Case {
    int schema;
    bool hasFlag;
  };
  const Case kCases[] = {{990, true}, {890, true}, {950, false}};
  for (const Case& c : kCases) {
    Program t;
    SetPRGSchema(&t.p, c.schema);
    CTransform cad = Shifted(1, 2, 3), machine = Shifted(4, 5, 6);
    machine.RotateAboutAxis(0.25, 0);
    CVTXstart_align a(&t.p, NO_FLAGS, cad, machine, L"ALN9");
    a.recalls_current = 1;
    const auto bytes = Store(a);
    CVTXstart_align b(&t.p, NO_FLAGS, CTransform(), CTransform(), L"");
    Load(b, bytes);
    EXPECT_EQ(b.id, CString(L"ALN9")) << c.schema;
    EXPECT_TRUE(b.cad_to_part == cad) << c.schema;
    EXPECT_TRUE(b.machine_to_part == machine) << c.schema;
    EXPECT_EQ(b.recalls_current, c.hasFlag ? 1 : 0) << c.schema;
  }
}

TEST(StartAlign, TruncatedRecordLeavesTheCommandAsItWas) {
  Program t;
  CVTXstart_align a(&t.p, NO_FLAGS, Shifted(1, 1, 1), Shifted(2, 2, 2), L"A1");
  auto bytes = Store(a);
  bytes.resize(bytes.size() - 40);
  CVTXstart_align b(&t.p, NO_FLAGS, CTransform(), Shifted(7, 7, 7), L"KEEP");
  bool threw = false;
  try {
    Load(b, bytes);
  } catch (CException* e) {
    e->Delete();
    threw = true;
  }
  EXPECT_TRUE(threw);
  EXPECT_EQ(b.id, CString(L"KEEP"));
  EXPECT_TRUE(b.machine_to_part == Shifted(7, 7, 7));
}

TEST(StartAlign, EvaluationRunsTheStepsAndAppliesProgramOptions) {
  struct Case {
    int cadEqualsPart, partEqualsCad, fail;
    double machineX, cadY;
    int answer;
  };
  const Case kCases[] = {
      {0, 0, 0, 5.0, 5.0, 0},   // two steps shift by 2 and 3
      {1, 0, 0, 5.0, 0.0, 0},   // CAD-to-part always ends as the identity
      {0, 1, 0, 5.0, 0.0, 0},   // folded into machine-to-part (checked below)
      {0, 0, 1, 2.0, 2.0, 1},   // the failing second step stops the block
  };
  for (const Case& c : kCases) {
    Program t;
    t.p.CadEqualsPart = c.cadEqualsPart;
    t.p.PartEqualsCad = c.partEqualsCad;
    CVTXstart_align a(&t.p, NO_FLAGS, CTransform(), CTransform(), L"A1");
    CShiftStep s1(&t.p, 2.0), s2(&t.p, 3.0, c.fail);
    CEndMarker end(&t.p);
    CShiftStep after(&t.p, 100.0);  // beyond the end marker: not a step
    Chain({&a, &s1, &s2, &end, &after});
    SetCurrentAlignmentOf(&t.p, &a);
    EXPECT_EQ(a.Reevaluate(), c.answer);
    if (c.partEqualsCad) {
      // the machine-to-CAD transform of machine shift (5,0,0) and CAD shift (0,5,0)
      EXPECT_NEAR(a.machine_to_part.m_origin[0], 5.0, 1e-9);
      EXPECT_NEAR(a.machine_to_part.m_origin[1], -5.0, 1e-9);
    } else {
      EXPECT_NEAR(a.machine_to_part.m_origin[0], c.machineX, 1e-9);
    }
    EXPECT_NEAR(a.cad_to_part.m_origin[1], c.cadY, 1e-9);
    Unchain({&a, &s1, &s2, &end, &after});
  }
}

TEST(StartAlign, BlockIsStaleWhenItsRecallWasEvaluatedLater) {
  Program t;
  CVTXstart_align base(&t.p, NO_FLAGS, CTransform(), Shifted(1, 0, 0), L"A1");
  CVTXstart_align a(&t.p, NO_FLAGS, CTransform(), CTransform(), L"A2");
  a.recalled_alignment = &base;
  EXPECT_EQ(a.check_sequence(), 1);  // never evaluated
  base.Reevaluate();
  a.Reevaluate();
  EXPECT_EQ(a.check_sequence(), 0);
  base.Reevaluate();
  EXPECT_EQ(a.check_sequence(), 1);
}

TEST(StartAlign, CompletenessOfTheBlock) {
  struct Case {
    int fixes;
    int answer;
  };
  const Case kCases[] = {
      {63, 1},          // every freedom fixed
      {8 | 16 | 32, 0}, // rotations only: three translations open
      {8 | 16 | 32 | 1, 0},  // two translations open
      {8 | 16 | 32 | 1 | 2, 1},  // one open translation is accepted
  };
  for (const Case& c : kCases) {
    Program t;
    CVTXstart_align a(&t.p, NO_FLAGS, CTransform(), CTransform(), L"A1");
    CShiftStep s(&t.p, 0.0);
    s.m_fixes = c.fixes;
    CEndMarker end(&t.p);
    Chain({&a, &s, &end});
    int mask = 0;
    EXPECT_EQ(a.check_align(mask), c.answer) << c.fixes;
    Unchain({&a, &s, &end});
  }
  // Two blocks that recall each other end the recursion.
  Program t;
  CVTXstart_align x(&t.p, NO_FLAGS, CTransform(), CTransform(), L"X");
  CVTXstart_align y(&t.p, NO_FLAGS, CTransform(), CTransform(), L"Y");
  x.recalled_alignment = &y;
  y.recalled_alignment = &x;
  int mask = 0;
  EXPECT_EQ(x.check_align(mask), 0);
}

TEST(StartAlign, RecallingTheCurrentAlignmentStartsFromTheSavedOne) {
  Program t;
  CVTXstart_align first(&t.p, NO_FLAGS, Shifted(0, 4, 0), Shifted(9, 0, 0), L"A1");
  CVTXstart_align a(&t.p, NO_FLAGS, CurrentAlignmentKeyword());
  CShiftStep s(&t.p, 1.0);
  CEndMarker end(&t.p);
  Chain({&first, &a, &s, &end});
  SetCurrentAlignmentOf(&t.p, &a);
  EXPECT_EQ(a.executeprivate(1, 0), 0);
  EXPECT_EQ(a.saved_current_alignment, &first);
  EXPECT_NEAR(a.machine_to_part.m_origin[0], 10.0, 1e-9);
  EXPECT_NEAR(a.cad_to_part.m_origin[1], 5.0, 1e-9);
  EXPECT_EQ(CurrentAlignmentOf(&t.p), &a);
  Unchain({&first, &a, &s, &end});
}

TEST(StartAlign, DestructionClearsTheCurrentAlignment) {
  Program t;
  auto* a = new CVTXstart_align(&t.p, NO_FLAGS, CTransform(), CTransform(), L"A1");
  SetCurrentAlignmentOf(&t.p, a);
  delete a;
  EXPECT_EQ(CurrentAlignmentOf(&t.p), nullptr);
}

TEST(StartAlign, FactoryMakesTypeOne) {
  Program t;
  CVTXcommand* c = CreateCommandByType(&t.p, 1, nullptr);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->type(), 1);
  EXPECT_NE(dynamic_cast<CVTXstart_align*>(c), nullptr);
  delete c;
}

}  // namespace

namespace {

// Collects the fields of the command text as "text|kind|type" entries.
class CFields : public CCommandTextSink {
 public:
  int NewCommand(CVTXcommand*) override { return 1; }
  LONGLONG AddField(const wchar_t* text, int, int kind, void*, int typeCode, int) override {
    CString f;
    f.Format(L"%s|%d|%d", text, kind, typeCode);
    fields.push_back(f);
    return 1;
  }
  int NewLine() override { return 1; }
  int EndCommand() override { return 1; }
  std::vector<CString> fields;
};

void Tokens(CStringList& list, std::initializer_list<CString> words) {
  list.RemoveAll();
  for (const CString& w : words) list.AddTail(w);
}

TEST(StartAlignText, CommandLineShowsIdRecallAndListSwitch) {
  Program t;
  CFields sink;
  t.p.EditWindow = &sink;
  t.p.DisplayState = 0x400;
  CVTXstart_align base(&t.p, NO_FLAGS, CTransform(), CTransform(), L"A1");
  CVTXstart_align a(&t.p, NO_FLAGS, CTransform(), CTransform(), L"A2");
  a.recalled_alignment = &base;
  a.create_text(4);
  ASSERT_EQ(sink.fields.size(), 5u);
  EXPECT_EQ(sink.fields[0], CString(L"A2|1|2"));
  EXPECT_EQ(sink.fields[2], CString(L"A1|1|3"));
  EXPECT_EQ(sink.fields[4].Right(6), CString(L"|6|153"));  // listed: toggle state 1

  sink.fields.clear();
  t.p.DisplayState = 0x40;  // report mode without the alignment bit: nothing
  a.create_text(4);
  EXPECT_TRUE(sink.fields.empty());
  t.p.EditWindow = nullptr;
}

TEST(StartAlignText, ProgramTextIsReadBack) {
  Program t;
  // The words as the string library gives them, when the test runs without it.
  if (S_ES_RECALL.IsEmpty()) S_ES_RECALL = L"RECALL";
  if (S_ES_LIST.IsEmpty()) S_ES_LIST = L"LIST";
  if (S_ES_NO_YES_TOGGLE.IsEmpty()) S_ES_NO_YES_TOGGLE = L"NO\001YES";
  CVTXstart_align base(&t.p, NO_FLAGS, CTransform(), Shifted(3, 0, 0), L"A1");
  t.p.SetFirstCommand(&base);
  CVTXstart_align a(&t.p, NO_FLAGS, CTransform(), CTransform(), L"");
  Chain({&base, &a});
  const CString no = get_list_item(S_ES_NO_YES_TOGGLE.GetString(), 0);
  CStringList tokens;
  Tokens(tokens, {L"A2", S_ES_RECALL, L"A1", S_ES_LIST, no});
  EXPECT_EQ(a.postin(4, &tokens, nullptr), 0);
  EXPECT_EQ(a.id, CString(L"A2"));
  EXPECT_EQ(a.recalled_alignment, &base);
  EXPECT_FALSE(a.bit(ALIGNMENT_LIST));
  EXPECT_EQ(CurrentAlignmentOf(&t.p), &a);

  Tokens(tokens, {L"A3", S_ES_RECALL, CurrentAlignmentKeyword(), S_ES_LIST, no});
  a.postin(4, &tokens, nullptr);
  EXPECT_EQ(a.recalls_current, 1);
  EXPECT_EQ(a.recalled_alignment, nullptr);
  Unchain({&base, &a});
  t.p.SetFirstCommand(nullptr);
}

TEST(StartAlignText, EditingTheRecallToTheOwnIdNeverFindsItself) {
  Program t;
  CVTXstart_align first(&t.p, NO_FLAGS, CTransform(), CTransform(), L"SAME");
  CVTXstart_align a(&t.p, NO_FLAGS, CTransform(), CTransform(), L"SAME");
  t.p.SetFirstCommand(&first);
  Chain({&first, &a});
  a.read_text(L"SAME", static_cast<D_TYPES::D_TYPE>(3), 0);
  EXPECT_EQ(a.recalled_alignment, &first);
  a.read_text(CurrentAlignmentKeyword(), static_cast<D_TYPES::D_TYPE>(3), 0);
  EXPECT_EQ(a.recalls_current, 1);
  EXPECT_EQ(a.recalled_alignment, nullptr);
  CString text;
  int number = 0;
  std::unique_ptr<D_TYPES::D_TYPE2> value(a.get_data(static_cast<D_TYPES::D_TYPE>(3), 0, text, number));
  ASSERT_NE(value, nullptr);
  Unchain({&first, &a});
  t.p.SetFirstCommand(nullptr);
}

}  // namespace

namespace {

TEST(StartAlign, OwnPointsForExpressions) {
  Program t;
  CTransform cad = Shifted(1, 2, 3), machine = Shifted(10, 20, 30);
  machine.RotateAboutAxis(3.141592653589793 / 2, 1);  // part Z turned about X
  CVTXstart_align a(&t.p, NO_FLAGS, cad, machine, L"A1");
  struct Case {
    int item, kind, system;
    CPoint3 expected;
  };
  const Case kCases[] = {
      {0, 3, 11, CPoint3(10, 20, 30)},  // measured origin in machine coordinates
      {0, 2, 5, CPoint3(1, 2, 3)},      // nominal origin in CAD coordinates
      {0, 27, 5, CPoint3(1, 2, 3)},     // a target reads as the nominal
      {14, 3, 11, CPoint3(1, 1, 1)},
      {16, 3, 11, CPoint3(45, 45, 45)},
  };
  for (const Case& c : kCases) {
    CPoint3 out;
    a.gp(c.item, c.kind, c.system, nullptr, out, 0);
    EXPECT_NEAR(out.x, c.expected.x, 1e-9) << c.item << "/" << c.kind;
    EXPECT_NEAR(out.y, c.expected.y, 1e-9) << c.item << "/" << c.kind;
    EXPECT_NEAR(out.z, c.expected.z, 1e-9) << c.item << "/" << c.kind;
  }
  // The measured Z axis is the part Z axis carried back into machine coordinates.
  CPoint3 z;
  a.gp(1, 3, 11, nullptr, z, 0);
  double unit[3] = {0, 0, 1}, expected[3];
  machine.out_trans(1, unit, expected, 0);
  EXPECT_NEAR(z.x, expected[0], 1e-9);
  EXPECT_NEAR(z.y, expected[1], 1e-9);
  EXPECT_NEAR(z.z, expected[2], 1e-9);

  double origin[3] = {7, 8, 9};
  a.pp(0, 3, 11, nullptr, origin, 0);
  EXPECT_NEAR(a.machine_to_part.m_origin[0], 7, 1e-9);
  a.pp(0, 27, 11, nullptr, origin, 0);  // targets are not set
  EXPECT_NEAR(a.cad_to_part.m_origin[0], 1, 1e-9);
}

}  // namespace
