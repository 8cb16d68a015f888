#pragma once
// The window of a part program in the main frame's client area: its views (graphics,
// live image, laser) on the tabs of a tab control at the bottom edge, one shown at a
// time. The caption is the program's name after a prefix. The frame belongs to the main
// frame, which deletes it when the program goes.
#include <QPointer>
#include <QTabWidget>

#include "platform/afx/CString.h"
#include "platform/ui/CMDIChildWnd.h"

class CMDIFrameWnd;
class CVTXpart_program;

class CChildTabbedFrameCadLiv : public CMDIChildWnd {
 public:
  static constexpr int kRoles = 3;  // 0 graphics, 1 live image, 2 laser

  CChildTabbedFrameCadLiv(CMDIFrameWnd* frame, CVTXpart_program* program, bool liveImageTab);
  ~CChildTabbedFrameCadLiv() override;

  CVTXpart_program* Program() const { return m_pProgram; }
  // The caption: the prefix and the program's name.
  void UpdateTitle();

  // Selects the role's tab; true when nothing had to happen (no such tab, or already
  // selected without force).
  bool SelectTabByRole(int role, bool force);
  int GetActiveRole() const;
  int RoleOfTab(int tab) const;
  bool HasRoleTab(int role) const;
  void EnableRoleTab(int role, bool enable);
  bool IsRoleTabEnabled(int role) const;
  // Adds or removes the second tab (live image 1 or laser 2).
  void ShowSecondView(int role, bool show);
  int TabCount() const;
  QTabWidget* Tabs() const { return m_tabs; }

  // The program's window, null when it has none.
  static CChildTabbedFrameCadLiv* OfProgram(const CVTXpart_program* program);

 protected:
  DECLARE_MESSAGE_MAP()
  afx_msg void OnClose();

 private:
  int AddViewTab(int role);
  void OnTabSelChange();

  CVTXpart_program* m_pProgram;  // not owned
  QPointer<QTabWidget> m_tabs;   // owned by the child's window
  int m_nRoleTab[kRoles] = {-1, -1, -1};
  CCmdTarget* m_views[kRoles] = {};  // not owned: the views belong to their pages
  CString m_strTitlePrefix;
};
