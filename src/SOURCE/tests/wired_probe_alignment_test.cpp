// The probe data and the alignments answering, in the started program, what earlier
// areas ask of them.
#include "SOURCE/testing/HeadlessApp.h"
#include "alignments/recall_align.h"
#include "alignments/start_align.h"
#include "core/Globals.h"
#include "core/callbacks/AlignmentFollowUps.h"
#include "core/callbacks/ClosestTip.h"
#include "core/callbacks/Marking.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/end_align.h"
#include "core/program/GraphicsServices.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/vocabulary/AppGlobals.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/search_id.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"
#include "probes/TipData.h"
#include "probes/load_probes.h"

#include <gtest/gtest.h>

namespace {

class WiredProbeAlignment : public HeadlessAppTest {};

// A plain alignment step (a type between a block's start and its end).
struct StepCommand : CVTXcommand {
  using CVTXcommand::CVTXcommand;
  int type() override { return 5; }
};

struct Program {
  Program() { p.ActiveSettings = new CModalSettingsBase(&p); }  // the program deletes it
  template <class T>
  T* Add(T* c) {
    c->InsertAtEnd(0, 0);
    p.SetCurrentCommand(c);
    return c;
  }
  CVTXpart_program p;
};

TEST_F(WiredProbeAlignment, TipGeometryGivesNominalRadiusAndVectorInTheAlignment) {
  const auto geometry = CommandServices().probe.TipGeometry;
  ASSERT_TRUE(geometry);
  Program t;
  CVTXtip_data tip(&t.p);
  tip.set_diam(4.0);
  tip.get_ijk(0) = CPoint3(0, 0, 1);
  double radius = -1;
  CPoint3 vector;
  // Without an alignment in force the vector stays in machine coordinates.
  geometry(&t.p, &tip, &radius, &vector);
  EXPECT_DOUBLE_EQ(radius, 2.0);
  EXPECT_DOUBLE_EQ(vector.z, 1.0);
  // With the identity alignment in force the vector is unchanged.
  auto* a = t.Add(new CVTXstart_align(&t.p, NO_FLAGS, CTransform(), CTransform(), L"A1"));
  t.p.ActiveSettings->SetCurrentAlignment(a, 0, 0);
  vector = CPoint3();
  geometry(&t.p, &tip, nullptr, &vector);
  EXPECT_NEAR(vector.x, 0.0, 1e-12);
  EXPECT_NEAR(vector.z, 1.0, 1e-12);
  // No tip: nothing is touched.
  radius = -1;
  geometry(&t.p, nullptr, &radius, &vector);
  EXPECT_DOUBLE_EQ(radius, -1);
}

TEST_F(WiredProbeAlignment, StepsOfAnAlignmentBlockAreInsideIt) {
  const auto inside = MarkingServices().InsideAlignmentBlock;
  ASSERT_TRUE(inside);
  Program t;
  auto* before = t.Add(new StepCommand(&t.p));
  auto* start = t.Add(new CVTXstart_align(&t.p, NO_FLAGS, CTransform(), CTransform(), L"A1"));
  auto* step1 = t.Add(new StepCommand(&t.p));
  auto* step2 = t.Add(new StepCommand(&t.p));
  auto* end = t.Add(new CVTXend_align(&t.p));
  auto* after = t.Add(new StepCommand(&t.p));
  const struct {
    CVTXcommand* command;
    bool expected;
  } cases[] = {{before, false}, {start, false}, {step1, true}, {step2, true}, {end, false}, {after, false},
               {nullptr, false}};
  for (const auto& c : cases) EXPECT_EQ(inside(&t.p, c.command), c.expected);
}

TEST_F(WiredProbeAlignment, DefaultAlignmentIsTheMainProgramsAlignmentInForce) {
  const auto transform = GraphicsServices().DefaultAlignmentTransform;
  ASSERT_TRUE(transform);
  Program t;
  CTransform out;
  EXPECT_EQ(transform(&t.p, out), 0);
  const CTransform machine(CPoint3(1, 0, 0), CPoint3(10, 20, 30), 0);
  auto* a = t.Add(new CVTXstart_align(&t.p, NO_FLAGS, CTransform(), machine, L"A1"));
  t.p.ActiveSettings->SetCurrentAlignment(a, 0, 0);
  ASSERT_EQ(transform(&t.p, out), 1);
  EXPECT_TRUE(out == a->get_alignment(0, 1));
  const CPoint3 mapped = out.go_trans(CPoint3(10, 20, 30));
  EXPECT_NEAR(mapped.x, 0.0, 1e-9);
  EXPECT_NEAR(mapped.y, 0.0, 1e-9);
  EXPECT_NEAR(mapped.z, 0.0, 1e-9);
}

TEST_F(WiredProbeAlignment, SavedAlignmentFoldersFollowTheSearchOrder) {
  const auto folders = AlignmentServices().AlignmentFolders;
  ASSERT_TRUE(folders);
  const DWORD savedOrder = global_search_order;
  const CString savedUser = global_recall_alignment_user_search_directory;
  global_recall_alignment_user_search_directory = L"/user/alignments/";
  Program t;
  t.p.Path = L"/programs/";
  const struct {
    DWORD order;
    std::vector<CString> expected;
  } cases[] = {
      {0x1, {L"/programs/"}},
      {0x3, {L"/programs/", L"/user/alignments/"}},
      {0x2, {L"/user/alignments/"}},
      {0x0, {L"/user/alignments/"}},
      {0x3 | 0x18, {L"/programs/", L"/user/alignments/"}},  // other kinds' bits play no part
  };
  for (const auto& c : cases) {
    global_search_order = c.order;
    EXPECT_EQ(folders(&t.p), c.expected) << c.order;
  }
  global_search_order = savedOrder;
  global_recall_alignment_user_search_directory = savedUser;
}

TEST_F(WiredProbeAlignment, NearestLoadedTipIsTheActiveTipOfTheProbeAbove) {
  const auto nearest = HelperServices().NearestLoadedTip;
  ASSERT_TRUE(nearest);
  Program t;
  auto* tip = new CVTXtip_data(&t.p);  // the probe owns its tips
  auto* probe = t.Add(new CVTXload_probes(&t.p, NO_FLAGS, L"P1", nullptr, tip, tip));
  auto* step = t.Add(new StepCommand(&t.p));
  // Not executing: no command to search from.
  t.p.SetActiveTipForArm(t.p.GetCurrentArmNumber(), tip);
  EXPECT_EQ(nearest(&t.p), nullptr);
  t.p.ActiveSettings->ExecutingCommand = step;
  EXPECT_EQ(nearest(&t.p), tip);
  // The probe's own line is not above itself.
  t.p.ActiveSettings->ExecutingCommand = probe;
  EXPECT_EQ(nearest(&t.p), nullptr);
  // A tip the arm has active that is not one of the probe's.
  t.p.ActiveSettings->ExecutingCommand = step;
  CVTXtip_data other(&t.p);
  t.p.SetActiveTipForArm(t.p.GetCurrentArmNumber(), &other);
  EXPECT_EQ(nearest(&t.p), nullptr);
  t.p.SetActiveTipForArm(t.p.GetCurrentArmNumber(), nullptr);
  t.p.ActiveSettings->ExecutingCommand = nullptr;
}

// A probe of fixed tips pointing along the given directions.
class FixedTipProbe : public CTipSearchProbe {
 public:
  explicit FixedTipProbe(CVTXpart_program* program) : down(program), side(program) {
    tips = {Tip{1, 0, 0, 0, true, false, &down}, Tip{2, 90, 90, 0, true, false, &side}};
  }
  bool GetJoint(int, Joint*) override { return false; }
  int NumberOfTips() override { return 2; }
  bool TipComponentExists(int n) override { return n == 1 || n == 2; }
  void SetJoints(double, double, double) override {}
  bool TipPlacement(int n, CTransform* t) override {
    double d[2][3] = {{0, 0, 1}, {1, 0, 0}};
    t->SetIdentity();
    t->LevelToVector(d[n - 1], nullptr, 0);
    return true;
  }
  std::vector<Tip> Tips() override { return tips; }
  DWORD FirstTipType(int) override { return 0; }
  bool IsNCSensor() override { return false; }
  bool HasWristData(bool) override { return false; }
  int SolveWrist(const double*, std::vector<WristSolution>*) override { return 0; }
  void AddPh9(double, double, double) override {}
  CVTXtip_data* SearchTip(const CString&) override { return nullptr; }
  void Reload() override {}
  void SaveTips() override {}
  CString TipId(CVTXtip_data* t, int) override { return t == &down ? L"T1" : L"T2"; }
  CVTXtip_data down, side;
  std::vector<Tip> tips;
};

FixedTipProbe* g_fixedProbe = nullptr;

TEST_F(WiredProbeAlignment, ClosestTipPicksTheTipAlongTheApproach) {
  const auto closest = CommandServices().probe.ClosestTip;
  ASSERT_TRUE(closest);
  Program t;
  // No active probe: no tip.
  EXPECT_EQ(closest(&t.p, CPoint3(0, 0, 1), CPoint3(1, 0, 0), 10.0), nullptr);
  FixedTipProbe probe(&t.p);
  g_fixedProbe = &probe;
  auto& services = ClosestTipServices();
  const auto savedProbe = services.ActiveProbe;
  const auto savedTolerance = services.TipAngleTolerance;
  services.ActiveProbe = [](CVTXpart_program*) -> CTipSearchProbe* { return g_fixedProbe; };
  EXPECT_EQ(closest(&t.p, CPoint3(0, 0, 1), CPoint3(1, 0, 0), 10.0), &probe.down);
  EXPECT_EQ(closest(&t.p, CPoint3(0.99, 0, 0.1), CPoint3(0, 1, 0), 10.0), &probe.side);
  // The program's own tolerance is back after the search.
  EXPECT_EQ(services.TipAngleTolerance, savedTolerance);
  services.ActiveProbe = savedProbe;
  g_fixedProbe = nullptr;
}

// A command's record through the program file's archive, and back into a fresh one.
template <class T>
std::unique_ptr<T> RoundTrip(CVTXpart_program& p, T& c, ULONGLONG* bytes = nullptr) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    c.Serialize(ar);
    ar.Close();
  }
  if (bytes) *bytes = file.GetLength();
  file.SeekToBegin();
  auto copy = std::make_unique<T>(&p);
  CArchive ar(&file, CArchive::load);
  copy->Serialize(ar);
  return copy;
}

TEST_F(WiredProbeAlignment, ARecallIsAnAlignmentTheIdSearchFindsByTheNameItRecalls) {
  Program t;
  CTransform machine;
  machine.SetOrigin(CPoint3(10, 20, 30));
  auto* start = t.Add(new CVTXstart_align(&t.p, NO_FLAGS, CTransform(), machine, L"A1"));
  auto* internal = t.Add(new CVTXrecall_align(&t.p, NO_FLAGS, nullptr, L"A1", 0));
  auto* external = t.Add(new CVTXrecall_align(&t.p, EXTERNAL, L"FIXTURE", L"PART:fixture", 0));

  // The started program makes the command of type 10.
  std::unique_ptr<CVTXcommand> made(CreateCommandByType(&t.p, CVTXrecall_align::kType, nullptr));
  ASSERT_TRUE(dynamic_cast<CVTXrecall_align*>(made.get()));

  // An internal recall stands for the alignment it names and takes its transforms.
  EXPECT_EQ(internal->recalled_alignment, start);
  EXPECT_TRUE(internal->get_alignment(0, 1) == machine);
  EXPECT_EQ(internal->is_alignment(), 1);
  EXPECT_TRUE(internal->get_id(0, 0).IsEmpty());

  // The id search finds an external recall by its file reference and by the name of
  // the alignment it recalls, in any case; an internal recall has no name of its own.
  EXPECT_EQ(search_id(&t.p, L"PART:fixture", 1, 0, nullptr), external);
  EXPECT_EQ(search_id(&t.p, L"fixture", 1, 0, nullptr), external);
  EXPECT_EQ(search_id(&t.p, L"A1", 1, 0, nullptr), start);
  EXPECT_EQ(search_id(&t.p, L"MISSING", 1, 0, nullptr), nullptr);

  // The program file keeps the recall: names, reference, units and transforms; a file
  // of schema 915 holds no transforms, 916 does.
  external->set_alignment(0, machine, 0);
  const struct {
    int schema;
    bool transforms;
  } schemas[] = {{915, false}, {916, true}};
  ULONGLONG size[2] = {};
  for (int i = 0; i < 2; ++i) {
    t.p.SchemaNumber = schemas[i].schema;
    auto copy = RoundTrip(t.p, *external, &size[i]);
    EXPECT_EQ(copy->alignment_name, CString(L"FIXTURE"));
    EXPECT_EQ(copy->file_name, CString(L"PART:fixture"));
    EXPECT_EQ(copy->units, external->units);
    EXPECT_EQ(copy->get_alignment(0, 0) == machine, schemas[i].transforms) << schemas[i].schema;
  }
  EXPECT_EQ(size[1] - size[0], 2 * 12 * sizeof(double));
  auto internalCopy = RoundTrip(t.p, *internal);
  EXPECT_EQ(internalCopy->recalled_alignment, start);
}

}  // namespace
