#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/callbacks/AlignmentFollowUps.h"
#include "core/command/command.h"
#include "core/command/CommandServices.h"
#include "core/program/part_program.h"
#include "geometry/core/Transform.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CFile.h"

namespace {

std::vector<std::wstring> g_entries;
std::string g_folder;
int g_questions = 0;

}  // namespace

TEST(AlignmentFollowUps, WorkplaneAndAxis) {
  struct Case { int wp, axis; bool affected; };
  const Case cases[] = {{0, 3, true}, {3, 3, true}, {1, 1, true}, {4, 1, true}, {2, 2, true},
                        {5, 2, true}, {0, 1, false}, {1, 2, false}, {0, 0, false}};
  for (const auto& c : cases) EXPECT_EQ(WorkplaneAffectsAxis(c.wp, c.axis), c.affected) << c.wp << " " << c.axis;
  EXPECT_EQ(ExternalAlignmentEntry(L"base.aln", L"Fixture Base"), CString(L"BASE:fixture base"));
}

TEST(AlignmentFollowUps, SavedAlignmentFilesAreListed) {
  char tmpl[] = "/tmp/vtx_aln_XXXXXX";
  g_folder = mkdtemp(tmpl);
  {
    CFile file(CString((g_folder + "/part1.aln").c_str()), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    ar << 200 << 1 << 0 << CString(L"Top Face");
    ar.Close();
  }
  {
    CFile file(CString((g_folder + "/broken.aln").c_str()), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    ar << 200;  // cut short
    ar.Close();
  }
  g_entries.clear();
  g_questions = 0;
  AlignmentServices().AlignmentFolders = [](CVTXpart_program*) { return std::vector<CString>{CString(g_folder.c_str())}; };
  AlignmentServices().AddAlignmentEntry = [](const CString& t, CVTXcommand*) { g_entries.push_back(t.GetString()); };
  CommandServices().MessageBox = [](CVTXpart_program*, unsigned, const wchar_t*, unsigned) { return ++g_questions; };
  load_external_alignments(nullptr);
  EXPECT_EQ(g_entries, (std::vector<std::wstring>{L"PART1:top face"}));
  EXPECT_EQ(g_questions, 1);  // the broken file is reported
  AlignmentServices() = CAlignmentServices();
  CommandServices().MessageBox = nullptr;
  std::system(("rm -rf " + g_folder).c_str());
}

TEST(AlignmentFollowUps, IdentityChangeAsksNothing) {
  CVTXpart_program program;
  auto* feature = new CVTXcommand(&program);
  ASSERT_EQ(feature->InsertAtEnd(0, 0), 0);
  g_questions = 0;
  CommandServices().MessageBox = [](CVTXpart_program*, unsigned, const wchar_t*, unsigned) { return ++g_questions; };
  CTransform a, b, c, d;
  update_below_changed_alignment(&program, nullptr, feature, a, b, c, d, 0, 0, 0);
  EXPECT_EQ(g_questions, 0);
  EXPECT_EQ(program.UndoStack.Disabled, 0);
  CommandServices().MessageBox = nullptr;
}
