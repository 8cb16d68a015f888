#include <gtest/gtest.h>

#include <vector>

#include "core/callbacks/HitReports.h"
#include "core/callbacks/ProbeKinds.h"

namespace {

struct HitWorld {
  bool slave = false, drops = false;
  std::vector<std::wstring> lines;
  std::vector<std::vector<double>> posted;
  unsigned flags = 0;
  int draws = 0;
};
HitWorld* w = nullptr;

class HitReportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = &world;
    CHitReportServices& s = HitReportServices();
    s = CHitReportServices();
    s.IsSlaveStation = [](CVTXpart_program*) { return w->slave; };
    s.DropsHits = [](CVTXpart_program*) { return w->drops; };
    s.SendArmRelayLine = [](CMachineInterface*, const CString& l) { w->lines.push_back(l.GetString()); };
    s.PostLearnHit = [](CVTXpart_program*, double* r) {
      w->posted.emplace_back(r, r + HIT_RECORD_SIZE);
      delete[] r;  // the receiver frees the record
      return true;
    };
    s.ShowReadoutPosition = [](CVTXpart_program*, CMachineInterface*, const double*, unsigned f) { w->flags = f; };
  }
  void TearDown() override { HitReportServices() = CHitReportServices(); }
  HitWorld world;
};

}  // namespace

TEST_F(HitReportsTest, HitBecomesARecordWithTheVectorAsShank) {
  double p[3] = {1, 2, 3}, v[3] = {0, 0, 1}, ab[2] = {45, 90};
  send_hit(nullptr, p, v, ab, 0.0, 0, 1, nullptr, 1);
  ASSERT_EQ(world.posted.size(), 1u);
  const std::vector<double>& r = world.posted[0];
  EXPECT_EQ(r[HIT_X], 1);
  EXPECT_EQ(r[HIT_K], 1);
  EXPECT_EQ(r[HIT_SHANK_K], 1);
  EXPECT_EQ(r[HIT_WRIST_A], 45);
  EXPECT_EQ(r[HIT_MARKER], 99.0);
}

TEST_F(HitReportsTest, DroppedDuringExecutionAndRelayedOnASlave) {
  double p[3] = {1, 2, 3}, v[3] = {0, 0, 1};
  world.drops = true;
  send_hit(nullptr, p, v, nullptr, 0.0, 0, 1, nullptr, 0);
  EXPECT_TRUE(world.posted.empty());
  world.drops = false;
  world.slave = true;
  send_hit(nullptr, p, v, nullptr, 0.0, 0, 1, nullptr, 0);
  EXPECT_TRUE(world.posted.empty());
  ASSERT_EQ(world.lines.size(), 1u);
  EXPECT_EQ(world.lines[0].substr(0, 3), L"HIT");
  EXPECT_NE(world.lines[0].find(L",SVNULL\n"), std::wstring::npos);
}

TEST_F(HitReportsTest, OlderReadoutFormUsesAllFlags) {
  double p[3] = {1, 2, 3};
  update_readouts(p, nullptr, 0.0, nullptr, 7, true, 0, 0, 0, 0, nullptr, 0);
  EXPECT_EQ(world.flags, 15u);
  world.slave = true;
  UpdateReadouts(nullptr, p, nullptr, nullptr, 1, 0, 0, 0, 0, nullptr, 0);
  ASSERT_EQ(world.lines.size(), 1u);
  EXPECT_EQ(world.lines[0].substr(0, 2), L"RO");
}

TEST(FieldOfView, RedrawnOnlyForRealChanges) {
  CFovCache cache;
  CFovState s;
  s.sizeLimit = 0.5;
  EXPECT_TRUE(FovNeedsRedraw(cache, s));
  EXPECT_FALSE(FovNeedsRedraw(cache, s));
  struct Case { double dx; double angle; int arm; bool redraw; };
  const Case cases[] = {{0.001, 0, 0, false}, {0.0011, 0, 0, true}, {0, 0.002, 0, true}, {0, 0, 2, true}};
  for (const auto& c : cases) {
    CFovCache k = cache;
    CFovState n = s;
    n.position[0] += c.dx;
    n.angle += c.angle;
    n.arm += c.arm;
    EXPECT_EQ(FovNeedsRedraw(k, n), c.redraw) << c.dx << " " << c.angle << " " << c.arm;
  }
}

TEST(ProbeKinds, TipTypeBitsGiveTheKind) {
  struct Case { DWORD type; bool vision; bool flag; unsigned kind; };
  const Case cases[] = {
      {0x10000, true, false, PROBE_VISION},        {0x10000, false, false, PROBE_CONTACT},
      {0x800, false, false, PROBE_WQ735},          {0x20000, false, false, PROBE_LASER_SPOT},
      {0x20000 | 0x2000000, false, false, PROBE_LASER_STRIPE}, {0x20, false, true, PROBE_CONTACT_TRIGGER},
      {0, false, true, PROBE_CONTACT_FLAGGED},
  };
  for (const auto& c : cases) EXPECT_EQ(ProbeKindOfTipType(c.type, c.vision, c.flag), c.kind) << std::hex << c.type;
}

TEST(ProbeKinds, CachedKindAndMergedContactKinds) {
  static unsigned cache = 0;
  static DWORD tip = 0x20;
  ProbeKindServices().ProbeKindCache = [](CVTXpart_program*, int) { return &cache; };
  ProbeKindServices().ActiveTipType = [](CVTXpart_program*, int, DWORD* t) {
    *t = tip;
    return true;
  };
  auto* program = reinterpret_cast<CVTXpart_program*>(0x1);
  EXPECT_EQ(GetActiveProbeType(program, -1, false, false), 0u);  // never computed
  EXPECT_EQ(GetActiveProbeType(program, -1, true, false), PROBE_CONTACT_ANY);
  EXPECT_EQ(GetActiveProbeType(program, -1, false, true), PROBE_CONTACT_TRIGGER);
  ProbeKindServices() = CProbeKindServices();
  ResetMachineKindCaches();
}
