#include <gtest/gtest.h>

#include "core/command/RiruInputReaders.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/program/tests/TestCommands.h"

using testcmd::CValue;

namespace {

TEST(RiruReaders, QuotesAndReferences) {
  struct Case {
    const wchar_t *in, *stripped, *expression;
  };
  const Case kCases[] = {
      {L"'ABC'", L"ABC", L"\"ABC\""},
      {L"'it''s'", L"it''s", L"\"it's\""},
      {L"'", L"", L"\""},
      {L"A'B", L"A'B", L"A\"B"},
      {L"", L"", L""},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(StripSingleQuotes(c.in), c.stripped) << c.in;
    EXPECT_EQ(RiruQuotesToExpressionQuotes(c.in), c.expression) << c.in;
  }
  CVTXpart_program p;
  EXPECT_EQ(PostinBracketRefExpr(&p, L"CIR1", false), L"CIR1");  // labels are plain text
  p.LabelReferenceMode = 1;
  EXPECT_EQ(PostinBracketRefExpr(&p, L"CIR1", false), L"F(\"CIR1\")");
  EXPECT_EQ(PostinBracketRefExpr(&p, L"CIR[3]", false), L"F1(\"CIR\",3)");
  EXPECT_EQ(PostinBracketRefExpr(&p, L"@1+2", false), L"1+2");
  EXPECT_EQ(PostinBracketRefExpr(&p, L"", false), L"");
  // Without the expression language the field text stays as it is.
  const auto savedRead = ProgramServices().ReadFieldExpression;
  ProgramServices().ReadFieldExpression = nullptr;
  EXPECT_EQ(PostinFeatureRefExpr(&p, nullptr, 3, 0, L"CIR1", true), L"CIR1");
  EXPECT_EQ(PostinFeatureRefExpr(&p, nullptr, 3, 0, L"CIR1", false), L"F(\"CIR1\")");
  EXPECT_DOUBLE_EQ(EvalExpressionDouble(&p, nullptr, 0, 0, L"  2.5mm"), 2.5);
  EXPECT_DOUBLE_EQ(EvalExpressionDouble(&p, nullptr, 0, 0, L"x"), 0.0);
  ProgramServices().ReadFieldExpression = savedRead;
}

// Evaluating a RIRU expression borrows a scratch field of the current command; the
// command must not keep the expression afterwards.
TEST(RiruReaders, AParsedExpressionLeavesNoScratchExpression) {
  static int kept = 0;
  kept = 0;
  ProgramServices().ReadFieldExpression = [](CVTXpart_program*, CVTXcommand*, int type, int index, const CString&,
                                             int mode, int evaluate) -> CString {
    if (type == 0 && index == 65535 && mode == 1 && evaluate == 1) ++kept;
    return L"3";
  };
  ProgramServices().RemoveFieldExpression = [](CVTXpart_program*, CVTXcommand*, int type, int index) {
    if (type == 0 && index == 65535) --kept;
  };
  testcmd::RegisterAll();
  CVTXpart_program p;
  auto* c = new CValue(&p);
  c->InsertAtEnd(0, 0);
  p.SetCurrentCommand(c);
  EXPECT_EQ(PostinParseExpression(&p, L"1+2"), L"3");
  EXPECT_EQ(kept, 0);
  EXPECT_EQ(p.ImportMode, 0);
  ProgramServices().ReadFieldExpression = nullptr;
  ProgramServices().RemoveFieldExpression = nullptr;
}

TEST(RiruReaders, MacroArgumentsAndDefinitions) {
  testcmd::RegisterAll();
  CVTXpart_program p;
  p.LabelReferenceMode = 1;
  CRiruImportTables t;
  CValue macro(&p);
  t.MacroCommand = &macro;
  t.MacroName = L"M1";
  t.MacroArguments[L"M1"] = {L"P1", L"Q[2]"};
  t.Statements = {L"F(CIR1)=FEAT/CIRCLE,INNER", L"VTX_START_LOCAL_DEFINITIONS", L"T(TOL1)=TOL/DIAM,0.1",
                  L"G1=GAUGE/A,B,F(CIR2)"};
  t.FeatureTable[L"F(CIR9)"] = L"F(CIR9)=FEAT/POINT";
  p.RiruImport = &t;
  // Without the expression language the references stay as written.
  const auto savedRead = ProgramServices().ReadFieldExpression;
  ProgramServices().ReadFieldExpression = nullptr;
  EXPECT_EQ(PostinFeatureRefExpr(&p, nullptr, 2, 0, L"P1", false), L"F_P1");
  EXPECT_EQ(PostinFeatureRefExpr(&p, nullptr, 3, 0, L"Q[2]", false), L"FA_Q");
  ProgramServices().ReadFieldExpression = savedRead;
  EXPECT_EQ(PostinDimRefExpr(&p, L"F(CIR9)", L"FEAT"), L"F(CIR9)=FEAT/POINT");
  EXPECT_EQ(PostinDimRefExpr(&p, L"F(CIR1)", L"FEAT"), L"F(CIR1)=FEAT/CIRCLE,INNER");
  EXPECT_FALSE(t.LocalDefinitionUsed);
  EXPECT_EQ(PostinDimRefExpr(&p, L"T(TOL1)", L"TOL"), L"T(TOL1)=TOL/DIAM,0.1");
  EXPECT_TRUE(t.LocalDefinitionUsed);
  EXPECT_EQ(PostinDimRefExpr(&p, L"F(CIR2)", L"GAUGE"), L"G1=GAUGE/A,B,F(CIR2)");
  EXPECT_EQ(PostinDimRefExpr(&p, L"f(cir1)", L"FEAT"), L"");  // case-sensitive
  p.RiruImport = nullptr;
}

}  // namespace
