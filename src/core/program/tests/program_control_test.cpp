// Execution control, events, storages and windows of the program as automation uses
// them, with fake windows and automation objects registered in the service table.
#include <gtest/gtest.h>

#include <vector>

#include "core/command/command.h"
#include "core/helpers/MessageBox.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramAutomation.h"
#include "core/program/ProgramEvents.h"
#include "core/program/ProgramServices.h"
#include "core/program/SchemaGuard.h"
#include "core/program/StorageGuard.h"
#include "core/program/part_program.h"
#include "core/program/tests/TempDir.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CTime.h"
#include "platform/ole/Bstr.h"
#include "platform/ole/COleStreamFile.h"
#include "platform/ole/Storage.h"

namespace {

// What the fake windows were asked.
struct Seen {
  static inline std::vector<std::pair<CModalSettingsBase*, UINT>> posted;
  static inline std::vector<int> shown;
  static inline std::vector<UINT> frameCommands;
  static inline std::vector<UINT> graphicsCommands;
  static inline std::vector<CVTXpart_program*> activated;
  static inline std::vector<int> objectKinds;
  static inline int automatedDuringQuit = -1;
  static inline int pumps = 0;
  static inline CVTXpart_program* running = nullptr;
  static void Reset() {
    posted.clear();
    shown.clear();
    frameCommands.clear();
    graphicsCommands.clear();
    activated.clear();
    objectKinds.clear();
    automatedDuringQuit = -1;
    pumps = 0;
    running = nullptr;
  }
};

// The visibility of the fake edit and graphics windows.
struct Windows {
  static inline int edit = 0, graphics = 0;
};

// Records every event it receives, and answers a read of a CNC variable.
class CEventLog : public CProgramEventSink {
 public:
  explicit CEventLog(int tag, std::vector<std::pair<int, int>>* log) : Tag(tag), Log(log) {}
  void OnProgramEvent(int event, const CProgramEventArgs& a) override {
    Log->push_back({Tag, event});
    Last = a;
    if (event == EV_READ_CNC_VAR && a.valueOut) *a.valueOut = 42.5;
  }
  int Tag;
  std::vector<std::pair<int, int>>* Log;
  CProgramEventArgs Last;
};

class ProgramControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Seen::Reset();
    CProgramAutomationServices& s = ProgramAutomationServices();
    s.PostExecuteWindowCommand = [](CModalSettingsBase* l, UINT c) { Seen::posted.push_back({l, c}); };
    s.ShowExecuteWindow = [](CModalSettingsBase*, int show) { Seen::shown.push_back(show); };
    s.SendMainFrameCommand = [](UINT c) {
      Seen::frameCommands.push_back(c);
      Seen::automatedDuringQuit = global_automated;
    };
    s.PostGraphicsWindowCommand = [](CVTXpart_program*, UINT c) { Seen::graphicsCommands.push_back(c); };
    s.MakeActiveProgram = [](CVTXpart_program* p) { Seen::activated.push_back(p); };
    s.CreateProgramObject = [](int kind, CVTXpart_program*) -> IDispatch* {
      Seen::objectKinds.push_back(kind);
      return nullptr;
    };
  }
  void TearDown() override {
    program.ActiveSettings = nullptr;
    ProgramAutomationServices() = CProgramAutomationServices();
  }
  CVTXpart_program program;
};

TEST_F(ProgramControlTest, EveryRegisteredObjectReceivesEachEventInRegistrationOrder) {
  std::vector<std::pair<int, int>> log;
  CEventLog first(1, &log), second(2, &log);
  program.RegisterAutomationWrapper(&first, 1);
  program.RegisterAutomationWrapper(&second, 1);
  program.FireExecuteDialogStatusMsg(L"Measuring CIR1");
  program.FireExecuteDialogErrorMsg(L"Probe hit unexpectedly");
  EXPECT_EQ(log, (std::vector<std::pair<int, int>>{{1, EV_EXECUTE_DIALOG_STATUS_MSG},
                                                   {2, EV_EXECUTE_DIALOG_STATUS_MSG},
                                                   {1, EV_EXECUTE_DIALOG_ERROR_MSG},
                                                   {2, EV_EXECUTE_DIALOG_ERROR_MSG}}));
  EXPECT_EQ(second.Last.text, CString(L"Probe hit unexpectedly"));
  program.RegisterAutomationWrapper(&first, 0);
  program.RegisterAutomationWrapper(&second, 0);
}

TEST_F(ProgramControlTest, MachineToolEventsPassTextsFirstAndValuesReversed) {
  std::vector<std::pair<int, int>> log;
  CEventLog sink(1, &log);
  program.RegisterAutomationWrapper(&sink, 1);

  program.FireWorkOffset(1, 2, 3, 4, 5, 6, L"G54", L"X", L"Y");
  EXPECT_EQ(sink.Last.texts[0], CString(L"G54"));
  EXPECT_EQ(sink.Last.texts[2], CString(L"Y"));
  const double work[6] = {6, 5, 4, 3, 2, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(sink.Last.values[i], work[i]) << i;

  program.FireToolOffset(7, 8, L"T1", L"L", L"R");
  EXPECT_EQ(sink.Last.values[0], 8);
  EXPECT_EQ(sink.Last.values[1], 7);

  program.FireWriteCncVar(500, 1.25);
  EXPECT_EQ(sink.Last.values[0], 1.25);
  EXPECT_EQ(sink.Last.code, 500);

  // The client writes the answer of a read into the caller's value.
  double value = 0.0;
  program.FireReadCncVar(501, &value);
  EXPECT_EQ(sink.Last.code, 501);
  EXPECT_EQ(value, 42.5);
  EXPECT_EQ(log.size(), 4u);
  program.RegisterAutomationWrapper(&sink, 0);
}

TEST_F(ProgramControlTest, SpeedOverrideOutsideARunOnlyStoresPercentsUpTo100) {
  struct Case {
    double percent;
    double expected;
  };
  const Case kCases[] = {{50, 50}, {150, 50}, {-1, 50}, {0, 0}, {100, 100}};
  for (const Case& c : kCases) {
    EXPECT_EQ(program.OverrideExecuteSpeed(c.percent), static_cast<int>(c.expected)) << c.percent;
    EXPECT_EQ(program.ExecutionSpeed, c.expected) << c.percent;
  }
  EXPECT_TRUE(Seen::posted.empty());
}

TEST_F(ProgramControlTest, SpeedOverrideDuringARunStopsTheArmsAndRestartsOnlyARunningOne) {
  CModalSettingsBase list(&program);
  int window = 0;
  list.ExecuteDialog = &window;
  program.ActiveSettings = &list;
  program.ExecutionSpeed = 30.0;
  ProgramAutomationServices().PumpMessages = [] { ++Seen::pumps; };

  // A running list takes no speed above 100, but is stopped and started again.
  EXPECT_EQ(program.OverrideExecuteSpeed(150), 30);
  EXPECT_EQ(Seen::posted, (std::vector<std::pair<CModalSettingsBase*, UINT>>{{&list, 933}, {&list, 932}}));
  EXPECT_GT(Seen::pumps, 0);

  // A paused list is stopped again and stays stopped.
  Seen::posted.clear();
  list.Paused = 1;
  EXPECT_EQ(program.OverrideExecuteSpeed(50), 50);
  EXPECT_EQ(Seen::posted, (std::vector<std::pair<CModalSettingsBase*, UINT>>{{&list, 933}}));
}

TEST_F(ProgramControlTest, ExecuteAndWaitReturnsOnceTheRunHasStartedAndEnded) {
  CModalSettingsBase list(&program);
  program.ActiveSettings = &list;
  Seen::running = &program;
  ProgramAutomationServices().StartExecute = [](CVTXpart_program*) {};
  // The message loop starts the run on the second round and ends it on the fifth.
  ProgramAutomationServices().PumpMessages = [] {
    ++Seen::pumps;
    CModalSettingsBase* l = Seen::running->ActiveSettings;
    if (Seen::pumps == 2) l->ExecuteMode = 1;
    if (Seen::pumps == 5) l->ExecuteMode = 0;
  };
  EXPECT_EQ(program.ExecuteAndWait(), 1);
  EXPECT_EQ(Seen::pumps, 5);
  EXPECT_EQ(list.ExecuteMode, 0);
}

TEST_F(ProgramControlTest, ExecutionWindowVisibilityIsKeptAndAppliedToAnOpenWindow) {
  program.SetExecuteDialogVisible(0);
  EXPECT_EQ(program.GetExecuteDialogVisible(), 0);
  EXPECT_TRUE(Seen::shown.empty());  // no run, no window
  CModalSettingsBase list(&program);
  int window = 0;
  list.ExecuteDialog = &window;
  program.ActiveSettings = &list;
  program.SetExecuteDialogVisible(1);
  EXPECT_EQ(program.GetExecuteDialogVisible(), 1);
  EXPECT_EQ(Seen::shown, std::vector<int>{1});
}

TEST_F(ProgramControlTest, CloseAndQuitPostTheirCommands) {
  program.CloseProgram();
  EXPECT_EQ(Seen::activated, std::vector<CVTXpart_program*>{&program});
  EXPECT_TRUE(Seen::graphicsCommands.empty());  // no graphics window to close
  CVTXcommand* window = reinterpret_cast<CVTXcommand*>(&program);  // only tested for presence
  program.CadWindow = window;
  program.CloseProgram();
  program.CadWindow = nullptr;
  EXPECT_EQ(Seen::graphicsCommands, std::vector<UINT>{57602});

  const int saved = global_automated;
  global_automated = 0;
  EXPECT_EQ(program.PostQuit(), 1);
  EXPECT_EQ(Seen::frameCommands, std::vector<UINT>{8837});
  EXPECT_EQ(Seen::automatedDuringQuit, 1);
  EXPECT_EQ(global_automated, 0);
  // A flag word set by the caller is left alone.
  global_automated = 16;
  program.PostQuit();
  EXPECT_EQ(Seen::automatedDuringQuit, 16);
  EXPECT_EQ(global_automated, 16);
  global_automated = saved;
}

TEST_F(ProgramControlTest, AutomationObjectsAreMadeByKindAndNullWithoutAFactory) {
  EXPECT_EQ(program.GetApplicationDispatch(), nullptr);
  program.GetPartProgramsDispatch();
  program.GetCadWindowsDispatch();
  program.GetEditWindowDispatch();
  program.GetCommandsDispatch();
  program.GetToolsDispatch();
  program.GetMasterSlaveDialogDispatch();
  program.GetPartProgramSettingsDispatch();
  EXPECT_EQ(Seen::objectKinds,
            (std::vector<int>{AUTOMATION_OBJECT_APPLICATION, AUTOMATION_OBJECT_PART_PROGRAMS,
                              AUTOMATION_OBJECT_CAD_WINDOWS, AUTOMATION_OBJECT_EDIT_WINDOW, AUTOMATION_OBJECT_COMMANDS,
                              AUTOMATION_OBJECT_TOOLS, AUTOMATION_OBJECT_MASTER_SLAVE_DIALOG,
                              AUTOMATION_OBJECT_PART_PROGRAM_SETTINGS}));
  ProgramAutomationServices() = CProgramAutomationServices();
  EXPECT_EQ(program.GetToolsDispatch(), nullptr);
  EXPECT_EQ(program.GetOldBasicDispatch(), nullptr);
  BSTR text = program.GetEditWindowText();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(SysStringLen(text), 0u);
  SysFreeString(text);
}

TEST_F(ProgramControlTest, WindowPlacementsKeepTheEditRectangleAndTheGraphicsSize) {
  CProgramAutomationServices& s = ProgramAutomationServices();
  s.GetEditWindowPlacement = [](CVTXpart_program*, WINDOWPLACEMENT* wp) {
    wp->rcNormalPosition = {10, 20, 310, 420};
    wp->showCmd = 1;
    wp->ptMinPosition = {-32000, -32000};
    return 1;
  };
  // Without a graphics window its placement stays as it was.
  program.SaveWindowPlacements();
  EXPECT_EQ(program.EditWindowPlacement.Rect[2], CString(L"310"));
  EXPECT_EQ(program.EditWindowPlacement.Rect[3], CString(L"420"));
  EXPECT_EQ(program.EditWindowPlacement.MinPosition.x, -32000);
  EXPECT_EQ(program.CadWindowPlacement.Rect[2], CString(L"0"));
  EXPECT_EQ(program.CadWindowPlacement.MinPosition.x, -1);
  s.GetGraphicsFramePlacement = [](CVTXpart_program*, WINDOWPLACEMENT* wp) {
    wp->rcNormalPosition = {100, 50, 900, 650};
    wp->showCmd = 3;
    return 1;
  };
  program.SaveWindowPlacements();
  const CString expected[4] = {L"100", L"50", L"800", L"600"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(program.CadWindowPlacement.Rect[i], expected[i]) << i;
  EXPECT_EQ(program.CadWindowPlacement.ShowState, 3);
}

TEST_F(ProgramControlTest, VisibilityFollowsEitherWindowAndTheAnalogProbeIsPerArm) {
  CProgramAutomationServices& s = ProgramAutomationServices();
  s.HasEditWindow = [](CVTXpart_program*) { return 1; };
  s.IsEditWindowVisible = [](CVTXpart_program*) { return Windows::edit; };
  s.IsGraphicsWindowVisible = [](CVTXpart_program*) { return Windows::graphics; };
  s.ShowEditWindow = [](CVTXpart_program*, int on) { Windows::edit = on; };
  s.ShowGraphicsWindow = [](CVTXpart_program*, int on) { Windows::graphics = on; };
  EXPECT_EQ(program.IsVisible(), 0);
  Windows::graphics = 1;
  EXPECT_EQ(program.IsVisible(), 1);
  program.SetVisible(0);
  EXPECT_EQ(Windows::graphics, 0);
  program.SetVisible(1);
  EXPECT_EQ(Windows::edit, 1);
  EXPECT_EQ(program.IsEditWindowVisible(), 1);

  program.AnalogProbeForArm[1] = 1;
  const int kArms[][2] = {{0, 0}, {1, 0}, {2, 1}, {4, 0}, {5, 0}};
  for (const auto& a : kArms) EXPECT_EQ(program.IsProbeAnalog(a[0]), a[1]) << a[0];
}

TEST_F(ProgramControlTest, CreateGuidMakesDistinctGuids) {
  GUID a{}, b{};
  EXPECT_EQ(CVTXpart_program::CreateGuid(&a), 1);
  EXPECT_EQ(CVTXpart_program::CreateGuid(&b), 1);
  EXPECT_NE(a, b);
  EXPECT_EQ(CVTXpart_program::CreateGuid(nullptr), 0);
}

TEST_F(ProgramControlTest, SchemaGuardUsesANewerFileSchemaForItsScope) {
  struct Case {
    int file;
    int inScope;
  };
  const Case kCases[] = {{3000, 3000}, {525, 400}, {100, 400}};
  for (const Case& c : kCases) {
    program.SchemaNumber = 400;
    program.FileSchema = c.file;
    {
      SchemaGuard guard(&program);
      EXPECT_EQ(program.SchemaNumber, c.inScope) << c.file;
    }
    EXPECT_EQ(program.SchemaNumber, 400) << c.file;
  }
}

class ProgramStorageTest : public ::testing::Test {
 protected:
  IStorage* Create(const char* name) {
    IStorage* s = nullptr;
    EXPECT_EQ(StgCreateDocfile(dir.WPath(name).GetString(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0,
                               &s),
              S_OK);
    return s;
  }
  static int Count(IStorage* s) {
    IEnumSTATSTG* e = nullptr;
    if (FAILED(s->EnumElements(0, nullptr, 0, &e))) return -1;
    int n = 0;
    STATSTG st{};
    ULONG got = 0;
    while (e->Next(1, &st, &got) == S_OK && got == 1) {
      CoTaskMemFree(st.pwcsName);
      ++n;
    }
    e->Release();
    return n;
  }
  TempDir dir;
};

TEST_F(ProgramStorageTest, ClearStorageEmptiesNestedStorages) {
  IStorage* root = Create("clear.stg");
  ASSERT_NE(root, nullptr);
  const DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
  IStorage* sub = nullptr;
  IStream* s = nullptr;
  ASSERT_EQ(root->CreateStorage(L"A", mode, 0, 0, &sub), S_OK);
  ASSERT_EQ(sub->CreateStream(L"inner", mode, 0, 0, &s), S_OK);
  s->Release();
  sub->Release();
  ASSERT_EQ(root->CreateStream(L"top", mode, 0, 0, &s), S_OK);
  s->Release();
  ASSERT_EQ(Count(root), 2);
  CVTXpart_program::ClearStorage(root);
  EXPECT_EQ(Count(root), 0);
  CVTXpart_program::ClearStorage(nullptr);
  root->Release();
}

TEST_F(ProgramStorageTest, CustomReportIsCreatedOnlyWhenAskedAndItsDateReadsBack) {
  const CString file = dir.WPath("rep.PRG");
  CVTXpart_program p(file);
  IStorage* made = Create("rep.PRG");
  ASSERT_NE(made, nullptr);
  made->Release();

  IStorage *reports = nullptr, *report = nullptr;
  IStream *raw = nullptr, *date = nullptr;
  EXPECT_EQ(p.OpenCustomReport(L"C:\\r\\wing.rtp", 0, nullptr, &reports, &report, &raw, &date), 0);
  EXPECT_EQ(reports, nullptr);
  EXPECT_EQ(raw, nullptr);
  ASSERT_EQ(p.OpenCustomReport(L"C:\\r\\wing.rtp", 1, nullptr, &reports, &report, &raw, &date), 1);
  ASSERT_NE(date, nullptr);
  {
    COleStreamFile f(date);
    CArchive ar(&f, CArchive::store);
    ar << CTime(1700000000);
    ar.Close();
  }
  raw->Release();
  report->Release();
  reports->Release();
  {
    StorageGuard keep(&p, false);  // closes the file the report was opened in
    p.Storage->Commit(0);
  }
  CTime read;
  EXPECT_EQ(p.GetCustomReportDate(L"wing.rtp", read), 1);
  EXPECT_EQ(read.GetTime(), 1700000000);
  EXPECT_EQ(p.Storage, nullptr);  // closed again
  EXPECT_EQ(p.GetCustomReportDate(L"other.rtp", read), 0);
}

TEST_F(ProgramStorageTest, StorageGuardRevertsWhenAskedAndCloses) {
  const CString file = dir.WPath("guard.PRG");
  CVTXpart_program p(file);
  IStorage* made = Create("guard.PRG");
  made->Commit(0);
  made->Release();
  ASSERT_EQ(StgOpenStorage(file.GetString(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED,
                           nullptr, 0, &p.Storage),
            S_OK);
  IStream* s = nullptr;
  ASSERT_EQ(p.Storage->CreateStream(L"dropped", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s), S_OK);
  s->Release();
  { StorageGuard guard(&p, true); }
  EXPECT_EQ(p.Storage, nullptr);
  IStorage* back = nullptr;
  ASSERT_EQ(StgOpenStorage(file.GetString(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &back), S_OK);
  EXPECT_EQ(Count(back), 0);
  back->Release();
}

// What the export asked of the file manager and the windows.
struct Exported {
  static inline std::vector<std::pair<CString, int>> runs;
  static inline int sheets = 0;
  static inline int sheetAnswer = 1;
  static inline std::vector<UINT> messages;
};

class ProgramExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Exported::runs.clear();
    Exported::sheets = 0;
    Exported::sheetAnswer = 1;
    Exported::messages.clear();
    saved = ProgramServices().RunExport;
    ProgramServices().RunExport = [](CVTXpart_program*, const CString&, const CString& target, int code) {
      Exported::runs.push_back({target, code});
      return 1;
    };
    CProgramAutomationServices& s = ProgramAutomationServices();
    s.ShowRiruExportOptions = [](CVTXpart_program*) {
      ++Exported::sheets;
      return Exported::sheetAnswer;
    };
    s.PostGraphicsWindowMessage = [](CVTXpart_program*, UINT m) { Exported::messages.push_back(m); };
  }
  void TearDown() override {
    ProgramServices().RunExport = saved;
    ProgramAutomationServices() = CProgramAutomationServices();
  }
  decltype(CProgramServices::RunExport) saved = nullptr;
  TempDir dir;
  CVTXpart_program program;
};

TEST_F(ProgramExportTest, RiruOutputAsksForItsOptionsAndACancelWritesNothing) {
  const CString target = dir.WPath("out.DmI");
  EXPECT_TRUE(program.Export(target, 0));
  EXPECT_EQ(Exported::sheets, 1);
  ASSERT_EQ(Exported::runs.size(), 1u);
  EXPECT_EQ(Exported::runs[0].second, 1);
  EXPECT_EQ(Exported::messages, std::vector<UINT>{0x0400 + 266});

  Exported::sheetAnswer = 0;
  EXPECT_FALSE(program.Export(target, 0));
  EXPECT_EQ(Exported::runs.size(), 1u);
  // Other formats show no sheet; code 11 exports with 19 whatever the name says.
  EXPECT_TRUE(program.Export(dir.WPath("out.dmi"), 11));
  EXPECT_EQ(Exported::sheets, 2);
  EXPECT_EQ(Exported::runs.back().second, 19);
}

TEST_F(ProgramExportTest, WithoutATargetTheExportDialogChooses) {
  EXPECT_FALSE(program.Export(L"", 0));  // no dialog: nothing to export to
  ProgramAutomationServices().ChooseExportTarget = [](CVTXpart_program*, CString& target, int& code) {
    target = L"/tmp/chosen.igs";
    code = 2;
    return 1;
  };
  EXPECT_TRUE(program.Export(L"", 0));
  ASSERT_EQ(Exported::runs.size(), 1u);
  EXPECT_EQ(Exported::runs[0].first, CString(L"/tmp/chosen.igs"));
  EXPECT_EQ(Exported::runs[0].second, 2);
  ProgramAutomationServices().ChooseExportTarget = [](CVTXpart_program*, CString&, int&) { return 0; };
  EXPECT_FALSE(program.Export(L"", 0));
  EXPECT_EQ(Exported::runs.size(), 1u);
}

TEST(ExportCode, AWholeNameWithoutADotIsTakenAsTheExtension) {
  EXPECT_EQ(CVTXpart_program::ExportCodeFor(L"riru", 0), 1);
  EXPECT_EQ(CVTXpart_program::ExportCodeFor(L"noext", 0), 0);
}

}  // namespace
