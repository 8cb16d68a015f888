#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"
#include "platform/afx/CTime.h"
#include "platform/afx/SystemTime.h"

#include "platform/afx/tests/PrintCString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Runs each test in UTC so that the local-time parts are fixed.
class CTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    m_hadTz = tz != nullptr;
    if (m_hadTz) m_oldTz = tz;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    if (m_hadTz)
      setenv("TZ", m_oldTz.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  bool m_hadTz = false;
  std::string m_oldTz;
};

TEST_F(CTimeTest, PartsOfATime) {
  const CTime t(2024, 2, 29, 13, 5, 9);
  EXPECT_EQ(t.GetTime(), 1709211909);
  EXPECT_EQ(t.GetYear(), 2024);
  EXPECT_EQ(t.GetMonth(), 2);
  EXPECT_EQ(t.GetDay(), 29);
  EXPECT_EQ(t.GetHour(), 13);
  EXPECT_EQ(t.GetMinute(), 5);
  EXPECT_EQ(t.GetSecond(), 9);
  EXPECT_EQ(t.GetDayOfWeek(), 5);  // Thursday, Sunday being 1

  EXPECT_EQ(CTime(2023, 13, 1, 0, 0, 0), CTime(2024, 1, 1, 0, 0, 0));  // parts normalise

  SYSTEMTIME st = {};
  ASSERT_TRUE(t.GetAsSystemTime(st));
  EXPECT_EQ(st.wYear, 2024);
  EXPECT_EQ(st.wDayOfWeek, 4);  // SYSTEMTIME counts from Sunday = 0
  EXPECT_EQ(CTime(st), t);
}

TEST_F(CTimeTest, FormatsWithStrftimeCodes) {
  const CTime t(2024, 2, 29, 13, 5, 9);
  struct Case {
    const wchar_t* format;
    const wchar_t* want;
  };
  const Case cases[] = {
      {L"%Y-%m-%d %H:%M:%S", L"2024-02-29 13:05:09"},
      {L"%A %B %j", L"Thursday February 060"},
      {L"%d/%m/%y %I %p", L"29/02/24 01 PM"},
      {L"100%%", L"100%"},
      {L"", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(t.Format(c.format), CString(c.want)) << c.format;
  EXPECT_EQ(t.FormatGmt(L"%H:%M"), L"13:05");
  EXPECT_EQ(CTime(INT64_MAX).Format(L"%Y"), L"");  // beyond what a calendar holds
}

TEST_F(CTimeTest, ArithmeticWithSpans) {
  const CTime t(2024, 2, 29, 13, 5, 9);
  const CTime next = t + CTimeSpan(1, 0, 0, 0);
  EXPECT_EQ(next.GetMonth(), 3);
  EXPECT_EQ(next.GetDay(), 1);
  const CTimeSpan d = next - t;
  EXPECT_EQ(d.GetTotalSeconds(), 86400);
  EXPECT_LT(t, next);
  CTime back = next;
  back -= CTimeSpan(0, 0, 0, 86400);
  EXPECT_EQ(back, t);

  const CTimeSpan span(2, 3, 4, 5);
  EXPECT_EQ(span.GetDays(), 2);
  EXPECT_EQ(span.GetHours(), 3);
  EXPECT_EQ(span.GetMinutes(), 4);
  EXPECT_EQ(span.GetSeconds(), 5);
  EXPECT_EQ(span.Format(L"%D days %H:%M:%S %%"), L"2 days 03:04:05 %");
}

TEST(TimeArchive, SecondsAsSigned64BitLittleEndian) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << CTime(std::time_t(1709211909)) << CTimeSpan(-2);
    ar.Close();
  }
  ASSERT_EQ(file.GetLength(), 16u);
  file.SeekToBegin();
  BYTE bytes[16];
  ASSERT_EQ(file.Read(bytes, 16), 16u);
  const BYTE want[16] = {0x05, 0x81, 0xE0, 0x65, 0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(bytes[i], want[i]) << "byte " << i;

  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  CTime t;
  CTimeSpan s;
  ar >> t >> s;
  EXPECT_EQ(t.GetTime(), 1709211909);
  EXPECT_EQ(s.GetTotalSeconds(), -2);
}

TEST(SystemClock, TicksAdvanceAndWallClockAgrees) {
  const ULONGLONG start = GetTickCount64();
  Sleep(20);
  EXPECT_GE(GetTickCount64() - start, 19u);

  SYSTEMTIME utc = {};
  GetSystemTime(&utc);
  const CTime now = CTime::GetCurrentTime();
  struct tm t = {};
  ASSERT_NE(now.GetGmtTm(&t), nullptr);
  EXPECT_EQ(utc.wYear, t.tm_year + 1900);
  EXPECT_LT(utc.wMilliseconds, 1000);
}

}  // namespace
