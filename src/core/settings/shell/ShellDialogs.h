#pragma once
// The journal selection, support session and search paths dialogs.
#include "core/settings/SearchPaths.h"
#include "platform/ui/CDialog.h"

class CSelectJournal : public CDialog {
 public:
  enum { IDC_JOURNAL = 1711, IDC_BROWSE = 2179 };
  CSelectJournal();
  void OnOK() override;
  CString m_path;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // The open-file dialog (filter of string 1757); nothing changes when cancelled.
  void OnBrowse();
  DECLARE_MESSAGE_MAP()
};

class CInternetSupport : public CDialog {
 public:
  enum { IDC_FIRST = 4562, IDC_LAST = 4563, IDC_EMAIL = 4565, IDC_SESSION = 4566 };
  CInternetSupport();
  // Opens the address with the shell's "open" verb; the session number must be an
  // integer, the dialog stays open otherwise.
  void OnOK() override;
  CString m_email, m_first, m_last;
  int m_session = 0;
};

class CSearchPaths : public CDialog {
 public:
  enum { IDC_KIND = 2362, IDC_OPTION1 = 2363, IDC_USER_FOLDER = 2364, IDC_FOLDER = 2365, IDC_OPTION3 = 2366,
         IDC_BROWSE = 2367, IDC_APPLY = 1029 };
  CSearchPaths();
  BOOL OnInitDialog() override;
  void OnOK() override;
  CSearchPathsState m_state;

 protected:
  void OnKindChanged();
  void OnOption1();
  void OnUserFolder();
  // The directory chooser; nothing changes when cancelled.
  void OnBrowse();
  void OnApply();
  DECLARE_MESSAGE_MAP()

 private:
  void ReadControls();
  void ShowControls();
};
