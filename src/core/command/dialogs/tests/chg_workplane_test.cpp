#include <gtest/gtest.h>

#include <QTimer>

#include "alignments/workplane.h"
#include "core/command/ChgWorkplane.h"
#include "core/command/CommandServices.h"
#include "core/command/dialogs/ChgWorkplaneDlg.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/ui/CButton.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"
#include "suite/resources/ResourceLibrary.h"

// The system's font configuration keeps a cache for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

std::vector<int> g_madeCurrent;

CString ItemText(const CWnd& dlg, int id) {
  CString text;
  dlg.GetDlgItemText(id, text);
  return text;
}

void Press(CWnd& dlg, int id) { static_cast<CButton*>(dlg.GetDlgItem(id))->Click(); }

class ChgWorkplane : public ::testing::Test {
 protected:
  CCommandServices saved = CommandServices();
  HINSTANCE resources = nullptr;
  void SetUp() override {
    g_madeCurrent.clear();
    CommandServices().SetCurrentWorkplane = [](CVTXpart_program*, int w) { g_madeCurrent.push_back(w); };
    const CString names[6] = {L"TOP", L"RIGHT", L"BACK", L"BOTTOM", L"LEFT", L"FRONT"};
    CString* words[6] = {&S_ES_TOP, &S_ES_RIGHT, &S_ES_BACK, &S_ES_BOTTOM, &S_ES_LEFT, &S_ES_FRONT};
    for (int i = 0; i < 6; ++i) *words[i] = names[i];
    resources = LoadResourceLibrary(VTX_PROJECT_RESOURCES L"/resource.txt");
    AfxSetResourceHandle(resources);
  }
  void TearDown() override {
    CommandServices() = saved;
    AfxSetResourceHandle(nullptr);
    if (resources) FreeResourceLibrary(resources);
  }
};

struct ProposalCase {
  double v[3];
  int proposed;
  int opposite;
  const wchar_t* button;
};
const ProposalCase kProposals[] = {
    {{0, 0, -1}, 0, 3, L"BOTTOM"},
    {{1, 1, 0}, 1, 4, L"LEFT"},         // x wins a tie with y
    {{0.5, 0.5, 0.5}, 1, 4, L"LEFT"},   // and x or y a tie with z
    {{0.1, 0.2, 0.2}, 2, 5, L"FRONT"},  // y wins its tie with z
    {{0, -3, 1}, 2, 5, L"FRONT"},       // signs play no part
    {{-2, 1, 0}, 1, 4, L"LEFT"},
};

}  // namespace

TEST_F(ChgWorkplane, ProposesAPlaneAndOffersItsOpposite) {
  for (const auto& c : kProposals) {
    CVTXpart_program program;
    CChgWorkplaneDlg dialog(&program, c.v);
    EXPECT_EQ(dialog.m_workplane, c.proposed) << c.v[0] << "," << c.v[1] << "," << c.v[2];
    AfxRunModalSteps([&] {
      EXPECT_EQ(ItemText(dialog, CChgWorkplaneDlg::IDC_OPPOSITE), CString(c.button));
      EXPECT_FALSE(ItemText(dialog, CChgWorkplaneDlg::IDC_MESSAGE).IsEmpty());
      EXPECT_EQ(dialog.m_opposite, c.opposite);
      Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
}

TEST_F(ChgWorkplane, TextsOfEveryPlaneAndNoneOutsideTheRange) {
  const int opposites[6] = {3, 4, 5, 0, 1, 2};
  const UINT messages[6] = {4800, 4804, 4802, 4803, 4801, 4805};
  for (int w = 0; w < 6; ++w) {
    UINT message = 0;
    CString button;
    int opposite = -1;
    ASSERT_TRUE(ChgWorkplaneTexts(w, &message, &button, &opposite));
    EXPECT_EQ(opposite, opposites[w]);
    EXPECT_EQ(message, messages[w]);
  }
  int opposite = 9;
  EXPECT_FALSE(ChgWorkplaneTexts(6, nullptr, nullptr, &opposite));
  EXPECT_FALSE(ChgWorkplaneTexts(-1, nullptr, nullptr, &opposite));
  EXPECT_EQ(opposite, 9);
}

TEST_F(ChgWorkplane, OppositeButtonInsertsThatPlaneAndMakesItCurrent) {
  CVTXpart_program program;
  const double down[3] = {0, 0, -1};
  CChgWorkplaneDlg dialog(&program, down);
  AfxRunModalSteps([&] {
    EXPECT_EQ(ItemText(dialog, CChgWorkplaneDlg::IDC_MESSAGE),
              CString(L"The hit points along +Z. Change the workplane to TOP?"));
    Press(dialog, CChgWorkplaneDlg::IDC_OPPOSITE);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  CVTXcommand* last = program.GetLastCommand();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->type(), 21);
  EXPECT_EQ(last->get_workplane(), 3);
  EXPECT_EQ(g_madeCurrent, std::vector<int>{3});
}

TEST_F(ChgWorkplane, OkInsertsTheProposalAndCancelNothing) {
  const double along[3] = {0, 1, 0};
  {
    CVTXpart_program program;
    CChgWorkplaneDlg dialog(&program, along);
    AfxRunModalSteps([&] { Press(dialog, IDCANCEL); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(program.GetFirstCommand(), nullptr);
    EXPECT_TRUE(g_madeCurrent.empty());
  }
  CVTXpart_program program;
  CChgWorkplaneDlg dialog(&program, along);
  AfxRunModalSteps([&] { Press(dialog, IDOK); });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  ASSERT_NE(program.GetLastCommand(), nullptr);
  EXPECT_EQ(program.GetLastCommand()->get_workplane(), 2);
  EXPECT_EQ(g_madeCurrent, std::vector<int>{2});
}

TEST(WorkplaneCommand, PlaneSurvivesTheProgramFile) {
  CVTXpart_program program;
  CVTXworkplane stored(&program, CBitVector(), 5);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    stored.Serialize(ar);
  }
  file.SeekToBegin();
  CVTXworkplane loaded(&program);
  CArchive ar(&file, CArchive::load);
  loaded.Serialize(ar);
  EXPECT_EQ(loaded.plane, 5);
  EXPECT_EQ(loaded.type(), 21);
}
