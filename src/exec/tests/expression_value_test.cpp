// Evaluation: one expression per row with the type and text of its value, evaluated
// for a command of a small program (variables, features and their data included).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>

#include "core/command/command.h"
#include "core/program/part_program.h"
#include "exec/ExpressionParser.h"
#include "exec/ExpressionReferences.h"

namespace {

// A feature with fixed data: the measured set at kind k is (k, 10 + k, 20 + k), the
// nominal set its negation; writes are kept.
std::wstring reads;  // the IDs of the features read, in order

class CFixedFeature : public CVTXcommand {
 public:
  explicit CFixedFeature(CVTXpart_program* p, const wchar_t* id) : CVTXcommand(p), Id(id) {}
  int type() override { return 9; }
  int feature() override { return 1; }
  CString get_id(int, int) override { return Id; }
  void set_id(CString id) override { Id = id; }
  void gp(int kind, int set, int, CVTXcommand*, CPoint3& p, int) override {
    reads += std::wstring(static_cast<LPCWSTR>(Id)) + L" ";
    if (Written && kind == WrittenKind && set == WrittenSet) {
      p = WrittenPoint;
      return;
    }
    p = CPoint3(kind, 10 + kind, 20 + kind);
    if (set == 2) p = -p;
  }
  void pp(int kind, int set, int, CVTXcommand*, double* v, int) override {
    if (set == 27) return;
    Written = 1;
    WrittenKind = kind;
    WrittenSet = set;
    WrittenPoint = CPoint3(v);
  }
  CString Id;
  int Written = 0, WrittenKind = 0, WrittenSet = 0;
  CPoint3 WrittenPoint;
};

class ExpressionValues : public ::testing::Test {
 protected:
  void SetUp() override {
    circle = new CFixedFeature(&program, L"CIR1");
    circle->InsertAtEnd(0, 0);
    here = new CFixedFeature(&program, L"HERE");
    here->InsertAtEnd(0, 0);
    program.TemporaryVariables = new CBoundRiruVarTree;
  }
  // "type:text" of the value, the text as STR gives it.
  std::wstring Value(const wchar_t* text) {
    CExpressionParser parser;
    std::unique_ptr<CParseTree> tree(parser.Parse(text));
    if (!tree) return L"syntax";
    CRiruVar v = tree->EvaluateNode(here);
    CRiruVar shown;
    shown.FormatValue(&program, v, 1);
    return std::to_wstring(v.type) + L":" + std::wstring(static_cast<LPCWSTR>(shown.str));
  }
  void Assign(const wchar_t* target, const wchar_t* value) {
    CExpressionParser parser;
    std::unique_ptr<CParseTree> t(parser.Parse(target)), v(parser.Parse(value));
    ASSERT_TRUE(t && v) << target;
    ASSERT_EQ(t->AssignToReference(v->EvaluateNode(here), here, 0), 1) << target;
  }
  CVTXpart_program program;
  CFixedFeature* circle = nullptr;
  CFixedFeature* here = nullptr;
};

struct ValueCase {
  const wchar_t* text;
  const wchar_t* value;  // type code ':' the value's text
};

const ValueCase kArithmetic[] = {
    {L"1+2*3", L"1:7"},
    {L"INT(7)/INT(2)", L"0:3"},
    {L"7/2", L"1:3.5"},
    {L"INT(-7)/INT(2)", L"0:-3"},
    {L"INT(-7)%INT(2)", L"0:-1"},
    {L"7.9%2", L"0:1"},
    {L"INT(5)/INT(0)", L"0:0"},  // integer division by zero: 0 for the node
    {L"5%0", L"0:0"},
    {L"1+INT(5)/INT(0)", L"1:1"},  // the rest goes on with that 0
    {L"INT(-2147483647-1)/INT(-1)", L"0:-2147483648"},  // wraps, no trap
    {L"INT(-2147483647-1)%INT(-1)", L"0:0"},
    {L"INT(2147483647)+INT(1)", L"0:-2147483648"},
    {L"INT(65536)*INT(65536)", L"0:0"},
    {L"INT(1E400)", L"0:0"},
    {L"INT(1/0)", L"0:2147483647"},  // unbounded reals saturate
    {L"INT(-1/0)", L"0:-2147483648"},
    {L"INT(SQRT(-1)*0/0)", L"0:0"},  // NaN
    {L"\"12\"+3", L"1:15"},
    {L"\"12\"+INT(3)", L"0:15"},
    {L"FORMAT(\"%d\", INT(12))+3", L"3:123"},
    {L"MPOINT(1,2,3)+\"\"", L"3:<1, 2, 3>"},
    {L"\"A,B,C\"-\"B\"", L"3:A,C"},
    {L"\"ABC\"-\"X\"", L"3:ABC"},
    {L"\"ABC\"-\"\"", L"3:BC"},
    {L"ARRAY(1,2)*2", L"5:(2 4)"},
    {L"2-ARRAY(1,2)", L"5:(1 0)"},
    {L"\"x\"+ARRAY(\"a\",\"b\")", L"5:(ax bx)"},
    {L"2^0.5", L"1:1.4142"},
    {L"MPOINT(1,2,3)^2", L"2:<1, 4, 9>"},
    {L"2^MPOINT(1,2,3)", L"1:0"},
    {L"-\"abc\"", L"3:abc"},
    {L"MPOINT(1,2,3)/0", L"2:<0, 0, 0>"},
};

const ValueCase kComparisons[] = {
    {L"2==2.0", L"0:1"},
    {L"MPOINT(3,4,0)==5", L"0:1"},
    {L"MPOINT(3,4,0)>4.9", L"0:1"},
    {L"\"abc\"==\"ABC\"", L"0:0"},
    {L"EQUAL(\"abc\",\"ABC\")", L"0:1"},
    {L"\"abc\">\"ABC\"", L"0:1"},
    {L"ARRAY(1,2)==ARRAY(3,4)", L"0:1"},
    {L"EQUAL(ARRAY(1,2),ARRAY(3,4))", L"0:0"},
    {L"EQUAL(ARRAY(1,2),ARRAY(1,2))", L"0:1"},
    {L"ARRAY(1)<>1", L"0:1"},
    {L"ARRAY(1,2,3)>ARRAY(9,9)", L"0:1"},
    {L"ARRAY(1)<ARRAY(1,2)", L"0:1"},
    {L"\"abc\">5", L"0:0"},
    {L"\"abc\"<=5", L"0:1"},
    {L"1 AND \"x\"", L"3:1x"},
    {L"0 AND 1", L"0:0"},
    {L"0.0 OR \"x\"", L"0:1"},
    {L"\"\" OR 0", L"0:0"},
    {L"!INT(0)", L"0:1"},
    {L"!0", L"1:1"},
    {L"!\"abc\"", L"3:abc"},
    {L"!MPOINT(1,2,3)", L"2:<-1, -2, -3>"},
    {L"\"10\">9", L"0:1"},
    {L"{CIR1}=={CIR1}", L"0:1"},
    {L"{CIR1}<>{CIR1}", L"0:0"},
    {L"{CIR1}=={HERE}", L"0:0"},
};

const ValueCase kFunctions[] = {
    {L"ABS(INT(-3))", L"0:3"},
    {L"ABS(-3.5)", L"1:3.5"},
    {L"ABS(MPOINT(-1,2,-3))", L"2:<1, 2, 3>"},
    {L"ABS(\"-2.5mm\")", L"1:2.5"},
    {L"ACOS(1.5)", L"1:0"},
    {L"ACOS(-7)", L"1:3.1416"},
    {L"RAD2DEG(ATAN(1))", L"1:45"},
    {L"DEG2RAD(180)", L"1:3.1416"},
    {L"SQRT(-4)", L"1:0"},
    {L"SQRT(MPOINT(4,-9,16))", L"2:<2, 0, 4>"},
    {L"ROUND(2.5)", L"1:3"},
    {L"ROUND(-2.5)", L"1:-2"},
    {L"ROUND(ARRAY(1.2,2.7))", L"5:(1 3)"},
    {L"DOUBLE(\"12.5 mm\")", L"1:12.5"},
    {L"DOUBLE(MPOINT(3,4,0))", L"1:5"},
    {L"LOG(1000)", L"1:3"},
    {L"INT(-2.7)", L"0:-2"},
    {L"INT(\"12abc\")", L"0:12"},
    {L"INT(ARRAY(1.5,2.5))", L"5:(1 2)"},
    {L"IF(1, 2, 1/0)", L"1:2"},
    {L"IF(0, 1/0, 3)", L"1:3"},
    {L"IF(ARRAY(1,-1), 1, 2)", L"1:2"},
    {L"CROSS(MPOINT(0,1,0),MPOINT(1,0,0))", L"2:<0, 0, -1>"},
    {L"CROSS(MPOINT(2,0,0),MPOINT(4,0,0))", L"2:<0, 0, 1>"},
    {L"DOT(MPOINT(1,2,3),MPOINT(4,5,6))", L"1:32"},
    {L"ANGLEBETWEEN(MPOINT(1,0,0),MPOINT(0,1,0))", L"1:90"},
    {L"UNIT(MPOINT(3,0,4))", L"2:<0.6, 0, 0.8>"},
    {L"UNIT(5)", L"2:<0, 0, 0>"},
    {L"DELTA(MPOINT(1,1,1),MPOINT(0,0,2),5)", L"2:<1, 1, 6>"},
    {L"MPOINT(\"4.5\",0,0)", L"2:<4.5, 0, 0>"},
    {L"MPOINT(ARRAY(1,2),0,0)", L"5:(<1, 0, 0> <2, 0, 0>)"},
    {L"VECY(MPOINT(1,2,3))", L"1:2"},
    {L"MAX(ARRAY(3,7,7,1))", L"1:7"},
    {L"MAXINDEX(ARRAY(3,7,7,1))", L"0:2"},
    {L"MININDEX(ARRAY(2,1,1))", L"0:2"},
    {L"MAX(ARRAY())", L"syntax"},
    {L"MAX(5)", L"1:5"},
    {L"SORTUP(ARRAY(3,1,2))", L"5:(1 2 3)"},
    {L"SORTDOWN(ARRAY(3,1,2))", L"5:(3 2 1)"},
    {L"SORTUP(ARRAY(5,5,5))", L"5:(5 5 5)"},
    {L"SORTUP(7)", L"0:0"},
    {L"MININDICES(ARRAY(4,9,1))", L"5:(3 1 2)"},
    {L"MAXINDICES(ARRAY(4,9,1))", L"5:(2 1 3)"},
    {L"SUM(MPOINT(1,2,3))", L"1:6"},
    {L"SUM(ARRAY(1,ARRAY(2,3),4.5))", L"1:10.5"},
    {L"CHR(0)", L"3:"},
    {L"CHR(65.9)", L"3:A"},
    {L"CHR(ARRAY(72,0,105))", L"3:Hi"},
    {L"ORD(\"A\")", L"0:65"},
    {L"ORD(65)", L"0:54"},
    {L"LEFT(\"ABC\",5)", L"3:ABC"},
    {L"RIGHT(\"ABC\",0)", L"3:"},
    {L"MID(\"ABCDE\",1,2)", L"3:BC"},
    {L"MID(\"ABCDE\",3)", L"3:DE"},
    {L"MID(\"ABC\",7,1)", L"3:"},
    {L"ELEMENT(2,\",\",\"A,B,C\")", L"3:B"},
    {L"ELEMENT(2,\",\",\"A,12,C\")", L"0:12"},
    {L"ELEMENT(3,\";\",\"X;Y\")", L"3:Y"},
    {L"INDEX(\"ABCABC\",\"CA\")", L"0:3"},
    {L"INDEX(\"abc\",\"B\")", L"0:0"},
    {L"INDEX(\"abc\",\"\")", L"0:1"},
    {L"LEN(ARRAY(1,ARRAY(2,3)))", L"0:2"},
    {L"LEN(2.5)", L"0:3"},
    {L"UPPERCASE(\"straße\")", L"3:STRASSE"},
    {L"STR(ARRAY(1,2.5))", L"3:(1 2.5)"},
    {L"STR(12)+1", L"3:121"},
    {L"CONCAT(\"A\",INT(5),\"B\")", L"3:AB"},
    {L"CONCAT(\"A\",{CIR1})", L"3:ACIR1"},
    {L"FORMAT(\"%05d\",INT(42))", L"3:00042"},
    {L"FORMAT(\"%.2f\",3.14159)", L"3:3.14"},
    {L"FORMAT(\"X=%.1f Y=%.1f Z=%.1lf\",MPOINT(1,2,3))", L"3:X=1.0 Y=2.0 Z=3.0"},
    {L"FORMAT(\"%d%%\",INT(7))", L"3:7%"},
    {L"FORMAT(\"%.0f\",7)", L"3:7"},
    // formats that do not describe their value give 0 and reach no printf
    {L"FORMAT(\"%s\",INT(7))", L"0:0"},
    {L"FORMAT(\"%n\",INT(7))", L"0:0"},
    {L"FORMAT(\"%d %d\",INT(7))", L"0:0"},
    {L"FORMAT(\"%d\",7)", L"0:0"},
    {L"FORMAT(\"%*d\",INT(7))", L"0:0"},
    {L"FORMAT(\"%99999d\",INT(7))", L"0:0"},
    {L"FORMAT(\"%ld\",INT(7))", L"0:0"},
    {L"FORMAT(\"%f\",\"x\")", L"0:0"},
    {L"DATEVALUE(\"12-31-1969 23:59\")", L"0:-1"},
    {L"DATEVALUE(\"13-01-2005\")", L"0:-1"},
    {L"DATEVALUE(\"1-15-05\")", L"0:-1"},
    {L"DATEVALUE(\"1-18-2038\")", L"0:-1"},
    {L"DATEVALUE(\"1-15-2005 12 AM\")-DATEVALUE(\"1-15-2005\")", L"0:0"},
    {L"DATEVALUE(\"1-15-2005 1:30 PM\")-DATEVALUE(\"1-15-2005\")", L"0:48600"},
};

const ValueCase kReferences[] = {
    {L"CIR1.X", L"1:0"},
    {L"CIR1.TX", L"1:0"},
    {L"CIR1.Y", L"1:10"},
    {L"CIR1.TY", L"1:-10"},
    {L"CIR1.XYZ", L"2:<0, 10, 20>"},
    {L"CIR1.IJK", L"2:<1, 11, 21>"},
    {L"CIR1.D", L"1:6"},
    {L"CIR1.R", L"1:3"},
    {L"CIR1.DIAM2", L"1:16"},
    {L"CIR1.FTYPE", L"0:9"},
    {L"CIR1.ALL", L"4:CIR1"},
    {L"{CIR1}", L"4:CIR1"},
    {L"{\"CIR\"+\"1\"}", L"4:CIR1"},
    {L"{NOPE}", L"0:0"},
    {L"NOPE.X", L"0:0"},
    {L"UNSET", L"0:0"},
};

TEST_F(ExpressionValues, ArithmeticFollowsTheTypeRules) {
  for (const auto& c : kArithmetic) EXPECT_EQ(Value(c.text), std::wstring(c.value)) << c.text;
}

TEST_F(ExpressionValues, ComparisonsAndLogic) {
  for (const auto& c : kComparisons) EXPECT_EQ(Value(c.text), std::wstring(c.value)) << c.text;
}

TEST_F(ExpressionValues, BuiltInFunctions) {
  for (const auto& c : kFunctions) EXPECT_EQ(Value(c.text), std::wstring(c.value)) << c.text;
}

TEST_F(ExpressionValues, FeatureDataAndPointers) {
  for (const auto& c : kReferences) EXPECT_EQ(Value(c.text), std::wstring(c.value)) << c.text;
}

TEST_F(ExpressionValues, ArgumentsAreEvaluatedRightToLeft) {
  reads.clear();
  Value(L"CIR1.X + HERE.X");
  EXPECT_EQ(reads, L"HERE CIR1 ");
  reads.clear();
  Value(L"MID(CIR1.D, HERE.X, CIR1.Y)");
  EXPECT_EQ(reads, L"CIR1 HERE CIR1 ");
  Assign(L"F", L"FUNCTION((A, B), A)");
  EXPECT_EQ(Value(L"F(1, 2)"), L"1:1");
  EXPECT_EQ(Value(L"F(1)"), L"0:0");
  EXPECT_EQ(Value(L"F(1, 2, 3)"), L"0:0");
}

TEST_F(ExpressionValues, VariablesTakePathsAndGrowArrays) {
  Assign(L"A[3]", L"5");
  Assign(L"A[1]", L"7");
  EXPECT_EQ(Value(L"A"), L"5:(7 0 5)");
  EXPECT_EQ(Value(L"A[3]"), L"1:5");
  EXPECT_EQ(Value(L"A[4]"), L"0:0");
  Assign(L"M[1,2]", L"9");
  EXPECT_EQ(Value(L"M[1,2]"), L"1:9");
  Assign(L"S.B.C", L"1");
  EXPECT_EQ(Value(L"S.B.C"), L"1:1");
  EXPECT_EQ(Value(L"S"), L"8:( .B: ( .C: 1  )  )");
  Assign(L"P", L"MPOINT(1,2,3)");
  EXPECT_EQ(Value(L"P.Y"), L"1:2");
  EXPECT_EQ(Value(L"P.IJK"), L"2:<1, 2, 3>");
  Assign(L"V1", L"\"CIR1\"");
  EXPECT_EQ(Value(L"V1.Y"), L"1:10");
  Assign(L"F", L"FUNCTION((X, Y), X*10+Y)");
  EXPECT_EQ(Value(L"F(1, 2)"), L"1:12");
  EXPECT_EQ(Value(L"F(3, 4)"), L"1:34");
  EXPECT_EQ(Value(L"F"), L"7:<User Function>");
}

TEST_F(ExpressionValues, AbsurdIndicesAndRecursionGiveZero) {
  CExpressionParser parser;
  Assign(L"BIG[1]", L"1");
  std::unique_ptr<CParseTree> target(parser.Parse(L"BIG[2000000000]"));
  EXPECT_EQ(target->AssignToReference(CRiruVar::Integer(2), here, 0), 0);
  EXPECT_EQ(Value(L"BIG"), L"5:(1)");  // refused: the array did not grow that far
  std::unique_ptr<CParseTree> front(parser.Parse(L"BIG[-2000000000]"));
  EXPECT_EQ(front->AssignToReference(CRiruVar::Integer(2), here, 0), 0);
  EXPECT_EQ(Value(L"BIG"), L"5:(1)");
  Assign(L"G", L"FUNCTION((N), G(N+1))");
  EXPECT_EQ(Value(L"G(1)"), L"0:0");  // stops at the call depth instead of the stack's end
  CString sum = L"1";
  for (int k = 0; k < 1700; ++k) sum += L"+1";
  std::unique_ptr<CParseTree> longSum(parser.Parse(sum));
  ASSERT_TRUE(longSum);
  EXPECT_EQ(longSum->EvaluateNode(here).d, 1701.0);
}

TEST_F(ExpressionValues, WritingFeatureDataGoesThroughTheFeature) {
  Assign(L"CIR1.TX", L"4.5");
  EXPECT_EQ(circle->WrittenSet, 2);
  EXPECT_EQ(circle->WrittenPoint.x, 4.5);
  Assign(L"CIR1.XYZ", L"MPOINT(1,2,3)");
  EXPECT_EQ(circle->WrittenSet, 3);
  EXPECT_EQ(Value(L"CIR1.XYZ"), L"2:<1, 2, 3>");
}

TEST(RiruVar, CopiesAreDeepAndTablesStayOrdered) {
  CRiruVar inner;
  inner.array = new CRiruVarArray(0);
  inner.type = CRiruVar::ARRAY;
  inner.array->Add(CRiruVar::Integer(5));
  CRiruVar outer;
  outer.array = new CRiruVarArray;
  outer.type = CRiruVar::ARRAY;
  outer.array->Add(inner);
  CRiruVar copy = outer;
  copy.array->GetAt(0).array->SetAt(0, CRiruVar::Integer(6));
  EXPECT_EQ(outer.array->GetAt(0).array->GetAt(0).i, 5);
  EXPECT_EQ(copy.array->GetAt(0).array->lowerBound, 0);

  CRiruVar text;
  text.str = L"abc";
  text = CRiruVar::Integer(3);
  EXPECT_EQ(text.str, CString(L"abc"));  // an integer does not carry its text over
  CRiruVar shown;
  shown.FormatValue(nullptr, text, 1);
  EXPECT_EQ(shown.str, CString(L"3"));

  CBoundRiruVarTree table;
  for (const wchar_t* name : {L"G", L"C", L"a", L"A", L"E", L"B", L"F"}) table.Insert(new CBoundRiruVar(nullptr, name));
  EXPECT_EQ(table.GetCount(), 7);
  CString order;
  for (CBoundRiruVar* e = table.First(); e; e = table.Next(e)) order += e->binding;
  EXPECT_EQ(order, CString(L"ABCEFGa"));
  EXPECT_TRUE(table.Find(L"a") && table.Find(L"A") && !table.Find(L"D"));
  for (int k = 0; k < 200; ++k) {
    CString name;
    name.Format(L"N%03d", (k * 37) % 200);
    table.Insert(new CBoundRiruVar(nullptr, name));
  }
  int count = 0;
  CString previous;
  for (CBoundRiruVar* e = table.First(); e; e = table.Next(e), ++count) {
    EXPECT_GT(e->binding.Compare(previous), 0);
    previous = e->binding;
  }
  EXPECT_EQ(count, 207);
}

}  // namespace
