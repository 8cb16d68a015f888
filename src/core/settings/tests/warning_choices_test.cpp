#include <gtest/gtest.h>

#include "core/settings/WarningChoices.h"
#include "core/vocabulary/Vocabulary.h"

namespace {

void Buttons() {
  S_MBB_OK = L"OK";
  S_MBB_CANCEL = L"Cancel";
  S_MBB_YES = L"&Yes";
  S_MBB_NO = L"&No";
  S_MBB_ABORT = L"&Abort";
  S_MBB_RETRY = L"&Retry";
  S_MBB_IGNORE = L"&Ignore";
  S_MBB_CONTINUE = L"&Continue";
}

}  // namespace

TEST(WarningChoices, UncheckedMessagesAreForgottenOnOk) {
  Buttons();
  CMessageChoiceMap map{{10, {6, 4}}, {11, {7, 4}}, {12, {1, 0}}, {13, {8, 0}}, {14, {6, 4}}};
  CWarningChoices list(map, true);
  ASSERT_EQ(list.m_items.size(), 5u);
  EXPECT_EQ(list.m_items[0].text.Left(9), CString(L" Yes     "));  // padded to "&Continue"
  EXPECT_EQ(list.m_items[3].text.Left(10), CString(L"          "));  // code 8 has no text
  list.m_items[1].checked = false;
  list.m_items[3].checked = false;
  list.Apply();
  EXPECT_EQ(map.size(), 3u);
  EXPECT_EQ(map.count(11), 0u);
  EXPECT_EQ(map.count(13), 0u);
}

TEST(WarningChoices, ReadOnlyListChangesNothingAndAnswersCanBeChanged) {
  Buttons();
  CMessageChoiceMap map{{10, {6, 4}}};
  CWarningChoices readOnly(map, false);
  readOnly.CheckAll(false);
  readOnly.Apply();
  EXPECT_EQ(map.size(), 1u);
  CWarningChoices list(map, true);
  list.ChangeAnswer(0, [](UINT, const CString&, DWORD) { return 7; });
  EXPECT_EQ(map[10].answer, 7u);
  EXPECT_EQ(list.m_items[0].text.Left(3), CString(L" No"));
}
