#pragma once
// Picks a subroutine for a subroutine call: from the current program, or from another
// program file in the user's subroutine folder or the program's folder. Before DoModal
// the caller sets the preselected name and file; after OK it reads m_subroutineName,
// m_fileName (empty for the current program) and m_result.
#include "core/program/SubroutinePicker.h"
#include "platform/ui/CDialog.h"

class CComboBox;
class CVTXcommand;
class CVTXpart_program;
class CVTXstart_subroutine;

class CSubSelect : public CDialog {
 public:
  enum { IDD = 749, IDC_NAME = 751, IDC_SUBROUTINES = 2083, IDC_FILES = 2084, IDC_SEARCH_PROGRAM = 1774,
         IDC_SEARCH_USER = 2080 };

  CSubSelect(CVTXpart_program* program, void* parent = nullptr);
  ~CSubSelect() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

  // The file combo's selection changed.
  void OnFileSelected();
  void FillFileList();

  // The combos, for the caller's tests and scripted use.
  int GetFileCount() const;
  CString GetFileEntry(int index) const;
  int GetFileSel() const;
  void SetFileSel(int index);  // as the operator would: the subroutine list follows
  int GetSubroutineCount() const;
  CString GetSubroutineEntry(int index) const;
  int GetSubroutineSel() const;
  void SetSubroutineSel(int index);

  CVTXpart_program* m_pProgram;  // not owned
  CString m_subroutineName;
  CString m_fileName;
  CVTXcommand* m_loaded = nullptr;  // owned unless m_loadedOwn
  bool m_loadedOwn = false;
  CVTXstart_subroutine* m_result = nullptr;  // in m_loaded's chain
  int m_fileSelection = -1;
  int m_subroutineSelection = -1;
  BOOL m_searchUser = FALSE;
  BOOL m_searchProgram = FALSE;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  CComboBox* Files() const;
  CComboBox* Subroutines() const;
  CSubroutineFolders Folders() const;
  void ReadChecks();
  void ClearLoaded();
  void FillSubroutines(const std::vector<CString>& names);
};
