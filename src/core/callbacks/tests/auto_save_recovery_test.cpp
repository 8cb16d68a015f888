#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/callbacks/AutoSaveRecovery.h"
#include "core/command/CommandServices.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"

namespace fs = std::filesystem;

namespace {

int g_answer = 0;
int g_questions = 0;
bool g_dialogOk = false;
std::string g_dialogTarget;
CString g_headerName;

std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class AutoSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vtx_autosave_XXXXXX";
    dir_ = mkdtemp(tmpl);
    g_questions = 0;
    g_dialogOk = false;
    g_headerName = L"C:\\Parts\\BLOCK.PRG";
    S_GLOB_AUTO_SAVE_FILE = L"AUTOSAVE_%s";
    S_MBB_YES = L"Yes";
    CommandServices().MessageBox = [](CVTXpart_program*, unsigned, const wchar_t*, unsigned) {
      ++g_questions;
      EXPECT_NE(S_MBB_YES, CString(L"Yes"));  // the question's own texts
      return g_answer;
    };
    AutoSaveServices().ReadProgramHeaderTexts = [](CVTXpart_program*, const CString&, CString t[4]) {
      t[0] = L"BLOCK";
      t[1] = L"REV1";
      t[2] = L"SN1";
      t[3] = g_headerName;
      return true;
    };
    AutoSaveServices().ChooseSaveFile = [](const CString&, const CString&, CString* chosen) {
      *chosen = CString(g_dialogTarget.c_str());
      return g_dialogOk;
    };
    std::ofstream(dir_ + "/BLOCK.PRG") << "program";
    std::ofstream(dir_ + "/AUTOSAVE_BLOCK.PRG") << "autosaved";
    std::ofstream(dir_ + "/AUTOSAVE_BLOCK.CAD") << "model";
  }
  void TearDown() override {
    CommandServices().MessageBox = nullptr;
    AutoSaveServices() = CAutoSaveServices();
    S_GLOB_AUTO_SAVE_FILE.Empty();
    std::system(("rm -rf " + dir_).c_str());
  }
  CString Opened() const { return CString((dir_ + "/BLOCK.PRG").c_str()); }
  std::string dir_;
};

}  // namespace

TEST_F(AutoSaveTest, NoCopyAsksNothing) {
  fs::remove(dir_ + "/AUTOSAVE_BLOCK.PRG");
  RecoverAutoSavedProgram(nullptr, Opened());
  EXPECT_EQ(g_questions, 0);
  EXPECT_EQ(S_MBB_YES, CString(L"Yes"));
}

TEST_F(AutoSaveTest, RestoreWritesTheCopyAndModelOverTheFile) {
  g_answer = 6;
  RecoverAutoSavedProgram(nullptr, CString((dir_ + "/BLOCK.prg").c_str()));
  EXPECT_EQ(Read(dir_ + "/BLOCK.PRG"), "autosaved");
  EXPECT_EQ(Read(dir_ + "/BLOCK.CAD"), "model");
  EXPECT_FALSE(fs::exists(dir_ + "/AUTOSAVE_BLOCK.PRG"));
  EXPECT_EQ(S_MBB_YES, CString(L"Yes"));  // restored after the question
}

TEST_F(AutoSaveTest, DiscardAndCancelledSaveAs) {
  g_answer = 7;  // save under another name, then cancel the dialog
  RecoverAutoSavedProgram(nullptr, Opened());
  EXPECT_TRUE(fs::exists(dir_ + "/AUTOSAVE_BLOCK.PRG"));
  EXPECT_FALSE(fs::exists(dir_ + "/AUTOSAVE_BLOCK.~"));
  g_answer = 2;  // discard
  RecoverAutoSavedProgram(nullptr, Opened());
  EXPECT_FALSE(fs::exists(dir_ + "/AUTOSAVE_BLOCK.PRG"));
  EXPECT_EQ(Read(dir_ + "/BLOCK.PRG"), "program");
}

TEST_F(AutoSaveTest, SaveAsCopiesProgramAndModel) {
  g_answer = 7;
  g_dialogOk = true;
  g_dialogTarget = dir_ + "/COPY.PRG";
  RecoverAutoSavedProgram(nullptr, Opened());
  EXPECT_EQ(Read(dir_ + "/COPY.PRG"), "autosaved");
  EXPECT_EQ(Read(dir_ + "/COPY.CAD"), "model");
  EXPECT_FALSE(fs::exists(dir_ + "/AUTOSAVE_BLOCK.~"));
}

TEST_F(AutoSaveTest, HeaderWithoutNameAsksYesNo) {
  g_headerName.Empty();
  g_answer = 7;  // no: the copy is deleted
  RecoverAutoSavedProgram(nullptr, Opened());
  EXPECT_FALSE(fs::exists(dir_ + "/AUTOSAVE_BLOCK.PRG"));
}

TEST_F(AutoSaveTest, ACopyThatCannotBeWrittenIsKept) {
  // The program file cannot be replaced (a folder stands in its place): the auto-save
  // copy stays for the next offer.
  fs::remove(dir_ + "/BLOCK.PRG");
  fs::create_directory(dir_ + "/BLOCK.PRG");
  g_answer = 6;
  RecoverAutoSavedProgram(nullptr, Opened());
  EXPECT_EQ(Read(dir_ + "/AUTOSAVE_BLOCK.PRG"), "autosaved");
  EXPECT_TRUE(fs::exists(dir_ + "/AUTOSAVE_BLOCK.CAD"));

  // Save-as to a place that cannot be written: the copy returns to its name.
  g_answer = 7;
  g_dialogOk = true;
  g_dialogTarget = dir_ + "/missing/COPY.PRG";
  RecoverAutoSavedProgram(nullptr, Opened());
  EXPECT_EQ(Read(dir_ + "/AUTOSAVE_BLOCK.PRG"), "autosaved");
}

TEST_F(AutoSaveTest, StartUpOffersTheCopiesOfTheProgramsAfterTheStartProgram) {
  g_answer = 2;  // discard
  {
    CVTXpart_program start;
    CVTXpart_program opened(Opened());
    global_NoAutoSaveMode = 1;
    EXPECT_EQ(RecoverAutoSavedPrograms(), 0);
    EXPECT_EQ(g_questions, 0);
    global_NoAutoSaveMode = 0;
    EXPECT_EQ(RecoverAutoSavedPrograms(), 1);
    EXPECT_EQ(g_questions, 1);
    EXPECT_FALSE(fs::exists(dir_ + "/AUTOSAVE_BLOCK.PRG"));
    EXPECT_TRUE(fs::exists(dir_ + "/AUTOSAVE_BLOCK.CAD"));  // discarding keeps the model copy
  }
}
