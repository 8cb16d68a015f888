#include "platform/afx/CString.h"

#include "platform/afx/tests/PrintCString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

template <class... Args>
CString F(LPCWSTR format, Args&&... args) {
  CString s;
  s.Format(format, static_cast<Args&&>(args)...);
  return s;
}

struct FormatCase {
  CString got;
  const wchar_t* want;
};

TEST(CStringFormat, TextArgumentsFollowWindowsConventions) {
  const CString name(L"CIR1");
  const FormatCase cases[] = {
      {F(L"[%s]", L"wide"), L"[wide]"},
      {F(L"[%S]", "narrow"), L"[narrow]"},
      {F(L"[%hs]", "narrow"), L"[narrow]"},
      {F(L"[%ls|%ws]", L"a", L"b"), L"[a|b]"},
      {F(L"[%S]", "Gr\xC3\xBC\xC3\x9F" "e"), L"[Gr\u00FC\u00DFe]"},  // UTF-8 narrow text
      {F(L"[%s]", name), L"[CIR1]"},                                   // a CString passes as its text
      {F(L"[%s]", name + L"_X"), L"[CIR1_X]"},                         // so does a temporary
      {F(L"[%s]", static_cast<const wchar_t*>(nullptr)), L"[(null)]"},
      {F(L"[%c%C%hc]", L'\u00E9', 'b', 'c'), L"[\u00E9bc]"},
      {F(L"[%.3s]", L"abcdef"), L"[abc]"},
      {F(L"[%6s]", L"ab"), L"[    ab]"},
      {F(L"[%-6s]", L"ab"), L"[ab    ]"},
      {F(L"[%*.*s]", 5, 2, L"xyz"), L"[   xy]"},
      {F(L"100%%"), L"100%"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, CString(c.want)) << c.want;
}

TEST(CStringFormat, IntegersHaveWindowsWidths) {
  const LONG minusOne = -1;
  const DWORD allBits = 0xFFFFFFFFu;
  const FormatCase cases[] = {
      {F(L"%d|%i", -5, 7), L"-5|7"},
      {F(L"[%5d][%-5d][%05d][%+d]", 42, 42, 42, 42), L"[   42][42   ][00042][+42]"},
      {F(L"%u", 4294967295u), L"4294967295"},
      {F(L"%x %X %#x %o", 255, 255, 255, 8), L"ff FF 0xff 10"},
      {F(L"%ld %lu", minusOne, allBits), L"-1 4294967295"},  // long is 32 bits
      {F(L"%I64d", INT64_MIN), L"-9223372036854775808"},
      {F(L"%I64u", UINT64_MAX), L"18446744073709551615"},
      {F(L"%I64x %I64X", 0x1234ABCDEF01LL, 0x1234ABCDEF01LL), L"1234abcdef01 1234ABCDEF01"},
      {F(L"%lld %llu", -3LL, 3ULL), L"-3 3"},
      {F(L"%hd %hu", 70000, 70000), L"4464 4464"},  // short truncates
      {F(L"[%*d][%-*d]", 4, 7, 4, 7), L"[   7][7   ]"},
      {F(L"[%*d]", -4, 7), L"[7   ]"},  // a negative width left-aligns
      {F(L"%d %s %d", 1, L"two", 3), L"1 two 3"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, CString(c.want)) << c.want;
}

TEST(CStringFormat, FloatingPoint) {
  const FormatCase cases[] = {
      {F(L"%f", 1.5), L"1.500000"},
      {F(L"%.2f|%8.3f|%-8.1f|", 3.14159, 2.5, 2.5), L"3.14|   2.500|2.5     |"},
      {F(L"%e", 12345.678), L"1.234568e+04"},
      {F(L"%E", 0.00012), L"1.200000E-04"},
      {F(L"%g %g", 0.0001, 1234567.0), L"0.0001 1.23457e+06"},
      {F(L"%G", 1e-10), L"1E-10"},
      {F(L"%Lf", 2.25), L"2.250000"},  // L still means double
      {F(L"%.*f", 3, 1.0 / 3.0), L"0.333"},
      {F(L"%+.1f", -0.04), L"-0.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, CString(c.want)) << c.want;
}

TEST(CStringFormat, OddFormatsNeverCrash) {
  int untouched = 12345;
  const FormatCase cases[] = {
      {F(L"a%nb", &untouched), L"ab"},  // %n writes nothing
      {F(L"[%q]"), L"[%q]"},            // unknown conversion stays as text
      {F(L"end%"), L"end%"},           // a lone final percent stays too
      {F(static_cast<LPCWSTR>(nullptr)), L""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, CString(c.want)) << c.want;
  EXPECT_EQ(untouched, 12345);
  EXPECT_EQ(F(L"%999999999d", 1).GetLength(), 1 << 16);  // width is capped
}

TEST(CStringFormat, AppendsAndReusesOwnText) {
  CString s(L"x=");
  s.AppendFormat(L"%d;", 4);
  s.AppendFormat(L"%s", s);
  EXPECT_EQ(s, L"x=4;x=4;");

  CString f(L"<%d>");
  f.Format(f, 9);  // the format is the string's own text
  EXPECT_EQ(f, L"<9>");
}

TEST(CStringFormat, FormatFromStringTable) {
  AfxSetStringLoader([](UINT id, CString& text) {
    if (id != 7) return FALSE;
    text = L"%d points on %s";
    return TRUE;
  });
  CString s;
  s.Format(7u, 12, L"PLN1");
  EXPECT_EQ(s, L"12 points on PLN1");
  AfxSetStringLoader(nullptr);
}

}  // namespace
