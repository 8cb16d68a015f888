#include "core/helpers/NumberFormat.h"

#include <gtest/gtest.h>

#include "core/helpers/HelperServices.h"
#include "platform/afx/SimpleExceptions.h"

namespace {

int g_precision = 3;
double g_unit = 1.0;

// A program whose display precision and unit factor the cases set.
class NumberFormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = HelperServices();
    HelperServices().DisplayPrecision = [](CVTXpart_program*) { return g_precision; };
    HelperServices().UnitFactor = [](CVTXpart_program*) { return g_unit; };
  }
  void TearDown() override { HelperServices() = saved_; }
  CVTXpart_program* program() { return reinterpret_cast<CVTXpart_program*>(&dummy_); }
  CHelperServices saved_;
  int dummy_ = 0;
};

struct DblCase { double x; int precision; double unit; int trim, keep; const wchar_t* text; };
const DblCase kDblCases[] = {
    {1.5, 3, 1.0, 1, 0, L"1.5"},
    {1.5, 3, 25.4, 1, 0, L"1.5"},
    {2.0, 3, 1.0, 1, 0, L"2"},
    {2.0, 3, 1.0, 1, 1, L"2."},
    {2.0, 3, 1.0, 0, 0, L"2.000"},
    {2.0, 3, 25.4, 0, 0, L"2.00"},
    {-0.0001, 3, 1.0, 1, 0, L"0"},
    {-0.0001, 3, 1.0, 0, 0, L"0.000"},
    {-0.0001, 3, 1.0, 1, 1, L"0."},
    {1e100, 3, 1.0, 1, 0, L"0"},
    {-1e100, 3, 1.0, 1, 0, L"0"},
    {1e-100, 3, 1.0, 0, 0, L"0.000"},
    {1.23456789, 6, 1.0, 1, 0, L"1.234568"},
    {1.23456789, 6, 25.4, 1, 0, L"1.23457"},
    {1.26, 1, 1.0, 1, 0, L"1.3"},
    {1.26, 2, 25.4, 1, 0, L"1.3"},
    {1.26, 9, 1.0, 0, 0, L"1.3"},
    {100.0, 3, 1.0, 1, 0, L"100"},
    {-12.5, 4, 1.0, 1, 0, L"-12.5"},
};

TEST_F(NumberFormatTest, DblstrWithProgramDecimals) {
  for (const auto& c : kDblCases) {
    g_precision = c.precision;
    g_unit = c.unit;
    EXPECT_EQ(CString(dblstr(program(), c.x, nullptr, c.trim, c.keep)), CString(c.text))
        << c.x << " precision " << c.precision << " unit " << c.unit << " flags " << c.trim << c.keep;
  }
}

TEST_F(NumberFormatTest, DblstrWithFormatNeedsNoProgram) {
  EXPECT_EQ(CString(dblstr(nullptr, 3.14159, L"%.2lf", 1, 0)), CString(L"3.14"));
  EXPECT_EQ(CString(dblstr(nullptr, 3.10, L"%.4lf", 1, 0)), CString(L"3.1"));
  EXPECT_EQ(CString(dblstr(nullptr, 3.10, L"%.4lf", 0, 0)), CString(L"3.1000"));
  EXPECT_EQ(CString(dblstr(nullptr, 42, L"%.0lf", 1, 0)), CString(L"42"));  // no symbol: nothing trimmed
  EXPECT_EQ(CString(dblstr(nullptr, 1.5)), CString(L"1.5"));                // no program: 3 decimals, inch
}

TEST_F(NumberFormatTest, FltstrAndDblvstr) {
  struct Case { float x; int precision; double unit; const wchar_t* text; };
  const Case flt[] = {
      {2.24f, 1, 1.0, L"2.24"}, {2.24f, 1, 25.4, L"2.2"}, {2.0f, 4, 1.0, L"2"},
      {1e30f, 3, 1.0, L"1000000015047466219876688855040"}, {-0.0001f, 3, 1.0, L"0"},
  };
  for (const auto& c : flt) {
    g_precision = c.precision;
    g_unit = c.unit;
    EXPECT_EQ(CString(fltstr(program(), c.x)), CString(c.text)) << c.x;
  }
  struct VCase { double x; int keep; const wchar_t* text; };
  const VCase v[] = {
      {0.1, 0, L"0.1"}, {12.0, 0, L"12"}, {12.0, 1, L"12."}, {-1e-8, 0, L"0"}, {-1e-8, 1, L"0."},
      {1e100, 0, L"0"}, {1.23456789, 0, L"1.2345679"},
  };
  for (const auto& c : v) EXPECT_EQ(CString(dblvstr(c.x, nullptr, c.keep)), CString(c.text)) << c.x;
  EXPECT_EQ(CString(dblvstr(2.5, L"%.3lf")), CString(L"2.5"));
}

TEST_F(NumberFormatTest, RingsHoldTheirSize) {
  LPCWSTR first = fltstr(program(), 1.0f);
  for (int i = 0; i < 19; ++i) fltstr(program(), 5.0f);
  EXPECT_EQ(CString(first), CString(L"1"));  // still valid after 19 more calls
  LPCWSTR i1 = intstr(-17);
  LPCWSTR i2 = intstr(4);
  EXPECT_EQ(CString(i1), CString(L"-17"));
  EXPECT_EQ(CString(i2), CString(L"4"));
  LPCWSTR d1 = dblstr(nullptr, 1.25);
  for (int i = 0; i < 79; ++i) dblstr(nullptr, 9.0);
  EXPECT_EQ(CString(d1), CString(L"1.25"));
}

TEST(VTXFormatString, Placeholders) {
  struct Case { const wchar_t* templ; const wchar_t* a; const wchar_t* b; const wchar_t* text; };
  const Case cases[] = {
      {L"%1%2", L"A", L"B", L"AB"},
      {L"x %2 y %1.", L"A", L"B", L"x B y A."},
      {L"100%", L"A", L"B", L"100%"},
      {L"%2 %2", L"A", L"B", L"B B"},
      {L"%% %1", L"A", L"B", L"%% A"},
      {L"no placeholders", L"A", L"B", L"no placeholders"},
  };
  for (const auto& c : cases) {
    CString out;
    EXPECT_EQ(VTXFormatString(out, c.templ, c.a, c.b), 1);
    EXPECT_EQ(out, CString(c.text)) << CString(c.templ).ToUtf8();
  }
}

TEST(VTXFormatString, MissingArgumentsThrowInsteadOfReading) {
  struct Case { const wchar_t* templ; const wchar_t* before; };
  const Case cases[] = {
      {L"ab %2", L"ab "},          // one placeholder: only one argument is taken
      {L"%0", L""},
      {L"%1 and %3 and %2", L" and "},
      {L"%99999999999999999999", L""},
  };
  for (const auto& c : cases) {
    CString out;
    bool thrown = false;
    try {
      VTXFormatString(out, c.templ, L"A", L"B");
    } catch (CInvalidArgException* e) {
      thrown = true;
      e->Delete();
    }
    EXPECT_TRUE(thrown) << CString(c.templ).ToUtf8();
    if (CString(c.templ) == L"%1 and %3 and %2") { EXPECT_EQ(out, CString(L"A and ")); }
  }
  // Fewer texts given than placeholders: the missing one is never read.
  CString out;
  bool thrown = false;
  try {
    VTXFormatString(out, L"%1 %2", L"only");
  } catch (CInvalidArgException* e) {
    thrown = true;
    e->Delete();
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(out, CString(L"only "));
}

}  // namespace
