#include "core/settings/ShellServices.h"
#include "core/settings/shell/ViewBar.h"

#include <QEvent>
#include <QMainWindow>
#include <QStackedWidget>
#include <algorithm>
#include <map>
#include <string>

#include "platform/afx/CArchive.h"

namespace {

SIZE SizeOf(const RECT& r) { return SIZE{r.right - r.left, r.bottom - r.top}; }

std::map<std::wstring, CViewBar::ViewMaker>& ViewMakers() {
  static std::map<std::wstring, CViewBar::ViewMaker> makers;
  return makers;
}

// Turns the bar window's close into the bar's close-box handling.
class CloseBoxFilter : public QObject {
 public:
  CloseBoxFilter(QObject* parent, CViewBar* bar) : QObject(parent), m_bar(bar) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) m_bar->OnCloseBox();
    return QObject::eventFilter(watched, event);
  }

 private:
  CViewBar* m_bar;
};

constexpr UINT kBarTitleString = 16506;

}  // namespace


void CViewBar::RegisterViewClass(const CString& viewClass, ViewMaker maker) {
  ViewMakers()[viewClass.GetString()] = std::move(maker);
}

void CViewBar::UnregisterViewClass(const CString& viewClass) { ViewMakers().erase(viewClass.GetString()); }

BOOL CViewBar::Create(QMainWindow* frame, const CString& viewClass, const CString& title, UINT id) {
  m_viewClass = viewClass;
  if (!CControlBar::Create(frame, title, id)) return FALSE;
  m_client = new QStackedWidget(Window());
  Window()->setWidget(m_client);
  Window()->installEventFilter(new CloseBoxFilter(Window(), this));
  return TRUE;
}

int CViewBar::AddView(const CString& viewClass, const CString& title) {
  if (!m_client) return -1;
  const auto maker = ViewMakers().find(viewClass.GetString());
  QWidget* window = maker == ViewMakers().end() ? nullptr : maker->second(m_client);
  if (!window) return -1;
  m_client->addWidget(window);
  m_hosted.push_back(window);
  m_client->setCurrentWidget(window);
  window->show();
  m_shown = window;
  SetWindowText(title);
  return 0;
}

void CViewBar::ShowView(QWidget* window, CVTXpart_program* leaving, CVTXpart_program* arriving) {
  if (!window || window == m_shown) return;
  if (std::find(m_hosted.begin(), m_hosted.end(), window) == m_hosted.end()) return;
  if (m_shown && leaving && ShellServices().viewBar.ShowEditView) ShellServices().viewBar.ShowEditView(leaving, false);
  // The stacked client hides the window left and fits the one shown to the client area.
  m_client->setCurrentWidget(window);
  m_shown = window;
  UpdateTitle();
  if (arriving && ShellServices().viewBar.ShowEditView) ShellServices().viewBar.ShowEditView(arriving, true);
  window->update();
}

void CViewBar::UpdateTitle() {
  CString title;
  title.LoadString(kBarTitleString);
  const CString file = ShellServices().viewBar.ActiveProgramFileName ? ShellServices().viewBar.ActiveProgramFileName() : CString();
  if (!file.IsEmpty()) title += CString(L" - ") + file;
  SetWindowText(title);
  if (m_shown) {
    m_shown->show();
    m_shown->update();
  }
}

int CViewBar::UpdateView() {
  if (!m_shown) return 0;
  m_shown->update();
  return 1;
}

void CViewBar::OnCloseBox() {
  if (m_viewClass != CString(L"CEditWin")) return;
  if (!m_program.sendToDocument) return;
  if (m_program.otherWindowVisible && m_program.otherWindowVisible()) return;
  m_program.sendToDocument(ID_FILE_CLOSE_COMMAND);
}

void CViewBar::ReportState() const {
  if (m_indicator) m_indicator(IsHidden(), IsMaximised());
}

void CViewBar::RememberPlace() {
  GetWindowRect(&m_state.saved);
  m_state.dockedBefore = IsFloating() ? 0 : 1;
  if (m_state.dockedBefore) {
    m_state.dockBarId = GetDockBarId();
    Float(m_state.saved);
  }
}

void CViewBar::ReturnToSavedPlace() {
  m_state.floating = SizeOf(m_state.saved);
  if (m_state.dockedBefore) DockTo(m_state.dockBarId, &m_state.saved);
  else Float(m_state.saved);
}

void CViewBar::ToggleMaximise(bool show, bool rectSaved) {
  if (m_state.maximised) {
    m_state.maximised = 0;
    m_state.hidden = 0;
    if (show) ShowBar(TRUE);
    ReturnToSavedPlace();
    ReportState();
    return;
  }
  if (m_state.hidden) m_state.hidden = 0;
  else if (!IsFloating()) RememberPlace();
  else if (!rectSaved) GetWindowRect(&m_state.saved);
  const QRect client = Frame()->geometry();
  m_state.floating = SIZE{client.width(), client.height()};
  Float(RECT{client.left(), client.top(), client.left() + client.width(), client.top() + client.height()});
  if (show) ShowBar(TRUE);
  m_state.maximised = 1;
  ReportState();
}

void CViewBar::ToggleHide() {
  if (m_state.hidden) {
    m_state.hidden = 0;
    m_state.maximised = 0;
    ShowBar(TRUE);
    ReturnToSavedPlace();
    ReportState();
    return;
  }
  if (m_state.maximised) m_state.maximised = 0;
  else if (IsFloating()) GetWindowRect(&m_state.saved);
  else RememberPlace();
  ShowBar(FALSE);
  m_state.hidden = 1;
  ReportState();
}

void CViewBar::RestoreState(bool show) {
  if (m_state.hidden) {
    if (show) ShowBar(FALSE);
  } else if (m_state.maximised) {
    m_state.maximised = 0;
    ToggleMaximise(show, true);
    return;  // reported by ToggleMaximise
  } else {
    m_state.floating = SizeOf(m_state.saved);
    if (IsFloating()) Float(m_state.saved);
    else DockTo(GetDockBarId(), &m_state.saved);
    if (show) ShowBar(TRUE);
  }
  ReportState();
}

void CViewBar::Serialize(CArchive& ar) {
  if (ar.IsStoring() && (!IsFloating() || (!m_state.hidden && !m_state.maximised))) GetWindowRect(&m_state.saved);
  m_state.Serialize(ar);
}
