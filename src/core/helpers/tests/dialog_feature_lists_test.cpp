#include "core/helpers/DialogFeatureLists.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/command/command.h"
#include "core/program/GraphicsDrawRequest.h"
#include "core/program/part_program.h"
#include "platform/ui/CDialog.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

class WidgetsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { AfxEnsureWidgetsApplication(); }
};
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new WidgetsEnvironment);

// A dialog with a feature list of five features and a dimension list of three.
struct DialogListsTest : ::testing::Test {
  DialogListsTest() : dialog(L"Construct") {
    dialog.AddListBox(IDC_FEATURE_LIST);
    dialog.AddListBox(IDC_DIMENSION_LIST);
    for (int i = 0; i < 5; ++i) {
      features.push_back(new CVTXcommand(&program));
      records[i].Command = features.back();
      dialog.AddListItem(IDC_FEATURE_LIST, L"F", false, reinterpret_cast<DWORD_PTR>(&records[i]));
    }
    for (int i = 0; i < 3; ++i) {
      dimensions.push_back(new CVTXcommand(&program));
      dialog.AddListItem(IDC_DIMENSION_LIST, L"D", false, reinterpret_cast<DWORD_PTR>(dimensions.back()));
    }
  }
  ~DialogListsTest() override {
    for (CVTXcommand* c : features) delete c;
    for (CVTXcommand* c : dimensions) delete c;
  }
  CVTXpart_program program;
  CDialog dialog;
  CFeatureListRecord records[5];
  std::vector<CVTXcommand*> features, dimensions;
};

TEST_F(DialogListsTest, PickedFeaturesComeBackInPickingOrder) {
  const std::vector<std::vector<int>> picks = {{3, 0, 4}, {1}, {4, 3, 2, 1, 0}};
  for (const auto& pick : picks) {
    for (int i = 0; i < 5; ++i) dialog.SetSel(IDC_FEATURE_LIST, i, FALSE);
    std::vector<CVTXcommand*> in;
    for (int i : pick) in.push_back(features[static_cast<size_t>(i)]);
    set_dialog_features(&program, &dialog, static_cast<int>(in.size()), in.data());
    CVTXcommand** out = nullptr;
    ASSERT_EQ(get_dialog_features(&program, &dialog, &out), static_cast<int>(in.size()));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::vector<CVTXcommand*>(out, out + in.size()), in);
    EXPECT_EQ(out[in.size()], nullptr);  // the spare slots are zero
  }
}

TEST_F(DialogListsTest, HeadingsUnknownCommandsAndTheSharedArray) {
  CVTXcommand stranger(&program);
  records[2].Heading = 1;
  CVTXcommand* in[] = {features[2], &stranger, features[4]};
  set_dialog_features(&program, &dialog, 3, in);
  EXPECT_EQ(dialog.GetSelCount(IDC_FEATURE_LIST), 2);  // the stranger selects nothing
  CVTXcommand** first = nullptr;
  ASSERT_EQ(get_dialog_features(&program, &dialog, &first), 1);  // the heading is not picked
  EXPECT_EQ(first[0], features[4]);

  dialog.SetSel(IDC_FEATURE_LIST, 4, FALSE);
  dialog.SetSel(IDC_FEATURE_LIST, 1, TRUE);
  CVTXcommand** second = nullptr;
  ASSERT_EQ(get_dialog_features(&program, &dialog, &second), 1);
  EXPECT_EQ(second, first);  // the one shared array, overwritten
  EXPECT_EQ(first[0], features[1]);
}

TEST_F(DialogListsTest, InactiveListReadsTheGraphicsSelection) {
  dialog.SetSel(IDC_FEATURE_LIST, 0, TRUE);
  dialog.EnableDlgItem(IDC_FEATURE_LIST, FALSE);
  CVTXcommand** out = reinterpret_cast<CVTXcommand**>(&program);
  EXPECT_EQ(get_dialog_features(&program, &dialog, &out), 0);  // nothing selected in the view
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(get_dialog_features(&program, nullptr, &out), 0);
}

TEST_F(DialogListsTest, InactiveListTakesThePicksOfTheGraphicsView) {
  CGDispView view;
  program.GraphicsView = &view;
  view.SetData(program.DisplayData.get());
  long ids[3];
  for (int i = 0; i < 3; ++i) {
    CGraphicsDrawRequest r;
    r.List = 3;  // features
    r.Owner = features[static_cast<size_t>(i)];
    ids[i] = program.AddGraphicsPoint(r, CPoint3(i, 0, 0), 1.0);
  }
  program.SelectGraphicsElement(ids[2], 0);
  program.SelectGraphicsElement(ids[0], 0);
  dialog.EnableDlgItem(IDC_FEATURE_LIST, FALSE);
  const struct {
    int ordered;
    CVTXcommand* first;
    CVTXcommand* second;
  } cases[] = {{1, features[2], features[0]}, {0, features[0], features[2]}};
  for (const auto& c : cases) {
    program.EnableOrderedGraphicsSelection(c.ordered);
    CVTXcommand** out = nullptr;
    ASSERT_EQ(get_dialog_features(&program, &dialog, &out), 2) << c.ordered;
    EXPECT_EQ(out[0], c.first) << c.ordered;
    EXPECT_EQ(out[1], c.second) << c.ordered;
  }
  program.GraphicsView = nullptr;
}

TEST_F(DialogListsTest, CheckListKeepsCheckValues) {
  CDialog checklist(L"Checks");
  checklist.AddListBox(IDC_FEATURE_CHECKLIST);
  for (int i = 0; i < 5; ++i)
    checklist.AddListItem(IDC_FEATURE_CHECKLIST, L"F", false, reinterpret_cast<DWORD_PTR>(&records[i]));
  CVTXcommand* in[] = {features[4], features[1]};
  int values[] = {7, 9};
  set_dialog_features_checklist(&program, &checklist, 2, in, values);
  CVTXcommand** out = nullptr;
  int* checks = nullptr;
  ASSERT_EQ(get_dialog_features_checklist(&program, &checklist, &out, &checks), 2);
  ASSERT_NE(checks, nullptr);
  EXPECT_EQ(out[0], features[4]);
  EXPECT_EQ(out[1], features[1]);
  EXPECT_EQ(checks[0], 7);
  EXPECT_EQ(checks[1], 9);
  delete[] checks;
  EXPECT_EQ(get_dialog_features_checklist(&program, &checklist, &out, nullptr), 2);  // no values asked for
}

TEST_F(DialogListsTest, DimensionsComeBackInListOrder) {
  CVTXcommand* in[] = {dimensions[2], dimensions[0]};
  set_dialog_dimensions(&dialog, 2, in);
  CVTXcommand** out = nullptr;
  ASSERT_EQ(get_dialog_dimensions(&dialog, &out), 2);
  EXPECT_EQ(out[0], dimensions[0]);
  EXPECT_EQ(out[1], dimensions[2]);
  delete[] out;

  for (int i = 0; i < 3; ++i) dialog.SetSel(IDC_DIMENSION_LIST, i, FALSE);
  EXPECT_EQ(get_dialog_dimensions(&dialog, &out), 0);
  EXPECT_EQ(out, nullptr);
}

}  // namespace
