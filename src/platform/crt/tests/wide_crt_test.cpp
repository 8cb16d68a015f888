#include "platform/crt/WideCrt.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>

struct WtoiCase {
  const wchar_t* text;
  int expected;
};

TEST(WideCrt, WtoiReadsThePrefixAndSaturates) {
  const WtoiCase kCases[] = {
      {L"42", 42},           {L"  -17xyz", -17},        {L"+8", 8},
      {L"", 0},              {L"abc", 0},               {L"\t\n 5", 5},
      {L"2147483647", INT_MAX}, {L"2147483648", INT_MAX}, {L"-2147483648", INT_MIN},
      {L"-99999999999999999999", INT_MIN}, {L"0x10", 0},
  };
  for (const auto& c : kCases) EXPECT_EQ(_wtoi(c.text), c.expected) << static_cast<const void*>(c.text);
  EXPECT_EQ(_wtoi(nullptr), 0);
}

TEST(WideCrt, SixtyFourBitAndFloatingConversions) {
  EXPECT_EQ(_wtoi64(L"9223372036854775807"), INT64_MAX);
  EXPECT_EQ(_wtoi64(L"-9223372036854775809"), INT64_MIN);
  EXPECT_EQ(_wtoi64(L"123456789012"), 123456789012LL);
  EXPECT_EQ(_wtol(L"3000000000"), INT_MAX);
  EXPECT_DOUBLE_EQ(_wtof(L" 2.5e3mm"), 2500.0);
  EXPECT_DOUBLE_EQ(_wtof(nullptr), 0.0);
}

TEST(WideCrt, CaseInsensitiveCompare) {
  EXPECT_EQ(_wcsicmp(L"Circle", L"CIRCLE"), 0);
  EXPECT_LT(_wcsicmp(L"abc", L"ABD"), 0);
  EXPECT_GT(_wcsicmp(L"abcd", L"ABC"), 0);
  EXPECT_EQ(_wcsnicmp(L"PLANE1", L"plane2", 5), 0);
  EXPECT_NE(_wcsnicmp(L"PLANE1", L"plane2", 6), 0);
}

TEST(WideCrt, WfopenTakesWideNames) {
  // The name holds a non-ASCII character; on disk it is UTF-8.
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "wide_crt_\xc3\xa9t\xc3\xa9.txt";
  std::wstring wide;
  for (char ch : std::filesystem::temp_directory_path().string()) wide += static_cast<wchar_t>(ch);
  wide += L"/wide_crt_\u00e9t\u00e9.txt";
  std::FILE* f = _wfopen(wide.c_str(), L"wb");
  ASSERT_NE(f, nullptr);
  std::fputs("x", f);
  std::fclose(f);
  EXPECT_TRUE(std::filesystem::exists(path));
  std::filesystem::remove(path);
  EXPECT_EQ(_wfopen(L"/nonexistent-folder/x", L"rb"), nullptr);
}
