#include <gtest/gtest.h>

#include <vector>

#include "core/Globals.h"
#include "core/files/FileManager.h"
#include "core/files/File_Header.h"
#include "core/helpers/MessageBox.h"
#include "core/program/GraphicsServices.h"
#include "core/program/ImportServices.h"
#include "core/program/ProgramAutomation.h"
#include "core/program/part_program.h"
#include "core/program/tests/TempDir.h"

namespace {

// One call of an importer.
struct ImportCall {
  CString file;
  int merge;
  int storeMode;
  bool operator==(const ImportCall&) const = default;
};

struct Seen {
  static inline std::vector<ImportCall> cad;
  static inline std::vector<CString> riru;
  static inline std::vector<CString> linkFiles;
  static inline std::vector<CString> cadFiles;
  static inline std::vector<CString> status;
  static inline int redraws = 0;
  static inline int repaints = 0;
  static inline int dialogs = 0;
  static inline CString chosenName;  // empty: the name dialog is cancelled
  static void Reset() {
    cad.clear();
    riru.clear();
    linkFiles.clear();
    cadFiles.clear();
    status.clear();
    redraws = repaints = dialogs = 0;
    chosenName.Empty();
  }
};

class ImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Seen::Reset();
    savedBoxes = MessageBoxServices();
    savedFolder = global_user_set_default_part_program_directory;
    global_user_set_default_part_program_directory = dir.WPath("parts/");
    MessageBoxServices().PresentPlain = [](LPCWSTR, LPCWSTR, UINT) { return IDNO; };
    CFileManagerServices& fm = FileManagerServices();
    fm.ImportCadFile = [](int, const CString& file, const CString&, int merge, WORD current, int,
                          int storeMode) -> WORD {
      Seen::cad.push_back({file, merge, storeMode});
      return current ? current : 5;
    };
    fm.ImportRiru = [](CVTXpart_program*, const CString& file, const CString&, int, const CString&, HWND, int) {
      Seen::riru.push_back(file);
      return 0;
    };
    fm.LoadFromCadSystem = [](CVTXpart_program*, int, const CString& file, int, int&) {
      Seen::linkFiles.push_back(file);
      return 0;
    };
    ProgramAutomationServices().SetStatusText = [](const CString& text) { Seen::status.push_back(text); };
    fm.ShowFileDialog = [](const CImportFileDialogRequest&, CString& path, int&) {
      ++Seen::dialogs;
      path = Seen::chosenName;
      return Seen::chosenName.IsEmpty() ? 0 : 1;
    };
    CProgramImportServices& s = ProgramImportServices();
    s.WriteCadFile = [](CVTXpart_program*, const CString& path) { Seen::cadFiles.push_back(path); };
    s.RepaintDesktop = [] { ++Seen::repaints; };
    savedGraphics = GraphicsServices();
    savedAutomation = ProgramAutomationServices();
    GraphicsServices().CadCollectionIsEmpty = [](CVTXpart_program*, WORD) { return 0; };
    GraphicsServices().DrawCadCollection = [](CVTXpart_program*, WORD) { ++Seen::redraws; };
  }
  void TearDown() override {
    FileManagerServices() = CFileManagerServices();
    ProgramImportServices() = CProgramImportServices();
    MessageBoxServices() = savedBoxes;
    GraphicsServices() = savedGraphics;
    ProgramAutomationServices() = savedAutomation;
    global_user_set_default_part_program_directory = savedFolder;
  }
  void AddHeader() { (new CVTXFile_Header(&program))->InsertAtEnd(0, 0); }

  TempDir dir;
  CMessageBoxServices savedBoxes;
  CGraphicsServices savedGraphics;
  CProgramAutomationServices savedAutomation;
  CString savedFolder;
  CVTXpart_program program;
};

TEST_F(ImportTest, TextProgramIsImportedIntoANamedProgram) {
  program.SetPath(dir.WPath("bracket.PRG"));
  const CString file = dir.WPath("probe.DMS");
  EXPECT_EQ(program.Import(file, IMPORT_DETECT), 1);
  EXPECT_EQ(Seen::riru, std::vector<CString>{file});
  EXPECT_EQ(program.Name, CString(L"bracket."));
  EXPECT_EQ(program.Path, dir.WPath(""));
  EXPECT_EQ(Seen::dialogs, 0);
  EXPECT_EQ(Seen::repaints, 1);
  EXPECT_TRUE(Seen::cadFiles.empty());  // one file: no CAD file written
  ASSERT_FALSE(Seen::status.empty());
  EXPECT_TRUE(Seen::status.back().IsEmpty());  // the status line is cleared
}

TEST_F(ImportTest, CadLinkTakesNoFileAndNamesTheProgramInTheDefaultFolder) {
  AddHeader();
  EXPECT_EQ(program.Import(L"part.PRG", IMPORT_CAD_LINK), 1);
  EXPECT_EQ(Seen::linkFiles, std::vector<CString>{L"."});
  EXPECT_EQ(Seen::dialogs, 0);
  EXPECT_EQ(program.Name, CString(L"part."));
  EXPECT_EQ(program.Path, dir.WPath("parts/"));
}

TEST_F(ImportTest, SeveralFilesAreMergedAfterTheFirstAndTheCadFileWritten) {
  AddHeader();
  program.SetPath(dir.WPath("bracket.PRG"));
  EXPECT_EQ(program.Import(L"a.igs|b.igs", IMPORT_DETECT), 1);
  // No CAD model yet: the first replaces (merge 0), the second merges into it.
  const std::vector<ImportCall> expected = {{L"a.igs", 0, 0}, {L"b.igs", 1, 1}};
  EXPECT_EQ(Seen::cad, expected);
  EXPECT_EQ(program.CadModel, 5);
  EXPECT_EQ(Seen::cadFiles, std::vector<CString>{dir.WPath("bracket.CAD")});
  EXPECT_EQ(Seen::redraws, 2);  // the first file's model, then the merged model
}

TEST_F(ImportTest, EveryFileIsTriedAndTheLastDecides) {
  program.SetPath(dir.WPath("bracket.PRG"));
  static std::vector<CString> plans;
  plans.clear();
  FileManagerServices().RunTranslator = [](CVTXpart_program*, const CString& file, HWND, int, int&, int) {
    plans.push_back(file);
    return file == L"bad.ip" ? 1 : 0;
  };
  struct Case {
    const wchar_t* files;
    int result;
  };
  const Case kCases[] = {{L"bad.ip|good.ip", 1}, {L"good.ip|bad.ip", 0}};
  for (const Case& c : kCases) {
    plans.clear();
    EXPECT_EQ(program.Import(c.files, IMPORT_INSPECTION_PLAN), c.result) << c.files;
    EXPECT_EQ(plans.size(), 2u) << c.files;
  }
}

TEST_F(ImportTest, UnnamedProgramAsksForItsNameAndCancelChangesNothing) {
  const CString pathBefore = program.Path;
  EXPECT_EQ(program.Import(L"probe.dms", IMPORT_DETECT), 0);
  EXPECT_EQ(Seen::dialogs, 1);
  EXPECT_EQ(program.Name, CString(L"."));
  EXPECT_EQ(program.Path, pathBefore);
  EXPECT_TRUE(Seen::riru.empty());

  Seen::chosenName = dir.WPath("fresh.prg");
  EXPECT_EQ(program.Import(L"probe.dms", IMPORT_DETECT), 1);
  EXPECT_EQ(program.Name, CString(L"fresh."));
  EXPECT_EQ(program.Path, dir.WPath(""));
  EXPECT_EQ(Seen::riru, std::vector<CString>{L"probe.dms"});
}

TEST_F(ImportTest, UnknownFileTypeFails) {
  program.SetPath(dir.WPath("bracket.PRG"));
  EXPECT_EQ(program.Import(L"notes.abc", IMPORT_DETECT), 0);
  EXPECT_TRUE(Seen::cad.empty());
  EXPECT_TRUE(Seen::riru.empty());
}

}  // namespace
