// The parser: trees of well-formed texts, rejections of malformed ones, the lexer's
// token list and the cutting of a leading expression.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "exec/ExpressionParser.h"

namespace {

// type'text'(left,right): texts of leaves that carry one, "-" for a missing child.
std::wstring Dump(const CParseTree* n) {
  if (!n) return L"-";
  std::wstring s = std::to_wstring(n->type);
  const unsigned t = n->type;
  if (t == TK_NUMBER || t == TK_STRING || t == TK_NAME || t == TK_EXTNAME || t == TK_HIT || t == TK_HITREF ||
      t == TK_HITS || t == TK_BRACE || t == TK_CALL || t == TK_EQUALS || t == TK_LE || t == TK_NE || t == TK_GE)
    s += L"'" + std::wstring(static_cast<LPCWSTR>(n->text)) + L"'";
  if (n->left || n->right) s += L"(" + Dump(n->left) + L"," + Dump(n->right) + L")";
  return s;
}

std::wstring TreeOf(const wchar_t* text) {
  CExpressionParser parser;
  std::unique_ptr<CParseTree> tree(parser.Parse(text));
  return tree ? Dump(tree.get()) : L"null";
}

struct TreeCase {
  const wchar_t* text;
  const wchar_t* tree;  // "null": rejected
};

const TreeCase kTrees[] = {
    // operators, their levels and associativity
    {L"1+2*3", L"83(90'1',74(90'2',90'3'))"},
    {L"8-2-1", L"71(71(90'8',90'2'),90'1')"},
    {L"2^3^2", L"37(37(90'2',90'3'),90'2')"},
    {L"-2^2", L"37(90'-2',90'2')"},                 // the signed word wins over negation
    {L"- 2^2", L"37(97(90' 2',-),90'2')"},
    {L"-X^2", L"37(97(116'X',-),90'2')"},
    {L"!A AND B", L"77(3(116'A',116'B'),-)"},
    {L"A OR B AND C", L"81(116'A',3(116'B',116'C'))"},
    {L"A==1", L"34'=='(116'A',90'1')"},
    {L"A < = 1", L"55'<='(116'A',90' 1')"},
    {L"A<>B", L"76'<>'(116'A',116'B')"},
    {L"A>=B", L"41'>='(116'A',116'B')"},
    {L"(1)", L"90'1'"},
    {L"8 -2", L"71(90'8',90'2')"},
    {L"8*-2", L"74(90'8',90'-2')"},
    // numbers keep their source text
    {L"5.25", L"90'5.25'"},
    {L"5.", L"90'5.'"},
    {L".5", L"90'.5'"},
    {L"-5.25", L"90'-5.25'"},
    {L"1 + 2", L"83(90'1',90' 2')"},
    {L"1E5", L"116'1E5'"},
    // literals
    {L"\"a\\\"b\\\\c\\d\"", L"106'a\"b\\c\\d'"},
    {L"\"\"", L"106''"},
    {L"{cir1 }", L"84'cir1 '"},
    // keyword calls and their shapes
    {L"sin(X)", L"100(116'X',-)"},
    {L"IF(C, A, B)", L"50(116'C',15(116'A',116'B'))"},
    {L"MID(S, 1)", L"67(116'S',15(90' 1',-))"},
    {L"GETTEXT(5)", L"46(80(90'5',90'1'),106'THIS')"},
    {L"GETCOMMAND(A)", L"42(116'A',80(106'UID',90'1'))"},
    {L"ISIOCHANNELSET(F)", L"54(116'F',90'0')"},
    {L"ARRAY(1, 2, 3)", L"7(15(15(-,90' 3'),90' 2'),90'1')"},
    {L"CONCAT(A, B, C)", L"16(15(15(-,116'C'),116'B'),116'A')"},
    {L"PROBEDATA()", L"85(106'DEFAULT'(106'DEFAULT',106'DEFAULT'),-)"},
    {L"ARCSEGMENTENDINDEX(A,B,C,D)", L"5(15(116'A',116'B'),15(116'C',116'D'))"},
    {L"SYSTIME()", L"111"},
    {L"FUNCTION((X, Y), X+Y)", L"40(116'X'(116'Y',-),83(116'X',116'Y'))"},
    // names, references, hits, queries and calls
    {L"count", L"116'count'"},
    {L"COUNT[2]", L"116'COUNT[2]'"},
    {L"A:B", L"116'A:B'"},
    {L"cir1.x", L"107'cir1.x'"},
    {L"CIR1.X.Y", L"107'CIR1.X.Y'"},
    {L"CIR1.X(2)", L"107'CIR1.X(2)'"},
    {L"CIR1.X[2].Y", L"107'CIR1.X[2].Y'"},
    {L"CIR1.X.SIN", L"107'CIR1.X.SIN'"},
    {L"CIR1.HIT[3].X", L"48'CIR1.HIT[3].X'"},
    {L"CIR1.HIT[3]", L"94'CIR1.HIT[3]'"},
    {L"CIR1.RAWHIT[1].X", L"48'CIR1.RAWHIT[1].X'"},
    {L"CIR1.HITS", L"49'CIR1.HITS'"},
    {L"CIR1.HITS[1]", L"49'CIR1.HITS[1]'"},
    {L"CIR1.HIT[1..3].X", L"48'CIR1.HIT[1..3].X'"},
    {L"V1[1...3]", L"116'V1[1...3]'"},
    {L"V1[(I)..J]", L"116'V1[(I)..J]'"},
    {L"F(1, 2)", L"39'F'(15(-,90' 2'),90'1')"},
    {L"C1.QUERY(A, B)", L"116'C1'(87(39'('(15(-,116'B'),116'A'),-),-)"},
    {L"C1.QUERY.X.Y", L"116'C1'(87(28(28(-,107'Y'),107'X'),-),-)"},
    // rejections
    {L"", L"null"},
    {L"   ", L"null"},
    {L"1 2", L"null"},
    {L"A B", L"null"},
    {L"1 +", L"null"},
    {L"-", L"null"},
    {L"A=1", L"null"},
    {L"A<B<C", L"null"},
    {L"SIN", L"null"},
    {L"SIN()", L"null"},
    {L"SYSTIME", L"null"},
    {L"+X", L"null"},
    {L"ARRAY()", L"null"},
    {L"CONCAT(A)", L"null"},
    {L"CIR1.HIT", L"null"},
    {L"CIR1.HIT[1..3]", L"null"},
    {L"CIR1.RAWHIT[1]", L"null"},
    {L"V1[1..3]", L"null"},
    {L"V1[I..J]", L"null"},
    {L"F()", L"null"},
    {L"A:", L"null"},
    {L"A.", L"null"},
    {L"_AB", L"null"},
    {L"A$B", L"null"},
    {L"\"open", L"null"},
    {L"{cir1", L"null"},
    {L"COUNT[2", L"null"},
    {L"FUNCTION((), 1)", L"null"},
};

TEST(ExpressionParser, BuildsTreesAndRejectsMalformedText) {
  for (const auto& c : kTrees) EXPECT_EQ(TreeOf(c.text), std::wstring(c.tree)) << c.text;
}

TEST(ExpressionParser, NestingStopsAtAFixedDepthWithoutOverflow) {
  CString deep;
  for (int k = 0; k < 1700; ++k) deep += L"(";
  deep += L"1";
  for (int k = 0; k < 1700; ++k) deep += L")";
  EXPECT_EQ(TreeOf(deep), L"null");
  CString fine;
  for (int k = 0; k < 50; ++k) fine += L"(";
  fine += L"1";
  for (int k = 0; k < 50; ++k) fine += L")";
  EXPECT_EQ(TreeOf(fine), L"90'1'");
}

TEST(ExpressionParser, ReadsOnlyTheFirst3499Characters) {
  CString text = L"1";
  for (int k = 0; k < 1998; ++k) text += L"+1";  // 3,997 characters
  CExpressionParser parser;
  std::unique_ptr<CParseTree> tree(parser.Parse(text));
  ASSERT_TRUE(tree);  // cut after "+1" pairs: 3,499 characters end on a digit
  int terms = 1;
  for (const CParseTree* n = tree.get(); n->type == TK_PLUS; n = n->left) ++terms;
  EXPECT_EQ(terms, 1750);
}

TEST(ExpressionParser, RecordsTheAcceptedTokens) {
  CExpressionParser parser;
  parser.KeepTokens(1);
  std::unique_ptr<CParseTree> tree(parser.Parse(L"1.5 + X"));
  ASSERT_TRUE(tree);
  std::wstring list;
  for (const CParseTree* t = parser.GetTokens(); t; t = t->right)
    list += std::to_wstring(t->type) + L":" + std::wstring(static_cast<LPCWSTR>(t->text)) + L" ";
  EXPECT_EQ(list, L"53:1 27:.5 83:+ 116:X ");
  tree.reset(parser.Parse(L"LEN(\"ab\")"));
  list.clear();
  for (const CParseTree* t = parser.GetTokens(); t; t = t->right) list += std::to_wstring(t->type) + L" ";
  EXPECT_EQ(list, L"57 80 106 18 ");
}

TEST(ExpressionParser, CutsTheLeadingExpression) {
  CExpressionParser parser;
  CString text = L"A+1, B";
  EXPECT_EQ(parser.SplitLeadingExpression(text, L","), CString(L"A+1"));
  EXPECT_EQ(text, CString(L" B"));
  CString bad = L"+";
  EXPECT_TRUE(parser.SplitLeadingExpression(bad, L",").IsEmpty());
  EXPECT_EQ(bad, CString(L"+"));
}

TEST(ExpressionTree, ClonesRenamesAndSplitsReferences) {
  CExpressionParser parser;
  std::unique_ptr<CParseTree> tree(parser.Parse(L"CIR1.X+CIR1.Y+{CIR1}"));
  ASSERT_TRUE(tree);
  std::unique_ptr<CParseTree> copy(tree->Clone());
  const std::wstring before = Dump(tree.get());
  tree.reset();
  EXPECT_EQ(Dump(copy.get()), before);
  EXPECT_TRUE(copy->RefersToId(L"cir1"));
  CString text = L"CIR1.X+CIR1.Y+{CIR1}";
  EXPECT_TRUE(copy->ReplaceId(L"CIR1", L"CIR2", text));
  EXPECT_EQ(text, CString(L"CIR2.X+CIR2.Y+{CIR2}"));
  CString unchanged = L"CIR1.X";
  EXPECT_TRUE(copy->ReplaceId(L"CIR1", L"", unchanged));
  EXPECT_EQ(unchanged, CString(L"CIR1.X"));
  std::unique_ptr<CParseTree> variable(parser.Parse(L"CIR1"));
  EXPECT_FALSE(variable->RefersToId(L"CIR1"));

  struct Split {
    const wchar_t *text, *id, *extension;
  };
  for (const Split& s : {Split{L"CIR1.HIT[2].XYZ", L"CIR1", L"HIT[2].XYZ"}, Split{L"A[1.5].X", L"A[1.5]", L"X"},
                         Split{L"COUNT", L"COUNT", L""}}) {
    CString id, extension;
    SplitDataReference(s.text, id, extension);
    EXPECT_EQ(id, CString(s.id)) << s.text;
    EXPECT_EQ(extension, CString(s.extension)) << s.text;
  }
  struct Paths {
    const wchar_t *a, *b;
    bool match;
    int x, y;
  };
  for (const Paths& p : {Paths{L"COUNT", L"count.X", true, 0, 1}, Paths{L"COUNT.X", L"COUNT[2]", true, 0, 0},
                         Paths{L"COUNT.X", L"TOTAL", false, 0, 0}, Paths{L"A.B", L"a.b", true, 1, 1}}) {
    int x = 0, y = 0;
    EXPECT_EQ(MatchVariablePaths(p.a, p.b, x, y), p.match) << p.a << " " << p.b;
    if (p.match) EXPECT_EQ(x * 10 + y, p.x * 10 + p.y) << p.a << " " << p.b;
  }
}

}  // namespace
