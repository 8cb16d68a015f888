#include <gtest/gtest.h>

#include <vector>

#include "core/callbacks/ProbeKinds.h"
#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/program/AutoFeature.h"
#include "core/program/CommandTextSink.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/UiRefresh.h"
#include "core/program/part_program.h"

namespace {

struct Ui {
  static inline DWORD TipType = 0;  // contact
  static inline unsigned Cache = 0;
  static inline int Mode = 0;
  static inline std::vector<int> ToolboxFlags;
  static inline std::vector<CUiChanges> Sheet;
  static inline int Illumination = 0, ReadoutPane = 0, SummaryMarks = 0, Repaints = 0;
};

class UiRefreshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Ui::TipType = 0;
    Ui::Mode = 0;
    Ui::ToolboxFlags.clear();
    Ui::Sheet.clear();
    Ui::Illumination = Ui::ReadoutPane = Ui::SummaryMarks = Ui::Repaints = 0;
    ResetMachineKindCaches();
    ProbeKindServices().ActiveTipType = [](CVTXpart_program*, int, DWORD* t) {
      *t = Ui::TipType;
      return true;
    };
    ProbeKindServices().ProbeKindCache = [](CVTXpart_program*, int) { return &Ui::Cache; };
    ProbeKindServices().VisionMachine = [](int* model) {
      *model = 0;
      return true;
    };
    AutoFeatureServices().ModeValue = [](CModalSettingsBase*) { return Ui::Mode; };
    CUiRefreshServices& s = UiRefreshServices();
    s.RefreshProbeToolbox = [](CVTXpart_program*, int flags) { Ui::ToolboxFlags.push_back(flags); };
    s.RefreshAutoFeatureSheet = [](CVTXpart_program*, int, const CUiChanges& c) { Ui::Sheet.push_back(c); };
    s.RefreshIllumination = [](CVTXpart_program*) { ++Ui::Illumination; };
    s.RefreshReadoutPane = [](CVTXpart_program*) { ++Ui::ReadoutPane; };
    s.MarkSummaryTreeForRefresh = [](CVTXpart_program*) { ++Ui::SummaryMarks; };
    s.RepaintReadouts = [](CVTXpart_program*) { ++Ui::Repaints; };
    settings = new CModalSettingsBase(&program);  // the program deletes it
    program.ActiveSettings = settings;
  }
  void TearDown() override {
    ProbeKindServices() = CProbeKindServices();
    AutoFeatureServices() = CAutoFeatureServices();
    UiRefreshServices() = CUiRefreshServices();
    ResetMachineKindCaches();
  }
  CVTXpart_program program;
  CModalSettingsBase* settings = nullptr;
};

TEST_F(UiRefreshTest, HeldUpdatesAreCollectedAndAppliedOnce) {
  program.UpdateUI(0, 0);  // takes in the first probe type
  Ui::ToolboxFlags.clear();
  Ui::Repaints = 0;
  program.UiHoldCount = 1;
  program.UpdateUI(UI_ILLUMINATION, 0);
  program.UpdateUI(UI_READOUT_PANE, 1);
  EXPECT_EQ(Ui::Illumination + Ui::ReadoutPane + Ui::Repaints, 0);
  program.UiHoldCount = 0;
  program.UpdateUI(0, 0);
  EXPECT_EQ(Ui::Illumination, 1);
  EXPECT_EQ(Ui::ReadoutPane, 1);
  ASSERT_EQ(Ui::ToolboxFlags.size(), 1u);  // forced by the held call
  EXPECT_EQ(Ui::ToolboxFlags[0], UI_ILLUMINATION | UI_READOUT_PANE);
  EXPECT_EQ(program.UiPendingFlags, 0);
}

TEST_F(UiRefreshTest, ProbeChangeCountsOnceTwoReadingsAgree) {
  program.UpdateUI(0, 0);
  ASSERT_EQ(Ui::Sheet.size(), 1u);
  EXPECT_TRUE(Ui::Sheet[0].Probe);
  EXPECT_TRUE(Ui::Sheet[0].ProbeNewlySet);
  EXPECT_EQ(Ui::ToolboxFlags.back() & UI_PROBE_CHANGED, UI_PROBE_CHANGED);
  Ui::TipType = 0x800;  // the WQ735 sensor
  program.UpdateUI(0, 0);
  EXPECT_FALSE(Ui::Sheet.back().Probe);  // one reading only
  program.UpdateUI(0, 0);
  EXPECT_TRUE(Ui::Sheet.back().Probe);
  EXPECT_FALSE(Ui::Sheet.back().ProbeNewlySet);
  EXPECT_EQ(program.PreviousProbeType, 16);
  EXPECT_EQ(Ui::SummaryMarks, 2);
  program.UpdateUI(0, 0);
  EXPECT_FALSE(Ui::Sheet.back().Any());
}

TEST_F(UiRefreshTest, ModeAndExecuteModeChangesAreSeen) {
  program.UpdateUI(0, 0);
  Ui::Mode = 1;
  program.UpdateUI(0, 0);
  EXPECT_TRUE(Ui::Sheet.back().Mode);
  EXPECT_FALSE(Ui::Sheet.back().ExecuteMode);
  settings->ExecuteMode = 1;
  program.UpdateUI(0, 0);
  EXPECT_TRUE(Ui::Sheet.back().ExecuteMode);
  settings->ExecuteMode = 0;
}

TEST_F(UiRefreshTest, NothingWhileTheWindowsShowAnotherArm) {
  program.UserSelectedLearnArm = 2;
  program.UpdateUI(UI_ILLUMINATION, 1);
  EXPECT_TRUE(Ui::Sheet.empty());
  EXPECT_EQ(Ui::Illumination, 0);
}

}  // namespace

namespace {

class CFeature : public CVTXcommand {
 public:
  CFeature(CVTXpart_program* p, int kind) : CVTXcommand(p), Kind(kind) {}
  int type() override { return 612; }
  int feature() override { return Kind; }
  int can_be_unmarked() override { return 1; }
  int Kind;
};

TEST(DialogAutoFeature, TheOpenDialogsOrTheExecutingAutoFeature) {
  CVTXpart_program program;
  auto* settings = new CModalSettingsBase(&program);  // the program deletes it
  program.ActiveSettings = settings;
  CFeature autoFeature(&program, 5), plain(&program, 1);
  settings->DialogCommand = &plain;
  EXPECT_EQ(program.GetDialogAutoFeature(0), nullptr);
  settings->DialogCommand = &autoFeature;
  EXPECT_EQ(program.GetDialogAutoFeature(0), &autoFeature);
  settings->DialogCommand = nullptr;
  settings->ExecutingCommand = &autoFeature;
  autoFeature.sbit(EXECUTING, 1);
  autoFeature.sbit(MARKED, 0);
  EXPECT_EQ(program.GetDialogAutoFeature(1), nullptr);  // not marked
  autoFeature.sbit(MARKED, 1);
  EXPECT_EQ(program.GetDialogAutoFeature(0), nullptr);
  EXPECT_EQ(program.GetDialogAutoFeature(1), &autoFeature);
  settings->ExecutingCommand = nullptr;
}

}  // namespace

namespace {

TEST(ExecutionMarks, ResetClearsTheExecutedOnceMarksOfEveryArm) {
  CVTXpart_program program;
  auto* a = new CFeature(&program, 1);
  a->InsertAtEnd(0, 0);
  program.SetCurrentCommand(a);
  auto* b = new CFeature(&program, 1);
  b->InsertAtEnd(0, 0);
  a->SetHasBeenExecutedOnce(1, 1);
  b->SetHasBeenExecutedOnce(3, 1);
  static int removed = 0;
  UiRefreshServices().RemoveLastRunLines = [](CVTXpart_program*) {
    ++removed;
    return true;
  };
  program.DisplayState = 0x40;
  program.ResetExecutionMarks();
  EXPECT_EQ(a->GetHasBeenExecutedOnce(1), 0);
  EXPECT_EQ(b->GetHasBeenExecutedOnce(3), 0);
  EXPECT_EQ(removed, 1);
  UiRefreshServices() = CUiRefreshServices();
}

TEST(ExecutionMarks, HeldCommandsGoOnlyWhenTheEditWindowIsReady) {
  class CSink : public CCommandTextSink {
   public:
    int NewCommand(CVTXcommand*) override { return 1; }
    LONGLONG AddField(const wchar_t*, int, int, void*, int, int) override { return -1; }
    int NewLine() override { return 1; }
    int EndCommand() override { return 1; }
  } sink;
  static bool loading = true;
  UiRefreshServices().EditWindowLoading = [](CVTXpart_program*) { return loading; };
  CVTXpart_program program;
  program.EditWindow = &sink;
  // Two held commands linked to each other and to one of the list.
  auto* inList = new CFeature(&program, 1);
  inList->InsertAtEnd(0, 0);
  auto* first = new CFeature(&program, 1);
  auto* second = new CFeature(&program, 1);
  first->SetNextLink(second);
  second->SetPrevLink(first);
  second->SetNextLink(inList);
  program.HeldCommands = {first, second};

  program.ResetExecutionMarks();  // the edit window is loading: kept
  EXPECT_EQ(program.HeldCommands.size(), 2u);
  loading = false;
  program.ResetExecutionMarks();
  EXPECT_TRUE(program.HeldCommands.empty());
  EXPECT_EQ(program.GetFirstCommand(), inList);
  EXPECT_EQ(inList->GetNext(), nullptr);
  program.EditWindow = nullptr;
  UiRefreshServices() = CUiRefreshServices();
}

}  // namespace
