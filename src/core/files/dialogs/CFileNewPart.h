#pragma once
// The dialog in which a new part program gets its file name (from part name, revision
// and serial number), its units and its machine. It closes only when the file name is
// free, or when the operator agreed to replace the program of that name.
#include "platform/ui/CDialog.h"

class CMachineInterface;
class CVTXpart_program;

class CFileNewPart : public CDialog {
 public:
  enum {
    IDD = 522,
    IDC_MACHINE = 2284,
    IDC_UNITS = 2129,
    IDC_UNITS_MM = 2130,
    IDC_SERIAL_NUMBER = 2253,
    IDC_PART_NAME = 2254,
    IDC_REVISION_NUMBER = 2255,
  };

  // program: the program the caller already has, or null (the dialog then makes one on OK).
  CFileNewPart(CWnd* parent, CVTXpart_program* program);
  ~CFileNewPart() override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  // The program a confirmed dialog made; the caller owns it from then on.
  CVTXpart_program* TakeProgram();
  // Folder, name and "PRG" of the new program's file.
  CString GetFileName() const { return m_fileName; }

  int m_units = -1;  // 0 inch, 1 millimetre
  CString m_partName, m_revision, m_serial;
  CVTXpart_program* m_program;           // the caller's, or made here (then owned until taken)
  CMachineInterface* m_machine = nullptr;  // not owned: chosen in the list on OK

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  bool m_madeProgram = false;
  CString m_fileName;
};
