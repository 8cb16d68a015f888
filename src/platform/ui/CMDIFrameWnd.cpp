#include "platform/ui/CMDIFrameWnd.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QKeySequence>
#include <QStatusBar>
#include <QToolBar>

#include "platform/ui/CDialog.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CStatusBar.h"
#include "platform/ui/CToolBar.h"
#include "platform/win/CCmdUI.h"
#include "platform/win/CWinThread.h"
#include "platform/win/WindowApi.h"

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CWnd)
END_MESSAGE_MAP()

// The Qt side of the frame: hands close, size and first-show events to the window
// procedure.
class CFrameQtWindow : public QMainWindow {
 public:
  explicit CFrameQtWindow(CMDIFrameWnd* owner) : m_owner(owner) {}
  void Forget() { m_owner = nullptr; }

 protected:
  void closeEvent(QCloseEvent* event) override {
    // The frame decides: WM_CLOSE destroys the window or leaves it open.
    event->ignore();
    if (m_owner && m_owner->m_hWnd) m_owner->OnCloseRequest();
  }
  void resizeEvent(QResizeEvent* event) override {
    QMainWindow::resizeEvent(event);
    if (m_owner && m_owner->m_hWnd) {
      const WPARAM kind = isMinimized() ? 1 : isMaximized() ? 2 : 0;
      m_owner->SendMessage(WM_SIZE, kind, MAKELPARAM(width(), height()));
    }
  }
  void showEvent(QShowEvent* event) override {
    QMainWindow::showEvent(event);
    if (m_owner && m_owner->m_hWnd && !m_owner->m_bPainted) {
      m_owner->m_bPainted = true;
      m_owner->PostMessage(WM_PAINT);
    }
  }

 private:
  CMDIFrameWnd* m_owner;  // not owned; cleared when the frame goes
};

namespace {

QString Q(const CString& s) { return QString::fromWCharArray(s.GetString()); }

UINT CommandOf(const QAction* action) { return action->property("vtxCommand").toUInt(); }

// The state that update handlers give a menu item or a toolbar button.
class CActionCmdUI : public CCmdUI {
 public:
  explicit CActionCmdUI(QAction* action) : m_action(action) {}
  void Enable(BOOL on) override {
    CCmdUI::Enable(on);
    m_action->setEnabled(on != FALSE);
  }
  void SetCheck(int check) override {
    CCmdUI::SetCheck(check);
    m_action->setCheckable(true);
    m_action->setChecked(check != 0);
  }
  void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
  void SetText(LPCTSTR text) override {
    CCmdUI::SetText(text);
    if (text) m_action->setText(QString::fromWCharArray(text));
  }

 private:
  QAction* m_action;
};

void UpdateAction(CMDIFrameWnd* frame, QAction* action) {
  const UINT id = CommandOf(action);
  if (action->isSeparator() || action->menu() || id == 0) return;
  CActionCmdUI ui(action);
  ui.m_nID = id;
  ui.DoUpdate(frame, TRUE);
}

}  // namespace

CMDIFrameWnd::CMDIFrameWnd() {
  AfxEnsureWidgetsApplication();
  m_window = new CFrameQtWindow(this);
  m_client = new QMdiArea(m_window);
  m_client->setViewMode(QMdiArea::SubWindowView);
  m_window->setCentralWidget(m_client);
}

CMDIFrameWnd::~CMDIFrameWnd() {
  if (m_hWnd) DestroyWindow();
  static_cast<CFrameQtWindow*>(m_window)->Forget();
  delete m_window;
}

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd) {
  const RECT rect{0, 0, m_window->width(), m_window->height()};
  return CreateEx(0, nullptr, nullptr, dwDefaultStyle, rect, pParentWnd, nIDResource);
}

BOOL CMDIFrameWnd::ShowWindow(int nCmdShow) {
  const BOOL wasVisible = m_window->isVisible() ? TRUE : FALSE;
  switch (nCmdShow) {
    case 0: m_window->hide(); break;                     // SW_HIDE
    case 2: case 6: case 7: m_window->showMinimized(); break;
    case 3: m_window->showMaximized(); break;            // SW_SHOWMAXIMIZED
    default: m_window->showNormal(); break;
  }
  return wasVisible;
}

BOOL CMDIFrameWnd::IsWindowVisible() const { return m_window->isVisible() ? TRUE : FALSE; }
BOOL CMDIFrameWnd::IsIconic() const { return m_window->isMinimized() ? TRUE : FALSE; }
BOOL CMDIFrameWnd::IsZoomed() const { return m_window->isMaximized() ? TRUE : FALSE; }

void CMDIFrameWnd::SetWindowText(const CString& text) { m_window->setWindowTitle(Q(text)); }

CString CMDIFrameWnd::GetWindowText() const { return CString(m_window->windowTitle().toStdWString().c_str()); }

void CMDIFrameWnd::GetWindowRect(RECT* rect) const {
  if (!rect) return;
  const QRect r = m_window->frameGeometry();
  *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CMDIFrameWnd::GetClientRect(RECT* rect) const {
  if (rect) *rect = RECT{0, 0, m_client->width(), m_client->height()};
}

BOOL CMDIFrameWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  CWnd::MoveWindow(x, y, width, height, repaint);
  m_window->setGeometry(x, y, width, height);
  return TRUE;
}

namespace {

// An item's key text (after its tab) is its keyboard shortcut in the frame.
void BindKeyTexts(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    if (action->menu()) {
      BindKeyTexts(action->menu());
      continue;
    }
    const qsizetype tab = action->text().lastIndexOf(QLatin1Char('\t'));
    const QKeySequence keys = tab < 0 ? QKeySequence() : QKeySequence::fromString(action->text().mid(tab + 1));
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
  }
}

}  // namespace

void CMDIFrameWnd::SetMenu(CMenu* menu) {
  m_menu = menu;
  if (menu) BindKeyTexts(menu->Window());
  QMenuBar* bar = m_window->menuBar();
  bar->clear();
  if (!menu) return;
  for (QAction* action : menu->Window()->actions()) {
    if (QMenu* popup = action->menu()) {
      bar->addMenu(popup);
      // Each popup is connected once, whichever menu shows it.
      if (!popup->property("vtxFrameConnected").toBool()) {
        popup->setProperty("vtxFrameConnected", true);
        QObject::connect(popup, &QMenu::aboutToShow, m_window, [this, popup] { UpdateMenuItems(popup); });
        QObject::connect(popup, &QMenu::triggered, m_window, [this](QAction* item) {
          const UINT id = CommandOf(item);
          if (id != 0 && m_hWnd) SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        });
      }
    } else if (!action->isSeparator()) {
      bar->addAction(action);
    }
  }
}

void CMDIFrameWnd::AddToolBar(CToolBar* bar, bool newRow) {
  if (!bar) return;
  if (newRow) m_window->addToolBarBreak(Qt::TopToolBarArea);
  m_window->addToolBar(Qt::TopToolBarArea, bar->Window());
  bar->SetCommandHandler([this](UINT id) {
    if (m_hWnd) SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
  });
}

void CMDIFrameWnd::SetStatusBar(CStatusBar* bar) {
  if (!bar) return;
  m_window->setStatusBar(bar->Window());
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(bool* maximized) const {
  // The current child, whether or not the frame itself has the focus.
  QMdiSubWindow* sub = m_client->currentSubWindow();
  auto* child = sub ? static_cast<CMDIChildWnd*>(sub->property("vtxChild").value<void*>()) : nullptr;
  if (maximized) *maximized = sub && sub->isMaximized();
  return child;
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* child) {
  if (child && child->Window()) m_client->setActiveSubWindow(child->Window());
}

void CMDIFrameWnd::MDINext() { m_client->activateNextSubWindow(); }
void CMDIFrameWnd::MDICascade() { m_client->cascadeSubWindows(); }
void CMDIFrameWnd::MDITile() { m_client->tileSubWindows(); }

std::vector<CMDIChildWnd*> CMDIFrameWnd::MDIChildren() const {
  std::vector<CMDIChildWnd*> children;
  for (QMdiSubWindow* sub : m_client->subWindowList(QMdiArea::CreationOrder))
    if (auto* child = static_cast<CMDIChildWnd*>(sub->property("vtxChild").value<void*>())) children.push_back(child);
  return children;
}

void CMDIFrameWnd::UpdateMenuItems(QMenu* menu) {
  if (!menu) return;
  for (QAction* action : menu->actions()) {
    if (action->menu()) UpdateMenuItems(action->menu());
    else UpdateAction(this, action);
  }
}

void CMDIFrameWnd::UpdateToolBarButtons(CToolBar* bar) {
  if (!bar) return;
  for (QAction* action : bar->Window()->actions()) UpdateAction(this, action);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CMDIChildWnd* child = MDIGetActive();
  return child && child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMDIFrameWnd::OnCloseRequest() { SendMessage(WM_CLOSE); }

void CMDIFrameWnd::PostNcDestroy() {
  m_window->hide();
  if (CWinThread* thread = AfxGetThread(); thread && thread->m_pMainWnd == this) {
    thread->m_pMainWnd = nullptr;
    ::PostQuitMessage(0);
    QCoreApplication::quit();
  }
}
