#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "core/command/CommandFlags.h"
#include "core/files/File_Header.h"
#include "core/command/PointToAxis.h"
#include "core/program/AutoSaveGuard.h"
#include "core/program/BundledStation.h"
#include "core/program/NewPartProgram.h"
#include "core/program/PostOutFile.h"
#include "core/program/tests/TempDir.h"
#include <fstream>
#include <sstream>
#include "core/program/MachineInterfaceBase.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/program/CommandTextSink.h"
#include "core/program/ProgramServices.h"
#include "core/command/end_subroutine.h"
#include "core/program/start_subroutine.h"
#include "core/program/tests/TestCommands.h"

using testcmd::CValue;

namespace {

// A feature whose nominal items are set by the test: item number -> point.
class CShape : public CValue {
 public:
  CShape(CVTXpart_program* p, int kind) : CValue(p), Kind(kind) {}
  int feature() override { return Kind; }
  int generates_motion() override { return 1; }
  void gp(int item, int, int, CVTXcommand*, CPoint3& out, int) override {
    auto it = Items.find(item);
    out = it == Items.end() ? CPoint3(0, 0, 0) : it->second;
  }
  int Kind;
  std::map<int, CPoint3> Items;
};

TEST(ProgramList, OpenProgramsFormAListInOrderOfCreation) {
  ASSERT_EQ(global_part_program_start, nullptr);
  auto a = std::make_unique<CVTXpart_program>();
  auto b = std::make_unique<CVTXpart_program>(L"/tmp/parts/b.PRG");
  auto c = std::make_unique<CVTXpart_program>();
  EXPECT_EQ(global_part_program_start, a.get());
  EXPECT_EQ(global_part_program_end, c.get());
  EXPECT_EQ(global_part_program_active, a.get());  // later programs start inactive
  EXPECT_EQ(a->IsSecondaryProgram, 0);
  EXPECT_EQ(b->IsSecondaryProgram, 1);
  EXPECT_EQ(b->GetMainProgram(), b.get());
  EXPECT_EQ(b->Path, L"/tmp/parts/");
  EXPECT_EQ(b->Name, L"b.");
  EXPECT_EQ(b->GetProgramFileName(), L"/tmp/parts/b.PRG");
  global_part_program_active = b.get();
  b.reset();  // the active one goes: the previous becomes active
  EXPECT_EQ(global_part_program_active, a.get());
  EXPECT_EQ(a->NextProgram, c.get());
  a.reset();  // the first goes: the next is the start and, with no previous, active
  EXPECT_EQ(global_part_program_start, c.get());
  EXPECT_EQ(global_part_program_active, c.get());
  EXPECT_EQ(c->GetLastCommand(), nullptr);
  c.reset();
  EXPECT_EQ(global_part_program_start, nullptr);
  EXPECT_EQ(global_part_program_end, nullptr);
}

TEST(HitTolerance, HitsNearTheNominalGeometryBelongToTheFeature) {
  testcmd::RegisterAll();
  CVTXpart_program p;  // an inch program: a tolerance of 25.4 mm is 1.0
  p.ToleranceForExecutingOutOfOrderInMM = 25.4;
  struct Case {
    const char* what;
    int kind;
    std::map<int, CPoint3> items;
    CPoint3 hit;
    int in;
  };
  const CPoint3 z(0, 0, 1), x(1, 0, 0);
  const Case kCases[] = {
      {"point near", 1, {{0, CPoint3(1, 1, 1)}}, CPoint3(1.5, 1, 1), 1},
      {"point at the tolerance", 1, {{0, CPoint3(0, 0, 0)}}, CPoint3(1, 0, 0), 0},
      {"circle at the radius", 2, {{0, CPoint3()}, {1, z}, {6, CPoint3(10, 0, 0)}}, CPoint3(5, 0, 3), 1},
      {"circle at radius plus thickness", 2, {{0, CPoint3()}, {1, z}, {6, CPoint3(10, 0, 0)}, {23, CPoint3(3, 0, 0)}},
       CPoint3(8, 0, 0), 1},
      {"circle centre", 2, {{0, CPoint3()}, {1, z}, {6, CPoint3(10, 0, 0)}}, CPoint3(0, 0, 0), 0},
      {"inside a sphere", 3, {{0, CPoint3()}, {6, CPoint3(10, 0, 0)}}, CPoint3(1, 0, 0), 1},
      {"line", 4, {{0, CPoint3()}, {19, CPoint3(0, 1, 0)}}, CPoint3(7, 0.5, 0), 1},
      {"cone behind its point", 5, {{71, CPoint3()}, {1, z}, {16, CPoint3(90, 0, 0)}}, CPoint3(1, 0, -1), 0},
      {"cone wall", 5, {{71, CPoint3()}, {1, z}, {16, CPoint3(90, 0, 0)}}, CPoint3(std::sin(M_PI / 4) * 4, 0, 4), 1},
      {"plane", 7, {{0, CPoint3()}, {1, z}}, CPoint3(50, 50, 0.5), 1},
      {"plane far", 7, {{0, CPoint3()}, {1, z}}, CPoint3(0, 0, 2), 0},
      {"slot", 9, {{0, CPoint3()}, {1, z}, {19, x}, {14, CPoint3(20, 0, 0)}, {6, CPoint3(4, 0, 0)}}, CPoint3(10.5, 2.5, 0), 1},
      {"unknown kind", 8, {{0, CPoint3()}}, CPoint3(), 0},
  };
  for (const Case& c : kCases) {
    CShape s(&p, c.kind);
    s.Items = c.items;
    EXPECT_EQ(p.IsHitInToleranceOfFeature(&s, nullptr, c.hit, 0), c.in) << c.what;
  }
  CShape skipped(&p, 1);
  skipped.sbit(SKIPPED_DURING_EXECUTION_BECAUSE_INPUT_SKIPPED, 1);
  EXPECT_EQ(p.IsHitInToleranceOfFeature(&skipped, nullptr, CPoint3(), 0), 0);
  EXPECT_EQ(p.IsHitInToleranceOfFeature(nullptr, nullptr, CPoint3(), 0), 0);
  p.ToleranceForExecutingOutOfOrderInMM = 0.0;  // the test is off
  EXPECT_EQ(p.IsHitInToleranceOfFeature(nullptr, nullptr, CPoint3(), 0), 1);
}

TEST(HitTolerance, TheNearestCandidateWinsAndTiesKeepTheEarlier) {
  testcmd::RegisterAll();
  CVTXpart_program p;
  p.ToleranceForExecutingOutOfOrderInMM = 254.0;  // 10 units
  CShape* shapes[3];
  const CPoint3 at[3] = {CPoint3(0, 0, 0), CPoint3(4, 0, 0), CPoint3(-4, 0, 0)};
  for (int i = 0; i < 3; ++i) {
    shapes[i] = new CShape(&p, 1);
    shapes[i]->Items[0] = at[i];
    shapes[i]->InsertAtEnd(0, 0);
    p.SetCurrentCommand(shapes[i]);
  }
  EXPECT_EQ(p.FindNearestFeatureForHit(nullptr, nullptr, CPoint3(3, 0, 0), 0), shapes[1]);
  EXPECT_EQ(p.FindNearestFeatureForHit(nullptr, nullptr, CPoint3(-2, 0, 0), 0), shapes[0]);  // a tie
  EXPECT_EQ(p.FindNearestFeatureForHit(nullptr, nullptr, CPoint3(100, 0, 0), 0), nullptr);
}

TEST(Execution, AJumpReappliesTheModalStateOfTheCommandsArms) {
  static int calls = 0;
  calls = 0;
  CProgramServices saved = ProgramServices();
  ProgramServices().ReapplyModalStateForArms = [](CVTXpart_program*, CVTXcommand* c, int deleteRequests) {
    ++calls;
    EXPECT_EQ(c->type(), 75);
    EXPECT_EQ(deleteRequests, 1);
  };
  for (DWORD options : {0x20000u, 0u}) {
    CVTXpart_program p;
    CModalSettingsBase list(&p);
    list.ExecuteMode = 1;
    p.ActiveSettings = &list;
    p.SetupOptions = options;
    auto* start = new CVTXstart_subroutine(&p);
    for (CVTXcommand* c : {static_cast<CVTXcommand*>(start), static_cast<CVTXcommand*>(new CVTXend_subroutine(&p)),
                           static_cast<CVTXcommand*>(new CValue(&p))}) {
      c->InsertAtEnd(0, 0);
      p.SetCurrentCommand(c);
    }
    start->markprivate(1);
    start->executeprivate(0, 0);  // jumps over the body
    ASSERT_NE(list.JumpTarget, nullptr);
    list.ExecutingCommand = start;
    p.AdvanceToNextCommand();
    EXPECT_EQ(list.ExecutingCommand, start->GetNext());
    EXPECT_EQ(calls, options ? 1 : 0) << options;
    calls = 0;
    p.ActiveSettings = nullptr;
  }
  ProgramServices() = saved;
}

// Records the custom commands the program sends to the driver.
class CCustomCommandMachine : public CMachineInterfaceBase {
 public:
  void SendWaitEnd() override {}
  int ExecuteCustomCommand(int number, const int* ints, int intCount, const double*, int, int**, int*, double**,
                           int*) override {
    sent.push_back({number, intCount == 1 ? ints[0] : -1});
    return 1;
  }
  std::vector<std::pair<int, int>> sent;  // command number, the one integer input
};

TEST(Stations, TheActiveStationsFlagGoesToTheDriver) {
  CVTXpart_program p;
  CCustomCommandMachine machine;
  p.SetMachineInterfaceForArm(1, &machine);
  p.EnsureFirstStation();
  p.AddStation();
  p.FindStation(1)->FlagByte = 5;
  EXPECT_EQ(p.SetActiveStation(1), 1);
  EXPECT_EQ(p.SetActiveStation(9), 0);  // no such station: nothing is sent
  EXPECT_EQ(p.getActiveStationIndex(), 1);
  EXPECT_EQ(machine.sent, (std::vector<std::pair<int, int>>{{9000050, 5}}));
  p.SetMachineInterfaceForArm(1, nullptr);
}

TEST(Stations, DeltasAreTheChangeSinceTheLastCommit) {
  CVTXpart_program p;
  EXPECT_FALSE(p.EnsureFirstStation());
  EXPECT_EQ(p.FindStation(0)->StartMarker, 1);
  EXPECT_EQ(p.AddStation(), 1);
  EXPECT_TRUE(p.EnsureFirstStation());
  const double twelve[12] = {1, 2, 3, 1, 0, 0, 0, 1, 0, 0, 0, 1};  // origin, then rotation
  CTransform shifted(twelve);
  ASSERT_EQ(p.SetStationTransform(1, shifted), 1);
  CTransform delta;
  ASSERT_EQ(p.GetStationDelta(1, delta), 1);
  EXPECT_TRUE(delta == shifted);
  p.CommitStationTransforms();
  p.GetStationDelta(1, delta);
  EXPECT_TRUE(delta.IsIdentity());
  EXPECT_EQ(p.GetStationDelta(7, delta), 0);
  EXPECT_EQ(p.SetActiveStation(1), 1);
  EXPECT_EQ(p.SetActiveStation(5), 0);
  EXPECT_EQ(p.getActiveStationIndex(), 1);
  CString label;
  p.GetStationLabel(1, label);
  EXPECT_NE(label.Find(L"2"), -1);
  EXPECT_EQ(p.DeleteStation(0), 1);
  EXPECT_EQ(p.FindStation(0), nullptr);
  EXPECT_EQ(p.DeleteStation(9), 1);
}

TEST(ScaleFactor, ChangesAreServedOnceAndZeroIsRefused) {
  CVTXpart_program p;
  struct Case {
    double value;
    int accepted;
  };
  const Case kCases[] = {{0.0, 0}, {NAN, 0}, {INFINITY, 0}, {1.0, 0}, {1.001, 1}, {1.001, 0}, {1.0010000000001, 0}};
  for (const Case& c : kCases) EXPECT_EQ(p.SetScaleFactor(c.value, nullptr), c.accepted) << c.value;
  EXPECT_EQ(p.ScaleFactor, 1.001);
  EXPECT_EQ(p.PreviousScaleFactor, 1.0);
  EXPECT_EQ(p.AddRecalculatePartProgramRequest(nullptr), 1);
  EXPECT_EQ(p.PreviousScaleFactor, 1.001);
  // Requests that come while one runs wait; only the last is served.
  p.RecalculationBusy = 1;
  EXPECT_EQ(p.AddRecalculatePartProgramRequest(nullptr), 0);
  EXPECT_EQ(p.SetScaleFactor(2.0, nullptr), 0);
  EXPECT_EQ(p.SetScaleFactor(3.0, nullptr), 0);
  double scale = 0;
  EXPECT_EQ(p.RemoveRecalculatePartProgramRequest(&scale), nullptr);
  EXPECT_EQ(scale, 3.0);
  EXPECT_TRUE(p.RecalculationRequests.empty());
}

TEST(Arms, SettingsPerArmAreCheckedAndArm1IsNeverCleared) {
  CVTXpart_program p;
  CModalSettingsBase learn(&p), arm2(&p), arm3(&p);
  arm2.Arm = 2;
  arm3.Arm = 3;
  p.ActiveSettings = &learn;
  p.SetCurrentSettingsForArm(1, &learn);
  EXPECT_EQ(p.GetCurrentSettingsForArm(5), &learn);  // a bad arm gives the active settings
  p.SetCurrentSettingsForArm(1, nullptr);
  EXPECT_EQ(p.GetCurrentSettingsForArm(1), &learn);
  p.SetCurrentSettingsForArm(2, &arm2);
  EXPECT_EQ(p.GetCurrentSettingsForArm(2), &arm2);
  p.SetCurrentSettingsForArm(3, &arm2);  // another arm's list is refused
  EXPECT_EQ(p.GetCurrentSettingsForArm(3), nullptr);
  p.SetCurrentSettingsForArm(2, nullptr);
  EXPECT_EQ(p.GetCurrentSettingsForArm(2), nullptr);
  p.ActiveSettings = nullptr;

  EXPECT_EQ(p.SetArmEnabled(3, 1), 0);  // no second arm is set up
  EXPECT_EQ(p.GetArmEnabled(3), 0);
  p.MultipleArms = 1;
  EXPECT_EQ(p.SetArmEnabled(3, 1), 1);
  EXPECT_EQ(p.ActiveArmCount, 2);
  p.SetArmModeRequest(4, 7);
  EXPECT_EQ(p.GetArmModeRequest(-1), 0);  // arm 4 does not count
  p.SetArmModeRequest(3, 5);
  EXPECT_EQ(p.GetArmModeRequest(-1), 5);
  EXPECT_EQ(p.SetCurrentLearnArm(5, 0), 0);
  EXPECT_EQ(p.SetCurrentLearnArm(2, 0), 1);
  EXPECT_EQ(p.CurrentLearnArm, 2);

  int a = 0, b = 0, owner = 0, index = -1;
  EXPECT_EQ(p.RegisterArmObject(&a, &owner), 0);
  EXPECT_EQ(p.RegisterArmObject(&a, &owner), 0);
  EXPECT_EQ(p.RegisterArmObject(&b, nullptr), 1);
  EXPECT_EQ(p.FindArmObjectFor(&owner), &a);
  EXPECT_EQ(p.IsOwnerTakenByOtherArmObject(&owner, &b, &index), 1);
  EXPECT_EQ(index, 0);
  p.UnregisterArmObject(&a);
  EXPECT_EQ(p.FindArmObjectFor(&owner), nullptr);
  EXPECT_EQ(p.ArmObjectCount, 1);
}

TEST(Arms, SwitchingArmsAndBack) {
  CVTXpart_program p;
  CModalSettingsBase learn(&p), arm2(&p);
  arm2.Arm = 2;
  arm2.ExecuteMode = 1;
  CModalSettingsBase* own = p.LearnSettings;  // the program's own, given back at the end
  p.LearnSettings = &learn;
  p.ActiveSettings = &learn;
  p.SetCurrentSettingsForArm(1, &learn);
  p.MultipleArms = 1;
  p.SetCurrentSettings(&arm2, -1, 1);
  EXPECT_EQ(p.GetCurrentSettingsForArm(2), &arm2);
  EXPECT_EQ(p.GetCurrentArmNumber(), 2);
  const int back = p.TemporarySetActiveArm(1, 2);
  EXPECT_EQ(back, 2);
  EXPECT_EQ(p.ActiveSettings, &learn);
  p.TemporarySetActiveArm(back, 3);
  EXPECT_EQ(p.ActiveSettings, &arm2);
  p.SetActiveArm(1, 4);
  EXPECT_EQ(p.ActiveSettings, &learn);
  EXPECT_EQ(p.CurrentLearnArm, p.UserSelectedLearnArm);
  p.SetActiveArm(3, 5);  // no list for arm 3 while learning: the learn arm changes
  EXPECT_EQ(p.CurrentLearnArm, 3);
  p.ActiveSettings = own;
  p.LearnSettings = own;
}

TEST(Arms, TheEnclosingBlockEndsAtAlignmentsAndProbeLoads) {
  testcmd::RegisterAll();
  CVTXpart_program p;
  class CLoadProbe : public CValue {
   public:
    using CValue::CValue;
    int type() override { return 61; }
  };
  std::vector<CVTXcommand*> c;
  for (int i = 0; i < 7; ++i) {
    CVTXcommand* x = i == 2 || i == 5 ? static_cast<CVTXcommand*>(new CLoadProbe(&p)) : new CValue(&p);
    x->InsertAtEnd(0, 0);
    p.SetCurrentCommand(x);
    c.push_back(x);
  }
  CModalSettingsBase list(&p);
  list.StartCommand = c[0];
  list.EndCommand = c[6];
  p.ActiveSettings = &list;
  CVTXcommand *first = nullptr, *last = nullptr;
  p.GetEnclosingBlock(c[3], first, last);
  EXPECT_EQ(first, c[2]);
  EXPECT_EQ(last, c[5]);
  p.GetEnclosingBlock(c[6], first, last);
  EXPECT_EQ(first, c[5]);
  EXPECT_EQ(last, c[6]);
  list.StartCommand = c[3];
  p.GetEnclosingBlock(c[1], first, last);  // outside the range: the whole range
  EXPECT_EQ(first, c[3]);
  EXPECT_EQ(last, c[6]);
  p.ActiveSettings = nullptr;
}

}  // namespace

namespace {

TEST(Names, FileNamesFromTexts) {
  struct Case {
    const wchar_t *a, *b, *c, *name;
  };
  const Case kCases[] = {{L"PART", L"", L"", L"PART."},
                         {L"A", L"B", L"C", L"A - B - C."},
                         {L"", L"B", L"", L"B."},
                         {L"A:1", L"", L"", L"A_1."},
                         {L"x/y\\z", L"<q>", L"\"|", L"x_y_z - _q_ - __."}};
  for (const Case& c : kCases) EXPECT_EQ(CVTXpart_program::BuildNameFromTexts(c.a, c.b, c.c), c.name) << c.name;
  EXPECT_EQ(CVTXpart_program::GetAutoSaveFileName(L"/parts/wing.prg"), L"AUTOSAVE_wing.");
  EXPECT_EQ(CVTXpart_program::GetAutoSaveFileName(L"C:\\parts\\ wing.ISP "), L"AUTOSAVE_wing.");
  EXPECT_EQ(CVTXpart_program::GetCustomReportName(L"C:\\reports\\a:b.rtp"), L"b.rtp");
  EXPECT_EQ(CVTXpart_program::GetProgramFileSchema(L"/nonexistent/x.PRG"), -1);
}

TEST(Names, HeaderTextsNeedAHeader) {
  CVTXpart_program p;
  EXPECT_EQ(p.SetPartName(L"WING"), 0);
  EXPECT_TRUE(p.GetPartName().IsEmpty());
  auto* header = new CVTXFile_Header(&p);
  header->InsertAtEnd(0, 0);
  EXPECT_EQ(p.SetPartName(L"WING"), 1);
  EXPECT_EQ(p.SetStatsCount(4), 1);
  EXPECT_EQ(p.GetPartName(), L"WING");
  EXPECT_EQ(p.GetStatsCount(), 4);
  p.AddWarnedProbeFile(L"PROBE1.PRB");
  p.AddWarnedProbeFile(L"probe1.prb");
  EXPECT_TRUE(p.IsProbeFileWarned(L"probe1.PRB"));
  EXPECT_FALSE(p.IsProbeFileWarned(L""));
  EXPECT_EQ(p.WarnedProbeFiles.size(), 1u);
}

}  // namespace

namespace {

TEST(Options, DefaultsFollowTheProgramUnits) {
  CVTXpart_program inch;
  EXPECT_DOUBLE_EQ(inch.GetOptionNumber(L"ScanDialogMaxIncr"), 0.1);
  EXPECT_DOUBLE_EQ(inch.GetOptionNumber(L"ToleranceForExecutingOutOfOrderInMM"), 10.0);
  EXPECT_DOUBLE_EQ(inch.ToleranceForExecutingOutOfOrderInMM, 10.0);
  EXPECT_EQ(inch.GetOptionText(L"ProbeMode"), L"DFL");
  EXPECT_DOUBLE_EQ(inch.GetOptionNumber(L"MaxAccelY"), 175.0);
  EXPECT_EQ(inch.GetOptionNumber(L"ScanDialogInitSampleHits"), 3);
  EXPECT_EQ(inch.GetOptionNumber(L"ScanDialogInitSampleHits#2"), 1);
  EXPECT_EQ(inch.RiruExportMode, 1);
  EXPECT_EQ(inch.SetupOptions & 3u, 3u);
  inch.InchFactor = 25.4;  // a millimetre program reads its lengths in millimetres
  inch.ReadOptions();
  EXPECT_DOUBLE_EQ(inch.GetOptionNumber(L"ScanDialogMaxIncr"), 2.54);
}

TEST(Options, AcceptedValuesOnly) {
  CVTXpart_program p;
  p.SetRiruExportVersion(4.5);
  EXPECT_EQ(p.GetRiruExportVersion(), 4.0);
  p.SetRiruExportVersion(5.0);
  EXPECT_EQ(p.GetRiruExportVersion(), 5.0);
  p.SetRiruImportVersion(2.0);
  EXPECT_EQ(p.GetRiruImportVersion(), 4.0);
  p.SetRiruExportMode(3);
  EXPECT_EQ(p.GetRiruExportMode(), 1);
  p.ExecutionSpeed = 57.9;
  EXPECT_EQ(p.GetExecutionSpeed(), 57);
  EXPECT_EQ(p.SetAnimatingProbe(1), 0);
  EXPECT_EQ(p.SetAnimatingProbe(0), 1);
  EXPECT_EQ(p.DimensionColors[0], static_cast<DWORD>(RGB(255, 255, 0)));
  EXPECT_EQ(p.DimensionColors[11], static_cast<DWORD>(RGB(0, 0, 255)));
}

}  // namespace

namespace {

TEST(DccDefaults, LengthsInProgramUnits) {
  CVTXpart_program p;
  EXPECT_EQ(p.GetDccDefault(L"DccEndAng"), 360);
  EXPECT_EQ(p.GetDccDefault(L"DccEndAng2"), 90);
  EXPECT_EQ(p.GetDccDefault(L"DccType"), 640);
  EXPECT_EQ(p.GetDccDefault(L"DccIJK1_2"), 1);
  EXPECT_EQ(p.GetDccDefault(L"DccPlnSpacer"), 1);
  EXPECT_EQ(p.DccFlagword, INOUT);  // a missing flag word
}

}  // namespace

namespace {

TEST(CommandReferences, ADyingCommandLeavesNoPointerBehind) {
  testcmd::RegisterAll();
  CVTXpart_program p;
  auto* a = new CValue(&p);
  auto* b = new CValue(&p);
  auto* c = new CValue(&p);
  for (CVTXcommand* x : {static_cast<CVTXcommand*>(a), static_cast<CVTXcommand*>(b), static_cast<CVTXcommand*>(c)}) {
    x->InsertAtEnd(0, 0);
    p.SetCurrentCommand(x);
  }
  CModalSettingsBase list(&p);
  list.ExecuteMode = 1;
  list.ExecutingCommand = b;
  list.ReportingCommand = b;
  list.EndCommand = b;
  list.CurrentFeature = b;
  list.JumpTarget = b;
  CModalSettingsBase* own = p.ActiveSettings;
  p.ActiveSettings = &list;
  p.StepCommand = b;
  p.StepFromCommand = b;
  p.MeasuringFeatureForArm[1] = b;
  p.OtherCommandReferences[20] = b;
  EXPECT_EQ(p.FindCommandReference(b->get_UID()), 2);
  EXPECT_EQ(p.FindCommandReference(0), -1);
  p.RemoveCommand(b);
  EXPECT_EQ(list.ExecutingCommand, c);  // the running list moves on
  EXPECT_EQ(list.ReportingCommand, c);
  EXPECT_EQ(list.EndCommand, c);
  EXPECT_EQ(list.CurrentFeature, nullptr);
  EXPECT_EQ(list.JumpTarget, nullptr);
  EXPECT_EQ(p.StepCommand, nullptr);
  EXPECT_EQ(p.StepFromCommand, nullptr);
  EXPECT_EQ(p.MeasuringFeatureForArm[1], nullptr);
  EXPECT_EQ(p.OtherCommandReferences[20], nullptr);
  EXPECT_EQ(p.CommandInSlot(15), nullptr);
  p.ClearCommandReference(15);  // slot 15 is empty as -1
  EXPECT_EQ(p.CommandInSlot(15), nullptr);
  p.ActiveSettings = own;
}

}  // namespace

namespace {

// Writes its ID as one RIRU line.
class CRiruLine : public CValue {
 public:
  CRiruLine(CVTXpart_program* p, int feature, int kind) : CValue(p), Feature(feature), Kind(kind) {}
  int feature() override { return Feature; }
  int get_meastype() override { return Kind; }
  void riru_out(int) override {
    GetOwner()->RiruOutputFile->CurrentLine = Id + L"\n";
    GetOwner()->RiruOutputFile->WriteLine();
  }
  int Feature, Kind;
};

TEST(RiruExport, CommandsInProgramOrderOrAsExecuted) {
  TempDir dir;
  CVTXpart_program p;
  std::vector<CRiruLine*> c;
  const int features[] = {0, 1, 1, 0};
  const int kinds[] = {0, 2, 4, 0};
  for (int i = 0; i < 4; ++i) {
    c.push_back(new CRiruLine(&p, features[i], kinds[i]));
    c.back()->Id.Format(L"C%d", i + 1);
    c.back()->InsertAtEnd(0, 0);
    p.SetCurrentCommand(c.back());
  }
  auto read = [&] {
    std::ifstream in(dir.Path("out.dmi"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  const CString file = dir.WPath("out.dmi");
  ASSERT_EQ(p.ExportRiruFile(0, file.GetString(), 0), 1);
  EXPECT_EQ(read(), "C1\nC2\nC3\nC4\nENDFIL\n");
  ASSERT_EQ(p.ExportRiruFile(1, file.GetString(), 0), 1);  // nothing executed: program order
  EXPECT_EQ(read(), "C1\nC2\nC3\nC4\nENDFIL\n");
  p.ExecutedCommandUids = {c[3]->get_UID(), c[1]->get_UID()};
  ASSERT_EQ(p.ExportRiruFile(1, file.GetString(), 0), 1);  // in the order reported
  EXPECT_EQ(read(), "C4\nC2\nENDFIL\n");
  ASSERT_EQ(p.ExportRiruFile(0, file.GetString(), 1), 1);  // executed ones in program order
  EXPECT_EQ(read(), "C2\nC4\nENDFIL\n");
  p.Options[L"RIRUFeatOutWDimens"].number = 1;  // features of measure kind 1 to 3 only
  ASSERT_EQ(p.ExportRiruFile(0, file.GetString(), 0), 1);
  EXPECT_EQ(read(), "C1\nC2\nC4\nENDFIL\n");
  EXPECT_EQ(p.ExportRiruFile(0, dir.WPath("missing/out.dmi").GetString(), 0), 0);
  EXPECT_EQ(p.RiruOutputFile, nullptr);
}

}  // namespace

namespace {

TEST(PointToAxis, FeetAndOffsets) {
  CPoint3 foot, direction;
  struct Case {
    CPoint3 point, origin, axis;
    CPoint3 foot;
  };
  const Case kCases[] = {
      {CPoint3(3, 4, 5), CPoint3(0, 0, 0), CPoint3(0, 0, 1), CPoint3(0, 0, 5)},
      {CPoint3(3, 4, 5), CPoint3(0, 0, 0), CPoint3(0, 0, 7), CPoint3(0, 0, 5)},  // not normalised
      {CPoint3(1, 1, 1), CPoint3(1, 1, 0), CPoint3(0, 0, 1), CPoint3(1, 1, 1)},  // on the axis
      {CPoint3(2, 5, 0), CPoint3(0, 0, 0), CPoint3(1, 0, 0), CPoint3(2, 0, 0)},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(DropPointOnAxis(nullptr, c.point, c.origin, c.axis, foot, direction), 1);
    EXPECT_NEAR((foot - c.foot).Length(), 0.0, 1e-12);
    EXPECT_NEAR((direction - c.axis).Length(), 0.0, 0.0);
  }
  const CPoint3 axis(0, 0, 1), ref(1, 0, 0), side(0, 1, 0);  // axis x reference = +Y
  EXPECT_NEAR(OffsetFromAxisPlane(CPoint3(5, 0, 3), CPoint3(), axis, ref), 0.0, 1e-12);
  EXPECT_NEAR(OffsetFromAxisPlane(CPoint3(5, 0, 3) + side * 2, CPoint3(), axis, ref), 2.0, 1e-12);
  EXPECT_NEAR(OffsetFromAxisPlane(CPoint3(5, 0, 3) - side * 2, CPoint3(), axis * 3, ref * 4), -2.0, 1e-12);
}

TEST(SmallClasses, UVRangeCallBackAndAutoSaveGuard) {
  testcmd::RegisterAll();
  CVTXpart_program p;
  EXPECT_EQ(p.UVRange.UStart, 0.1);
  EXPECT_EQ(p.UVRange.VEnd, 0.9);
  CValue c(&p);
  EXPECT_EQ(CVTXpart_program::DisplayTextCallBack(&c, 3), 1);
  EXPECT_EQ(CVTXpart_program::DisplayTextCallBack(&c, 2), 0);
  EXPECT_EQ(CVTXpart_program::DisplayTextCallBack(nullptr, 3), 0);
  {
    CAutoSaveGuard guard(&p);
    EXPECT_EQ(p.AutoSaveInProgress, 1);
  }
  EXPECT_EQ(p.AutoSaveInProgress, 0);
}

}  // namespace

namespace {

TEST(VisionRecord, ColoursAndTheRecord) {
  DWORD colours[4] = {};
  EXPECT_EQ(ComputeLampSectorColors(0, colours, 4, 50), 1);
  EXPECT_EQ(colours[0], static_cast<DWORD>(RGB(127, 127, 127)));
  EXPECT_EQ(ComputeLampSectorColors(0, colours, 4, 120), 1);  // above 100 counts as 100
  EXPECT_EQ(colours[0], static_cast<DWORD>(RGB(254, 254, 254)));  // whole part of 100 x 2.55
  EXPECT_EQ(ComputeLampSectorColors(-1, colours, 4, 50), 0);
  CVTXpart_program p;
  EXPECT_EQ(p.VisionTME.IsActive(), 0);
  p.VisionTME.Enabled = 1;
  p.VisionTME.AddPendingChanges(4);
  EXPECT_EQ(p.VisionTME.IsEnabledAndPending(), 1);
}

}  // namespace

namespace {

TEST(NewProgram, UnitsHeaderAndName) {
  CVTXpart_program first;
  CNewProgramChoice choice;
  choice.Millimetres = 1;
  choice.Text1 = L"WING";
  choice.Text2 = L"B";
  CVTXpart_program* made = nullptr;
  EXPECT_EQ(NewPartProgram(&made, choice), 1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->InchFactor, 25.4);
  EXPECT_EQ(made->Units, 1);
  EXPECT_EQ(made->Name, L"WING - B.");
  EXPECT_EQ(global_part_program_active, made);
  ASSERT_NE(made->FirstCommand, nullptr);
  EXPECT_EQ(made->FirstCommand->type(), 12345);
  EXPECT_EQ(made->FirstCommand->GetNext(), nullptr);
  EXPECT_EQ(made->HasProgramGuid, 1);
  EXPECT_DOUBLE_EQ(made->GetOptionNumber(L"ScanDialogMaxIncr"), 2.54);  // options in millimetres
  CVTXpart_program* second = nullptr;
  EXPECT_EQ(NewPartProgram(&second, choice), 0);  // the name is taken
  EXPECT_EQ(second->Name, L".");
  delete second;
  delete made;
  global_part_program_active = &first;
}

}  // namespace

namespace {

TEST(Export, CodesByExtension) {
  struct Case {
    const wchar_t* target;
    int code, expected;
  };
  const Case kCases[] = {{L"a.dmi", 0, 1}, {L"a.RIRU", 0, 1}, {L"x/y.igs", 0, 2}, {L"a.stp", 0, 11},
                         {L"a.Dxf", 0, 16}, {L"a.as3", 0, 20}, {L"a.doc", 0, 0},   {L"noext", 0, 0},
                         {L"a.dmi", 11, 19}, {L"a.txt", 12, 22}};
  for (const Case& c : kCases) EXPECT_EQ(CVTXpart_program::ExportCodeFor(c.target, c.code), c.expected) << c.target;
  CVTXpart_program p;
  EXPECT_FALSE(p.Export(L"a.dmi", 0));  // no exporter in this build
  EXPECT_FALSE(p.Export(L"", 0));
}

}  // namespace

namespace {
// The guided bar and the edit window's timer as the current command moves.
struct CursorFollowers {
  static int live, busy, takes, viewState, started, killed, offered;
  static UINT_PTR nextId;
  static void Install() {
    live = 1, busy = 0, takes = 0, viewState = 0, started = 0, killed = 0, offered = 0, nextId = 40;
    auto& s = ProgramServices();
    s.GuidedBarLive = [](CVTXpart_program*) { return live; };
    s.GuidedBarBusy = [](CVTXpart_program*) { return busy; };
    s.GuidedBarTakesMove = [](CVTXpart_program*, CVTXcommand*) { return ++offered, takes; };
    s.EditWindowViewState = [](CVTXpart_program*) { return viewState; };
    s.StartEditWindowTimer = [](CVTXpart_program*, UINT_PTR id, UINT ms) -> UINT_PTR {
      ++started;
      return id == CVTXpart_program::kCurrentCommandTimer && ms == 1500 ? ++nextId : 0;
    };
    s.KillEditWindowTimer = [](CVTXpart_program*, UINT_PTR) { ++killed; };
  }
  static void Remove() {
    auto& s = ProgramServices();
    s.GuidedBarLive = nullptr;
    s.GuidedBarBusy = nullptr;
    s.GuidedBarTakesMove = nullptr;
    s.EditWindowViewState = nullptr;
    s.StartEditWindowTimer = nullptr;
    s.KillEditWindowTimer = nullptr;
  }
};
int CursorFollowers::live, CursorFollowers::busy, CursorFollowers::takes, CursorFollowers::viewState,
    CursorFollowers::started, CursorFollowers::killed, CursorFollowers::offered;
UINT_PTR CursorFollowers::nextId;

class CNullSink : public CCommandTextSink {
 public:
  int NewCommand(CVTXcommand*) override { return 1; }
  LONGLONG AddField(const wchar_t*, int, int, void*, int, int) override { return 1; }
  int NewLine() override { return 1; }
  int EndCommand() override { return 1; }
};
}  // namespace

TEST(CurrentCommand, MovesRestartTheEditWindowTimerAndTheGuidedBarMayTakeThemOver) {
  CVTXpart_program p;
  CNullSink window;
  auto* a = new testcmd::CValue(&p);
  a->InsertAtEnd(0, 0);
  auto* b = new testcmd::CValue(&p);
  b->InsertAtEnd(0, 0);
  p.SetCurrentCommand(a);

  CursorFollowers::Install();
  // Without an edit window the move is only stored.
  p.SetCurrentCommand(b);
  EXPECT_EQ(p.GetCurrentCommand(), b);
  EXPECT_EQ(CursorFollowers::started, 0);
  p.EditWindow = &window;
  p.SetCurrentCommand(a);
  EXPECT_EQ(CursorFollowers::started, 1);
  EXPECT_EQ(p.CurrentCommandTimerId, 41u);
  p.SetCurrentCommand(b);  // a second move within the time restarts the timer
  EXPECT_EQ(CursorFollowers::killed, 1);
  EXPECT_EQ(p.CurrentCommandTimerId, 42u);
  const int offered = CursorFollowers::offered;
  p.SetCurrentCommand(b);  // no move in the command view: nothing offered
  EXPECT_EQ(CursorFollowers::offered, offered);

  // The bar takes the move over: the old command stays and the next call is ignored.
  CursorFollowers::takes = 1;
  p.SetCurrentCommand(a);
  EXPECT_EQ(p.GetCurrentCommand(), b);
  p.SetCurrentCommand(a);
  EXPECT_EQ(p.GetCurrentCommand(), b);
  CursorFollowers::takes = 0;

  // Busy bar, running program, or a bar that is not live: no timer.
  const int startedBefore = CursorFollowers::started;
  CursorFollowers::busy = 1;
  p.SetCurrentCommand(a);
  CursorFollowers::busy = 0;
  CursorFollowers::live = 0;
  p.SetCurrentCommand(b);
  EXPECT_EQ(p.GetCurrentCommand(), b);
  EXPECT_EQ(CursorFollowers::started, startedBefore);
  CursorFollowers::Remove();
  p.EditWindow = nullptr;
}
