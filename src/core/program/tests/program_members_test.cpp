// The part program's controller capabilities and hand-over point, its quick fix and
// modeless dialogs, and what a program file brings along: the CAD model in its CAD
// file and the defined scans.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "core/callbacks/ProfileWrites.h"
#include "core/helpers/ProfileSettings.h"
#include "core/settings/Setting.h"
#include "core/settings/SettingReads.h"
#include "core/program/GraphicsServices.h"
#include "core/program/MachineInterfaceBase.h"
#include "core/program/ModalSettingsBase.h"
#include "probes/TipData.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/program/tests/TempDir.h"
#include "core/program/tests/TestCommands.h"
#include "platform/win/CWnd.h"
#include "platform/win/Messages.h"
#include "platform/win/TestEventLoop.h"
#include "suite/GEOMIXU/GEOMIXU.h"

using testcmd::CValue;

namespace {

class RegistryInTempFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("VTX_REGISTRY_DIR", dir.Path("registry").c_str(), 1);
    // The settings these tests change, as start-up registers them.
    RegisterSetting(L"KestrelDCC", L"TransferPoint", L"0", SETTING_DOUBLE, TRUE, TRUE);
    RegisterSetting(L"LiveView", L"MonitorXSizeMM", L"-1", SETTING_DOUBLE, TRUE, FALSE);
    RegisterSetting(L"Option", L"EditWinXMin", L"-1", SETTING_INT, TRUE, FALSE);
  }
  TempDir dir;
};
const auto* const registryEnvironment = ::testing::AddGlobalTestEnvironment(new RegistryInTempFolder);

// Answers capability n with bit n of Answers; knows its limits when given.
class CFakeMachine : public CMachineInterfaceBase {
 public:
  void SendWaitEnd() override {}
  int QueryCapability(int number, int argument) override {
    Asked.push_back(number);
    EXPECT_EQ(argument, 0);
    return (Answers >> number) & 1 ? 7 : 0;  // any non-zero answer is a yes
  }
  int GetCurrentPosition(CPoint3& position) override {
    if (!HasLimits) return 0;
    position = Position;
    return 1;
  }
  int GetMachineLimits(double limits[6]) override {
    if (!HasLimits) return 0;
    for (int i = 0; i < 6; ++i) limits[i] = Limits[i];
    return 1;
  }
  unsigned Answers = 0;
  std::vector<int> Asked;
  int HasLimits = 0;
  double Limits[6] = {};
  CPoint3 Position;
};

// Swaps a program's machine interfaces for fakes for the life of the object.
struct FakeArms {
  explicit FakeArms(CVTXpart_program& p) : program(p) {
    for (int i = 0; i < 2; ++i) {
      own[i] = p.MachineInterfaceForArm[i];
      p.MachineInterfaceForArm[i] = &arm[i];
    }
  }
  ~FakeArms() {
    for (int i = 0; i < 2; ++i) program.MachineInterfaceForArm[i] = own[i];
  }
  CVTXpart_program& program;
  CFakeMachine arm[2];
  CMachineInterfaceBase* own[2] = {};
};

}  // namespace

TEST(ControllerCapabilities, AskedInTheirOrderAndKeptAsZeroOrOne) {
  CVTXpart_program p;
  FakeArms arms(p);
  arms.arm[0].Answers = (1u << 0) | (1u << 10) | (1u << 25) | (1u << 1);  // 1 is never asked
  p.ReadControllerCapabilities();
  const std::vector<int> order = {0, 2, 10, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
  EXPECT_EQ(arms.arm[0].Asked, order);
  EXPECT_TRUE(arms.arm[1].Asked.empty());
  for (int i = 0; i < 24; ++i) {
    const int expected = order[i] == 0 || order[i] == 10 || order[i] == 25 ? 1 : 0;
    EXPECT_EQ(p.ControllerCapabilities[i], expected) << "capability " << order[i];
  }
}

TEST(ControllerCapabilities, AnOfflineMachineAnswersYes) {
  CVTXpart_program p;
  struct COffline : CMachineInterfaceBase {
    void SendWaitEnd() override {}
  } offline;
  CMachineInterfaceBase* own = p.MachineInterfaceForArm[0];
  p.MachineInterfaceForArm[0] = &offline;
  p.ReadControllerCapabilities();
  for (BYTE b : p.ControllerCapabilities) EXPECT_EQ(b, 1);
  p.MachineInterfaceForArm[0] = nullptr;  // no machine: nothing can be done
  p.ReadControllerCapabilities();
  for (BYTE b : p.ControllerCapabilities) EXPECT_EQ(b, 0);
  p.MachineInterfaceForArm[0] = own;
}

TEST(TransferPoint, SettingInMillimetresBecomesProgramUnits) {
  struct Case {
    double setting;    // "TransferPoint", mm
    double inchFactor;
    int multipleArms;
    int limitsKnown;
    double expected;   // program units
  };
  // Arm 1's minimum Y is -300, arm 2's maximum Y 500: mean 100 mm.
  const Case cases[] = {
      {254.0, 1.0, 0, 1, 10.0},   // inch program
      {254.0, 25.4, 1, 1, 254.0}, // millimetre program
      {0.0, 25.4, 0, 1, 0.0},     // one arm: the setting as it is
      {0.0, 25.4, 1, 1, 100.0},   // two arms: from the limits, stored back
      {0.0, 25.4, 1, 0, -999999.0},  // limits unknown: the unset bounds stay
  };
  for (const Case& c : cases) {
    VTXWriteProfileDouble(L"USER_KestrelDCC", L"TransferPoint", c.setting);
    CVTXpart_program p;
    FakeArms arms(p);
    for (CFakeMachine& m : arms.arm) {
      m.HasLimits = c.limitsKnown;
      const double limits[6] = {800, -800, 500, -300, 0, -600};
      std::copy(limits, limits + 6, m.Limits);
    }
    p.InchFactor = c.inchFactor;
    p.MultipleArms = c.multipleArms;
    EXPECT_NEAR(p.GetTransferPoint(), c.expected, 1e-9) << c.setting << " " << c.multipleArms;
    if (c.multipleArms && c.setting == 0.0)
      EXPECT_NEAR(VTXGetProfileDouble(L"USER_KestrelDCC", L"TransferPoint", 0.0), c.expected, 1e-9);
  }
  VTXWriteProfileDouble(L"USER_KestrelDCC", L"TransferPoint", 0.0);
}

TEST(TransferPoint, StoredOnlyWithinBothArmsTravel) {
  struct Case {
    double value;  // program units (mm)
    int multipleArms;
    int expected;
    double stored;  // the setting afterwards, mm
  };
  // Arm 1: Y+ limit 500 at Y 100 (400 left); arm 2: Y- limit -300 at Y -100 (-200 left).
  const Case cases[] = {
      {150.0, 0, 0, 7.0},     // one arm: nothing stored
      {400.0, 1, 0, 400.0},   // exactly arm 1's remaining travel is accepted
      {400.5, 1, 2, 400.0},
      {-250.0, 1, 3, 400.0},
      {-200.0, 1, 0, -200.0},
  };
  VTXWriteProfileDouble(L"USER_KestrelDCC", L"TransferPoint", 7.0);
  for (const Case& c : cases) {
    CVTXpart_program p;
    FakeArms arms(p);
    const double limits[6] = {800, -800, 500, -300, 0, -600};
    for (CFakeMachine& m : arms.arm) {
      m.HasLimits = 1;
      std::copy(limits, limits + 6, m.Limits);
    }
    arms.arm[0].Position = CPoint3(0, 100, 0);
    arms.arm[1].Position = CPoint3(0, -100, 0);
    p.InchFactor = 25.4;
    p.MultipleArms = c.multipleArms;
    EXPECT_EQ(p.SetTransferPoint(c.value), c.expected) << c.value;
    EXPECT_DOUBLE_EQ(VTXGetProfileDouble(L"USER_KestrelDCC", L"TransferPoint", 0.0), c.stored) << c.value;
  }
  VTXWriteProfileDouble(L"USER_KestrelDCC", L"TransferPoint", 0.0);
}

TEST(ActiveTip, TemporaryTipMustBelongToTheProgram) {
  CVTXpart_program p, other;
  CVTXtip_data own(&p), foreign(&other);
  EXPECT_EQ(p.TemporarySetActiveTip(3, &own, 0), 0);  // arm 3 has no settings
  ASSERT_NE(p.GetArmSettings(1, 0), nullptr);
  EXPECT_EQ(p.TemporarySetActiveTip(1, &foreign, 0), 0);
  EXPECT_EQ(p.GetArmSettings(1, 0)->ActiveTip, nullptr);
  EXPECT_EQ(p.TemporarySetActiveTip(1, &own, 0), 1);
  EXPECT_EQ(p.GetArmSettings(1, 0)->ActiveTip, &own);
  p.GetArmSettings(1, 0)->ActiveTip = nullptr;
}

TEST(GraphicsFlag, SetOnEveryProgramButTheFirstAndHandedBack) {
  CVTXpart_program* first = global_part_program_start;
  std::unique_ptr<CVTXpart_program> own;
  if (!first) {
    own = std::make_unique<CVTXpart_program>();
    first = own.get();
  }
  CVTXpart_program later;
  EXPECT_EQ(first->GraphicsFlag, 0);
  EXPECT_EQ(later.GraphicsFlag, 1);
  EXPECT_EQ(later.SetGraphicsFlag(0), 1);
  EXPECT_EQ(later.SetGraphicsFlag(1), 0);
  int major = 0, minor = 0;
  CVTXpart_program::GetHALVersion(major, minor);
  EXPECT_EQ(major * 100 + minor, 137);
}

TEST(QuickFix, OriginIsTheWorldOriginInTheModelFrame) {
  CVTXpart_program p;
  const double twelve[12] = {10, 20, 30, 0, 1, 0, -1, 0, 0, 0, 0, 1};  // origin, then axes
  p.QuickFixTransform.SetRecord(twelve);
  CPoint3 origin(5, 5, 5);
  p.GetQuickFixOrigin(origin);
  // R (0 - o): x' = y-axis . -o = -20, y' = -x-axis . -o = 10, z' = -30.
  EXPECT_NEAR(origin.x, -20.0, 1e-12);
  EXPECT_NEAR(origin.y, 10.0, 1e-12);
  EXPECT_NEAR(origin.z, -30.0, 1e-12);
}

namespace {
class CDialogStandIn : public CWnd {
 public:
  explicit CDialogStandIn(std::vector<int>* log, int id) : m_log(log), m_id(id) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) m_log->push_back(m_id);
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  std::vector<int>* m_log;
  int m_id;
};
}  // namespace

TEST(ProgramDialogs, EveryOpenDialogIsCancelledInSlotOrder) {
  CVTXpart_program p;
  std::vector<int> cancelled;
  CDialogStandIn first(&cancelled, 1), third(&cancelled, 3), last(&cancelled, 7);
  EnsureEventLoopApplication();
  for (CDialogStandIn* d : {&first, &third, &last}) ASSERT_TRUE(d->CreateEx(0, L"W", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, 0));
  p.ProgramDialogs[0] = &first;
  p.ProgramDialogs[2] = &third;
  p.ProgramDialogs[6] = &last;
  p.CloseProgramDialogs();
  EXPECT_EQ(cancelled, (std::vector<int>{1, 3, 7}));
}

namespace {

// A scan (type 214) whose Value 1 stands for the defined-scan operation mode, and a
// LOAD FIXTURE (type 172).
class CScan : public CValue {
 public:
  using CValue::CValue;
  int type() override { return 214; }
};
class CFixture : public CValue {
 public:
  using CValue::CValue;
  int type() override { return 172; }
};

class ProgramFileMembers : public ::testing::Test {
 protected:
  void SetUp() override {
    testcmd::RegisterAll();
    static const bool once = [] {
      RegisterCommandClass<CScan>(214);
      RegisterCommandClass<CFixture>(172);
      return true;
    }();
    (void)once;
    savedIsDefinedScan = ProgramServices().IsDefinedScan;
    ProgramServices().IsDefinedScan = [](CVTXcommand* c) { return static_cast<CScan*>(c)->Value == 1.0 ? 1 : 0; };
  }
  void TearDown() override { ProgramServices().IsDefinedScan = savedIsDefinedScan; }
  template <class T>
  T* Add(CVTXpart_program& p, const wchar_t* id, double value) {
    auto* c = new T(&p);
    c->Id = id;
    c->Value = value;
    c->InsertAtEnd(0, 0);
    p.SetCurrentCommand(c);
    return c;
  }
  int Save(CVTXpart_program& p, int saveCadModel) {
    int result = 0;
    return p.Serialize(result, 0, saveCadModel, 0, nullptr);
  }
  int (*savedIsDefinedScan)(CVTXcommand*) = nullptr;
  TempDir dir;
};

}  // namespace

TEST_F(ProgramFileMembers, DefinedScansAndFixturesAreNotedWhileReading) {
  const CString file = dir.WPath("scans.PRG");
  {
    CVTXpart_program p(file);
    Add<CValue>(p, L"A1", 0.0);
    Add<CScan>(p, L"SCN1", 1.0);
    Add<CScan>(p, L"SCN2", 0.0);  // another operation mode
    Add<CScan>(p, L"SCN3", 1.0);
    ASSERT_EQ(Save(p, 0), 1);
  }
  gHasDefinedScan = 0;
  CVTXpart_program q;
  q.Path = q.Name = CString();
  ASSERT_EQ(q.LoadProgram(file), 1);
  ASSERT_EQ(q.DefinedScans.size(), 2u);
  EXPECT_EQ(static_cast<CScan*>(q.DefinedScans[0])->Id, L"SCN1");
  EXPECT_EQ(static_cast<CScan*>(q.DefinedScans[1])->Id, L"SCN3");
  EXPECT_EQ(gHasDefinedScan, 1);
  // A scan that goes leaves the list; clearing the program empties it.
  delete q.DefinedScans[0];
  ASSERT_EQ(q.DefinedScans.size(), 1u);
  EXPECT_EQ(static_cast<CScan*>(q.DefinedScans[0])->Id, L"SCN3");
  q.ClearProgramState();
  EXPECT_TRUE(q.DefinedScans.empty());

  const CString fixtureFile = dir.WPath("fixture.PRG");
  {
    CVTXpart_program p(fixtureFile);
    Add<CValue>(p, L"A1", 0.0);
    Add<CFixture>(p, L"FIX1", 0.0);
    ASSERT_EQ(Save(p, 0), 1);
  }
  gHasFixture = 0;
  CVTXpart_program r;
  ASSERT_EQ(r.LoadProgram(fixtureFile), 1);
  EXPECT_EQ(gHasFixture, 1);
}

TEST_F(ProgramFileMembers, TheCadModelTravelsInItsCadFile) {
  const CString file = dir.WPath("model.PRG");
  const double point[3] = {1, 2, 3}, vector[3] = {0, 1, 0};
  {
    CVTXpart_program p(file);
    Add<CValue>(p, L"A1", 0.0);
    Add<CValue>(p, L"A2", 1.0);
    p.CadModel = CADCollCreate();
    ASSERT_TRUE(CADCollShowTestPnt(p.CadModel, point, vector));
    ASSERT_EQ(Save(p, 0), 1);
    EXPECT_FALSE(dir.Exists("model.CAD"));  // only when asked to
    ASSERT_EQ(Save(p, 1), 1);
    EXPECT_TRUE(dir.Exists("model.CAD"));
    EXPECT_FALSE(CADCollChanged(p.CadModel));
    // Save As marks the model changed so that the CAD file follows the new name.
    EXPECT_EQ(p.SaveProgramAs(dir.WPath("renamed.PRG"), 0), 1);
    EXPECT_TRUE(dir.Exists("renamed.CAD"));
    CADCollDestroy(p.CadModel);
  }
  CVTXpart_program q;
  ASSERT_EQ(q.LoadProgram(file), 1);
  ASSERT_NE(q.CadModel, 0);
  EXPECT_EQ(q.LoadingCadModel, 0);
  double p2[3], v2[3];
  ASSERT_TRUE(CADCollGetTestPnt(q.CadModel, p2, v2));
  EXPECT_DOUBLE_EQ(p2[2], 3.0);
  EXPECT_DOUBLE_EQ(v2[1], 1.0);
  CADCollDestroy(q.CadModel);

  // Sub-programs, scripts and imports leave the model out; a missing CAD file gives none.
  CVTXpart_program r(file);
  r.FirstCommand = nullptr;
  ASSERT_EQ(r.LoadFromFile(1, 0), 1);
  EXPECT_EQ(r.CadModel, 0);
  r.DeleteAllCommands();
  std::filesystem::remove(dir.Path("model.CAD"));
  ASSERT_EQ(r.LoadFromFile(0, 0), 1);
  EXPECT_EQ(r.CadModel, 0);
}

TEST_F(ProgramFileMembers, AnAutomaticSaveLeavesTheModelsChangedMark) {
  const CString file = dir.WPath("auto.PRG");
  CVTXpart_program p(file);
  Add<CValue>(p, L"A1", 0.0);
  Add<CValue>(p, L"A2", 1.0);
  p.CadModel = CADCollCreate();
  ASSERT_TRUE(CADCollChanged(p.CadModel));
  p.AutoSavePending = 1;
  p.AutoSave();
  EXPECT_EQ(p.AutoSavePending, 0);
  EXPECT_TRUE(CADCollChanged(p.CadModel));
  CADCollDestroy(p.CadModel);
}

TEST(ScreenScale, DisplayWidthOverResolution) {
  struct Case {
    double setting;  // "MonitorXSizeMM"
    int display;     // a display answers
    double expected;
  };
  const Case cases[] = {
      {-1.0, 1, 400.0 / 1600},  // the display's own size
      {320.0, 1, 320.0 / 1600},
      {320.0, 0, 0.0},          // nothing to measure the pixels by
  };
  auto saved = GraphicsServices().DisplayWidth;
  for (const Case& c : cases) {
    VTXWriteProfileDouble(L"LiveView", L"MonitorXSizeMM", c.setting);
    GraphicsServices().DisplayWidth = c.display ? +[](double& mm, int& px) {
      mm = 400.0;
      px = 1600;
      return 1;
    } : nullptr;
    CVTXpart_program p;
    EXPECT_DOUBLE_EQ(p.ScreenMmPerPixel, c.expected) << c.setting;
  }
  GraphicsServices().DisplayWidth = saved;
  VTXWriteProfileDouble(L"LiveView", L"MonitorXSizeMM", -1.0);
}

TEST(WindowPlacements, StartFromTheirDefaults) {
  VTXWriteProfileInt(L"Option", L"EditWinXMin", 12);
  CVTXpart_program p;
  EXPECT_EQ(p.EditWindowPlacement.Rect[2], L"0");
  EXPECT_EQ(p.EditWindowPlacement.MinPosition.x, 12);
  EXPECT_EQ(p.EditWindowPlacement.MinPosition.y, -1);
  EXPECT_EQ(p.CadWindowPlacement.MinPosition.x, -1);
  EXPECT_EQ(p.CadWindowPlacement.ShowState, 0);
  VTXWriteProfileInt(L"Option", L"EditWinXMin", -1);
}
