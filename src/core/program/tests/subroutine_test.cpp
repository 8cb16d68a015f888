#include <gtest/gtest.h>

#include <memory>

#include "core/command/end_subroutine.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/program/start_subroutine.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"
#include "platform/afx/CStringList.h"

namespace {

using Names = std::vector<CString>;

TEST(Subroutine, ArgumentsAreNormalised) {
  CVTXpart_program p;
  struct Case {
    Names names, defaults;
    Names wantNames;
    int count;
  };
  const Case kCases[] = {
      {{}, {}, {}, 0},
      {{L"A"}, {L"1", L"2", L"3"}, {L"A", L"S2", L"S3"}, 3},
      {{L"A", L"B"}, {L"1"}, {L"A", L"B"}, 2},
      {{L"A", L"", L""}, {L"1", L"", L""}, {L"A"}, 1},  // empty arguments at the end go
  };
  for (const Case& c : kCases) {
    CVTXstart_subroutine s(&p);
    s.ArgumentNames = c.names;
    s.ArgumentDefaults = c.defaults;
    s.NormalizeArguments();
    EXPECT_EQ(s.ArgumentNames, c.wantNames);
    EXPECT_EQ(s.ArgumentCount, c.count);
    EXPECT_EQ(s.ArgumentDefaults.size(), c.wantNames.size());
  }
}

TEST(Subroutine, FieldsAreTypedInAndRead) {
  CVTXpart_program p;
  CVTXstart_subroutine s(&p);
  s.read_text(L" sub1 ", static_cast<D_TYPES::D_TYPE>(195), 0);
  EXPECT_EQ(s.Name, L"SUB1");
  s.read_text(L"x", static_cast<D_TYPES::D_TYPE>(133), 1);  // a new argument
  s.read_text(L"\"Text\"", static_cast<D_TYPES::D_TYPE>(134), 1);
  s.read_text(L"y", static_cast<D_TYPES::D_TYPE>(133), 2);
  EXPECT_EQ(s.ArgumentNames, (Names{L"X", L"Y"}));
  EXPECT_EQ(s.ArgumentDefaults[0], L"\"Text\"");
  s.read_text(L"", static_cast<D_TYPES::D_TYPE>(133), 1);  // clearing a name removes the argument
  EXPECT_EQ(s.ArgumentNames, (Names{L"Y"}));
  EXPECT_EQ(s.GetDTypeCount(static_cast<D_TYPES::D_TYPE>(134)), 1);
  CString text;
  int n = 0;
  std::unique_ptr<D_TYPES::D_TYPE2> v(s.get_data(static_cast<D_TYPES::D_TYPE>(133), 1, text, n));
  ASSERT_NE(v, nullptr);
  v->GetText(text);
  EXPECT_EQ(text, L"Y");
  EXPECT_EQ(s.get_data(static_cast<D_TYPES::D_TYPE>(133), 2, text, n), nullptr);
}

TEST(Subroutine, MacroStatementsGiveNameAndArguments) {
  CVTXpart_program p;
  CVTXstart_subroutine s(&p);
  CStringList words;
  for (const wchar_t* w : {L"M", L"SUB1", L"MACRO", L"F", L"P1", L"INTGR", L"N[3]"}) words.AddTail(w);
  EXPECT_EQ(s.postin(1, &words, nullptr), 0);
  EXPECT_EQ(s.Name, L"SUB1");
  EXPECT_EQ(s.ArgumentNames, (Names{L"F_P1", L"N"}));
  CStringList two;
  two.AddTail(L"M");
  two.AddTail(L"X");
  EXPECT_EQ(s.postin(1, &two, nullptr), 1);
  CVTXstart_subroutine t(&p);
  t.ReadArgumentText(L"A = 1, B = MAX(2,3), C = \"x,y\"");
  EXPECT_EQ(t.ArgumentNames, (Names{L"A", L"B", L"C"}));
  EXPECT_EQ(t.ArgumentDefaults, (Names{L"1", L"MAX(2,3)", L"\"x,y\""}));
}

TEST(Subroutine, TheNormalFlowJumpsToTheMatchingEnd) {
  CVTXpart_program p;
  CModalSettingsBase list(&p);
  list.ExecuteMode = 1;
  p.ActiveSettings = &list;
  auto* outer = new CVTXstart_subroutine(&p);
  auto* inner = new CVTXstart_subroutine(&p);
  auto* innerEnd = new CVTXend_subroutine(&p);
  auto* outerEnd = new CVTXend_subroutine(&p);
  for (CVTXcommand* c : {static_cast<CVTXcommand*>(outer), static_cast<CVTXcommand*>(inner),
                         static_cast<CVTXcommand*>(innerEnd), static_cast<CVTXcommand*>(outerEnd)}) {
    c->InsertAtEnd(0, 0);
    p.SetCurrentCommand(c);
  }
  EXPECT_EQ(outer->executeprivate(0, 0), 1);
  EXPECT_EQ(list.JumpTarget, outerEnd);
  EXPECT_TRUE(inner->GetHasBeenExecuted(1));
  EXPECT_EQ(outer->command_branches(), 1);
  p.ActiveSettings = nullptr;
}

TEST(Subroutine, TheRecordKeepsNameAndArguments) {
  CVTXpart_program p;
  CVTXstart_subroutine s(&p);
  s.Name = L"SUB";
  s.ArgumentNames = {L"A"};
  s.ArgumentDefaults = {L"1"};
  s.ArgumentDescriptions = {L"the first"};
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    s.Serialize(ar);
    ar.Close();
  }
  mem.SeekToBegin();
  p.AutoUID = 0;
  CVTXstart_subroutine back(&p);
  CArchive ar(&mem, CArchive::load);
  back.Serialize(ar);
  EXPECT_EQ(back.Name, L"SUB");
  EXPECT_EQ(back.ArgumentDescriptions, (Names{L"the first"}));
}

}  // namespace
