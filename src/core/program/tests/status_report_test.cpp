#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/program/ModalSettingsBase.h"
#include "core/program/ReportServices.h"
#include "core/program/part_program.h"
#include "core/program/tests/TestCommands.h"

using testcmd::CValue;

class CadReportingImageCache {
 public:
  int Buckets = 67;
};

namespace {

CReportWindow* FakeWindow(int n) { return reinterpret_cast<CReportWindow*>(static_cast<intptr_t>(n) * 16); }

// Records what the report services were asked to do.
struct Recorder {
  static inline std::vector<std::vector<CVTXcommand*>> reports;
  static inline std::vector<CString> templates;
  static inline std::vector<CReportWindow*> targets;
  static inline int frames = 0;
  static inline CVTXcommand* reportCommand = nullptr;
  static inline CVTXcommand* blockEnd = nullptr;
  static inline CVTXcommand* blockMember = nullptr;
};

class StatusReport : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = ReportServices();
    CReportServices& rs = ReportServices();
    rs.CreateReportFrame = [](const CString& path, CVTXpart_program*, int) {
      Recorder::templates.push_back(path);
      return FakeWindow(++Recorder::frames);
    };
    rs.DestroyReportFrame = [](CReportWindow*) {};
    rs.ReportCommandsInFrame = [](CVTXpart_program* p, const std::vector<CVTXcommand*>& c, int) {
      Recorder::reports.push_back(c);
      Recorder::targets.push_back(p->ReportWindow);
    };
    rs.IsEditWindowBusy = [](CVTXpart_program*) { return 0; };
    rs.IsReportCommand = [](CVTXcommand* c) { return c == Recorder::reportCommand ? 1 : 0; };
    rs.DimensionBlockEnd = [](CVTXcommand* c) { return c == Recorder::blockMember ? Recorder::blockEnd : nullptr; };
    rs.ReportingDirectory = [] { return CString(L"C:\\Reports"); };
    rs.StatusReportTemplate = [] { return CString(L"status.rtp"); };
    Recorder::reports.clear();
    Recorder::templates.clear();
    Recorder::targets.clear();
    Recorder::frames = 0;
    for (int i = 0; i < 5; ++i) {
      cmds.push_back(new CValue(&program));
      cmds.back()->InsertAtEnd(0, 0);
    }
    Recorder::reportCommand = cmds[1];
    Recorder::blockMember = cmds[2];
    Recorder::blockEnd = cmds[4];
  }
  void TearDown() override { ReportServices() = saved; }

  CReportServices saved;
  CVTXpart_program program;
  std::vector<CVTXcommand*> cmds;  // owned by the program
};

TEST_F(StatusReport, ReportsRangeIntoHiddenFrameAndRestoresTarget) {
  program.ReportWindow = FakeWindow(99);
  program.ReportTemplatePath = L"main.rtp";
  program.ShowCommandsInStatusWindow(cmds[0], cmds[0]);
  ASSERT_EQ(Recorder::reports.size(), 1u);
  EXPECT_EQ(Recorder::reports[0], std::vector<CVTXcommand*>{cmds[0]});
  EXPECT_EQ(Recorder::targets[0], FakeWindow(1));
  ASSERT_EQ(Recorder::templates.size(), 1u);
  EXPECT_EQ(Recorder::templates[0], CString(L"C:\\Reports\\status.rtp"));
  EXPECT_EQ(program.ReportWindow, FakeWindow(99));
  EXPECT_EQ(program.ReportTemplatePath, CString(L"main.rtp"));
  // The frame is made once.
  program.ShowCommandsInStatusWindow(cmds[3], cmds[3]);
  EXPECT_EQ(Recorder::frames, 1);
}

TEST_F(StatusReport, LeavesOutReportCommandsAndExtendsDimensionBlocks) {
  program.ShowCommandsInStatusWindow(cmds[0], cmds[2]);  // cmds[2] lies in a block ending at cmds[4]
  ASSERT_EQ(Recorder::reports.size(), 1u);
  EXPECT_EQ(Recorder::reports[0], (std::vector<CVTXcommand*>{cmds[0], cmds[2], cmds[3], cmds[4]}));
  std::vector<CVTXcommand*> onlyReport{cmds[1]};
  program.FlushReportQueue(onlyReport);
  EXPECT_EQ(Recorder::reports.size(), 1u);
  EXPECT_TRUE(onlyReport.empty());
}

TEST_F(StatusReport, NothingWhenHeldOrNotActiveOrFrameMissing) {
  std::vector<CVTXcommand*> batch{cmds[0]};
  program.StatusReportHold = 1;
  program.FlushReportQueue(batch);
  program.StatusReportHold = 0;
  CVTXpart_program other;
  std::vector<CVTXcommand*> batch2{cmds[0]};
  global_part_program_active = &other;
  program.FlushReportQueue(batch2);
  global_part_program_active = &program;
  EXPECT_TRUE(Recorder::reports.empty());
  // A template that cannot be read leaves the status window as it is; the next report tries again.
  ReportServices().CreateReportFrame = [](const CString&, CVTXpart_program*, int) -> CReportWindow* {
    ++Recorder::frames;
    return nullptr;
  };
  program.FlushReportQueue(batch);
  program.FlushReportQueue(batch);
  EXPECT_TRUE(Recorder::reports.empty());
  EXPECT_EQ(Recorder::frames, 2);
}

TEST_F(StatusReport, RunsReportOutputIsOffWhileTheStatusWindowReports) {
  struct Case {
    int executeMode;
    BYTE seenDuringReport;
  };
  const Case kCases[] = {
      {1, 0},  // executing: off for the duration
      {0, 1},  // learning: left as it is
  };
  for (const Case& c : kCases) {
    CModalSettingsBase list(&program);
    list.ExecuteMode = c.executeMode;
    list.ReportOutput = 1;
    program.ActiveSettings = &list;
    static BYTE seen;
    seen = 0xFF;
    ReportServices().ReportCommandsInFrame = [](CVTXpart_program* p, const std::vector<CVTXcommand*>&, int) {
      seen = p->GetMainProgram()->ActiveSettings->ReportOutput;
    };
    std::vector<CVTXcommand*> batch{cmds[0]};
    program.FlushReportQueue(batch);
    program.ActiveSettings = nullptr;  // the list is this test's
    EXPECT_EQ(seen, c.seenDuringReport) << c.executeMode;
    EXPECT_EQ(list.ReportOutput, 1) << c.executeMode;
  }
}

TEST_F(StatusReport, TargetSwitchDoesNotNest) {
  program.ReportWindow = FakeWindow(1);
  program.ReportTargetFlag = 7;
  program.SetReportTarget(FakeWindow(2));
  program.ReportTargetFlag = 0;
  program.SetReportTarget(FakeWindow(3));  // overwrites the saved state
  program.SetReportTarget(nullptr);
  EXPECT_EQ(program.ReportWindow, FakeWindow(2));
  EXPECT_EQ(program.SavedReportTarget, nullptr);
  EXPECT_EQ(program.ReportTargetFlag, 0);
}

TEST_F(StatusReport, ImageCacheIsSharedAndOutlivesOneHolder) {
  ReportServices().CreateImageCache = [] { return std::make_shared<CadReportingImageCache>(); };
  auto a = program.GetCadReportImageCache();
  auto b = program.GetCadReportImageCache();
  ASSERT_TRUE(a);
  EXPECT_EQ(a.get(), b.get());
  std::weak_ptr<CadReportingImageCache> weak = a;
  a.reset();
  program.CadReportImageCache.reset();
  EXPECT_FALSE(weak.expired());
  b.reset();
  EXPECT_TRUE(weak.expired());
}

}  // namespace
