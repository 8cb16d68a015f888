// The application object acting in the started program (the real start-up without a
// window): every setting registered, values carried over by the migration, the
// remembered message-box answers reaching the message box, the custom report tables.
#include "SOURCE/testing/HeadlessApp.h"

#include "SOURCE/app/VeltrixlApp.h"
#include "SOURCE/custom/MessageBoxMap.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/ProfileSettings.h"
#include "core/settings/Setting.h"
#include "core/settings/SettingReads.h"
#include "dimensions/ReportTables.h"

namespace {

using ApplicationInProgram = HeadlessAppTest;

TEST_F(ApplicationInProgram, EverySettingIsRegisteredAtStartUp) {
  EXPECT_GE(GetSettingsTree().size(), 2557);
  int machine = 0;
  CSetting* s = FindProfileSetting(L"Option", L"AbsoluteSpeeds", &machine);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->m_strSection, CString(L"USER_Option"));
  EXPECT_EQ(GetSettingString(L"RIRU", L"RIRUExportScriptFileName", L"").Right(16), CString(L"/VTX2RIRU040.BAS"));
}

TEST_F(ApplicationInProgram, RememberedAnswersAnswerTheMessageBox) {
  ASSERT_NE(VeltrixlApp(), nullptr);
  ASSERT_TRUE(MessageBoxServices().StoreChoice && MessageBoxServices().LookupChoice);
  MessageBoxServices().StoreChoice(4242, IDNO, MB_YESNO);
  DWORD answer = 0, type = 0;
  EXPECT_TRUE(MessageBoxServices().LookupChoice(4242, &answer, &type));
  EXPECT_EQ(answer, static_cast<DWORD>(IDNO));
  EXPECT_EQ(VeltrixlApp()->m_pMessageBoxChoices->Find(4242)->type, static_cast<DWORD>(MB_YESNO));
  VeltrixlApp()->m_pMessageBoxChoices->m_choices.erase(4242);
  // Nobody can see a box here: a question answers its default, never a silent Yes.
  EXPECT_EQ(VTXMessageBox(nullptr, L"Go on?", MB_YESNO, nullptr, 0, IDNO), IDNO);
}

TEST_F(ApplicationInProgram, StandardReportTablesAreBuilt) {
  EXPECT_NE(ReportTableIndex().find(CString(L"SIZE TABLE")), nullptr);
  EXPECT_NE(ReportTableIndex().find(CString(L"TEXTUAL ANALYSIS")), nullptr);
}

}  // namespace
