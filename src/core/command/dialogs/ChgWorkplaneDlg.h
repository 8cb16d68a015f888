#pragma once
// The dialog that offers, while a feature is learned, to change the workplane to the
// plane a hit points along (or its opposite). The creator reads m_workplane after
// construction to decide whether to show it at all.
#include "platform/ui/CDialog.h"

class CVTXpart_program;

class CChgWorkplaneDlg : public CDialog {
 public:
  enum { IDD = 372, IDC_MESSAGE = 777, IDC_OPPOSITE = 778 };

  // The vector is the hit's approach vector (three doubles).
  CChgWorkplaneDlg(CVTXpart_program* program, const double* vector);

  // Inserts the WORKPLANE command and makes the plane current.
  void OnOK() override;

  CVTXpart_program* m_pProgram;  // not owned
  int m_workplane = 0;           // 0 to 5
  int m_opposite = 0;            // set when the controls are filled

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // The opposite-plane button: choose that plane, then OK.
  void OnOpposite();
  DECLARE_MESSAGE_MAP()
};
