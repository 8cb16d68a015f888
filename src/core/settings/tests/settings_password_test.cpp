#include <gtest/gtest.h>

#include "core/settings/SettingsPassword.h"

TEST(SettingsPassword, StoredFormIsASaltedHash) {
  const CString a = MakeSettingsPasswordRecord(L"geheim");
  const CString b = MakeSettingsPasswordRecord(L"geheim");
  EXPECT_NE(a, b);  // a fresh salt each time
  EXPECT_LT(a.Find(L"geheim"), 0);
  EXPECT_EQ(a.Left(14), CString(L"pbkdf2-sha256$"));
  struct Case { const wchar_t* entered; bool ok; };
  const Case cases[] = {{L"geheim", true}, {L"Geheim", false}, {L"", false}, {L"geheim ", false}};
  for (const auto& c : cases) EXPECT_EQ(SettingsPasswordMatches(c.entered, a), c.ok) << c.entered;
}

TEST(SettingsPassword, EmptyLegacyAndDamagedRecords) {
  EXPECT_TRUE(MakeSettingsPasswordRecord(L"").IsEmpty());
  EXPECT_TRUE(SettingsPasswordMatches(L"", L""));
  EXPECT_FALSE(SettingsPasswordMatches(L"x", L""));
  EXPECT_TRUE(IsLegacySettingsPassword(L"oldpass"));
  EXPECT_TRUE(SettingsPasswordMatches(L"oldpass", L"oldpass"));
  EXPECT_FALSE(IsLegacySettingsPassword(MakeSettingsPasswordRecord(L"x")));
  EXPECT_FALSE(SettingsPasswordMatches(L"x", L"pbkdf2-sha256$0$00$00"));
  EXPECT_FALSE(SettingsPasswordMatches(L"x", L"pbkdf2-sha256$abc"));
}
