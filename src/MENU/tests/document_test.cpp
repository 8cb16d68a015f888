// The part-program document in the started program: its menu commands make commands
// and insert them at the edit cursor, it swallows commands while the toolbars are
// customised, and closing its windows saves, keeps or deletes the program.
#include "MENU/VeltrixlDoc.h"
#include "SOURCE/DocumentFrameServices.h"
#include "SOURCE/app/ApplicationServices.h"
#include "SOURCE/app/IdleServices.h"
#include "SOURCE/testing/HeadlessApp.h"
#include "core/command/CommandTypes.h"
#include "core/command/command.h"
#include "core/helpers/MessageBox.h"
#include "core/program/part_program.h"
#include "platform/win/CCmdUI.h"
#include "core/callbacks/CallbackServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Menu commands of the parameter commands and the command type each inserts.
struct InsertCase {
  UINT id;
  int type;
};
const InsertCase kInserts[] = {
    {22950, 101},  // RETRACT
    {22942, 45},   // MOVE SPEED
    {22943, 46},   // TOUCH SPEED
    {22959, 100},  // PREHIT
};

// A program of its own, made active, with a document bound to it; the document is
// closed (or the program deleted) at the end.
class DocumentTest : public HeadlessAppTest {
 protected:
  void SetUp() override {
    savedFrame = DocumentFrameServices();
    savedIdle = IdleServices();
    savedMainFrame = CallbackServices().MainFrameExists;
    savedPlain = MessageBoxServices().PresentPlain;
    folder = fs::temp_directory_path() / ("vtx-doc-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    program = new CVTXpart_program(CString::FromUtf8((folder / "part.prg").string()).GetString());
    previousActive = global_part_program_active;
    global_part_program_active = program;
    doc = new CVeltrixlDoc;
  }
  void TearDown() override {
    if (CVeltrixlDoc::ForProgram(program) == doc) {
      doc->m_bCloseWithoutSaving = 1;
      doc->OnCloseDocument();
    }
    if (previousActive && previousActive != program) global_part_program_active = previousActive;
    DocumentFrameServices() = savedFrame;
    IdleServices() = savedIdle;
    CallbackServices().MainFrameExists = savedMainFrame;
    MessageBoxServices().PresentPlain = savedPlain;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  // Offers the command as a menu does: its update rule, then the command itself.
  BOOL Command(UINT id) { return doc->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
  CCmdUI Update(UINT id) {
    CCmdUI ui;
    ui.m_nID = id;
    doc->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui;
  }
  std::vector<int> Types() const {
    std::vector<int> types;
    for (CVTXcommand* c = program->GetFirstCommand(); c; c = c->GetNext()) types.push_back(c->type());
    return types;
  }
  // A program that has something to write (more than one command), in today's file version.
  void GiveContent() {
    ASSERT_TRUE(Command(22950));
    ASSERT_TRUE(Command(22951));
    program->FileSchema = global_VTXSCHEMA;
    program->SaveAsSchemaChosen = 1;
  }
  bool ProgramIsOpen() const {
    for (CVTXpart_program* p = global_part_program_start; p; p = p->NextProgram)
      if (p == program) return true;
    return false;
  }

  CDocumentFrameServices savedFrame;
  CIdleServices savedIdle;
  int (*savedMainFrame)() = nullptr;
  decltype(MessageBoxServices().PresentPlain) savedPlain = nullptr;
  fs::path folder;
  CVTXpart_program* program = nullptr;
  CVTXpart_program* previousActive = nullptr;
  CVeltrixlDoc* doc = nullptr;
};

TEST_F(DocumentTest, BindsTheActiveProgram) {
  EXPECT_EQ(doc->m_pProgram, program);
  EXPECT_EQ(CVeltrixlDoc::ForProgram(program), doc);
  EXPECT_EQ(CVeltrixlDoc::GraphicsDocumentOf(program), doc);
  EXPECT_TRUE(doc->HasCompoundFile());
  program->ModifiedFlag = 1;
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(doc->SaveModified());  // never asks: the close saves the program
  // The application's tables reach the document.
  ASSERT_TRUE(IdleServices().HasDocument);
  EXPECT_TRUE(IdleServices().HasDocument(program));
}

TEST_F(DocumentTest, MenuCommandsInsertTheirCommandsAtTheEditCursor) {
  for (const InsertCase& c : kInserts) {
    ASSERT_TRUE(Command(c.id)) << c.id;
    ASSERT_NE(program->GetCurrentCommand(), nullptr) << c.id;
    EXPECT_EQ(program->GetCurrentCommand()->type(), c.type) << c.id;
  }
  EXPECT_EQ(Types(), (std::vector<int>{101, 45, 46, 100}));
  // The cursor moved back to the first command: the next one goes in behind it.
  program->SetCurrentCommand(program->GetFirstCommand());
  ASSERT_TRUE(Command(22951));  // CHECK
  EXPECT_EQ(Types(), (std::vector<int>{101, 102, 45, 46, 100}));
}

TEST_F(DocumentTest, CommandsAreSwallowedWhileToolbarsAreCustomised) {
  DocumentFrameServices().CustomizeSheetOpen = [] { return true; };
  CallbackServices().MainFrameExists = [] { return 1; };
  DocumentFrameServices().CanEditProgram = [](CVTXpart_program*, int, int) { return true; };
  EXPECT_TRUE(Command(22950));
  EXPECT_TRUE(Types().empty());
  // Its update rule still runs.
  EXPECT_TRUE(Update(22942).m_bEnableChanged);
}

TEST_F(DocumentTest, UpdateRulesFollowTheMainFrame) {
  // Without a main frame the rules leave the command as it is.
  EXPECT_FALSE(Update(22942).m_bEnableChanged);
  CallbackServices().MainFrameExists = [] { return 1; };
  DocumentFrameServices().CanEditProgram = [](CVTXpart_program*, int, int) { return false; };
  EXPECT_FALSE(Update(22942).m_bEnabled);
  DocumentFrameServices().CanEditProgram = [](CVTXpart_program*, int, int) { return true; };
  EXPECT_TRUE(Update(22942).m_bEnabled);
  EXPECT_TRUE(Update(4050).m_bEnabled);  // always
  program->OpenComplete = 0;
  EXPECT_FALSE(Update(8523).m_bEnabled);
  program->CadEqualsPart = 1;
  EXPECT_EQ(Update(6465).m_nCheck, 1);
}

TEST_F(DocumentTest, PickListFollowsHitsAndFeatures) {
  program->HitsMode = 0;
  program->ModifiedFlag = 0;
  // Without a graphics frame that is active and no hits drawn, nothing changes.
  ASSERT_TRUE(Command(8583));
  EXPECT_EQ(program->HitsMode, 0);
  DocumentFrameServices().GraphicsFrameIsActive = [](CVTXpart_program*) { return true; };
  ASSERT_TRUE(Command(8583));
  EXPECT_EQ(program->HitsMode, 1);
  EXPECT_EQ(program->ModifiedFlag, 1);
  ASSERT_TRUE(Command(8508));
  EXPECT_EQ(program->HitsMode, 0);
}

TEST_F(DocumentTest, ClosingSavesTheProgramAndDeletesItsAutoSaveFiles) {
  const CString autoSave = program->Path + CVTXpart_program::GetAutoSaveFileName(program->Name);
  for (const wchar_t* kind : {L"PRG", L"CAD"}) {
    std::FILE* f = std::fopen((autoSave + kind).ToUtf8().c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  GiveContent();
  doc->OnCloseDocument();
  EXPECT_FALSE(ProgramIsOpen());
  EXPECT_TRUE(fs::exists(folder / "part.PRG"));
  EXPECT_FALSE(fs::exists(fs::path((autoSave + L"PRG").ToUtf8())));
  EXPECT_FALSE(fs::exists(fs::path((autoSave + L"CAD").ToUtf8())));
}

TEST_F(DocumentTest, AProgramThatCannotBeSavedStaysOpenUnlessTheOperatorLetsItGo) {
  program->Path = CString::FromUtf8((folder / "missing" / "deeper").string() + "/");
  static std::vector<std::wstring> asked;
  static int answer = IDNO;
  asked.clear();
  MessageBoxServices().PresentPlain = [](LPCWSTR text, LPCWSTR, UINT) {
    asked.push_back(text);
    return answer;
  };
  GiveContent();
  answer = IDNO;
  doc->OnCloseDocument();
  ASSERT_TRUE(ProgramIsOpen());
  EXPECT_EQ(CVeltrixlDoc::ForProgram(program), doc);
  EXPECT_EQ(program->Closing, 0);
  // The failure, then the question last.
  ASSERT_GE(asked.size(), 2u);
  EXPECT_NE(asked[asked.size() - 2].find(L"missing"), std::wstring::npos);
  EXPECT_NE(asked.back().find(L"Close it anyway"), std::wstring::npos);

  answer = IDYES;
  doc->OnCloseDocument();
  EXPECT_FALSE(ProgramIsOpen());
}

TEST_F(DocumentTest, AnUnnamedOrThrowAwayProgramClosesWithoutSaving) {
  program->Name = L".";
  doc->OnCloseDocument();
  EXPECT_FALSE(ProgramIsOpen());
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(DocumentTest, TheDefaultProgramOutlivesItsDocument) {
  CVTXpart_program* savedDefault = global_default_part_program;
  global_default_part_program = program;
  doc->m_bCloseWithoutSaving = 1;
  doc->OnCloseDocument();
  EXPECT_TRUE(ProgramIsOpen());
  EXPECT_EQ(CVeltrixlDoc::ForProgram(program), nullptr);
  global_default_part_program = savedDefault;
  delete program;
}

TEST_F(DocumentTest, TheApplicationsExitClosesTheDocumentAndKeepsTheProgram) {
  ASSERT_TRUE(ApplicationServices().CloseProgramDocument);
  EXPECT_TRUE(ApplicationServices().CloseProgramDocument(program));
  EXPECT_EQ(CVeltrixlDoc::ForProgram(program), nullptr);
  EXPECT_TRUE(ProgramIsOpen());
  delete program;
}

}  // namespace
