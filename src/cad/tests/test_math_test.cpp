#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <memory>

#include "cad/CCadDelete.h"
#include "cad/CTestMath.h"
#include "platform/ui/CButton.h"
#include "suite/GEOMIXU/GEOMIXUShape.h"
#include "suite/GEOMIXU/tests/TestShapes.h"

// Qt's font set-up keeps a cache for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

constexpr int kStatus = 1076;
constexpr int kFirstValue = 1057;

void Press(CWnd* dlg, int id) { static_cast<CButton*>(dlg->GetDlgItem(id))->Click(); }

CString ItemText(const CWnd* dlg, int id) {
  CString text;
  dlg->GetDlgItemText(id, text);
  return text;
}

CString Text(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

struct MathTest : ::testing::Test {
  void SetUp() override {
    // Status texts that tell the outcomes apart.
    AfxSetStringLoader([](UINT id, CString& text) {
      text.Format(L"text %u", id);
      return TRUE;
    });
    model = CADCollCreate();
    box = CADObjFromShape(MakeTestBox(10.0));       // 0..10 on each axis
    sphere = CADObjFromShape(MakeTestSphere(5.0));  // radius 5 about the origin
    cadDelete = std::make_unique<CCadDelete>(model);
    cadDelete->Create();
    Press(cadDelete.get(), CCadDelete::kMathTestBox);
    dialog = cadDelete->GetTestMath();
    ASSERT_NE(dialog, nullptr);
  }
  void TearDown() override {
    AfxSetStringLoader({});
    cadDelete.reset();
    CADObjDelete(box);
    CADObjDelete(sphere);
    CADCollDestroy(model);
  }
  void Pick(int modeButton, CADOBJ object, std::initializer_list<double> p, std::initializer_list<double> v) {
    Press(dialog, modeButton);
    const double* pp = p.begin();
    const double* vv = v.begin();
    cadDelete->OnPickElement(object, 1, pp, vv);
  }
  double Value(int i) const {
    const CString text = ItemText(dialog, kFirstValue + i);
    return std::wcstod(text.GetString(), nullptr);
  }

  CADCOLL model = 0;
  CADOBJ box = 0, sphere = 0;
  std::unique_ptr<CCadDelete> cadDelete;
  CTestMath* dialog = nullptr;
};

TEST_F(MathTest, CheckBoxOpensOneDialogAndOkGivesTheBoxBack) {
  EXPECT_TRUE(dialog->IsWindowCreated());
  EXPECT_EQ(cadDelete->IsDlgButtonChecked(CCadDelete::kMathTestBox), 1u);
  EXPECT_FALSE(cadDelete->GetDlgItem(CCadDelete::kMathTestBox)->IsWindowEnabled());
  Press(cadDelete.get(), CCadDelete::kMathTestBox);  // a second click opens no second dialog
  EXPECT_EQ(cadDelete->GetTestMath(), dialog);

  Press(dialog, IDOK);
  EXPECT_EQ(cadDelete->GetTestMath(), nullptr);
  EXPECT_EQ(cadDelete->IsDlgButtonChecked(CCadDelete::kMathTestBox), 0u);
  EXPECT_TRUE(cadDelete->GetDlgItem(CCadDelete::kMathTestBox)->IsWindowEnabled());

  const double p[3] = {5, 5, 20}, v[3] = {0, 0, -1};
  cadDelete->OnPickElement(box, 1, p, v);  // no dialog: the pick goes nowhere
  Press(cadDelete.get(), CCadDelete::kMathTestBox);
  ASSERT_NE(cadDelete->GetTestMath(), nullptr);
  EXPECT_EQ(cadDelete->GetTestMath()->GetMode(), CTestMath::kDrop);
}

TEST_F(MathTest, RadioButtonsSetTheModeOneAtATime) {
  EXPECT_EQ(dialog->GetMode(), CTestMath::kDrop);
  EXPECT_EQ(dialog->IsDlgButtonChecked(1151), 1u);
  const struct {
    int button, mode;
  } cases[] = {{1152, 1}, {1153, 2}, {1154, 3}, {1155, 4}, {1176, 5}, {1151, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    Press(dialog, c.button);
    EXPECT_EQ(dialog->GetMode(), c.mode);
    for (int id : {1151, 1152, 1153, 1154, 1155, 1176}) {
      EXPECT_EQ(dialog->IsDlgButtonChecked(id), id == c.button ? 1u : 0u) << id;
    }
  }
}

TEST_F(MathTest, PicksShowTheFoundPointAndMarkIt) {
  const double s = 5 / std::sqrt(7 * 7 + 2.5 * 2.5);
  const struct Case {
    const char* name;
    int button;
    bool onSphere;
    double p[3], v[3];
    double result[3];
  } cases[] = {
      // A drop on a surface starts from the fixed test point (7, 2.5, 0).
      {"drop on box", 1151, false, {1, 1, 30}, {0, 0, -1}, {7, 2.5, 0}},
      {"drop on sphere", 1151, true, {1, 1, 30}, {0, 0, -1}, {7 * s, 2.5 * s, 0}},
      {"pierce box", 1152, false, {5, 5, 20}, {0, 0, -1}, {5, 5, 10}},
      {"pierce sphere", 1152, true, {0, 0, 20}, {0, 0, -1}, {0, 0, 5}},
      {"cut box across x", 1153, false, {4, 3, 12}, {0, 0, -1}, {4, 3, 10}},
      // Pierced at (5, 1, 10), lifted to (5.05, 0.975, 10.2): the edge y = 0 is nearest.
      {"drop on box boundary", 1154, false, {5, 1, 20}, {0, 0, -1}, {5.05, 0, 10}},
      {"pierce box boundary", 1155, false, {10.5, 4, 20}, {0, 0, -1}, {10, 4, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pick(c.button, c.onSphere ? sphere : box, {c.p[0], c.p[1], c.p[2]}, {c.v[0], c.v[1], c.v[2]});
    EXPECT_EQ(dialog->GetResult(), CAD_FOUND);
    EXPECT_EQ(ItemText(dialog, kStatus), Text(1298));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Value(6 + i), c.result[i], 1e-6) << i;
    double q[3], n[3];
    ASSERT_TRUE(CADCollGetTestPnt(model, q, n));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(q[i], c.result[i], 1e-6) << i;
  }
}

TEST_F(MathTest, ValuesAreShownWithSixDecimals) {
  Pick(1152, box, {5, 5, 20}, {0, 0, -1});
  EXPECT_EQ(ItemText(dialog, kFirstValue + 0), CString("5.000000"));
  EXPECT_EQ(ItemText(dialog, kFirstValue + 5), CString("-1.000000"));
  EXPECT_EQ(ItemText(dialog, kFirstValue + 8), CString("10.000000"));
  EXPECT_EQ(ItemText(dialog, kFirstValue + 11), CString("1.000000"));
}

TEST_F(MathTest, PierceRestoresTheKernelRounding) {
  CADSetRounding(1, 5);
  Pick(1152, sphere, {1.23456789, 0, 20}, {0, 0, -1});
  EXPECT_EQ(Value(8), std::round(std::sqrt(25 - 1.23456789 * 1.23456789) * 1000) / 1000);
  int mode = 0, digits = 0;
  CADGetRounding(&mode, &digits);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(digits, 5);
  CADSetRounding(0, -1);
}

TEST_F(MathTest, MissesFailuresAndNoObjectClearTheValues) {
  const struct Case {
    const char* name;
    int button;
    CADOBJ object;
    double v[3];
    CString status;
  } cases[] = {
      {"pierce beside the box", 1152, 1, {0, 0, -1}, Text(1292)},
      {"pierce along no direction", 1152, 1, {0, 0, 0}, Text(1186)},
      {"no object", 1151, 0, {0, 0, -1}, CString()},
      {"mode none", 1176, 1, {0, 0, -1}, CString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pick(1152, box, {5, 5, 20}, {0, 0, -1});  // fill the values first
    ASSERT_FALSE(ItemText(dialog, kFirstValue).IsEmpty());
    Pick(c.button, c.object ? box : 0, {50, 50, 20}, {c.v[0], c.v[1], c.v[2]});
    EXPECT_EQ(ItemText(dialog, kStatus), c.status);
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(ItemText(dialog, kFirstValue + i).IsEmpty()) << i;
  }
}

}  // namespace
