#pragma once
// A docking bar that hosts document views: it can be hidden, or maximised over the main
// frame's client area as a floating window, and returns to the dock bar and rectangle
// it had before. Its state goes to and from the bar-state file through Serialize.
//
// The views it hosts belong to later folders: each registers a maker under its view
// class name, and the bar makes the view's window as a child of its client area.
#include <functional>
#include <vector>

#include "core/settings/ViewBarState.h"
#include "platform/ui/CControlBar.h"

class CArchive;
class CVTXpart_program;
class QStackedWidget;
class QWidget;

// The document window's close command.
constexpr UINT ID_FILE_CLOSE_COMMAND = 57602;

class CViewBar : public CControlBar {
 public:
  // Makes the window of a hosted view as a child of `parent`; nullptr when it cannot.
  using ViewMaker = std::function<QWidget*(QWidget* parent)>;
  static void RegisterViewClass(const CString& viewClass, ViewMaker maker);
  static void UnregisterViewClass(const CString& viewClass);

  // The main frame's bar-state indicators: told whether the bar is hidden and maximised.
  using StateIndicator = std::function<void(bool hidden, bool maximised)>;
  // What the close box needs of the active part program: whether one of its two other
  // document windows is visible, and sending a command to its document window.
  struct ProgramWindows {
    std::function<bool()> otherWindowVisible;
    std::function<void(UINT command)> sendToDocument;
  };

  using CControlBar::Create;
  // `viewClass` names the class of the views the bar will host ("CEditWin" for the edit window).
  virtual BOOL Create(QMainWindow* frame, const CString& viewClass, const CString& title, UINT id);
  // 0, or -1 when the view's window cannot be made (its class has no maker).
  int AddView(const CString& viewClass, const CString& title);
  // Shows a hosted window; nothing happens for nullptr, the window shown or a stranger.
  // The edit view of `leaving` (may be null) is hidden, that of `arriving` shown.
  void ShowView(QWidget* window, CVTXpart_program* leaving = nullptr, CVTXpart_program* arriving = nullptr);
  // The title is string 16506, then " - " and the active program's file name when it
  // has one; the shown window redraws.
  virtual void UpdateTitle();
  // Asks the shown window to update itself; 0 when there is none.
  virtual int UpdateView();

  // Shows or hides a program's edit view (its summary tree or its command text); set by
  // the edit window.
  // The active part program's file name, empty when it has none; set by the program.
  QWidget* ShownWindow() const { return m_shown; }
  const std::vector<QWidget*>& HostedWindows() const { return m_hosted; }
  const CString& ViewClass() const { return m_viewClass; }

  void ToggleMaximise(bool show, bool rectSaved = false);
  void ToggleHide();
  // After the state was read: puts the bar where the state says.
  void RestoreState(bool show);
  // Refreshes the saved rectangle before writing.
  void Serialize(CArchive& ar);

  void SetStateIndicator(StateIndicator indicator) { m_indicator = std::move(indicator); }
  void SetProgramWindows(ProgramWindows windows) { m_program = std::move(windows); }
  // The close box was released: closing the last visible view of a program closes it.
  void OnCloseBox();

  bool IsHidden() const { return m_state.hidden != 0; }
  bool IsMaximised() const { return m_state.maximised != 0; }
  const CViewBarState& State() const { return m_state; }

 private:
  void RememberPlace();
  void ReturnToSavedPlace();
  void ReportState() const;

  QStackedWidget* m_client = nullptr;  // owned by the bar's window; fits the shown view to it
  QWidget* m_shown = nullptr;
  std::vector<QWidget*> m_hosted;  // children of m_client, in the order added
  CString m_viewClass;
  CViewBarState m_state;
  StateIndicator m_indicator;
  ProgramWindows m_program;
};
