// The assembled program, started headless as vtxapp starts: the registration points
// that earlier areas call reach the real providers.
#include "SOURCE/testing/HeadlessApp.h"
#include "core/callbacks/ProfileWrites.h"
#include "core/command/CommandServices.h"
#include "core/helpers/DriverMessages.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/ProfileSettings.h"
#include "core/program/PostOutFile.h"
#include "core/program/ProgramAutomation.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/settings/SettingReads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

class WiredProgram : public HeadlessAppTest {};

TEST_F(WiredProgram, SettingsAreRegisteredAndKeepWhatIsWritten) {
  // Registered at start-up: the program's read gives the registered default.
  EXPECT_DOUBLE_EQ(GetSettingDouble(L"OpenGLSettings", L"DrawPointsRadiusInMM", -7.0), 1.0);
  ASSERT_EQ(VTXWriteProfileDouble(L"OpenGLSettings", L"DrawPointsRadiusInMM", 2.5), 1);
  EXPECT_DOUBLE_EQ(VTXGetProfileDouble(L"OpenGLSettings", L"DrawPointsRadiusInMM", -7.0), 2.5);
  // A key no table registers is refused and reads as the caller's default.
  EXPECT_EQ(VTXWriteProfileDouble(L"NoSuchSection", L"NoSuchKey", 1.0), 0);
  EXPECT_DOUBLE_EQ(VTXGetProfileDouble(L"NoSuchSection", L"NoSuchKey", -7.0), -7.0);
}

TEST_F(WiredProgram, RiruExportLinesReachTheOutputFile) {
  char path[] = "/tmp/vtx-riru-XXXXXX";
  const int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  ::close(fd);
  const auto& post = CommandServices().post;
  ASSERT_TRUE(post.Append && post.WriteLine);
  {
    PostOutFile file;
    ASSERT_TRUE(file.Open(CString(path).GetString()));
    post.Append(&file, L"CIR1,CART");
    post.Append(&file, L",1.5");
    post.WriteLine(&file, L"\n");
    post.WriteLine(&file, L"ENDFIL\n");
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::remove(path);
  EXPECT_EQ(text.str(), "CIR1,CART,1.5\nENDFIL\n");
}

TEST_F(WiredProgram, UndoMarkersAndStationTransformsComeFromTheProgram) {
  CVTXpart_program program;
  ASSERT_TRUE(DriverServices().PushUndoMarker);
  DriverServices().PushUndoMarker(&program);
  EXPECT_EQ(program.UndoStack.GetTopType(), 1);

  const int number = program.AddStation();
  CTransform moved;
  moved.SetOrigin(CPoint3(10.0, 0.0, 0.0));
  ASSERT_TRUE(program.SetStationTransform(number, moved));
  program.SetActiveStation(number);
  ASSERT_TRUE(HelperServices().StationTransform);
  EXPECT_EQ(HelperServices().StationTransform(&program), program.getTransformForStation(number));
}

TEST_F(WiredProgram, QuestionsWithoutAWindowTakeThePolicyAnswerAndLeaveNoBoxOpen) {
  CVTXpart_program program;
  ASSERT_TRUE(CommandServices().MessageBox);
  ASSERT_TRUE(ProgramServices().ReportFileError);
  const int answer = CommandServices().MessageBox(&program, 0, L"Replace the file?", MB_YESNOCANCEL);
  EXPECT_EQ(answer, MessageBoxDefaultAnswer(MB_YESNOCANCEL, 0));
  EXPECT_EQ(program.MessageBoxNesting, 0);
  EXPECT_EQ(program.UndoStack.Suspended, 0);
  ProgramServices().ReportFileError(&program, L"/tmp/PART.PRG", L"The file is damaged.");
}

// Empties an entry for the test's duration.
template <typename Fn>
struct Emptied {
  Fn& slot;
  Fn saved;
  explicit Emptied(Fn& s) : slot(s), saved(s) { slot = nullptr; }
  ~Emptied() { slot = saved; }
};

TEST_F(WiredProgram, EmptyEntriesAnswerNotDoneAndActOnlyWhenAsked) {
  CVTXpart_program program;
  {
    Emptied start(ProgramAutomationServices().StartExecute);
    EXPECT_EQ(program.ExecuteAndWait(), 0) << "nothing ran";
  }
  {
    Emptied ask(CommandServices().MessageBox);
    program.AddStation();
    const int second = program.AddStation();
    program.SetActiveStation(second);
    EXPECT_FALSE(program.CheckStartStation()) << "no one was asked to change to station 1";
    EXPECT_EQ(program.ActiveStationIndex, second);
  }
}

}  // namespace
