#pragma once
// The journal selection, support session and search paths dialogs.
#include "core/settings/SearchPaths.h"
#include "platform/ui/CDialog.h"

class CSelectJournal : public CDialog {
 public:
  CSelectJournal();
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int id) override;
  CString m_path;
  // The open-file dialog (filter of string 1757); false when cancelled.
};

class CInternetSupport : public CDialog {
 public:
  CInternetSupport();
  void OnOK() override;
  CString m_email, m_first, m_last;
  int m_session = 0;
  // Opens the address with the shell's "open" verb.
};

class CSearchPaths : public CDialog {
 public:
  CSearchPaths();
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int id) override;
  CSearchPathsState m_state;
  // The directory chooser; false when cancelled.

 private:
  void ReadControls();
  void ShowControls();
};
