// The FILE command's dialog and the outside program's question, driven offscreen
// through their control ids.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPixmap>

#include <cstdlib>
#include <memory>

#include "core/files/MirdexLink.h"
#include "core/files/dialogs/CFileIODlg.h"
#include "core/files/dialogs/CMirdexDlg.h"
#include "core/files/file_io_object.h"
#include "core/program/part_program.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "suite/resources/ResourceLibrary.h"

namespace {

using F = CVTXfile_io_object;

class FileDialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("VTX_RESOURCE_DIR", VTX_PROGRAM_SOURCE_DIR "/suite/resources/data/English", 1);
    if (!QCoreApplication::instance()) {
      static int argc = 1;
      static char name[] = "test";
      static char* argv[] = {name, nullptr};
      app = new QApplication(argc, argv);
    }
    AfxSetResourceHandle(LoadResourceLibrary(L"RESOURCE.dll"));
  }
  // Chooses the operation in the list as the operator does.
  void Choose(CFileIODlg& dlg, int operation) {
    auto* list = static_cast<CComboBox*>(dlg.GetDlgItem(CFileIODlg::IDC_OPERATION));
    for (int i = 0; i < list->GetCount(); ++i)
      if (static_cast<int>(list->GetItemData(i)) == operation) list->SetCurSel(i);
    dlg.SendMessage(WM_COMMAND, MAKELONG(CFileIODlg::IDC_OPERATION, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(list->m_hWnd));
  }
  CString Text(CDialog& dlg, int id) { return dlg.GetDlgItemText(id); }
  void Press(CWnd& dlg, int id) { static_cast<CButton*>(dlg.GetDlgItem(id))->Click(); }

  static QApplication* app;
  CVTXpart_program program;
};
QApplication* FileDialogsTest::app = nullptr;

TEST_F(FileDialogsTest, TheDialogShowsOnlyTheInputsOfTheOperation) {
  F command(&program);
  command.Operation = F::FIO_OPEN;
  command.FileName = L"in.txt";
  command.DestinationVariable = L"V1";
  CFileIODlg dlg(&command);
  ASSERT_TRUE(dlg.Create(CFileIODlg::IDD));
  EXPECT_EQ(Text(dlg, CFileIODlg::IDC_FIRST_INPUT), CString(L"in.txt"));
  EXPECT_TRUE(dlg.IsDlgItemVisible(CFileIODlg::IDC_OPEN_MODE));
  EXPECT_TRUE(dlg.IsDlgItemVisible(CFileIODlg::IDC_BROWSE_FIRST));
  if (const char* out = std::getenv("VTX_DIALOG_PICTURES"))
    dlg.Window()->grab().save(QString::fromUtf8(out) + "/file_io_dialog.png");

  // Open, read line and back: the typed file name and variable stay apart.
  dlg.SetDlgItemText(CFileIODlg::IDC_FIRST_INPUT, L"typed.txt");
  Choose(dlg, F::FIO_READ_LINE);
  EXPECT_EQ(Text(dlg, CFileIODlg::IDC_FIRST_INPUT), CString(L"V1"));
  EXPECT_FALSE(dlg.IsDlgItemVisible(CFileIODlg::IDC_OPEN_MODE));
  EXPECT_TRUE(dlg.IsDlgItemVisible(CFileIODlg::IDC_SOURCE));
  dlg.SetDlgItemText(CFileIODlg::IDC_FIRST_INPUT, L"LINE");
  Choose(dlg, F::FIO_OPEN);
  EXPECT_EQ(Text(dlg, CFileIODlg::IDC_FIRST_INPUT), CString(L"typed.txt"));

  struct Case {
    int operation;
    bool failIfExists, browseFirst, second, pointer, source;
  } cases[] = {
      {F::FIO_COPY, true, true, true, false, false},
      {F::FIO_MOVE, false, true, true, false, false},
      {F::FIO_EXISTS, false, false, true, false, false},
      {F::FIO_DIALOG, false, false, false, false, true},
      {F::FIO_CLOSE, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    Choose(dlg, c.operation);
    EXPECT_EQ(dlg.IsDlgItemVisible(CFileIODlg::IDC_FAIL_IF_EXISTS) != 0, c.failIfExists) << c.operation;
    EXPECT_EQ(dlg.IsDlgItemVisible(CFileIODlg::IDC_BROWSE_FIRST) != 0, c.browseFirst) << c.operation;
    EXPECT_EQ(dlg.IsDlgItemVisible(CFileIODlg::IDC_SECOND_INPUT) != 0, c.second) << c.operation;
    EXPECT_EQ(dlg.IsDlgItemVisible(CFileIODlg::IDC_FILE_POINTER) != 0, c.pointer) << c.operation;
    EXPECT_EQ(dlg.IsDlgItemVisible(CFileIODlg::IDC_SOURCE) != 0, c.source) << c.operation;
  }
  Choose(dlg, F::FIO_EXISTS);
  EXPECT_EQ(Text(dlg, CFileIODlg::IDC_SECOND_INPUT), CString(L"LINE")) << "exists: the variable in the second input";
  EXPECT_EQ(command.Operation, F::FIO_OPEN) << "nothing is written before OK";
  dlg.DestroyWindow();
}

TEST_F(FileDialogsTest, OkWritesTheTypedValuesIntoTheCommand) {
  struct Case {
    const wchar_t* typed;
    long stored;
  } cases[] = {{L"12", 12}, {L"12.7", 12}, {L"abc", 0}};
  for (const Case& c : cases) {
    F command(&program);
    command.Operation = F::FIO_OPEN;
    CFileIODlg dlg(&command);
    ASSERT_TRUE(dlg.Create(CFileIODlg::IDD));
    Choose(dlg, F::FIO_READ_BLOCK);
    dlg.SetDlgItemText(CFileIODlg::IDC_FIRST_INPUT, L"Block");
    dlg.SetDlgItemText(CFileIODlg::IDC_SECOND_INPUT, c.typed);
    dlg.SetDlgItemText(CFileIODlg::IDC_FILE_POINTER, L"fp");
    Press(dlg, IDOK);
    EXPECT_EQ(command.Operation, F::FIO_READ_BLOCK);
    EXPECT_EQ(command.BlockSize, c.stored) << CString(c.typed).ToUtf8();
    EXPECT_EQ(command.DestinationVariable, CString(L"Block")) << "stored as typed";
    EXPECT_EQ(command.FilePointerName, CString(L"fp"));
    dlg.DestroyWindow();
  }
  // Cancel changes nothing.
  F command(&program);
  command.Operation = F::FIO_CLOSE;
  CFileIODlg dlg(&command);
  ASSERT_TRUE(dlg.Create(CFileIODlg::IDD));
  Choose(dlg, F::FIO_DELETE);
  Press(dlg, IDCANCEL);
  EXPECT_EQ(command.Operation, F::FIO_CLOSE);
  dlg.DestroyWindow();
}

TEST_F(FileDialogsTest, TheOutsideProgramsQuestionIsAnswered) {
  ASSERT_NE(MirdexServices().AskOperator, nullptr) << "the program files register the question";
  CMirdexDlg dlg;
  dlg.m_prompt = L"PLEASE LOAD PART 7";
  ASSERT_TRUE(dlg.Create(CMirdexDlg::IDD));
  EXPECT_EQ(dlg.GetDlgItemText(CMirdexDlg::IDC_PROMPT), CString(L"PLEASE LOAD PART 7"));
  if (const char* out = std::getenv("VTX_DIALOG_PICTURES"))
    dlg.Window()->grab().save(QString::fromUtf8(out) + "/mirdex_dialog.png");
  dlg.SetDlgItemText(CMirdexDlg::IDC_ANSWER, L"DONE");
  static_cast<CButton*>(dlg.GetDlgItem(IDOK))->Click();
  EXPECT_EQ(dlg.m_answer, CString(L"DONE"));
  dlg.DestroyWindow();
}

}  // namespace
