// The expression language in the started program: field expressions of a command are
// read, applied to the field before the command runs, follow a renamed feature and are
// stored with the command; an assignment makes a variable that a later expression reads.
#include "SOURCE/testing/HeadlessApp.h"
#include "core/command/CommandServices.h"
#include "core/helpers/HelperServices.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/program/tests/TestCommands.h"
#include "core/values/RiruVar.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"

#include <gtest/gtest.h>

namespace {

class WiredExpressions : public HeadlessAppTest {};

TEST_F(WiredExpressions, FieldExpressionsDriveTheFieldAndFollowRenames) {
  testcmd::RegisterAll();
  CVTXpart_program program;
  auto* source = new testcmd::CValue(&program);
  source->Id = L"V1";
  source->InsertAtEnd(0, 0);
  auto* driven = new testcmd::CValue(&program);
  driven->Id = L"V2";
  driven->InsertAtEnd(0, 0);
  CProgramServices& s = ProgramServices();
  ASSERT_TRUE(s.ReadFieldExpression && s.ApplyFieldExpressions && s.HasFieldExpression);

  // A literal stays a literal; an expression is recorded and comes back evaluated.
  EXPECT_EQ(s.ReadFieldExpression(&program, driven, 10, 0, L"12.5", 2, 1), CString(L"12.5"));
  EXPECT_EQ(s.HasFieldExpression(&program, driven, 10, 0), 0);
  EXPECT_EQ(s.ReadFieldExpression(&program, driven, 10, 0, L"2*3+round(0.6)", 2, 1), CString(L"7"));
  EXPECT_EQ(s.HasFieldExpression(&program, driven, 10, 0), 1);

  // Before the command runs its expressions are written into its fields.
  driven->Value = 0.0;
  s.ApplyFieldExpressions(&program, driven);
  EXPECT_DOUBLE_EQ(driven->Value, 7.0);

  // An expression naming a feature follows the feature's new ID.
  EXPECT_EQ(s.ReadFieldExpression(&program, driven, 10, 1, L"v1.x+1", 2, 0), CString());
  EXPECT_EQ(HelperServices().ExpressionRefersTo(&program, driven, source), 1);
  HelperServices().RenameExpressionReferences(&program, driven, L"V1", L"W1");
  CMemFile file;
  {
    CArchive out(&file, CArchive::store);
    CommandServices().SerializeFieldExpressions(&program, out, driven);
  }
  file.SeekToBegin();
  auto* copy = new testcmd::CValue(&program);
  copy->InsertAtEnd(0, 0);
  {
    CArchive in(&file, CArchive::load);
    CommandServices().SerializeFieldExpressions(&program, in, copy);
  }
  EXPECT_EQ(s.HasFieldExpression(&program, copy, 10, 0), 1);
  EXPECT_EQ(s.HasFieldExpression(&program, copy, 10, 1), 1);
  // Deleting a command removes its expressions with it.
  delete copy;
  EXPECT_EQ(s.HasFieldExpression(&program, copy, 10, 0), 0);
}

TEST_F(WiredExpressions, AnAssignmentMakesAVariableThatExpressionsRead) {
  CVTXpart_program program;
  auto* c = new CVTXcommand(&program);
  c->InsertAtEnd(0, 0);
  CProgramServices& s = ProgramServices();
  ASSERT_EQ(s.CreateTemporaryVariables(&program), 1);
  CParseTree* target = s.ParseExpression(L"COUNT[2]");
  ASSERT_TRUE(target);
  CRiruVar five;
  five.type = CRiruVar::REAL;
  five.d = 5.0;
  EXPECT_EQ(s.EvaluateDataReference(target, five, c), 1);
  s.FreeExpression(target);
  CParseTree* read = s.ParseExpression(L"COUNT[2]*2 + LEN(COUNT)");
  CRiruVar value;
  ASSERT_EQ(s.EvaluateExpression(read, value, c), 1);
  s.FreeExpression(read);
  EXPECT_EQ(value.type, CRiruVar::REAL);
  EXPECT_DOUBLE_EQ(value.d, 11.0);
  EXPECT_EQ(s.FormatValue(value), CString(L"11"));
  s.DeleteTemporaryVariables(&program);
}

}  // namespace
