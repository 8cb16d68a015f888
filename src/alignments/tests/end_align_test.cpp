#include <gtest/gtest.h>

#include <vector>

#include "alignments/start_align.h"
#include "core/callbacks/CommandCopies.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/DTypes.h"
#include "core/command/end_align.h"
#include "core/program/CommandTextSink.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/PostOutFile.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"

namespace {

class CTyped : public CVTXcommand {
 public:
  CTyped(CVTXpart_program* p, int t) : CVTXcommand(p), m_type(t) {}
  int type() override { return m_type; }
  int m_type;
};

// SAVE ALIGNMENT: its name field (data type 3) holds the saved alignment's name.
class CSaveAlign : public CVTXcommand {
 public:
  CSaveAlign(CVTXpart_program* p, const wchar_t* name) : CVTXcommand(p), m_name(name) {}
  int type() override { return 9; }
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE t, LONG i, CString& text, int& n) override {
    if (static_cast<int>(t) == 3) return new D_TYPES::D_TYPEText(m_name);
    return CVTXcommand::get_data(t, i, text, n);
  }
  CString m_name;
};

// An alignment step: moves the current alignment's machine-to-part origin along x.
class CShiftStep : public CVTXcommand {
 public:
  CShiftStep(CVTXpart_program* p, double dx) : CVTXcommand(p), m_dx(dx) {}
  int type() override { return 4; }
  int executeprivate(int, int) override {
    CVTXcommand* a = CurrentAlignmentOf(GetOwner());
    CTransform t = a->get_alignment(0, 1);
    t.m_origin[0] += m_dx;
    a->set_alignment(0, t, 1);
    return 0;
  }
  double m_dx;
};

// Command text as lines; counts the cleared block ends.
class CLines : public CCommandTextSink {
 public:
  int NewCommand(CVTXcommand*) override {
    lines.emplace_back();
    return 1;
  }
  LONGLONG AddField(const wchar_t* text, int, int, void*, int, int) override {
    lines.back() += text;
    return 1;
  }
  int NewLine() override {
    lines.emplace_back();
    return 1;
  }
  int EndCommand() override { return 1; }
  void ClearBlockEndCommand(int) override { ++cleared; }
  std::vector<CString> lines;
  int cleared = 0;
};

CTransform Shifted(double x, double y, double z) {
  CTransform t;
  t.SetOrigin(CPoint3(x, y, z));
  return t;
}

struct Program {
  Program() {
    p.ActiveSettings = new CModalSettingsBase(&p);  // the program deletes it
    MarkCommandTypeRegistered(4);
    MarkCommandTypeRegistered(9);
    MarkCommandTypeRegistered(12);
    MarkCommandTypeRegistered(12345);
  }
  // Appends a command that the program owns.
  template <class T>
  T* Add(T* c) {
    c->InsertAtEnd(0, 0);
    p.SetCurrentCommand(c);
    return c;
  }
  CVTXstart_align* Align(const wchar_t* id, const CTransform& machine = CTransform()) {
    return Add(new CVTXstart_align(&p, NO_FLAGS, CTransform(), machine, id));
  }
  void MakeCurrent(CVTXcommand* a) { p.ActiveSettings->SetCurrentAlignment(a, 0, 0); }
  CVTXpart_program p;
};

std::vector<CString> RiruText(Program& t, CVTXend_align* end, int* cleared = nullptr) {
  CLines sink;
  t.p.EditWindow = &sink;
  t.p.DisplayState = 1024;
  end->create_text(1);
  t.p.EditWindow = nullptr;
  if (cleared) *cleared = sink.cleared;
  return sink.lines;
}

TEST(EndAlign, RiruTextNamesTheCurrentAlignment) {
  CString save;
  if (!save.LoadString(12085)) save.Empty();
  PostOutFile file;  // never opened: only marks the export as running
  struct Case {
    bool header, exporting;
    int below;  // 0 nothing, 1 SAVE ALIGNMENT of A1, 2 of another, 3 START ALIGNMENT then SAVE of A1
    const wchar_t* first;
    bool daLine;
  };
  const Case kCases[] = {
      {true, false, 0, L"D(A1)=DATSET/MCS", false},
      {false, false, 0, L"D(A1)=TRANS/XORIG,0.0", false},
      {false, true, 0, L"D(A1)=TRANS/XORIG,0.0", true},
      {true, true, 1, L"D(A1)=DATSET/MCS", false},  // the file saves it already
      {false, true, 2, L"D(A1)=TRANS/XORIG,0.0", true},
      {false, true, 3, L"D(A1)=TRANS/XORIG,0.0", true},  // that save belongs to the next block
  };
  for (const Case& c : kCases) {
    Program t;
    t.Add(new CTyped(&t.p, c.header ? 12345 : 195));
    CVTXstart_align* a = t.Align(L"A1");
    auto* end = t.Add(new CVTXend_align(&t.p));
    if (c.below == 3) t.Align(L"A2");
    if (c.below) t.Add(new CSaveAlign(&t.p, c.below == 2 ? L"A9" : L"A1"));
    t.MakeCurrent(a);
    t.p.RiruOutputFile = c.exporting ? &file : nullptr;
    const std::vector<CString> lines = RiruText(t, end);
    t.p.RiruOutputFile = nullptr;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], c.first) << c.below;
    if (c.daLine) {
      ASSERT_EQ(lines.size(), 2u) << c.below;
      EXPECT_EQ(lines[1], save + L"DA(A1)");
    } else {
      EXPECT_EQ(lines.size(), 1u) << c.below;
    }
  }
}

TEST(EndAlign, AnIterativeAlignmentKeepsTheBlockEndPending) {
  for (int iterative : {0, 1}) {
    Program t;
    CVTXstart_align* a = t.Align(L"A1");
    t.Add(new CTyped(&t.p, iterative ? 12 : 4));
    auto* end = t.Add(new CVTXend_align(&t.p));
    t.MakeCurrent(a);
    int cleared = -1;
    RiruText(t, end, &cleared);
    EXPECT_EQ(cleared, iterative ? 0 : 1);
    CLines sink;
    t.p.EditWindow = &sink;
    end->create_text(4);  // command text always clears it
    t.p.EditWindow = nullptr;
    EXPECT_EQ(sink.cleared, 1);
  }
}

TEST(EndAlign, PostOutTakesTheWritersPositionIntoTheAlignment) {
  Program t;
  CVTXstart_align* a = t.Align(L"A1", Shifted(10, -2, 0));
  auto* end = t.Add(new CVTXend_align(&t.p));
  PostOutFile file;
  file.Points[0] = CPoint3(11, 2, 3);
  file.Points[1] = CPoint3(0, 0, 1);
  end->postout(1, &file);  // no current alignment: nothing moves
  EXPECT_DOUBLE_EQ(file.Points[0].x, 11);
  t.MakeCurrent(a);
  end->postout(2, &file);
  EXPECT_DOUBLE_EQ(file.Points[0].x, 11);
  end->postout(1, &file);
  EXPECT_DOUBLE_EQ(file.Points[0].x, 1);
  EXPECT_DOUBLE_EQ(file.Points[0].y, 4);
  EXPECT_DOUBLE_EQ(file.Points[0].z, 3);
  // A vector is turned, never shifted.
  EXPECT_DOUBLE_EQ(file.Points[1].x, 0);
  EXPECT_DOUBLE_EQ(file.Points[1].y, 0);
  EXPECT_DOUBLE_EQ(file.Points[1].z, 1);
}

TEST(EndAlign, ReadingOrOffsetsEvaluateTheBlockAgain) {
  struct Case {
    int postinKind;  // 0: update_with_offsets
    bool evaluates;
  };
  const Case kCases[] = {{0, true}, {1, true}, {4, true}, {2, false}};
  for (const Case& c : kCases) {
    Program t;
    CVTXstart_align* a = t.Align(L"A1", Shifted(100, 0, 0));
    t.Add(new CShiftStep(&t.p, 5));
    auto* end = t.Add(new CVTXend_align(&t.p));
    t.MakeCurrent(a);
    if (c.postinKind) EXPECT_EQ(end->postin(c.postinKind, nullptr, nullptr), 0);
    else end->update_with_offsets();
    EXPECT_DOUBLE_EQ(a->get_alignment(0, 1).m_origin[0], c.evaluates ? 5 : 100) << c.postinKind;
  }
}

TEST(EndAlign, ABlockRecallingTheCurrentAlignmentLooksItUpFirst) {
  Program t;
  CVTXstart_align* base = t.Align(L"A0", Shifted(7, 0, 0));
  t.Add(new CVTXend_align(&t.p));
  auto* a = t.Add(new CVTXstart_align(&t.p, NO_FLAGS, CurrentAlignmentKeyword()));
  a->set_id(L"A1");
  ASSERT_EQ(a->recalls_current, 1);
  a->saved_current_alignment = nullptr;
  t.Add(new CShiftStep(&t.p, 5));
  auto* end = t.Add(new CVTXend_align(&t.p));
  t.MakeCurrent(a);
  end->postin(4, nullptr, nullptr);
  EXPECT_EQ(a->saved_current_alignment, base);
  EXPECT_DOUBLE_EQ(a->get_alignment(0, 1).m_origin[0], 12);

  // Offsets on a marker whose current alignment is no START ALIGNMENT change nothing.
  CTyped other(&t.p, 10);
  t.MakeCurrent(&other);
  end->update_with_offsets();
  EXPECT_DOUBLE_EQ(a->get_alignment(0, 1).m_origin[0], 12);
  t.MakeCurrent(nullptr);
}

TEST(EndAlign, TheDialogIsTheCurrentAlignments) {
  static CVTXstart_align* opened = nullptr;
  StartAlignServices().OpenAlignmentDialog = [](CVTXpart_program*, CVTXstart_align* a) {
    opened = a;
    return 0;
  };
  Program t;
  CVTXstart_align* a = t.Align(L"A1");
  auto* end = t.Add(new CVTXend_align(&t.p));
  CDialog* dialog = nullptr;
  EXPECT_EQ(end->create_dialog(dialog), 1);  // no current alignment
  EXPECT_EQ(opened, nullptr);
  t.MakeCurrent(a);
  DialogCopyState(&t.p).command = a;  // another command dialog is open
  EXPECT_EQ(end->create_dialog(dialog), 1);
  EXPECT_EQ(opened, nullptr);
  DialogCopyState(&t.p).command = nullptr;
  EXPECT_EQ(end->create_dialog(dialog), 0);
  EXPECT_EQ(opened, a);
  t.p.EditedAlignment = nullptr;
  StartAlignServices().OpenAlignmentDialog = nullptr;
}

}  // namespace
