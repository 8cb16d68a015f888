#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>

#include "core/callbacks/ClosestTip.h"

namespace {

constexpr double kDeg = 3.141592653589793 / 180.0;

// A wrist whose tip points along (sin A cos B, sin A sin B, -cos A), or fixed tips.
class FakeProbe : public CTipSearchProbe {
 public:
  bool joints = true;
  Joint b{90, 0, 0}, a{7.5, -90, 90};
  std::vector<Tip> tips;
  std::deque<int> storage;
  std::map<std::wstring, CVTXtip_data*> names;
  std::vector<std::vector<double>> fixed;  // directions of fixed tips
  double jb = 0, ja = 0, jc = 0;
  int reloads = 0, saves = 0;

  CVTXtip_data* NewTip(const CString& name, int number, double ta, double tb, bool calibrated) {
    storage.push_back(number);
    auto* data = reinterpret_cast<CVTXtip_data*>(&storage.back());
    tips.push_back(Tip{number, ta, tb, 0, calibrated, false, data});
    names[name.GetString()] = data;
    return data;
  }
  bool GetJoint(int which, Joint* j) override {
    if (!joints || which == 3) return false;
    *j = which == 1 ? b : a;
    return true;
  }
  int NumberOfTips() override { return joints ? 1 : static_cast<int>(fixed.size()); }
  bool TipComponentExists(int n) override { return n >= 1 && n <= NumberOfTips(); }
  void SetJoints(double nb, double na, double nc) override { jb = nb, ja = na, jc = nc; }
  bool TipPlacement(int n, CTransform* t) override {
    double d[3];
    if (joints) {
      d[0] = std::sin(ja * kDeg) * std::cos(jb * kDeg);
      d[1] = std::sin(ja * kDeg) * std::sin(jb * kDeg);
      d[2] = -std::cos(ja * kDeg);
    } else {
      for (int i = 0; i < 3; ++i) d[i] = fixed[static_cast<size_t>(n - 1)][static_cast<size_t>(i)];
    }
    t->SetIdentity();
    t->LevelToVector(d, nullptr, 0);
    return true;
  }
  std::vector<Tip> Tips() override { return tips; }
  DWORD FirstTipType(int) override { return 0; }
  bool IsNCSensor() override { return false; }
  bool HasWristData(bool) override { return false; }
  int SolveWrist(const double*, std::vector<WristSolution>*) override { return 2; }
  void AddPh9(double ta, double tb, double) override {
    const CString name = TipName(1, ta, tb, 0, false);
    if (!names.count(name.GetString())) NewTip(name, 1, ta, tb, false);
  }
  CVTXtip_data* SearchTip(const CString& name) override {
    auto it = names.find(name.GetString());
    return it == names.end() ? nullptr : it->second;
  }
  void Reload() override { ++reloads; }
  void SaveTips() override { ++saves; }
  CString TipId(CVTXtip_data* t, int) override {
    for (auto& [n, d] : names)
      if (d == t) return CString(n.c_str());
    return CString();
  }
};

FakeProbe* g_probe = nullptr;
double g_tolerance = 15;

class ClosestTipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_probe = &probe;
    g_tolerance = 15;
    ClosestTipServices().ActiveProbe = [](CVTXpart_program*) -> CTipSearchProbe* { return g_probe; };
    ClosestTipServices().TipAngleTolerance = [](CVTXpart_program*) { return g_tolerance; };
  }
  void TearDown() override { ClosestTipServices() = CClosestTipServices(); }
  FakeProbe probe;
};

}  // namespace

TEST(ClosestTip, NamesCarryOneDecimalPlace) {
  struct Case { int tip; double a, b, c; bool third; const wchar_t* name; };
  const Case cases[] = {
      {1, 22.5, -90, 0, false, L"T1A22.5B-90"}, {1, 0, 180, 0, false, L"T1A0B180"},
      {2, -0.04, 7.26, -90, true, L"T2A0B7.3C-90"}, {3, 105, 0, 0, true, L"T3A105B0C0"},
      // Angles of a damaged probe file: the widest that is written, and beyond it.
      {4, 1e99, -1e62, 0, false, nullptr}, {5, 1e100, 0, 0, false, L"T5A0B0"},
  };
  for (const auto& c : cases) {
    const CString name = TipName(c.tip, c.a, c.b, c.c, c.third);
    if (c.name) {
      EXPECT_EQ(name, CString(c.name)) << c.name;
    } else {
      CString expected;
      expected.Format(L"T%dA%.0fB%.0f", c.tip, c.a, c.b);
      EXPECT_EQ(name, expected);
    }
  }
}

TEST_F(ClosestTipTest, GridSearchCreatesTheTipAtTheBestPosition) {
  CString id = L"unchanged";
  const double vector[3] = {1, 0, 0};
  CVTXtip_data* tip = get_closest_tip(nullptr, id, vector, 0, 0, nullptr, 1, 0, 0);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(id, CString(L"T1A90B0"));
  EXPECT_EQ(probe.reloads, 1);
  EXPECT_EQ(probe.saves, 1);
  EXPECT_EQ(probe.ja, 0);  // the joints are back home
}

TEST_F(ClosestTipTest, CalibratedTipWithinToleranceIsKept) {
  CVTXtip_data* existing = probe.NewTip(L"T1A82.5B0", 1, 82.5, 0, true);
  CString id;
  const double vector[3] = {1, 0, 0};
  EXPECT_EQ(get_closest_tip(nullptr, id, vector, 0, 0, nullptr, 1, 0, 0), existing);
  EXPECT_EQ(id, CString(L"T1A82.5B0"));
  // Not keeping calibrated tips, or a tighter tolerance: the best position wins.
  EXPECT_NE(get_closest_tip(nullptr, id, vector, 0, 0, nullptr, 0, 0, 0), existing);
  g_tolerance = 5;
  EXPECT_EQ(get_closest_tip(nullptr, id, vector, 0, 0, nullptr, 1, 0, 0), probe.SearchTip(L"T1A90B0"));
}

TEST_F(ClosestTipTest, TrialModeNeitherReloadsNorSaves) {
  CString id;
  const double vector[3] = {0, 0, -1};
  ASSERT_NE(get_closest_tip(nullptr, id, vector, 0, 0, nullptr, 1, 0, 1), nullptr);
  EXPECT_EQ(probe.reloads, 0);
  EXPECT_EQ(probe.saves, 0);
  EXPECT_EQ(id, CString(L"T1A0B0"));
}

TEST_F(ClosestTipTest, FixedTipsPickTheClosestDirection) {
  probe.joints = false;
  probe.fixed = {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}};
  probe.NewTip(L"T1", 1, 0, 0, true);
  CVTXtip_data* second = probe.NewTip(L"T2", 2, 0, 0, true);
  CString id;
  const double vector[3] = {0.9, 0.1, 0};
  EXPECT_EQ(get_closest_tip(nullptr, id, vector, 0, 0, nullptr, 1, 0, 0), second);
  EXPECT_EQ(id, CString(L"T2"));
  ClosestTipServices().ActiveProbe = nullptr;
  CString untouched = L"same";
  EXPECT_EQ(get_closest_tip(nullptr, untouched, vector, 0, 0, nullptr, 1, 0, 0), nullptr);
  EXPECT_EQ(untouched, CString(L"same"));
}
