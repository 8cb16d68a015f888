#include "core/helpers/TextTools.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/program/part_program.h"

namespace {

struct WildcardCase { const wchar_t* pattern; const wchar_t* text; int match; };
const WildcardCase kCases[] = {
    {L"C*", L"CIR1", 1},
    {L"C?R1", L"CIR1", 1},
    {L"C?", L"CIRCLE", 1},   // a final '?' accepts the rest
    {L"CIR", L"CIR1", 0},
    {L"CIR1", L"CIR1", 1},
    {L"*1", L"CIR2", 0},     // the last characters differ
    {L"*1", L"CIR1", 1},
    {L"c*", L"CIR1", 0},     // with case
    {L"*", L"", 1},
    {L"C*1", L"", 0},
    {L"P*T", L"POINT", 1},
    {L"P**?T", L"POINT", 1},
};

TEST(Wildcard, MatchesListEntries) {
  for (const auto& c : kCases) EXPECT_EQ(parseWildcard(c.pattern, c.text), c.match) << CString(c.pattern).ToUtf8();
}

TEST(TextTools, IdsAndSearches) {
  wchar_t buffer[16] = L"  cir1  ";
  check_id(buffer, 0);
  EXPECT_STREQ(buffer, L"CIR1  ");
  CString id(L"  pnt 2 ");
  check_id(id, 1);
  EXPECT_EQ(id, CString(L"PNT 2"));
  struct CompareCase { const wchar_t* a; const wchar_t* b; int equal; };
  const CompareCase compares[] = {{L"CIR 1", L"cir1", 1}, {L"CIR1", L"CIR12", 0}, {nullptr, L"A", 0}, {L"", L"  ", 1}};
  for (const auto& c : compares) EXPECT_EQ(compare(c.a, c.b), c.equal);
  struct InstrCase { const wchar_t* text; const wchar_t* sought; int at; };
  const InstrCase finds[] = {{L"Circle", L"RCL", 2}, {L"abc", L"abcd", -1}, {L"abc", L"", 0}, {nullptr, L"a", -1}};
  for (const auto& c : finds) EXPECT_EQ(instr(c.text, c.sought), c.at);
  EXPECT_EQ(instr_sbcs("Circle", "rcl"), 2);
  EXPECT_EQ(instr_sbcs("abc", nullptr), -1);
}

TEST(TextTools, ListBoxSearch) {
  CStringArray entries;
  for (const wchar_t* e : {L"CIR10 circle", L"CIR1 circle", L"PNT1 point"}) entries.Add(e);
  CArray<int, int> indexes;
  EXPECT_EQ(FindStringUsingWildcard(entries, L"CIR1", indexes), 1);
  EXPECT_EQ(indexes.GetSize(), 0);
  EXPECT_EQ(FindStringUsingWildcard(entries, L"XYZ", indexes), -1);
  EXPECT_EQ(FindStringUsingWildcard(entries, L"*circle", indexes), 1);
  ASSERT_EQ(indexes.GetSize(), 2);
  EXPECT_EQ(indexes[0], 0);
  EXPECT_EQ(indexes[1], 1);
}

TEST(TextTools, StatementsAndPaths) {
  CStringList items;
  ParseStatementItems(items, L"F(CIR1)=FEAT/CIRCLE,INNER/X", 1);
  std::vector<CString> got;
  for (POSITION pos = items.GetHeadPosition(); pos;) got.push_back(items.GetNext(pos));
  EXPECT_EQ(got, (std::vector<CString>{L"F(CIR1)", L"FEAT", L"CIRCLE", L"INNER/X"}));
  items.RemoveAll();
  ParseStatementItems(items, L"A=\"x,y\",B $\n  C", 0);
  got.clear();
  for (POSITION pos = items.GetHeadPosition(); pos;) got.push_back(items.GetNext(pos));
  EXPECT_EQ(got, (std::vector<CString>{L"A", L"\"x,y\"", L"B", L"C"}));
  struct PathCase { const wchar_t* in; int upper; const wchar_t* out; };
  const PathCase paths[] = {
      {L"c:/data/my file.dat", 1, L"\"C:\\DATA\\MY FILE.DAT\""},
      {L"c:/data/myfile", 0, L"c:\\data\\myfile"},
      {L"\"a b\"", 0, L"\"a b\""},
  };
  for (const auto& c : paths) {
    CString p(c.in);
    QuotePathForCommandLine(p, c.upper);
    EXPECT_EQ(p, CString(c.out));
  }
}

TEST(TextTools, EllipsisAndExpressions) {
  static CString shown;
  CHelperServices saved = HelperServices();
  auto& s = HelperServices();
  s.ControlExists = [](CWnd*, int) { return 1; };
  s.ControlWidth = [](CWnd*, int) { return 10; };
  s.TextExtent = [](CWnd*, int, LPCWSTR t) { return static_cast<int>(CString(t).GetLength()); };  // 1 per character
  s.SetControlText = [](CWnd*, int, LPCWSTR t) { shown = t; };
  TextOutEllipsis(nullptr, 5, L"short");
  EXPECT_EQ(shown, CString(L"short"));
  TextOutEllipsis(nullptr, 5, L"twenty characters!!!");
  EXPECT_EQ(shown, CString(L"twenty ..."));
  static int quiet = 0;
  static int quietSeen = -1;
  s.QuietEvaluationFlag = [](CVTXpart_program*) { return &quiet; };
  s.EvaluateTextExpression = [](CVTXpart_program*, LPCWSTR text, CVTXcommand*, CString* value) {
    quietSeen = quiet;
    if (CString(text) == L"1+1") {
      *value = L"2";
      return true;
    }
    *value = text;
    return CString(text) == L"ABC";
  };
  CVTXpart_program program;
  CVTXcommand* c = new CVTXcommand(&program);
  c->InsertAtEnd(0, 0);
  EXPECT_EQ(CheckStringForExpression(&program, L"1+1", L"fb", nullptr), CString(L"2"));
  EXPECT_EQ(quietSeen, 1);
  EXPECT_EQ(quiet, 0);
  EXPECT_EQ(CheckStringForExpression(&program, L"abc", L"fb", c), CString(L"fb"));  // same text: fallback
  EXPECT_EQ(CheckStringForExpression(&program, L"(", L"fb", c), CString(L"fb"));
  HelperServices() = saved;
}

}  // namespace
