#include "platform/afx/CString.h"
#include "platform/afx/StringHelpers.h"

#include "platform/afx/tests/PrintCString.h"

#include <gtest/gtest.h>

namespace {

struct ConvertCase {
  const wchar_t* wide;
  const char* utf8;
  std::u16string utf16;
};

TEST(TextConvert, RoundTripsThroughUtf8AndUtf16) {
  const ConvertCase cases[] = {
      {L"", "", u""},
      {L"CIR1", "CIR1", u"CIR1"},
      {L"\u00E9", "\xC3\xA9", u"\u00E9"},
      {L"\u20AC5", "\xE2\x82\xAC" "5", u"\u20AC5"},
      {L"\U0001D11E", "\xF0\x9D\x84\x9E", std::u16string{char16_t(0xD834), char16_t(0xDD1E)}},  // outside the BMP
      {L"a\U0001F600b", "a\xF0\x9F\x98\x80" "b", std::u16string{u'a', char16_t(0xD83D), char16_t(0xDE00), u'b'}},
  };
  for (const auto& c : cases) {
    const CString s(c.wide);
    EXPECT_EQ(s.ToUtf8(), c.utf8) << c.utf8;
    EXPECT_EQ(s.ToUtf16(), c.utf16) << c.utf8;
    EXPECT_EQ(CString::FromUtf8(c.utf8), s) << c.utf8;
    EXPECT_EQ(CString::FromUtf16(c.utf16), s) << c.utf8;
  }
  EXPECT_EQ(CString(L"\U0001D11E").GetLength(), 1);
}

TEST(TextConvert, MalformedInputIsReplacedNotLost) {
  struct Utf8Case {
    std::string bytes;
    std::wstring wide;
  };
  // Bytes that are not well-formed UTF-8 are read as Latin-1, one character each.
  const Utf8Case utf8Cases[] = {
      {"\xE9t\xE9", L"\u00E9t\u00E9"},
      {"\xE2\x82", L"\u00E2\u0082"},                 // cut-off sequence
      {"\xC0\xAF", L"\u00C0\u00AF"},                 // overlong
      {"\xED\xA0\x80", L"\u00ED\u00A0\u0080"},       // encoded surrogate
      {"\xF4\x90\x80\x80", L"\u00F4\u0090\u0080\u0080"},  // above U+10FFFF
      {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
  };
  for (const auto& c : utf8Cases) EXPECT_EQ(AfxUtf8ToWide(c.bytes), c.wide);

  const std::u16string loneHigh{u'x', char16_t(0xD800)};
  const std::u16string loneLow{char16_t(0xDC00), u'y'};
  EXPECT_EQ(AfxUtf16ToWide(loneHigh), L"x\uFFFD");
  EXPECT_EQ(AfxUtf16ToWide(loneLow), L"\uFFFDy");

  const std::wstring outOfRange(1, static_cast<wchar_t>(0x110000));
  EXPECT_EQ(AfxWideToUtf8(outOfRange), "\xEF\xBF\xBD");
  EXPECT_EQ(AfxWideToUtf16(outOfRange), std::u16string(1, char16_t(0xFFFD)));
  // A surrogate pair that slipped into wide text is joined.
  const std::wstring pair{static_cast<wchar_t>(0xD834), static_cast<wchar_t>(0xDD1E)};
  EXPECT_EQ(AfxWideToUtf8(pair), "\xF0\x9D\x84\x9E");
}

TEST(StringHelpers, ExtractSubString) {
  struct Case {
    const wchar_t* full;
    int index;
    wchar_t sep;
    BOOL found;
    const wchar_t* field;
  };
  const Case cases[] = {
      {L"File\nOpen\nSave", 0, L'\n', TRUE, L"File"},
      {L"File\nOpen\nSave", 2, L'\n', TRUE, L"Save"},
      {L"File\nOpen\nSave", 3, L'\n', FALSE, L""},
      {L"a,,c", 1, L',', TRUE, L""},
      {L"a,,c", -1, L',', FALSE, L""},
      {L"", 0, L',', TRUE, L""},
  };
  for (const auto& c : cases) {
    CString field(L"junk");
    EXPECT_EQ(AfxExtractSubString(field, c.full, c.index, c.sep), c.found) << c.full << " " << c.index;
    EXPECT_EQ(field, CString(c.field)) << c.full << " " << c.index;
  }
}

TEST(StringHelpers, FormatStringInserts) {
  AfxSetStringLoader([](UINT id, CString& text) {
    text = id == 1 ? L"Cannot open %1." : L"%2 before %1, 100%";
    return TRUE;
  });
  CString s;
  AfxFormatString1(s, 1, L"a.prg");
  EXPECT_EQ(s, L"Cannot open a.prg.");
  AfxFormatString2(s, 2, L"X", L"Y");
  EXPECT_EQ(s, L"Y before X, 100%");
  AfxFormatString1(s, 2, L"X");
  EXPECT_EQ(s, L"%2 before X, 100%");  // a missing insert stays as written
  AfxSetStringLoader(nullptr);
}

}  // namespace
