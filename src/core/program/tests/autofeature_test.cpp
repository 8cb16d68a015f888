#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/callbacks/ProbeKinds.h"
#include "core/program/AutoFeatureKinds.h"
#include "core/program/MachineInterfaceBase.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/program/tests/TestCommands.h"
#include "probes/TipData.h"

namespace {

// Tip types that give each probe kind (the vision bit needs a vision machine).
constexpr DWORD kTrigger = 0x20, kContact = 0x0, kVision = 0x10000, kWQ735 = 0x800, kStripe = 0x1000000,
                kSpot = 0x20000;

struct Probe {
  static inline DWORD TipType = kContact;
  static inline bool HasTip = true;
  static inline unsigned Cache = 0;
};

class CFakeMachine : public CMachineInterfaceBase {
 public:
  void SendWaitEnd() override {}
};

struct FakePage {
  int Bits;
};

struct Recorder {
  static inline std::vector<std::string> Created;
  static inline int PagesMade = 0;
  static inline int PagesDeleted = 0;
  static inline int Mode = 0;
  static inline int Replaced = 0;
};

class AutoFeatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Probe::TipType = kContact;
    Probe::HasTip = true;
    Recorder::Created.clear();
    Recorder::PagesMade = Recorder::PagesDeleted = Recorder::Mode = Recorder::Replaced = 0;
    ResetMachineKindCaches();
    CProbeKindServices& p = ProbeKindServices();
    p.ActiveTipType = [](CVTXpart_program*, int, DWORD* t) {
      *t = Probe::TipType;
      return Probe::HasTip;
    };
    p.ProbeKindCache = [](CVTXpart_program*, int) { return &Probe::Cache; };
    p.VisionMachine = [](int* model) {
      *model = 0;
      return true;
    };
    CAutoFeatureServices& s = AutoFeatureServices();
    s.CreatePage = [](const char*, CVTXpart_program*, CAutoFeature*, int bits) {
      ++Recorder::PagesMade;
      return reinterpret_cast<CPropertyPage*>(new FakePage{bits});
    };
    s.DeletePage = [](CPropertyPage* page) {
      ++Recorder::PagesDeleted;
      delete reinterpret_cast<FakePage*>(page);
    };
    s.CreateCommand = [](CVTXpart_program* program, const AutoFeatureCommandEntry& entry) -> CVTXcommand* {
      std::string name = entry.CommandClass;
      if (entry.SlotForm >= 0) name += "/" + std::to_string(entry.SlotForm);
      Recorder::Created.push_back(name);
      return new testcmd::CValue(program);
    };
    s.ModeValue = [](CModalSettingsBase*) { return Recorder::Mode; };
    s.ReplaceEditReferences = [](CVTXpart_program*, CVTXcommand*, CVTXcommand*) { ++Recorder::Replaced; };
    program = std::make_unique<CVTXpart_program>(L"af.prg");
    settings = new CModalSettingsBase(program.get());  // the program deletes it
    program->ActiveSettings = settings;
  }
  void TearDown() override {
    program.reset();
    ProbeKindServices() = CProbeKindServices();
    AutoFeatureServices() = CAutoFeatureServices();
    ResetMachineKindCaches();
  }
  void Activate(DWORD tipType) {
    Probe::TipType = tipType;
    GetActiveProbeType(program.get(), -1, true, true);
  }
  // What each descriptor of the program creates with the probe active, in list order.
  std::vector<std::string> CreatedByAll(DWORD tipType) {
    Activate(tipType);
    Recorder::Created.clear();
    for (CAutoFeature* kind : program->AutoFeatureKinds) delete kind->CreateFeature();
    return Recorder::Created;
  }
  CAutoFeature* Kind(UINT toolbarId) { return program->FindAutoFeatureKind(toolbarId, false); }

  std::unique_ptr<CVTXpart_program> program;
  CModalSettingsBase* settings = nullptr;
};

TEST_F(AutoFeatureTest, ProgramBuildsTheKindsInMenuOrderUnlessHidden) {
  ASSERT_EQ(program->AutoFeatureKinds.size(), 21u);
  std::vector<UINT> ids;
  for (CAutoFeature* kind : program->AutoFeatureKinds) ids.push_back(kind->GetToolbarId());
  EXPECT_EQ(ids, (std::vector<UINT>{26004, 26005, 26003, 26000, 26002, 26006, 26001, 26016, 26017, 26007, 26011,
                                    26015, 26014, 26013, 26012, 26022, 26018, 26021, 26009, 26008, 26010}));
  CVTXpart_program hidden(L"script.prg", 1);
  EXPECT_TRUE(hidden.AutoFeatureKinds.empty());
}

TEST_F(AutoFeatureTest, CommandsMadeForEachProbeKind) {
  struct Case {
    DWORD tip;
    std::vector<std::string> made;
  };
  const Case cases[] = {
      {kSpot, {"CVTXAFSurfacePointLaser"}},
      {kWQ735,
       {"CVTXAFVectorPointContact", "CVTXAFEdgePointContact", "CVTXauto_angle", "CVTXAFCircleContact",
        "CVTXauto_round_slot", "CVTXauto_square_slot", "CVTXAFPolygonContact"}},
      {kStripe,
       {"CVTXAFSurfacePointLaser", "CVTXAFEdgePointLaser", "CVTXAFPlaneLaser", "CVTXAFCircleLaser",
        "CVTXAFSlotLaser/0", "CVTXAFSlotLaser/1", "CVTXAFFlushAndGapLaser", "CVTXAFSphereLaser"}},
      {kVision,
       {"CVTXAFSurfacePointVision", "CVTXAFEdgePointVision", "CVTXAFLineVision", "CVTXAFCircleVision",
        "CVTXAFSlotVision/0", "CVTXAFSlotVision/1", "CVTXAFProfile2DVision", "CVTXAFBlobVision"}},
  };
  for (const Case& c : cases) EXPECT_EQ(CreatedByAll(c.tip), c.made) << "tip type " << c.tip;
}

TEST_F(AutoFeatureTest, HighPointMadeForTriggerProbeThoughNotInItsMask) {
  Activate(kTrigger);
  CAutoFeature* high = Kind(26006);
  ASSERT_NE(high, nullptr);
  EXPECT_EQ(high->SupportedProbeKinds(), 6);
  EXPECT_EQ(high->GetKindOptions(), 10);
  delete high->CreateFeature();
  EXPECT_EQ(Recorder::Created, std::vector<std::string>{"CVTXAFHighPointContact"});
  EXPECT_EQ(program->FindAutoFeatureKind(26006, true), nullptr);
}

TEST_F(AutoFeatureTest, BlobIsNeverOfferedButFoundUnrestricted) {
  Activate(kVision);
  EXPECT_EQ(program->FindAutoFeatureKind(26021, true), nullptr);
  ASSERT_NE(Kind(26021), nullptr);
  EXPECT_FALSE(program->IsAutoFeatureKindOffered(26021));
  EXPECT_TRUE(program->IsAutoFeatureKindOffered(26007));
  EXPECT_FALSE(program->IsAutoFeatureKindOffered(12345));
  EXPECT_EQ(program->GetKindProbeKinds(26007), 0x3F);
  EXPECT_EQ(program->GetKindProbeKinds(26000), 0);  // angle point: contact only
}

TEST_F(AutoFeatureTest, SharedKindTypesFindTheFirstKindOfTheList) {
  Activate(kContact);
  EXPECT_EQ(program->FindAutoFeatureKindByType(643, false)->GetToolbarId(), 26000u);
  EXPECT_EQ(program->FindAutoFeatureKindByType(605, true)->GetToolbarId(), 26000u);
  Activate(kWQ735);
  EXPECT_EQ(program->FindAutoFeatureKindByType(643, true)->GetToolbarId(), 26001u);
  EXPECT_EQ(program->FindAutoFeatureKindByType(999, false), nullptr);
}

TEST_F(AutoFeatureTest, PagesByProbeBitsAndDeletedOnce) {
  CAutoFeature* vector = Kind(26004);
  ASSERT_NE(vector->GetPage(9), nullptr);
  EXPECT_EQ(vector->GetPage(9), vector->ContactPage1);  // bit 1 before bit 8
  EXPECT_EQ(vector->ContactPage1, vector->ContactPage4);
  EXPECT_EQ(reinterpret_cast<FakePage*>(vector->GetPage(16))->Bits, 16);
  EXPECT_EQ(vector->GetPage(8), nullptr);
  CAutoFeature* surface = Kind(26005);
  EXPECT_NE(surface->GetPage(32), surface->GetPage(64));  // two laser pages
  program.reset();
  EXPECT_GT(Recorder::PagesMade, 0);
  EXPECT_EQ(Recorder::PagesDeleted, Recorder::PagesMade);
}

TEST_F(AutoFeatureTest, SortedNamesForTheActiveProbe) {
  Activate(kStripe);
  CString names;
  program->GetSortedKindNames(names);
  CString expected;
  const wchar_t* sorted[] = {L"CIRCLE", L"EDGE POINT", L"FLUSH AND GAP", L"PLANE",
                             L"ROUND SLOT", L"SPHERE", L"SQUARE SLOT", L"SURFACE POINT"};
  for (const wchar_t* n : sorted) {
    if (!expected.IsEmpty()) expected += L'\x0001';
    expected += n;
  }
  EXPECT_EQ(names.str(), expected.str());

  EXPECT_EQ(program->BuildSortedKindList(647), 3);  // plane
  EXPECT_EQ(program->GetSortedKindType(3), 647);
  EXPECT_EQ(program->GetSortedKindType(0), 648);
  EXPECT_EQ(program->BuildSortedKindList(640), 8);  // vector point: not offered
  EXPECT_EQ(program->GetSortedKindType(8), 0);
}

TEST_F(AutoFeatureTest, ToolbarButtonUsableOnlyWhenLearningWithProbeAndAlignment) {
  testcmd::CValue probe(program.get()), alignment(program.get());
  settings->ActiveProbe = &probe;
  settings->CurrentAlignment = &alignment;
  Activate(kContact);
  EXPECT_FALSE(program->CanUseAutoFeatureButton(26007));  // no tip
  CMachineInterfaceBase* created = program->MachineInterfaceForArm[0];
  CFakeMachine machine;
  CVTXtip_data tip(program.get());
  machine.ActiveTip = &tip;
  program->MachineInterfaceForArm[0] = &machine;
  EXPECT_TRUE(program->CanUseAutoFeatureButton(26007));
  EXPECT_TRUE(program->CanUseAutoFeatureButton(26006));
  Recorder::Mode = 1;
  EXPECT_FALSE(program->CanUseAutoFeatureButton(26006));  // high point under MODE 1
  EXPECT_TRUE(program->CanUseAutoFeatureButton(26007));
  Recorder::Mode = 0;
  EXPECT_FALSE(program->CanUseAutoFeatureButton(26018));  // vision-only kind
  settings->ExecuteMode = 1;
  EXPECT_FALSE(program->CanUseAutoFeatureButton(26007));
  settings->ExecuteMode = 0;
  settings->CurrentAlignment = nullptr;
  EXPECT_FALSE(program->CanUseAutoFeatureButton(26007));
  settings->CurrentAlignment = &alignment;
  settings->ActiveProbe = nullptr;
  EXPECT_FALSE(program->CanUseAutoFeatureButton(26007));
  program->MachineInterfaceForArm[0] = created;
}

TEST_F(AutoFeatureTest, WorkingFeatureRecordedInTheExecuteList) {
  Activate(kContact);
  testcmd::CValue before(program.get());
  settings->CurrentFeature = &before;
  CAutoFeature* circle = Kind(26007);
  EXPECT_EQ(circle->GetFeature(false), nullptr);
  CVTXcommand* first = circle->GetFeature(true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(settings->CurrentFeature, first);
  EXPECT_EQ(circle->PreviousSettingsFeature, &before);
  program->SetDialogCommand(first);
  CVTXcommand* second = circle->GetFeature(true);
  EXPECT_EQ(Recorder::Replaced, 1);
  EXPECT_EQ(program->GetDialogCommand(), nullptr);
  EXPECT_EQ(settings->CurrentFeature, second);
  settings->CurrentFeature = nullptr;
  // The working feature still held goes with the program.
}

TEST_F(AutoFeatureTest, HandingOverKeepsOrReleasesTheWorkingFeature) {
  Activate(kContact);
  CAutoFeature* circle = Kind(26007);
  // Kept: the working feature is now the program's and becomes the last feature.
  std::unique_ptr<CVTXcommand> handed(circle->GetFeature(true));
  ASSERT_NE(handed, nullptr);
  auto* next = new testcmd::CValue(program.get());
  circle->HandOverFeature(next, true, false);
  EXPECT_EQ(circle->LastFeature, handed.get());
  EXPECT_EQ(circle->LastFeatureType, handed->type());
  EXPECT_EQ(circle->WorkingFeature, next);
  EXPECT_EQ(program->GetDialogCommand(), next);
  EXPECT_EQ(settings->CurrentFeature, next);
  EXPECT_EQ(circle->PreviousSettingsFeature, handed.get());
  // Discarded: the working feature is deleted (the sanitizer sees a leak otherwise).
  auto* third = new testcmd::CValue(program.get());
  circle->HandOverFeature(third, false, true);
  EXPECT_EQ(circle->WorkingFeature, third);
  EXPECT_EQ(circle->PreviousSettingsFeature, nullptr);  // the list forgot the deleted feature
  EXPECT_EQ(settings->CurrentFeature, third);
  circle->LastFeature = nullptr;
  settings->CurrentFeature = nullptr;
}

}  // namespace
