#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QComboBox>
#include <string>
#include <vector>

#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogTemplate.h"
#include "ui_CProbeDlg.h"


namespace {

std::vector<std::string> g_log;
std::vector<CString> g_prompts;

// A dialog on a Designer form: members exchanged with the controls, handlers by id.
class CProbeDlg : public CDialog {
 public:
  enum { IDD = 9001, IDC_NAME = 1001, IDC_COUNT = 1002, IDC_DIAMETER = 1003, IDC_AXIS = 1004, IDC_SHOWID = 1005,
         IDC_INCH = 1006, IDC_MM = 1007, IDC_FEATURES = 1008 };
  CProbeDlg() : CDialog(IDD) {}

  CString m_name = L"TIP1";
  int m_count = 5;
  double m_diameter = 2.5;
  int m_axis = 1;
  int m_showId = 1;
  int m_units = 1;

 protected:
  BOOL OnInitDialog() override {
    auto* axis = static_cast<CComboBox*>(GetDlgItem(IDC_AXIS));
    for (const wchar_t* a : {L"X", L"Y", L"Z"}) axis->AddString(a);
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_FEATURES));
    for (const wchar_t* f : {L"CIR1", L"PLN1", L"LIN1"}) list->AddString(f);
    return CDialog::OnInitDialog();
  }
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_name);
    DDV_MaxChars(pDX, m_name, 8);
    DDX_Text(pDX, IDC_COUNT, m_count);
    DDV_MinMaxInt(pDX, m_count, 1, 100);
    DDX_Text(pDX, IDC_DIAMETER, m_diameter);
    DDX_CBIndex(pDX, IDC_AXIS, m_axis);
    DDX_Check(pDX, IDC_SHOWID, m_showId);
    DDX_Radio(pDX, IDC_INCH, m_units);
  }
  void OnShowId() { g_log.push_back("showid " + std::to_string(IsDlgButtonChecked(IDC_SHOWID))); }
  void OnAxis() { g_log.push_back("axis " + std::to_string(static_cast<CComboBox*>(GetDlgItem(IDC_AXIS))->GetCurSel())); }
  void OnNameChange() { g_log.push_back("name"); }
  void OnFeatures() { g_log.push_back("features"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeDlg, CDialog)
  ON_BN_CLICKED(IDC_SHOWID, &CProbeDlg::OnShowId)
  ON_CBN_SELCHANGE(IDC_AXIS, &CProbeDlg::OnAxis)
  ON_EN_CHANGE(IDC_NAME, &CProbeDlg::OnNameChange)
  ON_LBN_SELCHANGE(IDC_FEATURES, &CProbeDlg::OnFeatures)
END_MESSAGE_MAP()

}  // namespace

IMPLEMENT_DIALOG_TEMPLATE(CProbeDlg::IDD, Ui::CProbeDlg)

namespace {

class FormDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    g_prompts.clear();
    AfxSetDataExchangePrompt([](CWnd*, const CString& text) { g_prompts.push_back(text); });
  }
  void TearDown() override { AfxSetDataExchangePrompt(nullptr); }
  static CString Text(CWnd& dlg, int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
  }
  static void Press(CWnd& dlg, int id) { static_cast<CButton*>(dlg.GetDlgItem(id))->Click(); }
};

TEST_F(FormDialog, OkReadsTheControlsIntoTheMembers) {
  CProbeDlg dlg;
  AfxRunModalSteps([&] {
    EXPECT_EQ(Text(dlg, CProbeDlg::IDC_NAME), CString(L"TIP1"));
    EXPECT_EQ(Text(dlg, CProbeDlg::IDC_DIAMETER), CString(L"2.5"));
    EXPECT_EQ(dlg.IsDlgButtonChecked(CProbeDlg::IDC_MM), 1u);
    EXPECT_EQ(Text(dlg, CProbeDlg::IDC_AXIS), CString(L"Y"));
    EXPECT_EQ(AfxGetWidget(&dlg)->windowTitle().toStdString(), "Probe Settings");
    dlg.SetDlgItemText(CProbeDlg::IDC_NAME, L"TIP2");
    dlg.SetDlgItemText(CProbeDlg::IDC_COUNT, L" 12 ");
    dlg.SetDlgItemText(CProbeDlg::IDC_DIAMETER, L"0.125");
    dlg.CheckRadioButton(CProbeDlg::IDC_INCH, CProbeDlg::IDC_MM, CProbeDlg::IDC_INCH);
    Press(dlg, CProbeDlg::IDC_SHOWID);
    Press(dlg, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_name, CString(L"TIP2"));
  EXPECT_EQ(dlg.m_count, 12);
  EXPECT_DOUBLE_EQ(dlg.m_diameter, 0.125);
  EXPECT_EQ(dlg.m_showId, 0);
  EXPECT_EQ(dlg.m_units, 0);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_EQ(dlg.GetDlgItem(CProbeDlg::IDC_NAME), nullptr);  // the controls went with the window
}

TEST_F(FormDialog, CancelAndEscapeKeepTheMembers) {
  for (bool escape : {false, true}) {
    CProbeDlg dlg;
    AfxRunModalSteps([&] {
      dlg.SetDlgItemText(CProbeDlg::IDC_NAME, L"CHANGED");
      if (escape) AfxGetWidget(&dlg)->close();
      else Press(dlg, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_name, CString(L"TIP1"));
  }
}

TEST_F(FormDialog, RefusedValuesKeepTheDialogOpenAndSayWhy) {
  struct Case {
    const wchar_t* count;
    const wchar_t* diameter;
    const wchar_t* name;
    const wchar_t* prompt;
  };
  const Case cases[] = {
      {L"12x", L"1", L"A", L"Please enter an integer."},
      {L"0", L"1", L"A", L"Please enter an integer between 1 and 100."},
      {L"3", L"1..2", L"A", L"Please enter a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    g_prompts.clear();
    CProbeDlg dlg;
    ASSERT_TRUE(dlg.Create(CProbeDlg::IDD));
    dlg.SetDlgItemText(CProbeDlg::IDC_COUNT, c.count);
    dlg.SetDlgItemText(CProbeDlg::IDC_DIAMETER, c.diameter);
    dlg.SetDlgItemText(CProbeDlg::IDC_NAME, c.name);
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    ASSERT_EQ(g_prompts.size(), 1u);
    EXPECT_EQ(g_prompts[0], CString(c.prompt));
    Press(dlg, IDOK);
    EXPECT_TRUE(dlg.IsWindowVisible());  // OK refused: still open
    EXPECT_EQ(dlg.m_diameter, 2.5);
    dlg.DestroyWindow();
  }
}

TEST_F(FormDialog, ATextLimitedByTheExchangeTakesNoMore) {
  CProbeDlg dlg;
  ASSERT_TRUE(dlg.Create(CProbeDlg::IDD));
  dlg.SetDlgItemText(CProbeDlg::IDC_NAME, L"TOOLONGNAME");
  EXPECT_EQ(Text(dlg, CProbeDlg::IDC_NAME), CString(L"TOOLONGN"));
  EXPECT_TRUE(dlg.UpdateData(TRUE));
}

TEST_F(FormDialog, OperatorChangesReachTheMessageMapButProgramChangesOfSelectionsDoNot) {
  CProbeDlg dlg;
  ASSERT_TRUE(dlg.Create(CProbeDlg::IDD));
  g_log.clear();
  auto* axis = static_cast<CComboBox*>(dlg.GetDlgItem(CProbeDlg::IDC_AXIS));
  axis->SetCurSel(2);  // the program: no notification
  qobject_cast<QComboBox*>(AfxGetWidget(axis))->setCurrentIndex(0);  // the operator
  dlg.SetDlgItemText(CProbeDlg::IDC_NAME, L"X");  // an edit's text always notifies
  auto* list = static_cast<CListBox*>(dlg.GetDlgItem(CProbeDlg::IDC_FEATURES));
  list->SetSel(1, TRUE);
  auto* widget = qobject_cast<QListWidget*>(AfxGetWidget(list));
  widget->item(2)->setSelected(true);
  widget->item(0)->setSelected(true);
  Press(dlg, CProbeDlg::IDC_SHOWID);
  EXPECT_EQ(g_log, (std::vector<std::string>{"axis 0", "name", "features", "features", "showid 0"}));
  int order[3] = {};
  ASSERT_EQ(list->GetSelectionOrder(3, order), 3);
  EXPECT_EQ(order[0], 1);
  EXPECT_EQ(order[1], 2);
  EXPECT_EQ(order[2], 0);
}

TEST_F(FormDialog, ControlsAreFoundByTheirIdsWithTheirOwnClasses) {
  CProbeDlg dlg;
  ASSERT_TRUE(dlg.Create(CProbeDlg::IDD));
  EXPECT_NE(dynamic_cast<CEdit*>(dlg.GetDlgItem(CProbeDlg::IDC_NAME)), nullptr);
  EXPECT_NE(dynamic_cast<CComboBox*>(dlg.GetDlgItem(CProbeDlg::IDC_AXIS)), nullptr);
  EXPECT_NE(dynamic_cast<CButton*>(dlg.GetDlgItem(IDOK)), nullptr);
  EXPECT_NE(dynamic_cast<CListBox*>(dlg.GetDlgItem(CProbeDlg::IDC_FEATURES)), nullptr);
  EXPECT_EQ(dlg.GetDlgItem(4711), nullptr);
  CWnd* name = dlg.GetDlgItem(CProbeDlg::IDC_NAME);
  EXPECT_EQ(name->GetDlgCtrlID(), CProbeDlg::IDC_NAME);
  EXPECT_EQ(name->GetParent(), &dlg);
  name->EnableWindow(FALSE);
  EXPECT_FALSE(name->IsWindowEnabled());
  name->ShowWindow(SW_HIDE);
  EXPECT_FALSE(name->IsWindowVisible());
  // A program class takes the control over; the id now answers with it.
  CEdit edit;
  ASSERT_TRUE(edit.SubclassDlgItem(CProbeDlg::IDC_COUNT, &dlg));
  EXPECT_EQ(dlg.GetDlgItem(CProbeDlg::IDC_COUNT), &edit);
  edit.SetWindowText(L"42");
  EXPECT_EQ(Text(dlg, CProbeDlg::IDC_COUNT), CString(L"42"));
  CEdit other;
  EXPECT_FALSE(other.SubclassDlgItem(CProbeDlg::IDC_COUNT, &dlg));
  dlg.DestroyWindow();
  EXPECT_EQ(edit.m_hWnd, nullptr);
}

TEST_F(FormDialog, AModelessDialogClosedFromItsOwnButtonIsDeletedSafely) {
  // A self-deleting modeless dialog: OK destroys the window from the button's own click.
  class CSelfDeleting : public CDialog {
   public:
    explicit CSelfDeleting(bool* gone) : CDialog(CProbeDlg::IDD), m_gone(gone) {}
    ~CSelfDeleting() override { *m_gone = true; }
    void OnOK() override { DestroyWindow(); }
    void PostNcDestroy() override { delete this; }
    bool* m_gone;
  };
  bool gone = false;
  auto* dlg = new CSelfDeleting(&gone);
  ASSERT_TRUE(dlg->Create(CProbeDlg::IDD));
  Press(*dlg, IDOK);
  EXPECT_TRUE(gone);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
