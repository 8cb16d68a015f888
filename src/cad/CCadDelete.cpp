#include "cad/CCadDelete.h"

#include "cad/CTestMath.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/win/Messages.h"
#include "ui_CCadDelete.h"

IMPLEMENT_DIALOG_TEMPLATE(CCadDelete::IDD, Ui::CCadDelete)

BEGIN_MESSAGE_MAP(CCadDelete, CModelessDialog)
  ON_BN_CLICKED(kMathTestBox, &CCadDelete::OpenTestMath)
END_MESSAGE_MAP()

CCadDelete::CCadDelete(CADCOLL cadModel) : CModelessDialog(IDD), m_cadModel(cadModel) {}

CCadDelete::~CCadDelete() = default;

void CCadDelete::OpenTestMath() {
  if (m_testMath) return;
  m_closedTestMath.reset();
  m_testMath = std::make_unique<CTestMath>(this, m_cadModel);
  m_testMath->Create();
  CheckDlgButton(kMathTestBox, BST_CHECKED);
  if (CWnd* box = GetDlgItem(kMathTestBox)) box->EnableWindow(FALSE);
}

void CCadDelete::OnPickElement(CADOBJ object, int pickCount, const double point[3],
                               const double vector[3]) {
  if (m_testMath) m_testMath->RunCadTest(object, pickCount, point, vector);
}

void CCadDelete::OnTestMathClosed() {
  m_closedTestMath = std::move(m_testMath);
  if (CWnd* box = GetDlgItem(kMathTestBox)) box->EnableWindow(TRUE);
  CheckDlgButton(kMathTestBox, BST_UNCHECKED);
}
