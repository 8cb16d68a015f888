#pragma once
// The dialog in which the operator creates or changes a FILE command: the operation is
// chosen from a list, and only the inputs that operation uses are shown, with labels
// that follow it. The dialog works on copies of the command's fields and writes them
// back on OK only; texts typed for one operation are kept while another is shown.
#include "platform/ui/CDialog.h"

class CVTXfile_io_object;
class CVTXpart_program;

class CFileIODlg : public CDialog {
 public:
  enum {
    IDD = 576,
    IDC_OPERATION = 2640,
    IDC_OPEN_MODE = 2641,
    IDC_FIRST_INPUT = 681,
    IDC_SECOND_INPUT = 682,
    IDC_SOURCE = 683,
    IDC_FILE_POINTER = 2642,
    IDC_FAIL_IF_EXISTS = 2646,
    IDC_BROWSE_FIRST = 2647,
    IDC_BROWSE_SECOND = 2648,
    IDC_FIRST_LABEL = 2644,
    IDC_SECOND_LABEL = 2645,
    IDC_SOURCE_LABEL = 2650,
    IDC_POINTER_LABEL = 2643,
    IDC_MODE_LABEL = 2649,
  };

  CFileIODlg(CVTXfile_io_object* command, CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;

  int GetOperation() const { return m_operation; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOperationChanged();
  void OnBrowseFirst();
  void OnBrowseSecond();
  DECLARE_MESSAGE_MAP()

 private:
  // The inputs of the operation shown until now go into the kept texts.
  void KeepInputs(int operation);
  // Inputs, labels and visible controls for the operation.
  void LayOut(int operation);
  // The file dialog for an input, titled with its label.
  void Browse(int labelId, CString& value);

  CVTXfile_io_object* m_command;  // not owned
  CVTXpart_program* m_program;    // not owned
  int m_operation;
  CString m_keptFileName, m_keptSecondFileName, m_keptVariable, m_keptBlockSize;
  CString m_first, m_second, m_source, m_pointer;
  BOOL m_failIfExists = FALSE;
};
