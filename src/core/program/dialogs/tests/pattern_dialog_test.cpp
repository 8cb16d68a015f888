#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/program/dialogs/CUtilPattDlg.h"
#include "core/program/part_program.h"
#include "platform/ui/CButton.h"

// The system's font configuration keeps a cache for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

class PatternDialog : public ::testing::Test {
 protected:
  CVTXpart_program program;
  void SetUp() override {
    program.PatternOffset = CPoint3(1.5, -2.0, 3.0);
    program.PatternAngle = 30.0;
    program.PatternCount = 4;
    program.PatternAccepted = 1;
  }
  // Opens the dialog as the edit window does: modeless, recorded in the program.
  CUtilPattDlg* Open() {
    auto* dlg = new CUtilPattDlg(&program);
    program.PatternDialog = dlg;
    return dlg;
  }
  // Lets the closed dialog delete itself.
  void Settle() { QCoreApplication::sendPostedEvents(); }
};

const int kValueIds[] = {551, 552, 553, 554, 555};

void Press(CWnd* dlg, int id) { static_cast<CButton*>(dlg->GetDlgItem(id))->Click(); }

TEST_F(PatternDialog, OpensOnTheProgramsValuesAndModeAndClearsTheAcceptedFlag) {
  struct Case {
    int mode;
    int selected;  // 0: no button selected
    const wchar_t* count;
    bool enabled;
  };
  const Case cases[] = {
      {0, 549, L"4", true}, {1, 556, L"1", false}, {2, 557, L"1", false}, {3, 558, L"1", false}, {7, 0, L"4", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    program.PatternMode = c.mode;
    program.PatternAccepted = 1;
    CUtilPattDlg* dlg = Open();
    for (int b : {549, 556, 557, 558}) EXPECT_EQ(dlg->IsDlgButtonChecked(b), b == c.selected ? 1u : 0u) << b;
    EXPECT_EQ(dlg->GetDlgItemText(551), CString(L"1.5"));
    EXPECT_EQ(dlg->GetDlgItemText(552), CString(L"-2"));
    EXPECT_EQ(dlg->GetDlgItemText(554), CString(L"30"));
    EXPECT_EQ(dlg->GetDlgItemText(555), CString(c.count));
    for (int id : kValueIds) EXPECT_EQ(dlg->IsDlgItemEnabled(id) != FALSE, c.enabled) << id;
    for (int id = 561; id <= 565; ++id) EXPECT_EQ(dlg->IsLabelEnabled(id), c.enabled) << id;
    EXPECT_EQ(program.PatternAccepted, 0);
    EXPECT_EQ(program.PatternMode, c.mode);
    EXPECT_EQ(program.PatternCount, 4);  // the count shown is not yet the program's
    Press(dlg, IDCANCEL);
    Settle();
    EXPECT_EQ(program.PatternDialog, nullptr);
  }
}

TEST_F(PatternDialog, ModeButtonsWriteTheModeAtOnceAndCancelKeepsTheValues) {
  program.PatternMode = 1;
  CUtilPattDlg* dlg = Open();
  Press(dlg, 549);
  EXPECT_EQ(program.PatternMode, 0);
  EXPECT_EQ(dlg->IsDlgButtonChecked(549), 1u);
  EXPECT_EQ(dlg->IsDlgButtonChecked(556), 0u);
  for (int id : kValueIds) EXPECT_TRUE(dlg->IsDlgItemEnabled(id)) << id;
  EXPECT_TRUE(dlg->IsLabelEnabled(563));
  dlg->SetDlgItemText(551, L"99");
  Press(dlg, IDCANCEL);
  Settle();
  EXPECT_EQ(program.PatternMode, 0);
  EXPECT_EQ(program.PatternOffset.x, 1.5);
  EXPECT_EQ(program.PatternAngle, 30.0);
  EXPECT_EQ(program.PatternCount, 4);
  EXPECT_EQ(program.PatternAccepted, 0);
  EXPECT_EQ(program.PatternDialog, nullptr);
}

TEST_F(PatternDialog, MirrorButtonSetsTheCountToOneAndDisablesTheValues) {
  program.PatternMode = 0;
  CUtilPattDlg* dlg = Open();
  Press(dlg, 558);
  EXPECT_EQ(program.PatternMode, 3);
  EXPECT_EQ(dlg->GetDlgItemText(555), CString(L"1"));
  for (int id : kValueIds) EXPECT_FALSE(dlg->IsDlgItemEnabled(id)) << id;
  EXPECT_FALSE(dlg->IsLabelEnabled(561));
  Press(dlg, IDOK);
  Settle();
  EXPECT_EQ(program.PatternCount, 1);
  EXPECT_EQ(program.PatternAccepted, 1);
}

TEST_F(PatternDialog, OkWritesTheValuesIntoTheProgram) {
  CUtilPattDlg* dlg = Open();
  dlg->SetDlgItemText(551, L"10");
  dlg->SetDlgItemText(552, L"0.25");
  dlg->SetDlgItemText(553, L"-4");
  dlg->SetDlgItemText(554, L"90");
  dlg->SetDlgItemText(555, L"6");
  Press(dlg, IDOK);
  Settle();
  EXPECT_EQ(program.PatternOffset.x, 10.0);
  EXPECT_EQ(program.PatternOffset.y, 0.25);
  EXPECT_EQ(program.PatternOffset.z, -4.0);
  EXPECT_EQ(program.PatternAngle, 90.0);
  EXPECT_EQ(program.PatternCount, 6);
  EXPECT_EQ(program.PatternAccepted, 1);
  EXPECT_EQ(program.PatternDialog, nullptr);
}

TEST_F(PatternDialog, OkWithAnUnreadableValueStaysOpenAndChangesNothing) {
  for (auto [id, text] : {std::pair{552, L"abc"}, {555, L"2.5"}, {554, L"1e999"}, {553, L""}}) {
    SCOPED_TRACE(id);
    CUtilPattDlg* dlg = Open();
    dlg->SetDlgItemText(551, L"10");
    dlg->SetDlgItemText(id, text);
    Press(dlg, IDOK);
    Settle();
    EXPECT_EQ(program.PatternDialog, dlg);  // still open
    EXPECT_FALSE(dlg->ErrorText().IsEmpty());
    EXPECT_EQ(program.PatternOffset.x, 1.5);
    EXPECT_EQ(program.PatternCount, 4);
    EXPECT_EQ(program.PatternAccepted, 0);
    Press(dlg, IDCANCEL);
    Settle();
  }
}

}  // namespace
