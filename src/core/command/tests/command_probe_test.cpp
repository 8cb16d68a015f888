#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/GenArray.h"
#include "core/command/basic_feature.h"
#include "core/program/part_program.h"

namespace {
// A stand-in probe: tips are numbered handles in a list.
std::vector<CVTXtip_data*> g_tips;
CPoint3 g_tipVector(0, 0, 1);
int g_removed = 0;
CVTXtip_data* Tip(long n) { return reinterpret_cast<CVTXtip_data*>(n); }

struct ProbeFixture : ::testing::Test {
  CCommandServices saved = CommandServices();
  ProbeFixture() {
    g_tips = {Tip(1)};
    g_removed = 0;
    auto& probe = CommandServices().probe;
    probe.CountTips = [](CVTXpart_program*) { return static_cast<long>(g_tips.size()); };
    probe.TipGeometry = [](CVTXpart_program*, CVTXtip_data*, double* r, CPoint3* v) { *r = 1.0, *v = g_tipVector; };
    probe.ExecuteCommandNow = [](CVTXpart_program*, CVTXtip_data*, int, CVTXcommand*) { return 0; };
    probe.RemoveTip = [](CVTXpart_program*, CVTXtip_data* t) {
      g_tips.erase(std::remove(g_tips.begin(), g_tips.end(), t), g_tips.end());
      ++g_removed;
    };
  }
  ~ProbeFixture() override { CommandServices() = saved; }
};

class Shaped : public CVTXbasic_feature {
 public:
  Shaped(CVTXpart_program* p, int kind) : CVTXbasic_feature(p), m_kind(kind) {}
  int feature() override { return m_kind; }
  int m_kind;
};

class Hit : public CVTXcommand {
 public:
  Hit(CVTXpart_program* p, int t) : CVTXcommand(p), m_type(t) {}
  int type() override { return m_type; }
  int m_type;
};
}  // namespace

TEST_F(ProbeFixture, TipAnglesAgainstTheOptimumVector) {
  CVTXpart_program p;
  struct Case { int kind; double tipAngle; double override; int ok; };
  const Case cases[] = {
      {1, 90.0, 0, 1},   // a point allows up to 90.05 degrees
      {1, 91.0, 0, 0},
      {2, 0.04, 0, 1},   // a circle allows 0.05 degrees
      {2, 1.0, 0, 0},
      {2, 25.0, 30, 1},  // an override replaces the optimum angle
      {1, 45.0, 30, 0},
  };
  for (const auto& k : cases) {
    Shaped f(&p, k.kind);
    const double a = k.tipAngle * 0.017453292519943295;
    g_tipVector = CPoint3(std::sin(a), 0, std::cos(a));
    int reason = 5;
    EXPECT_EQ(f.IsTipVectorOK(Tip(1), reason, 0, 0.0, k.override), k.ok) << k.kind << " " << k.tipAngle;
  }
  CVTXcommand plain(&p);
  int reason = 0;
  EXPECT_EQ(plain.IsTipVectorOK(Tip(1), reason, 0, 0, 0), 0);
}

TEST_F(ProbeFixture, TipsAddedForTheCheckAreRemovedAgain) {
  CVTXpart_program p;
  Shaped f(&p, 1);
  g_tipVector = CPoint3(0, 0, 1);
  CommandServices().probe.ClosestTip = [](CVTXpart_program*, const CPoint3&, const CPoint3&, double) {
    g_tips.push_back(Tip(2));  // made for a wrist position
    return Tip(2);
  };
  EXPECT_EQ(f.CheckVector(nullptr), 1);
  EXPECT_EQ(g_removed, 1);
  EXPECT_EQ(g_tips.size(), 1u);

  CommandServices().probe.ClosestTip = [](CVTXpart_program*, const CPoint3&, const CPoint3&, double) {
    return Tip(1);  // already on the probe: stays
  };
  EXPECT_EQ(f.CheckVector(nullptr), 1);
  EXPECT_EQ(g_removed, 1);

  f.sbit(NO_APPROACH_VECTOR_FLIP, 1);
  CommandServices().probe.ClosestTip = nullptr;
  EXPECT_EQ(f.CheckVector(nullptr), 1);
}

TEST_F(ProbeFixture, ProbeKindsAndArms) {
  CVTXpart_program p;
  CVTXcommand c(&p);
  EXPECT_TRUE(c.IsCommandValidForArm(true, 1, nullptr));
  c.SetSupportedProbeTypes(8);
  static unsigned kind = 1;
  CommandServices().probe.ActiveProbeType = [](CVTXpart_program*, int) { return kind; };
  static int shown = 0;
  CommandServices().MessageBox = [](CVTXpart_program*, unsigned id, const wchar_t*, unsigned) { shown = static_cast<int>(id); return 1; };
  EXPECT_FALSE(c.IsCommandValidForArm(false, 1, nullptr));
  EXPECT_EQ(shown, 1868);
  kind = 8;
  EXPECT_TRUE(c.IsCommandValidForArm(true, 1, nullptr));
}

TEST_F(ProbeFixture, HitsAreCountedInTheirBlock) {
  CVTXpart_program p;
  std::vector<CVTXcommand*> c;
  for (int t : {20, 104, 105, 104, 213}) {
    c.push_back(new Hit(&p, t));
    c.back()->InsertAtEnd(0, 0);
  }
  int count = -1, position = -1;
  c[0]->CountHits(c[2], count, position);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(position, 2);
  CVTXcommand other(&p);
  EXPECT_EQ(other.GetStartPos(), CPoint3());
}

namespace {
// A moving feature whose nominal probe-centre points are a fixed list; it records the
// arguments of the last point request.
class Mover : public CVTXcommand {
 public:
  Mover(CVTXpart_program* p, std::vector<CPoint3> points, bool moves)
      : CVTXcommand(p), m_points(std::move(points)), m_moves(moves) {}
  int is_feature() override { return 1; }
  int generates_motion() override { return m_moves ? 1 : 0; }
  void get_points(int kind, int set, int mode, CVTXcommand*, int* count, CVTXGenArray*& array, int) override {
    m_request = {kind, set, mode};
    *count = static_cast<int>(m_points.size());
    if (m_points.empty()) return;
    array = new CVTXGenArray(3 * sizeof(double), 16);
    array->SetSize(*count);
    for (int i = 0; i < *count; ++i) array->SetItem(i, &m_points[i].x);
  }
  void gp(int kind, int set, int mode, CVTXcommand*, CPoint3& p, int) override {
    if (kind == 0 && set == 2 && mode == 13) p = CPoint3(7, 8, 9);
  }
  std::vector<CPoint3> m_points;
  bool m_moves;
  std::vector<int> m_request;
};
}  // namespace

TEST(MotionEnds, FirstAndLastNominalPointElseLocation) {
  struct Case {
    std::vector<CPoint3> points;
    bool moves;
    CPoint3 start, end;
  };
  const Case cases[] = {
      {{{1, 2, 3}, {4, 5, 6}, {-1, 0, 2}}, true, {1, 2, 3}, {-1, 0, 2}},
      {{{1, 2, 3}}, true, {1, 2, 3}, {1, 2, 3}},
      {{}, true, {7, 8, 9}, {7, 8, 9}},        // no points: the nominal location
      {{{1, 2, 3}}, false, {0, 0, 0}, {0, 0, 0}},  // a feature that does not move
  };
  CVTXpart_program p;
  for (const auto& c : cases) {
    Mover m(&p, c.points, c.moves);
    EXPECT_EQ(m.GetStartPos(), c.start) << c.points.size();
    EXPECT_EQ(m.GetEndPos(), c.end) << c.points.size();
    if (c.moves) EXPECT_EQ(m.m_request, (std::vector<int>{12, 2, 11}));
  }
}
