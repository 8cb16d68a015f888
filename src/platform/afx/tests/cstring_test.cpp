#include "platform/afx/CString.h"

#include "platform/afx/tests/PrintCString.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <vector>

namespace {

struct SliceCase {
  CString got;
  const wchar_t* want;
};

TEST(CString, SlicesClampOutOfRangeArguments) {
  const CString s(L"ABCDEF");
  const SliceCase cases[] = {
      {s.Mid(2), L"CDEF"},       {s.Mid(2, 2), L"CD"},     {s.Mid(-3, 2), L"AB"},
      {s.Mid(4, 100), L"EF"},    {s.Mid(10), L""},         {s.Mid(2, -1), L""},
      {s.Mid(6, 1), L""},        {s.Left(-1), L""},        {s.Left(3), L"ABC"},
      {s.Left(100), L"ABCDEF"},  {s.Right(2), L"EF"},      {s.Right(-3), L""},
      {s.Right(100), L"ABCDEF"}, {s.SpanIncluding(L"BA"), L"AB"},
      {s.SpanIncluding(L"X"), L""}, {s.SpanExcluding(L"DX"), L"ABC"},
      {s.SpanExcluding(L"X"), L"ABCDEF"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, CString(c.want)) << c.want;
}

TEST(CString, FindReturnsIndexOrMinusOne) {
  const CString s(L"a.b.c");
  struct Case {
    int got, want;
  };
  const Case cases[] = {
      {s.Find(L'.'), 1},          {s.Find(L'.', 2), 3},      {s.Find(L'.', -1), -1},
      {s.Find(L'.', 99), -1},     {s.Find(L'x'), -1},        {s.Find(L"b.c"), 2},
      {s.Find(L"b", 3), -1},      {s.Find(L"", 0), 0},       {s.Find(L"", 5), 5},
      {s.Find(L"c", 6), -1},      {s.Find(L"c", -2), -1},    {s.ReverseFind(L'.'), 3},
      {s.ReverseFind(L'x'), -1},  {s.FindOneOf(L"cb"), 2},   {s.FindOneOf(L""), -1},
      {CString().Find(L'a'), -1}, {CString().ReverseFind(L'a'), -1},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(CString, ReplaceRemoveInsertDelete) {
  struct Case {
    const wchar_t* start;
    std::function<int(CString&)> edit;
    int result;
    const wchar_t* after;
  };
  const Case cases[] = {
      {L"a-b-c", [](CString& s) { return s.Replace(L'-', L'+'); }, 2, L"a+b+c"},
      {L"a-b-c", [](CString& s) { return s.Replace(L"-", L"--"); }, 2, L"a--b--c"},  // new text holds the old
      {L"aaa", [](CString& s) { return s.Replace(L"aa", L"b"); }, 1, L"ba"},
      {L"abc", [](CString& s) { return s.Replace(L"b", L""); }, 1, L"ac"},
      {L"abc", [](CString& s) { return s.Replace(L"", L"x"); }, 0, L"abc"},
      {L"abc", [](CString& s) { return s.Replace(L"x", L"y"); }, 0, L"abc"},
      {L"banana", [](CString& s) { return s.Remove(L'a'); }, 3, L"bnn"},
      {L"abc", [](CString& s) { return s.Insert(1, L'X'); }, 4, L"aXbc"},
      {L"abc", [](CString& s) { return s.Insert(-5, L"XY"); }, 5, L"XYabc"},
      {L"abc", [](CString& s) { return s.Insert(99, L"XY"); }, 5, L"abcXY"},
      {L"abcdef", [](CString& s) { return s.Delete(1, 2); }, 4, L"adef"},
      {L"abcdef", [](CString& s) { return s.Delete(-1, 2); }, 4, L"cdef"},
      {L"abcdef", [](CString& s) { return s.Delete(4, 100); }, 4, L"abcd"},
      {L"abcdef", [](CString& s) { return s.Delete(99); }, 6, L"abcdef"},
      {L"abcdef", [](CString& s) { return s.Delete(2, -3); }, 6, L"abcdef"},
  };
  for (const auto& c : cases) {
    CString s(c.start);
    EXPECT_EQ(c.edit(s), c.result) << c.start << " -> " << c.after;
    EXPECT_EQ(s, CString(c.after)) << c.start;
  }
}

TEST(CString, TrimWhitespaceCharsAndSets) {
  struct Case {
    CString got;
    const wchar_t* want;
  };
  const Case cases[] = {
      {CString(L" \t a b \r\n").Trim(), L"a b"},
      {CString(L"  a ").TrimLeft(), L"a "},
      {CString(L"  a ").TrimRight(), L"  a"},
      {CString(L"xxaxx").Trim(L'x'), L"a"},
      {CString(L"xxaxx").TrimLeft(L'x'), L"axx"},
      {CString(L"xyaxy").TrimRight(L"yx"), L"xya"},
      {CString(L"xyxy").Trim(L"xy"), L""},
      {CString(L"   ").Trim(), L""},
      {CString(L"").Trim(L"ab"), L""},
      {CString(L"ab").Trim(L""), L"ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, CString(c.want)) << c.want;
}

TEST(CString, TokenizeWalksAndEnds) {
  const CString s(L",,A,B;;C,");
  int pos = 0;
  std::vector<CString> tokens;
  for (CString t = s.Tokenize(L",;", pos); pos != -1; t = s.Tokenize(L",;", pos)) tokens.push_back(t);
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0], L"A");
  EXPECT_EQ(tokens[1], L"B");
  EXPECT_EQ(tokens[2], L"C");

  // Without delimiters the rest is one token and the walk then ends.
  pos = 1;
  EXPECT_EQ(s.Tokenize(L"", pos), L",A,B;;C,");
  EXPECT_EQ(s.Tokenize(L"", pos), L"");
  EXPECT_EQ(pos, -1);

  pos = -4;
  EXPECT_EQ(s.Tokenize(L",", pos), L"");
  EXPECT_EQ(pos, -1);
}

TEST(CString, ElementAccessOutOfRangeIsHarmless) {
  CString s(L"abc");
  EXPECT_EQ(s.GetAt(1), L'b');
  EXPECT_EQ(s[2], L'c');
  EXPECT_EQ(s.GetAt(3), L'\0');
  EXPECT_EQ(s.GetAt(-1), L'\0');
  s.SetAt(0, L'X');
  s.SetAt(3, L'Y');
  s.SetAt(-1, L'Y');
  EXPECT_EQ(s, L"Xbc");
}

TEST(CString, BufferRoundTrip) {
  CString s(L"abc");
  wchar_t* p = s.GetBuffer(10);
  std::wcscpy(p, L"hello");
  s.ReleaseBuffer();
  EXPECT_EQ(s, L"hello");
  EXPECT_EQ(s.GetLength(), 5);

  p = s.GetBufferSetLength(3);
  p[0] = L'H';
  s.ReleaseBuffer(2);
  EXPECT_EQ(s, L"He");

  s.GetBuffer(0);
  s.ReleaseBuffer(-1);
  EXPECT_EQ(s, L"He");
}

TEST(CString, ConstructionConcatenationAndComparison) {
  EXPECT_EQ(CString(L'-', 3), L"---");
  EXPECT_EQ(CString(L'-', -2), L"");
  EXPECT_EQ(CString(static_cast<LPCWSTR>(nullptr)), L"");
  EXPECT_EQ(CString(L"abcdef", 3), L"abc");
  EXPECT_EQ(CString("caf\xC3\xA9"), L"caf\u00E9");
  EXPECT_EQ(CString("caf\xE9"), L"caf\u00E9");  // not UTF-8: taken as Latin-1

  CString s = L"A";
  s += L"B";
  s += CString(L"C");
  s += L'D';
  s += "E";
  EXPECT_EQ(s, L"ABCDE");
  EXPECT_EQ(L"<" + s + L'>', L"<ABCDE>");
  s += s.GetString();  // appending own text
  EXPECT_EQ(s, L"ABCDEABCDE");

  EXPECT_LT(CString(L"ABC").Compare(L"ABD"), 0);
  EXPECT_GT(CString(L"b").Compare(L"B"), 0);
  EXPECT_EQ(CString(L"abc").CompareNoCase(L"ABC"), 0);
  EXPECT_EQ(CString(L"\u00E4bc").CompareNoCase(L"\u00C4BC"), 0);
  EXPECT_LT(CString(L"ab").CompareNoCase(L"ABC"), 0);
  EXPECT_EQ(CString(L"same").Collate(L"same"), 0);
  EXPECT_TRUE(CString(L"a") < CString(L"b"));
  EXPECT_TRUE(L"a" != CString(L"b"));
}

TEST(CString, CaseMappingCoversNonAscii) {
  EXPECT_EQ(CString(L"stra\u00DFe \u00E4\u00F6\u00FC").MakeUpper().Left(5), L"STRA\u00DF");
  EXPECT_EQ(CString(L"\u00E4\u00F6\u00FC").MakeUpper(), L"\u00C4\u00D6\u00DC");
  EXPECT_EQ(CString(L"\u00C4Bc").MakeLower(), L"\u00E4bc");
  EXPECT_EQ(CString(L"abc").MakeReverse(), L"cba");
}

TEST(CString, LoadStringThroughInstalledLoader) {
  CString s(L"old");
  EXPECT_FALSE(s.LoadString(1));  // no loader
  EXPECT_TRUE(s.IsEmpty());

  AfxSetStringLoader([](UINT id, CString& text) {
    if (id != 100) return FALSE;
    text = L"CIRCLE";
    return TRUE;
  });
  EXPECT_TRUE(s.LoadString(100));
  EXPECT_EQ(s, L"CIRCLE");
  EXPECT_FALSE(s.LoadString(101));
  EXPECT_TRUE(s.IsEmpty());
  AfxSetStringLoader(nullptr);
}

}  // namespace
