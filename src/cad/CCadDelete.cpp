#include "cad/CCadDelete.h"

#include "cad/CTestMath.h"
#include "platform/win/Messages.h"

CCadDelete::CCadDelete(CADCOLL cadModel) : CModelessDialog(L"Delete CAD Elements"), m_cadModel(cadModel) {
  AddCheckBox(kMathTestBox, L"Math test");
  AddButton(IDOK, L"OK");
  AddButton(IDCANCEL, L"Cancel");
}

CCadDelete::~CCadDelete() = default;

void CCadDelete::OnCommand(int id) {
  if (id == kMathTestBox) OpenTestMath();
}

void CCadDelete::OpenTestMath() {
  if (m_testMath) return;
  m_closedTestMath.reset();
  m_testMath = std::make_unique<CTestMath>(this, m_cadModel);
  m_testMath->Create();
  CheckDlgButton(kMathTestBox, 1);
  EnableDlgItem(kMathTestBox, FALSE);
}

void CCadDelete::OnPickElement(CADOBJ object, int pickCount, const double point[3],
                               const double vector[3]) {
  if (m_testMath) m_testMath->RunCadTest(object, pickCount, point, vector);
}

void CCadDelete::OnTestMathClosed() {
  m_closedTestMath = std::move(m_testMath);
  EnableDlgItem(kMathTestBox, TRUE);
  CheckDlgButton(kMathTestBox, 0);
}
