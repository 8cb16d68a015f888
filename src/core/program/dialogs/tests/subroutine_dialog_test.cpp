#include <gtest/gtest.h>

#include <deque>

#include "core/program/dialogs/CSubIdEdit.h"
#include "core/program/dialogs/CSubVariableDlg.h"
#include "core/program/dialogs/CSubroutineDlg.h"
#include "core/program/part_program.h"
#include "core/program/start_subroutine.h"
#include "platform/ui/CButton.h"

namespace {

CString TextOf(const CWnd& w) {
  CString text;
  w.GetWindowText(text);
  return text;
}

CString ItemText(const CWnd& dlg, int id) {
  CString text;
  dlg.GetDlgItemText(id, text);
  return text;
}

void Press(CWnd& dlg, int id) { static_cast<CButton*>(dlg.GetDlgItem(id))->Click(); }

// The argument list's double click, as the list sends it.
void DoubleClick(CWnd& dlg, int id) {
  dlg.SendMessage(WM_COMMAND, MAKELONG(id, LBN_DBLCLK), reinterpret_cast<LPARAM>(dlg.GetDlgItem(id)->m_hWnd));
}

// Answers the argument dialog as an operator would: fills its fields and presses OK,
// or cancels; records what the dialog showed.
class CScriptedSubroutineDlg : public CSubroutineDlg {
 public:
  using CSubroutineDlg::CSubroutineDlg;
  struct Answer {
    const wchar_t *name, *def, *description;
    bool ok;
  };
  std::deque<Answer> answers;
  std::vector<CString> shownNumbers, shownNames;
  INT_PTR RunVariableDialog(CSubVariableDlg& dlg) override {
    if (!dlg.Create(CSubVariableDlg::IDD, this)) return -1;
    shownNumbers.push_back(ItemText(dlg, CSubVariableDlg::IDC_NUMBER));
    shownNames.push_back(ItemText(dlg, CSubVariableDlg::IDC_NAME));
    Answer a = answers.front();
    answers.pop_front();
    if (!a.ok) {
      Press(dlg, IDCANCEL);
      return IDCANCEL;
    }
    dlg.SetDlgItemText(CSubVariableDlg::IDC_NAME, a.name);
    dlg.SetDlgItemText(CSubVariableDlg::IDC_DEFAULT, a.def);
    dlg.SetDlgItemText(CSubVariableDlg::IDC_DESCRIPTION, a.description);
    Press(dlg, IDOK);
    return IDOK;
  }
};

TEST(SubroutineDialog, ArgumentsAreAddedEditedAndRemovedUpperCased) {
  CVTXpart_program program;
  CScriptedSubroutineDlg dlg(&program);
  ASSERT_TRUE(dlg.Create(CSubroutineDlg::IDD));
  dlg.answers = {{L"dia", L"10", L"hole size", true}, {L"x", L"", L"", false}, {L"depth", L"2*dia", L"", true}};
  Press(dlg, CSubroutineDlg::IDC_ADD);
  Press(dlg, CSubroutineDlg::IDC_ADD);  // cancelled
  Press(dlg, CSubroutineDlg::IDC_ADD);
  EXPECT_EQ(dlg.shownNumbers, (std::vector<CString>{L"1", L"2", L"2"}));
  ASSERT_EQ(dlg.GetArgumentLineCount(), 2);
  EXPECT_EQ(dlg.GetArgumentLine(0), CString(L"DIA = 10 : HOLE SIZE"));
  EXPECT_EQ(dlg.GetArgumentLine(1), CString(L"DEPTH = 2*DIA : "));
  EXPECT_EQ(ItemText(dlg, CSubroutineDlg::IDC_COUNT), CString(L"2"));

  // A double click edits the selected argument, prefilled.
  dlg.answers = {{L"len", L"5", L"length", true}};
  dlg.SetArgumentSelection(1);
  DoubleClick(dlg, CSubroutineDlg::IDC_ARGUMENTS);
  EXPECT_EQ(dlg.shownNumbers.back(), CString(L"2"));
  EXPECT_EQ(dlg.shownNames.back(), CString(L"DEPTH"));
  EXPECT_EQ(dlg.GetArgumentLine(1), CString(L"LEN = 5 : LENGTH"));

  dlg.SetArgumentSelection(0);
  Press(dlg, CSubroutineDlg::IDC_REMOVE);
  ASSERT_EQ(dlg.GetArgumentLineCount(), 1);
  EXPECT_EQ(dlg.GetArgumentLine(0), CString(L"LEN = 5 : LENGTH"));
  EXPECT_EQ(dlg.m_argumentDefaults, (std::vector<CString>{L"5"}));

  // Without a selection Remove and double click do nothing.
  dlg.SetArgumentSelection(-1);
  Press(dlg, CSubroutineDlg::IDC_REMOVE);
  DoubleClick(dlg, CSubroutineDlg::IDC_ARGUMENTS);
  EXPECT_EQ(dlg.GetArgumentLineCount(), 1);
  Press(dlg, IDCANCEL);
}

TEST(SubroutineDialog, OkCreatesAStartCommandWhenTheProgramHasNoneAndPutsItIn) {
  CVTXpart_program program;
  CScriptedSubroutineDlg dlg(&program);
  ASSERT_TRUE(dlg.Create(CSubroutineDlg::IDD));
  dlg.answers = {{L"a", L"1", L"", true}};
  Press(dlg, CSubroutineDlg::IDC_ADD);
  dlg.SetDlgItemText(CSubroutineDlg::IDC_NAME, L"drill");
  Press(dlg, IDOK);
  auto* start = dynamic_cast<CVTXstart_subroutine*>(program.GetDialogCommand());
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->Name, CString(L"DRILL"));
  EXPECT_EQ(start->ArgumentNames, (std::vector<CString>{L"A"}));
  EXPECT_EQ(start->ArgumentDefaults, (std::vector<CString>{L"1"}));
  EXPECT_EQ(start->ArgumentCount, 1);
  EXPECT_EQ(program.GetFirstCommand(), start);  // now owned by the program's list
}

TEST(SubroutineDialog, ItFillsFromTheCommandsArgumentsEvenWhenTheListsAreUneven) {
  CVTXpart_program program;
  CVTXstart_subroutine start(&program);
  start.Name = L"S1";
  start.ArgumentNames = {L"A", L"B"};
  start.ArgumentDefaults = {L"1"};
  CScriptedSubroutineDlg dlg(&program);
  ASSERT_TRUE(dlg.Create(CSubroutineDlg::IDD));
  dlg.FillFrom(start);
  EXPECT_EQ(ItemText(dlg, CSubroutineDlg::IDC_NAME), CString(L"S1"));
  EXPECT_EQ(dlg.GetArgumentLine(1), CString(L"B =  : "));
  dlg.answers = {{L"b", L"2", L"", true}};
  dlg.SetArgumentSelection(1);
  DoubleClick(dlg, CSubroutineDlg::IDC_ARGUMENTS);
  EXPECT_EQ(dlg.GetArgumentLine(1), CString(L"B = 2 : "));
  Press(dlg, IDCANCEL);
}

TEST(SubroutineDialog, TheStartCommandOpensAndReadsItsDialog) {
  CVTXpart_program program;
  CVTXstart_subroutine start(&program);
  start.Name = L"S1";
  start.ArgumentNames = {L"A"};
  start.ArgumentDefaults = {L"1"};
  start.ArgumentDescriptions = {L""};
  CDialog* opened = nullptr;
  EXPECT_EQ(start.create_dialog(opened), 0);
  auto* dlg = dynamic_cast<CSubroutineDlg*>(opened);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(program.GetDialogCommand(), &start);
  EXPECT_EQ(dlg->GetArgumentLine(0), CString(L"A = 1 : "));
  dlg->SetDlgItemText(CSubroutineDlg::IDC_NAME, L"s2");
  dlg->m_argumentNames.push_back(L"B");
  EXPECT_EQ(start.read_dialog(dlg, nullptr), nullptr);
  EXPECT_EQ(start.Name, CString(L"S2"));
  EXPECT_EQ(start.ArgumentNames, (std::vector<CString>{L"A", L"B"}));
  EXPECT_EQ(start.read_dialog(nullptr, nullptr), nullptr);
  Press(*dlg, IDCANCEL);
  delete dlg;
  program.SetDialogCommand(nullptr);
}

TEST(SubIdEdit, RefusesTheCharactersAnIdCannotHold) {
  CSubIdEdit edit;
  edit.Create(0, RECT{0, 0, 100, 20}, static_cast<CWnd*>(nullptr), 1);
  for (wchar_t c : std::wstring(L"a.b-c_1 2#Z")) edit.SendChar(c);
  EXPECT_EQ(TextOf(edit), CString(L"abc_12Z"));
  int refused = 0;
  for (wchar_t c = 32; c < 127; ++c) refused += IsRefusedIdCharacter(c);
  EXPECT_EQ(refused, 32);
  EXPECT_FALSE(IsRefusedIdCharacter(L'_'));
}

}  // namespace
