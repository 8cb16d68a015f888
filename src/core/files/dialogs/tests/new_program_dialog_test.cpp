// The new-program dialog and the export file choice in the program started headless.
#include "SOURCE/testing/HeadlessApp.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPixmap>

#include <cstdlib>
#include <filesystem>

#include "core/Globals.h"
#include "core/callbacks/ProfileWrites.h"
#include "core/files/ExportFileChoice.h"
#include "core/files/FileManager.h"
#include "core/files/dialogs/CFileNewPart.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/ProfileSettings.h"
#include "core/program/part_program.h"
#include "core/program/tests/TempDir.h"
#include "platform/ui/CButton.h"

namespace {

int answer = IDNO;
int asked = 0;

class NewProgramDialogTest : public HeadlessAppTest {
 protected:
  void SetUp() override {
    savedBoxes = MessageBoxServices();
    savedFiles = FileManagerServices();
    MessageBoxServices().Present = [](HWND, LPCWSTR, LPCWSTR, UINT, CVTXpart_program*, CWnd*, UINT, UINT, UINT) {
      ++asked;
      return answer;
    };
    MessageBoxServices().PresentPlain = [](LPCWSTR, LPCWSTR, UINT) {
      ++asked;
      return answer;
    };
    asked = 0;
    savedFolder = global_user_set_default_part_program_directory;
    global_user_set_default_part_program_directory = dir.WPath("programs");
    std::filesystem::create_directories(dir.Path("programs"));
    setenv("XDG_DATA_HOME", dir.Path("data").c_str(), 1);
  }
  void TearDown() override {
    MessageBoxServices() = savedBoxes;
    FileManagerServices() = savedFiles;
    global_user_set_default_part_program_directory = savedFolder;
  }
  void Press(CWnd& dlg, int id) { static_cast<CButton*>(dlg.GetDlgItem(id))->Click(); }

  TempDir dir;
  CMessageBoxServices savedBoxes;
  CFileManagerServices savedFiles;
  CString savedFolder;
};

TEST_F(NewProgramDialogTest, TheFileNameComesFromTheThreeNames) {
  struct Case {
    const wchar_t *part, *revision, *serial;
    const char* file;
  } cases[] = {
      {L"A/B", L"1", L"", "A_B - 1.PRG"},
      {L"", L"", L"", ".PRG"},
      {L"", L"2", L"7", "2 - 7.PRG"},
  };
  for (const Case& c : cases) {
    CFileNewPart dlg(nullptr, nullptr);
    ASSERT_TRUE(dlg.Create(CFileNewPart::IDD));
    dlg.SetDlgItemText(CFileNewPart::IDC_PART_NAME, c.part);
    dlg.SetDlgItemText(CFileNewPart::IDC_REVISION_NUMBER, c.revision);
    dlg.SetDlgItemText(CFileNewPart::IDC_SERIAL_NUMBER, c.serial);
    Press(dlg, IDOK);
    EXPECT_EQ(dlg.GetFileName(), dir.WPath("programs/" + std::string(c.file)));
    EXPECT_NE(dlg.m_program, nullptr) << "the dialog made the program";
    dlg.DestroyWindow();
  }
}

TEST_F(NewProgramDialogTest, AnExistingFileIsReplacedOnlyWhenTheOperatorAgrees) {
  dir.Write("programs/P.PRG", {'o', 'l', 'd'});
  CFileNewPart dlg(nullptr, nullptr);
  ASSERT_TRUE(dlg.Create(CFileNewPart::IDD));
  if (const char* out = std::getenv("VTX_DIALOG_PICTURES"))
    dlg.Window()->grab().save(QString::fromUtf8(out) + "/new_program_dialog.png");
  dlg.SetDlgItemText(CFileNewPart::IDC_PART_NAME, L"P");
  answer = IDNO;
  Press(dlg, IDOK);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(dlg.Window()->isVisible()) << "declined: the dialog stays open";
  EXPECT_TRUE(dir.Exists("programs/P.PRG"));
  EXPECT_EQ(dlg.m_program, nullptr) << "the program it made is gone";
  answer = IDYES;
  Press(dlg, IDOK);
  EXPECT_FALSE(dir.Exists("programs/P.PRG"));
  EXPECT_TRUE(std::filesystem::exists(dir.Path("data/Trash/files/P.PRG"))) << "moved to the recycle bin";
  dlg.DestroyWindow();
}

TEST_F(NewProgramDialogTest, UnitsComeFromTheSettings) {
  VTXWriteProfileString(L"FileMan", L"DefUnits", L"CM");
  {
    CFileNewPart dlg(nullptr, nullptr);
    ASSERT_TRUE(dlg.Create(CFileNewPart::IDD));
    EXPECT_EQ(dlg.m_units, 0);
    EXPECT_EQ(VTXGetProfileString(L"FileMan", L"DefUnits", L""), CString(L"INCH"));
    dlg.CheckRadioButton(CFileNewPart::IDC_UNITS, CFileNewPart::IDC_UNITS_MM, CFileNewPart::IDC_UNITS_MM);
    dlg.SetDlgItemText(CFileNewPart::IDC_PART_NAME, L"MM PART");
    Press(dlg, IDOK);
    EXPECT_EQ(VTXGetProfileString(L"FileMan", L"DefUnits", L""), CString(L"MM"));
    ASSERT_NE(dlg.m_program, nullptr);
    EXPECT_EQ(dlg.m_program->GetUnits(), 1);
    dlg.DestroyWindow();
  }
  VTXWriteProfileString(L"FileMan", L"DefUnits", L"INCH");
}

TEST_F(NewProgramDialogTest, TheExportFileChoiceGivesCodeAndExtension) {
  static CImportFileDialogRequest seen;
  static int pick = 0;
  FileManagerServices().ShowFileDialog = [](const CImportFileDialogRequest& r, CString& path, int& index) {
    seen = r;
    if (!pick) return 0;
    path = L"/tmp/part";
    index = pick;
    return 1;
  };
  CVTXpart_program program;
  CString file;
  int position = 3, code = 0;
  pick = 4;  // STEP AP214
  EXPECT_EQ(ChooseExportFile(&program, file, position, code), 0);
  EXPECT_EQ(seen.FilterIndex, 4);
  EXPECT_EQ(code, 11);
  EXPECT_EQ(file, CString(L"/tmp/part.STP"));
  EXPECT_EQ(position, 3);

  // A stored position beyond the list falls back to the second entry.
  VTXWriteProfileInt(L"FileMan", L"FMPostOutType", 40);
  position = -1;
  pick = 0;
  EXPECT_EQ(ChooseExportFile(&program, file, position, code), 1);
  EXPECT_EQ(seen.FilterIndex, 2);
}

}  // namespace
