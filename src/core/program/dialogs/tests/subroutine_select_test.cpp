#include <gtest/gtest.h>

#include "core/command/CommandFlags.h"
#include "core/program/dialogs/CSubSelect.h"
#include "core/program/part_program.h"
#include "core/program/start_subroutine.h"
#include "core/program/tests/TempDir.h"
#include "core/vocabulary/AppGlobals.h"
#include "platform/ui/CButton.h"

namespace {

TEST(SubroutineSelect, PickingTheProgramsOwnFileListsItsSubroutinesAndAnswersNoFile) {
  TempDir dir;
  dir.Write("OWN.PRG", {1});
  dir.Write("OTHER.PRG", {1});
  CVTXpart_program program(dir.WPath("OWN.PRG"));
  for (const wchar_t* name : {L"DRILL", L"TAP"}) {
    auto* s = new CVTXstart_subroutine(&program, NO_FLAGS);
    s->Name = name;
    s->InsertAtEnd(0, 1, 1);
  }
  const DWORD savedOrder = global_search_order;
  global_search_order = 8;  // the program's folder only
  {
    CSubSelect dlg(&program);
    dlg.m_subroutineName = L"tap";
    ASSERT_TRUE(dlg.Create(CSubSelect::IDD));  // fills the lists (OnInitDialog)
    ASSERT_EQ(dlg.GetFileCount(), 2);
    ASSERT_GE(dlg.GetFileSel(), 0);
    EXPECT_TRUE(dlg.GetFileEntry(dlg.GetFileSel()).Right(8) == CString(L"\\OWN.PRG"));
    ASSERT_EQ(dlg.GetSubroutineCount(), 2);
    EXPECT_EQ(dlg.GetSubroutineSel(), 1);  // the preselected name, upper-cased
    static_cast<CButton*>(dlg.GetDlgItem(IDOK))->Click();
    EXPECT_EQ(dlg.m_subroutineName, CString(L"TAP"));
    EXPECT_TRUE(dlg.m_fileName.IsEmpty());
    ASSERT_NE(dlg.m_result, nullptr);
    EXPECT_EQ(dlg.m_result->Name, CString(L"TAP"));
  }
  EXPECT_NE(program.GetFirstCommand(), nullptr);  // the program's own commands stay
  global_search_order = savedOrder;
}

}  // namespace
