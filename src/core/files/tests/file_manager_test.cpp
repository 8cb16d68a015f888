#include <gtest/gtest.h>

#include <vector>

#include "core/files/FileManager.h"
#include "core/files/File_Header.h"
#include "core/helpers/MessageBox.h"
#include "core/program/part_program.h"
#include "core/program/tests/TempDir.h"

namespace {

// What the fake importers and dialogs were asked, and what they answer.
struct Fake {
  static inline std::vector<CString> riruFiles;
  static inline std::vector<CString> riruNames;
  static inline std::vector<int> riruMerges;
  static inline std::vector<int> cadMerges;
  static inline std::vector<WORD> destroyed;
  static inline WORD nextCollection = 0;
  static inline std::vector<UINT> boxTypes;
  static inline int boxAnswer = IDNO;
  static inline std::vector<int> dialogAnswers;  // filter positions; 0 cancels
  static inline std::vector<CImportFileDialogRequest> dialogs;
  static void Reset() {
    riruFiles.clear();
    riruNames.clear();
    riruMerges.clear();
    cadMerges.clear();
    destroyed.clear();
    nextCollection = 0;
    boxTypes.clear();
    boxAnswer = IDNO;
    dialogAnswers.clear();
    dialogs.clear();
  }
};

class FileManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Fake::Reset();
    savedBoxes = MessageBoxServices();
    MessageBoxServices().PresentPlain = [](LPCWSTR, LPCWSTR, UINT type) {
      Fake::boxTypes.push_back(type);
      return Fake::boxAnswer;
    };
    CFileManagerServices& s = FileManagerServices();
    s.ImportRiru = [](CVTXpart_program*, const CString& file, const CString& name, int merge, const CString&, HWND,
                      int) {
      Fake::riruFiles.push_back(file);
      Fake::riruNames.push_back(name);
      Fake::riruMerges.push_back(merge);
      return 0;
    };
    s.ImportCadFile = [](int, const CString&, const CString&, int merge, WORD, int, int) -> WORD {
      Fake::cadMerges.push_back(merge);
      return Fake::nextCollection;
    };
    s.DestroyCollection = [](WORD c) { Fake::destroyed.push_back(c); };
    s.ShowFileDialog = [](const CImportFileDialogRequest& r, CString& path, int& index) {
      Fake::dialogs.push_back(r);
      if (Fake::dialogAnswers.empty() || Fake::dialogAnswers.front() == 0) return 0;
      index = Fake::dialogAnswers.front();
      Fake::dialogAnswers.erase(Fake::dialogAnswers.begin());
      path = L"/models/bracket.igs";
      return 1;
    };
  }
  void TearDown() override {
    FileManagerServices() = CFileManagerServices();
    MessageBoxServices() = savedBoxes;
  }
  CMessageBoxServices savedBoxes;
};

TEST_F(FileManagerTest, TypeFromFileName) {
  struct Case {
    const wchar_t* name;
    int type;
  };
  const Case kCases[] = {
      {L"part.CATPart", 13}, {L"part.prt", 10},      {L"part.PRT", 10},     {L"ASSY.ASM", 14},
      {L"plan.txt", 33},     {L"tdfa0001", 29},      {L"cloud.xyz", 6},     {L"model.igs", 0},
      {L"model.stp", 3},     {L"prog.DMS", 16},      {L"model.prt1", 14},   {L"old.model", 12},
      {L"x.IP", 31},         {L"x.sat", 23},         {L"unknown.abc", -1},  {L"noextension", -1},
      {L"C:\\dir.igs\\file", -1},
  };
  for (const Case& c : kCases) EXPECT_EQ(CFileManager::ImportTypeFromExtension(nullptr, c.name), c.type) << c.name;
}

TEST_F(FileManagerTest, MergeQuestionIsAskedOnlyWhereTheAnswerIsNotFixed) {
  struct Case {
    int type;
    int answer;  // the operator's button
    int merge;
    bool asked;
  };
  const Case kCases[] = {
      {16, IDYES, 0, false}, {17, IDYES, 0, false}, {30, IDYES, 0, false}, {31, IDNO, 1, false},
      {33, IDNO, 1, false},  {34, IDNO, 1, false},  {0, IDYES, 1, true},   {0, IDNO, 0, true},
      {0, IDCANCEL, -1, true},
  };
  for (const Case& c : kCases) {
    Fake::boxTypes.clear();
    Fake::boxAnswer = c.answer;
    EXPECT_EQ(CFileManager::AskImportMerge(c.type), c.merge) << c.type;
    ASSERT_EQ(Fake::boxTypes.size(), c.asked ? 1u : 0u) << c.type;
    if (c.asked) EXPECT_EQ(Fake::boxTypes[0] & 0xF, static_cast<UINT>(MB_YESNOCANCEL));
  }
}

TEST_F(FileManagerTest, FilterPositionsAndTypes) {
  // Type shown -> 1-based position; -1 shows the stored last type on the other list.
  EXPECT_EQ(CFileManager::ImportFilterIndex(25, 0), 4);
  EXPECT_EQ(CFileManager::ImportFilterIndex(21, 0), 9);
  EXPECT_EQ(CFileManager::ImportFilterIndex(0, 0), 1);
  EXPECT_EQ(CFileManager::ImportFilterIndex(31, 0), 22);
  EXPECT_EQ(CFileManager::ImportFilterIndex(-1, 25), 16);
  // Position chosen -> type.
  EXPECT_EQ(CFileManager::ImportTypeFromFilterIndex(20, 4), 25);
  EXPECT_EQ(CFileManager::ImportTypeFromFilterIndex(20, 1), 20);
  EXPECT_EQ(CFileManager::ImportTypeFromFilterIndex(20, 9), 8);
  EXPECT_EQ(CFileManager::ImportTypeFromFilterIndex(-1, 1), 0);
  EXPECT_EQ(CFileManager::ImportTypeFromFilterIndex(-1, 22), 31);
  EXPECT_EQ(CFileManager::CadSystemNumber(21), 3);
  EXPECT_EQ(CFileManager::CadSystemNumber(16), -1);
}

TEST_F(FileManagerTest, ChoiceAsksTheFileAgainAfterACancelledMergeQuestion) {
  CVTXpart_program program;
  program.CadModel = 3;
  Fake::dialogAnswers = {4, 4};
  Fake::boxAnswer = IDCANCEL;
  CString path;
  int merge = 0, type = 20, exists = 1;
  // First answer cancels the merge question, the second dialog is cancelled.
  EXPECT_EQ(CFileManager::ChooseImportFile(&program, L"/parts/a.PRG", path, merge, type, exists), 1);
  EXPECT_EQ(Fake::dialogs.size(), 3u);
  EXPECT_EQ(type, 20);

  Fake::dialogs.clear();
  Fake::dialogAnswers = {4};
  Fake::boxAnswer = IDYES;
  EXPECT_EQ(CFileManager::ChooseImportFile(&program, L"/parts/a.PRG", path, merge, type, exists), 0);
  EXPECT_EQ(type, 25);
  EXPECT_EQ(merge, 1);
  EXPECT_EQ(path, CString(L"/models/bracket.igs"));
  EXPECT_EQ(exists, 0);
  ASSERT_EQ(Fake::dialogs.size(), 1u);
  EXPECT_EQ(Fake::dialogs[0].FilterIndex, 1);  // type 20 is the first direct-CAD entry
}

TEST_F(FileManagerTest, RiruProgramIsTranslatedAndItsScratchFileRemoved) {
  TempDir dir;
  CVTXpart_program program;
  program.SetPath(dir.WPath("bracket.PRG"));
  dir.Write("$RIRU$.TMP", {1, 2, 3});
  int type = IMPORT_DETECT, merge = 1, imported = 0, named = 0;
  const CString file = dir.WPath("probe.dms");
  EXPECT_EQ(CFileManager::ImportFile(&program, file, nullptr, type, merge, 0, 1, imported, named, 0, 0), 0);
  EXPECT_EQ(type, IMPORT_RIRU);
  EXPECT_EQ(imported, 1);
  EXPECT_EQ(named, 1);
  ASSERT_EQ(Fake::riruFiles.size(), 1u);
  EXPECT_EQ(Fake::riruFiles[0], file);
  EXPECT_EQ(Fake::riruNames[0], CString(L"bracket."));
  EXPECT_EQ(Fake::riruMerges[0], 1);
  EXPECT_FALSE(dir.Exists("$RIRU$.TMP"));
}

TEST_F(FileManagerTest, RefusedTypesAndMissingImporters) {
  CVTXpart_program program;
  int imported = 0, named = 0, merge = 0;
  struct Case {
    int type;
    int result;
  };
  // 35 is no route; a CAD import needs the program's header command; a missing plan
  // translator fails the plan routes and no other.
  const Case kCases[] = {{IMPORT_ALL, 1}, {-1, 1}, {IMPORT_IGES, 1}, {IMPORT_INSPECTION_PLAN, 1}, {IMPORT_OSTEN, 0}};
  for (const Case& c : kCases) {
    int type = c.type;
    EXPECT_EQ(CFileManager::ImportFile(&program, L"x.dat", nullptr, type, merge, 0, 0, imported, named, 0, 0), c.result)
        << c.type;
  }
  EXPECT_EQ(imported, 0);
  EXPECT_EQ(named, 0);  // the program has no name yet
}

TEST_F(FileManagerTest, CadImportReplacesTheModelAndForgetsTheDestroyedOne) {
  CVTXpart_program program;
  auto* header = new CVTXFile_Header(&program);
  header->InsertAtEnd(0, 0);
  program.CadModel = 4;
  Fake::nextCollection = 9;
  int type = IMPORT_DETECT, merge = 0, imported = 0, named = 0;
  // Store mode set, no hand-back: the old model is destroyed and the new one recorded.
  EXPECT_EQ(CFileManager::ImportFile(&program, L"b.igs", nullptr, type, merge, 0, 0, imported, named, 1, 0), 0);
  EXPECT_EQ(type, IMPORT_IGES);
  EXPECT_EQ(Fake::destroyed, std::vector<WORD>{4});
  EXPECT_EQ(program.CadModel, 9);
  // A failed import keeps the model.
  Fake::nextCollection = 0;
  EXPECT_EQ(CFileManager::ImportFile(&program, L"c.igs", nullptr, type, merge, 0, 0, imported, named, 1, 0), 0);
  EXPECT_EQ(program.CadModel, 9);
}

}  // namespace
