#include <gtest/gtest.h>

#include "core/Globals.h"
#include "core/program/ReportWindowServices.h"
#include "core/program/part_program.h"
#include "core/program/tests/TempDir.h"

namespace {

CReportWindow* const kFrame = reinterpret_cast<CReportWindow*>(0x1000);  // never dereferenced

struct Opened {
  static inline CString Path;
  static inline bool Fail = false;
};

class ReportWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Opened::Path.Empty();
    Opened::Fail = false;
    ReportWindowServices().OpenReportFrame = [](CVTXpart_program*, const CString& path) {
      Opened::Path = path;
      return Opened::Fail ? nullptr : kFrame;
    };
    global_user_set_default_reporting_directory = L"/reports/";
    global_user_set_default_report_template = L"default.rtp";
  }
  void TearDown() override {
    program.ReportWindow = nullptr;
    ReportWindowServices() = CReportWindowServices();
    global_user_set_default_reporting_directory.Empty();
    global_user_set_default_report_template.Empty();
  }
  TempDir dir;
  CVTXpart_program program;
};

TEST_F(ReportWindowTest, TemplatePathByNameAndExistence) {
  dir.Write("mine.rtp", {1});
  struct Case {
    CString name;
    CString expected;
  };
  const Case cases[] = {
      {L"", L"/reports/default.rtp"},
      {dir.WPath("mine.rtp"), dir.WPath("mine.rtp")},
      {L"C:\\old\\gone.rtp", L"/reports/gone.rtp"},
      {dir.WPath("gone.rtp"), L"/reports/gone.rtp"},
      {L"gone.rtp", L"/reports/default.rtp"},
  };
  for (const Case& c : cases) {
    program.ReportTemplateName = c.name;
    program.ReportTemplateFlag = 1;
    program.ReportTargetFlag = 0;
    EXPECT_EQ(program.OpenReportWindow(), 1);
    EXPECT_EQ(Opened::Path.str(), c.expected.str()) << c.name.ToUtf8();
    EXPECT_EQ(program.ReportTargetFlag, c.name.IsEmpty() ? 0 : 1);
    EXPECT_EQ(program.ReportWindow, kFrame);
  }
}

TEST_F(ReportWindowTest, NoFrameLeavesTheReportWindowAndNoDefaultKeepsThePath) {
  Opened::Fail = true;
  global_user_set_default_report_template.Empty();
  program.ReportTemplatePath = L"/kept.rtp";
  EXPECT_EQ(program.OpenReportWindow(), 1);
  EXPECT_EQ(Opened::Path.str(), std::wstring(L"/kept.rtp"));
  EXPECT_EQ(program.ReportWindow, nullptr);
}

}  // namespace
