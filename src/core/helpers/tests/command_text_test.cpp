#include "core/helpers/CommandText.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/program/part_program.h"
#include "geometry/core/Point3.h"

namespace {

struct Piece {
  CString text;
  int attribute, kind, typeCode, index;
};

// The text the writer received: lines of pieces, with "{" and "}" marking field groups.
struct Recorder {
  std::vector<Piece> pieces;
  CString Line() const {
    CString all;
    for (const auto& p : pieces) all += p.text;
    return all;
  }
};
Recorder* g_rec = nullptr;

class CommandTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = HelperServices();
    g_rec = &rec_;
    auto& s = HelperServices();
    s.WriteCommandText = [](CVTXpart_program*, LPCWSTR text, int attribute, int kind, int, int typeCode, int index) {
      g_rec->pieces.push_back({text, attribute, kind, typeCode, index});
      return 0;
    };
    s.NewTextLine = [](CVTXpart_program*) { g_rec->pieces.push_back({L"\n", 0, 0, 0, 0}); };
    s.StartCommandText = [](CVTXcommand*) {
      g_rec->pieces.push_back({L"<", 0, 0, 0, 0});
      return 7;
    };
    s.EndCommandText = [](CVTXpart_program*) { g_rec->pieces.push_back({L">", 0, 0, 0, 0}); };
    s.BeginFieldGroup = [](CVTXcommand*) { g_rec->pieces.push_back({L"{", 0, 0, 0, 0}); };
    s.EndFieldGroup = [](CVTXpart_program*) { g_rec->pieces.push_back({L"}", 0, 0, 0, 0}); };
  }
  void TearDown() override {
    HelperServices() = saved_;
    g_rec = nullptr;
  }
  CHelperServices saved_;
  Recorder rec_;
};

TEST_F(CommandTextTest, SeparatorFlagsFrameTheValue) {
  struct Case { int sep; const wchar_t* text; };
  const Case cases[] = {{3, L",12.5,"}, {0, L"12.5"}, {1, L",12.5"}, {2, L"12.5,"}};
  for (const auto& c : cases) {
    rec_.pieces.clear();
    put_double(nullptr, 0, 12.5, 40, 1, c.sep);
    EXPECT_EQ(rec_.Line(), CString(c.text)) << c.sep;
  }
  rec_.pieces.clear();
  put_double_field(nullptr, 0, 2.0, 41, 3, 0);
  ASSERT_EQ(rec_.pieces.size(), 1u);
  EXPECT_EQ(rec_.pieces[0].kind, 2);
  EXPECT_EQ(rec_.pieces[0].typeCode, 41);
  EXPECT_EQ(rec_.pieces[0].index, 3);
  rec_.pieces.clear();
  put_double_full(nullptr, 0, 1.23456789, 0, 0, 0);
  EXPECT_EQ(rec_.Line(), CString(L"1.2345679"));
}

TEST_F(CommandTextTest, RiruOutputWrapsEveryLine) {
  CVTXpart_program program;
  CVTXcommand command(&program);
  EXPECT_EQ(new_command_ex(RIRU_OUTPUT_MODE, &command), 7);
  put_text(&program, RIRU_OUTPUT_MODE, L"A", 2);
  new_line_ex(RIRU_OUTPUT_MODE, &program);
  put_text(&program, RIRU_OUTPUT_MODE, L"B", 0);
  end_command_ex(RIRU_OUTPUT_MODE, &program);
  EXPECT_EQ(rec_.Line(), CString(L"<DMESW/COMAND,'A,'\nDMESW/COMAND,'B'>"));
  EXPECT_EQ(command.IsRIRUNative(), 1);

  rec_.pieces.clear();
  CVTXcommand plain(&program);
  new_command_ex(0, &plain);
  put_text(&program, 0, L"A", 0);
  new_line_ex(0, &program);
  end_command_ex(0, &program);
  EXPECT_EQ(rec_.Line(), CString(L"<A\n>"));
}

TEST_F(CommandTextTest, BreaksAndSeparators) {
  struct Case { void (*emit)(CVTXpart_program*, int); int mode; const wchar_t* text; };
  const Case cases[] = {
      {break_text_line, 0, L"\n            "},
      {break_text_line, 1, L" $\n"},
      {break_text_line_wide, 0, L"\n              "},
      {put_separator_continuation, 0, L",$"},
      {put_separator_continuation, 1, L",$"},
      {put_continuation, 0, L""},
      {put_separator, 1, L","},
  };
  for (const auto& c : cases) {
    rec_.pieces.clear();
    c.emit(nullptr, c.mode);
    EXPECT_EQ(rec_.Line(), CString(c.text));
  }
}

TEST_F(CommandTextTest, ListItemsAndRiruIds) {
  const wchar_t list[] = {L'O', L'N', 1, L'O', L'F', L'F', 1, 1, L'X', 0};
  struct ItemCase { const wchar_t* list; int n; const wchar_t* item; };
  const ItemCase items[] = {
      {list, 0, L"ON"}, {list, 1, L"OFF"}, {list, 2, L""}, {list, 3, L"X"}, {list, 4, L""},
      {L"SOLE", 0, L"SOLE"}, {L"SOLE", 1, L""}, {nullptr, 0, L""},
  };
  for (const auto& c : items) EXPECT_EQ(get_list_item(c.list, c.n), CString(c.item)) << c.n;
  struct IdCase { const wchar_t* in; const wchar_t* out; };
  const IdCase ids[] = {
      {L"F(CIR1)", L"CIR1"}, {L"  F(CIR1) ", L"CIR1"}, {L"F()", L"F()"}, {L"CIR1", L"CIR1"}, {L" X ", L" X "},
  };
  for (const auto& c : ids) EXPECT_EQ(make_RIRU_id(c.in), CString(c.out)) << CString(c.in).ToUtf8();
}

int g_unitMm = 0;
TEST_F(CommandTextTest, LabelledLengthsInProgramUnits) {
  HelperServices().UnitFactor = [](CVTXpart_program*) { return g_unitMm ? 25.4 : 1.0; };
  CVTXpart_program program;
  g_unitMm = 0;
  put_labelled_length_from_mm(&program, 0, L"DIST", 25.4, 50);
  EXPECT_EQ(rec_.Line(), CString(L"DIST=1"));
  EXPECT_EQ(rec_.pieces.back().kind, 2);
  rec_.pieces.clear();
  g_unitMm = 1;
  put_labelled_length_from_mm(&program, 0, L"DIST", 25.4, 50);
  EXPECT_EQ(rec_.Line(), CString(L"DIST=25.4"));
  rec_.pieces.clear();
  g_unitMm = 0;
  put_labelled_length_to_mm(&program, 0, L"D", 2.0, 50, 3);
  EXPECT_EQ(rec_.Line(), CString(L",D=50.8,"));
}

TEST_F(CommandTextTest, PointsByKindAndGrouping) {
  CVTXpart_program program;
  CVTXcommand command(&program);
  put_point_by_kind(&program, 0, &command, CPoint3(1, 2, 3), 2, 0, 0);
  EXPECT_EQ(rec_.Line(), CString(L"1,2,3"));
  EXPECT_EQ(rec_.pieces[0].typeCode, 7);
  EXPECT_EQ(rec_.pieces[4].typeCode, 9);
  rec_.pieces.clear();
  command.sbit(POLARBIT, 1);
  put_point_by_kind(&program, 0, &command, CPoint3(1, 2, 3), 3, 1, 0);
  EXPECT_EQ(rec_.pieces[0].typeCode, 568);
  EXPECT_EQ(rec_.pieces[0].kind, 0);
  EXPECT_EQ(rec_.pieces[0].index, 1);
  rec_.pieces.clear();
  put_point_by_kind(&program, 0, &command, CPoint3(1, 2, 3), 99, 0, 3);
  EXPECT_EQ(rec_.Line(), CString(L",,"));
  rec_.pieces.clear();
  put_labelled_point_full(&program, 0, &command, L"XYZ", CPoint3(0.5, 0, -1), 1, 2, 3, 2);
  EXPECT_EQ(rec_.Line(), CString(L"XYZ={0.5,0,-1},"));
}

TEST_F(CommandTextTest, ToggleFieldsCarryTheListAndItem) {
  put_toggle_field(nullptr, 0, L"A\001B", 1, 60, 2, 0);
  put_toggle_field_text(nullptr, 0, CString(L"A\001B"), 0, 61, 0, 0);
  ASSERT_EQ(rec_.pieces.size(), 2u);
  EXPECT_EQ(rec_.pieces[0].kind, 6);
  EXPECT_EQ(rec_.pieces[0].attribute, 0);
  EXPECT_EQ(rec_.pieces[1].kind, 5);
  EXPECT_EQ(rec_.pieces[1].attribute, 1);
  rec_.pieces.clear();
  put_id_field(nullptr, 0, L"CIR1");
  EXPECT_EQ(rec_.pieces[0].kind, 1);
  EXPECT_EQ(rec_.pieces[0].typeCode, 2);
}

}  // namespace
