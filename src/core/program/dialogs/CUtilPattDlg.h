#pragma once
// The pattern dialog: the offset and rotation, repeated a number of times, or the mirror
// axis with which the edit window copies commands. The values live in the part program;
// the mode is written the moment a mode button is clicked, the values only on OK.
// Modeless: the object deletes itself once its window is destroyed.
#include "platform/ui/CDialog.h"

class CVTXpart_program;

class CUtilPattDlg : public CDialog {
 public:
  enum {
    IDD = 164,
    IDC_MODE_OFFSET = 549,
    IDC_OFFSET_X = 551,
    IDC_OFFSET_Y = 552,
    IDC_OFFSET_Z = 553,
    IDC_ANGLE = 554,
    IDC_COUNT = 555,
    IDC_MIRROR_X = 556,
    IDC_MIRROR_Y = 557,
    IDC_MIRROR_Z = 558,
    IDC_LABEL_FIRST = 561,
    IDC_LABEL_LAST = 565,
  };

  // Shows itself at once; parent is not used (the dialog stands on its own).
  CUtilPattDlg(CVTXpart_program* program, void* parent = nullptr);
  ~CUtilPattDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // The text of the error line: empty unless OK found a value it could not read.
  CString ErrorText() const;
  // Enabled state of the further controls 561 to 565 (labels of the value fields).
  bool IsLabelEnabled(int id) const;

  CVTXpart_program* m_pProgram;  // not owned
  double m_x = 0.0, m_y = 0.0, m_z = 0.0;
  double m_angle = 0.0;
  int m_count = 0;

 protected:
  // A mode button: the mode is written into the program at once.
  void OnMode(UINT id);
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

 private:
  void SelectMode(int button);
  void EnableValues(bool enable);
  void ShowValues();
  bool ReadValues();
  void ShowError(const wchar_t* text);
};
