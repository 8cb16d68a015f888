// The versions the save-as dialog offers and the rules of the program open dialog.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/files/ProgramOpenChoice.h"
#include "core/files/SaveAsVersions.h"
#include "core/program/tests/TempDir.h"
#include "core/vocabulary/Vocabulary.h"
#include "core/vocabulary/VocabularyLoader.h"
#include "suite/resources/ResourceLibrary.h"

namespace {

class ProgramFileChoicesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("VTX_RESOURCE_DIR", VTX_SHIPPED_TABLES, 1);
    global_Inst_ResDLL = LoadResourceLibrary(L"RESOURCE.dll");
    AfxSetResourceHandle(global_Inst_ResDLL);
    InitVocabulary();
  }
  TempDir dir;
};

TEST_F(ProgramFileChoicesTest, SaveAsOffersOlderVersionsDownToTheLowest) {
  struct Case {
    bool shortList;
    int lowest;
    std::vector<int> versions;
  } cases[] = {
      {false, -1, {3091, 2515, 2130, 1215, 1005, 733, 634, 534, 527, 526}},
      {false, 1005, {3091, 2515, 2130, 1215, 1005}},
      {true, -1, {3091, 634}},
  };
  for (const Case& c : cases) {
    std::vector<int> got;
    for (const CSaveAs& choice : SaveAsChoices(3091, c.shortList, c.lowest)) {
      got.push_back(choice.Version);
      EXPECT_FALSE(choice.Text.IsEmpty()) << choice.Version;
    }
    EXPECT_EQ(got, c.versions) << c.lowest;
  }
}

TEST_F(ProgramFileChoicesTest, OpenTakesNamesThatLeadToAProgramFile) {
  dir.Write("A.PRG", {'x'});
  dir.Write("B.PRG", {'x'});
  dir.Write("C.", {'x'});
  dir.Write("C.PRG", {'x'});
  const std::vector<CString> accepted =
      AcceptedProgramFiles({dir.WPath("A.PRG"), dir.WPath("B"), dir.WPath("A.CAD"), dir.WPath("NONE"), dir.WPath("C.")});
  ASSERT_EQ(accepted.size(), 4u);
  EXPECT_EQ(accepted[1], dir.WPath("B.PRG")) << "a name without extension whose .PRG exists";
  EXPECT_EQ(accepted[2], dir.WPath("A.PRG")) << "a CAD file stands for its program";
  EXPECT_EQ(accepted[3], dir.WPath("C.PRG"));
  EXPECT_TRUE(AcceptedProgramFiles({dir.WPath("NONE")}).empty());

  const std::vector<CString> previews = PreviewFilesOfSelection(L"/data/parts \"A.PRG\" \"B.CAD\" \"C.TXT\"");
  ASSERT_EQ(previews.size(), 2u);
  EXPECT_EQ(previews[0], CString(L"/data/parts/A.PRG"));
  EXPECT_EQ(previews[1], CString(L"/data/parts/B.PRG"));
  ASSERT_EQ(PreviewFilesOfSelection(L"/data/parts/D.cad").size(), 1u);
  EXPECT_EQ(PreviewFilesOfSelection(L"/data/parts/D.cad")[0], CString(L"/data/parts/D.PRG"));

  CString rest = S_OFFLINE.Mid(1);
  rest.MakeLower();
  const CString offline = S_OFFLINE.Left(1) + rest;
  EXPECT_EQ(MachineNameOfListEntry(offline), S_OFFLINE);
  EXPECT_EQ(MachineNameOfListEntry(S_CFET_MACHINE + L"2"), CString(L"CMM2"));
}

}  // namespace
