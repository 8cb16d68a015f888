#include "cad/CTestMath.h"

#include <cstdio>

#include "cad/CCadDelete.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/win/Messages.h"
#include "ui_CTestMath.h"

namespace {

constexpr int kStatusItem = 1076;
constexpr int kFirstValueItem = 1057;  // to 1068
constexpr int kFirstRadio = 1151;
constexpr int kLastRadio = 1176;

struct ModeButton {
  int id;
  int mode;
};
constexpr ModeButton kModeButtons[] = {
    {1151, CTestMath::kDrop},         {1152, CTestMath::kPierce},         {1153, CTestMath::kCut},
    {1154, CTestMath::kDropBoundary}, {1155, CTestMath::kPierceBoundary}, {1176, CTestMath::kNone},
};

// The query options of the tests: every element kind may answer.
constexpr DWORD kAnyElement = 17407;
constexpr DWORD kAnyBoundary = 2196479;

// Status texts by string number.
constexpr UINT kNothingFound = 1292;
constexpr UINT kFailure = 1186;
constexpr UINT kFoundOnObject = 1298;
constexpr UINT kFoundElsewhere = 1395;

void Copy3(double* to, const double* from) {
  to[0] = from[0], to[1] = from[1], to[2] = from[2];
}

void Set3(double* to, double x, double y, double z) { to[0] = x, to[1] = y, to[2] = z; }

CString Text(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

IMPLEMENT_DIALOG_TEMPLATE(CTestMath::IDD, Ui::CTestMath)

BEGIN_MESSAGE_MAP(CTestMath, CModelessDialog)
  ON_CONTROL_RANGE(BN_CLICKED, kFirstRadio, kLastRadio, &CTestMath::OnMode)
END_MESSAGE_MAP()

CTestMath::CTestMath(CCadDelete* cadDelete, CADCOLL cadModel)
    : CModelessDialog(IDD), m_cadDelete(cadDelete), m_cadModel(cadModel) {}

BOOL CTestMath::OnInitDialog() {
  CModelessDialog::OnInitDialog();
  m_mode = kDrop;
  CheckRadioButton(kFirstRadio, kLastRadio, kModeButtons[0].id);
  return TRUE;
}

void CTestMath::OnOK() {
  DestroyWindow();
  // Last: the CAD delete dialog may retire this object.
  if (m_cadDelete) m_cadDelete->OnTestMathClosed();
}

void CTestMath::OnMode(UINT id) {
  for (const ModeButton& button : kModeButtons) {
    if (button.id != static_cast<int>(id)) continue;
    m_mode = button.mode;
    CheckRadioButton(kFirstRadio, kLastRadio, static_cast<int>(id));
  }
}

int CTestMath::BoundaryCallback(CADOBJ) { return 1; }

int CTestMath::RunCadTest(CADOBJ object, int, const double point[3], const double vector[3]) {
  m_result = kNothingRun;
  Copy3(m_values, point);
  Copy3(m_values + 3, vector);
  if (object != 0) m_result = RunQuery(object);
  if (m_result == 0 || m_result == -1 || m_result == kNothingRun) {
    SetDlgItemText(kStatusItem, m_result == 0 ? Text(kNothingFound)
                               : m_result == -1 ? Text(kFailure) : CString());
    for (int i = 0; i < 12; ++i) SetDlgItemText(kFirstValueItem + i, CString());
    return 0;
  }
  SetDlgItemText(kStatusItem, Text(m_result == CAD_FOUND ? kFoundOnObject : kFoundElsewhere));
  const int shown = CADCollShowTestPnt(m_cadModel, m_values + 6, m_values + 9);
  ShowOutcome();
  return shown;
}

// Runs the mode's query on the point and vector in m_values, writing the result point
// and vector behind them.
int CTestMath::RunQuery(CADOBJ object) {
  double* p = m_values;
  double* v = m_values + 3;
  double* rp = m_values + 6;
  double* rv = m_values + 9;
  switch (m_mode) {
    case kDrop:
      if (CADObjIsSurface(object)) Set3(p, 7, 2.5, 0);
      Set3(v, 0, 0, 0);
      return CADObjDrop(object, p, v, rp, rv, kAnyElement);
    case kPierce: {
      int mode = 0, digits = -1;
      CADGetRounding(&mode, &digits);
      CADSetRounding(1, 3);
      const int result = CADObjPierce(object, p, v, rp, rv, kAnyElement);
      CADSetRounding(mode, digits);
      return result;
    }
    case kCut:
      Set3(v, 1, 0, 0);
      return CADObjCut(object, p, v, rp, rv, kAnyElement);
    case kDropBoundary: {
      if (!CADObjIsSurface(object)) return CADObjDropBoundary(object, p, v, rp, rv, &BoundaryCallback);
      double hit[3], normal[3];
      const int pierced = CADObjPierce(object, p, v, hit, normal, kAnyElement);
      if (pierced < 1) return pierced;
      // Start a little off the surface and off any edge the pick lies on.
      Set3(p, hit[0] + 0.2 * normal[0] + 0.05, hit[1] + 0.2 * normal[1] - 0.025, hit[2] + 0.2 * normal[2]);
      Copy3(v, normal);
      return CADObjDropBoundary(object, p, v, rp, rv, &BoundaryCallback);
    }
    case kPierceBoundary:
      return CADObjPierceBoundary(object, p, v, rp, rv, kAnyBoundary);
    default:
      Set3(v, 1, 0, 0);
      return kNothingRun;
  }
}

void CTestMath::ShowOutcome() {
  for (int i = 0; i < 12; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "%lf", m_values[i]);
    SetDlgItemText(kFirstValueItem + i, CString(text));
  }
}
