// Opening a part-program file in the program started headless: the program is read and
// bound to a machine, a file open already is asked about once, a failed open leaves
// everything as it was, an automatic copy is offered before the file is read, and the
// automatic-save timer follows the settings.
#include "SOURCE/testing/HeadlessApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/callbacks/AutoSaveRecovery.h"
#include "core/files/File_Header.h"
#include "core/files/OpenPartProgram.h"
#include "core/files/file_io_object.h"
#include "core/helpers/MessageBox.h"
#include "core/callbacks/ProfileWrites.h"
#include "core/helpers/ProfileSettings.h"
#include "core/program/part_program.h"
#include "core/program/tests/TempDir.h"

namespace {

std::vector<CString> questions;
int answer = IDYES;

int ProgramCount() {
  int n = 0;
  for (CVTXpart_program* p = global_part_program_start; p; p = p->NextProgram) ++n;
  return n;
}

class OpenPartProgramTest : public HeadlessAppTest {
 protected:
  void SetUp() override {
    savedBoxes = MessageBoxServices();
    savedOpen = OpenProgramServices();
    MessageBoxServices().Present = [](HWND, LPCWSTR text, LPCWSTR, UINT, CVTXpart_program*, CWnd*, UINT, UINT, UINT) {
      questions.push_back(text);
      return answer;
    };
    MessageBoxServices().PresentPlain = [](LPCWSTR text, LPCWSTR, UINT) {
      questions.push_back(text);
      return answer;
    };
    questions.clear();
    answer = IDYES;
  }
  void TearDown() override {
    MessageBoxServices() = savedBoxes;
    OpenProgramServices() = savedOpen;
    for (CVTXpart_program* p : opened) delete p;
  }

  // Writes a program file with a header and one FILE command.
  void Save(const std::string& name, const wchar_t* part) {
    CVTXpart_program program(dir.WPath(name).GetString());
    auto* header = new CVTXFile_Header(&program, part, L"A", L"1");
    header->InsertAtEnd(0, 0);
    auto* command = new CVTXfile_io_object(&program);
    command->Operation = CVTXfile_io_object::FIO_WRITE_LINE;
    command->InsertAtEnd(0, 0);
    program.FileSchema = global_VTXSCHEMA;
    program.SaveAsSchemaChosen = 1;
    int result = 0;
    ASSERT_EQ(program.Serialize(result, 0, 0, 0, nullptr), 1);
  }
  int Open(const std::string& name, CVTXpart_program*& slot, BOOL noQuestion = FALSE) {
    const int result = OpenPartProgram(&slot, dir.WPath(name), noQuestion, FALSE, FALSE, FALSE, nullptr, TRUE);
    if (result == 0 && slot) opened.push_back(slot);
    return result;
  }

  TempDir dir;
  CMessageBoxServices savedBoxes;
  COpenProgramServices savedOpen;
  std::vector<CVTXpart_program*> opened;
};

TEST_F(OpenPartProgramTest, AProgramFileOpensBoundToAMachine) {
  Save("BRACKET.PRG", L"BRACKET");
  CVTXpart_program* slot = nullptr;
  ASSERT_EQ(Open("BRACKET", slot), 0);  // the extension may be left out
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(global_part_program_active, slot);
  EXPECT_EQ(slot->GetPartName(), CString(L"BRACKET"));
  EXPECT_EQ(slot->Name, CString(L"BRACKET."));
  ASSERT_NE(slot->FirstCommand, nullptr);
  EXPECT_NE(dynamic_cast<CVTXfile_io_object*>(slot->FirstCommand->GetNext()), nullptr);
  EXPECT_NE(slot->GetMachineInterfaceForArm(1), nullptr);
  EXPECT_EQ(slot->LoadingProgram, 0);
  EXPECT_EQ(slot->OpenComplete, 1);
  EXPECT_EQ(slot->UiHoldCount, 0);
  EXPECT_TRUE(questions.empty());
}

TEST_F(OpenPartProgramTest, AFileOpenAlreadyIsAskedAboutOnce) {
  Save("TWICE.PRG", L"TWICE");
  CVTXpart_program* first = nullptr;
  ASSERT_EQ(Open("TWICE.PRG", first), 0);
  const int programs = ProgramCount();

  answer = IDNO;
  CVTXpart_program* second = nullptr;
  EXPECT_EQ(Open("TWICE.PRG", second), 0);
  EXPECT_EQ(second, nullptr) << "declined: nothing opened";
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(ProgramCount(), programs);
  EXPECT_EQ(global_part_program_active, first);

  questions.clear();
  EXPECT_EQ(Open("TWICE.PRG", second, TRUE), 0);
  EXPECT_NE(second, nullptr);
  EXPECT_TRUE(questions.empty()) << "no question when none is wanted";
}

TEST_F(OpenPartProgramTest, AFailedOpenLeavesTheSlotAndTheProgramsAsTheyWere) {
  CVTXpart_program* before = global_part_program_active;
  const int programs = ProgramCount();
  dir.Write("BROKEN.PRG", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'r', 'o', 'g', 'r', 'a', 'm'});
  CVTXpart_program* keep = global_part_program_start;  // what the slot held: given back
  CVTXpart_program* slot = keep;
  EXPECT_EQ(Open("BROKEN.PRG", slot), 1);
  EXPECT_EQ(slot, keep);
  EXPECT_EQ(ProgramCount(), programs);
  EXPECT_EQ(global_part_program_active, before);
  slot = nullptr;
  EXPECT_EQ(Open("MISSING.PRG", slot), 1);
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(ProgramCount(), programs);
}

TEST_F(OpenPartProgramTest, AnAutomaticCopyIsOfferedBeforeTheFileIsRead) {
  Save("PART.PRG", L"AS SAVED");
  Save(GetAutoSaveName(L"PART.PRG").ToUtf8() + "PRG", L"AUTOSAVED");
  // Three answers are offered when the copy names its program: restore is the first.
  answer = IDYES;
  CVTXpart_program* slot = nullptr;
  ASSERT_EQ(Open("PART.PRG", slot), 0);
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(slot->GetPartName(), CString(L"AUTOSAVED")) << "the restored copy is what opened";
  EXPECT_FALSE(dir.Exists(GetAutoSaveName(L"PART.PRG").ToUtf8() + "PRG"));
}

TEST_F(OpenPartProgramTest, TheAutomaticSaveTimerFollowsTheSettings) {
  static UINT period = 0;
  period = 0;
  OpenProgramServices().SetGraphicsTimer = [](CVTXpart_program*, UINT_PTR, UINT ms) { period = ms; };
  Save("TIMED.PRG", L"TIMED");
  VTXWriteProfileInt(L"Option", L"AutoSave", 1);
  VTXWriteProfileInt(L"Option", L"AutoSaveTime", 0);
  CVTXpart_program* slot = nullptr;
  ASSERT_EQ(Open("TIMED.PRG", slot, TRUE), 0);
  VTXWriteProfileInt(L"Option", L"AutoSave", 0);
  EXPECT_EQ(period, 300000u) << "an interval of 0 minutes is 5";
  EXPECT_NE(slot->AutoSaveTimerId, 0u);
}

TEST(ProgramDocumentTitle, EndsInPrgOnce) {
  struct Case {
    const wchar_t *name, *title;
  } cases[] = {
      {L"PART.", L"PART.PRG"},
      {L"PART", L"PART.PRG"},
      {L"part.prg", L"part.prg"},
      {L"PART.PRG", L"PART.PRG"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramDocumentTitle(c.name), CString(c.title)) << CString(c.name).ToUtf8();
}

}  // namespace
