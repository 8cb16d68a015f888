#include "platform/ui/CToolBar.h"

#include <QAction>
#include <QIcon>
#include <QPointer>
#include <QToolBar>

#include "platform/ui/CDialog.h"

namespace {

QString Q(const CString& s) { return QString::fromWCharArray(s.GetString()); }
CString C(const QString& s) { return CString(s.toStdWString().c_str()); }

}  // namespace

CToolBar::CToolBar() {
  AfxEnsureWidgetsApplication();
  m_bar = new QToolBar;
}

CToolBar::~CToolBar() { delete m_bar.data(); }

QAction* CToolBar::Action(int position) const {
  const auto actions = m_bar->actions();
  return position >= 0 && position < actions.size() ? actions[position] : nullptr;
}

int CToolBar::InsertButton(int position, UINT command, const CString& tooltip, DWORD_PTR data) {
  auto* action = new QAction(Q(tooltip), m_bar);
  action->setToolTip(Q(tooltip));
  action->setData(QVariant::fromValue<qulonglong>(data));
  action->setProperty("vtxCommand", command);
  QObject::connect(action, &QAction::triggered, [this, command] {
    if (m_handler) m_handler(command);
  });
  QAction* before = Action(position);
  m_bar->insertAction(before, action);
  return before ? position : GetButtonCount() - 1;
}

int CToolBar::InsertSeparator(int position) {
  QAction* before = Action(position);
  m_bar->insertSeparator(before);
  return before ? position : GetButtonCount() - 1;
}

BOOL CToolBar::DeleteButton(int position) {
  QAction* action = Action(position);
  if (!action) return FALSE;
  m_bar->removeAction(action);
  delete action;
  return TRUE;
}

int CToolBar::GetButtonCount() const { return static_cast<int>(m_bar->actions().size()); }

UINT CToolBar::GetItemID(int position) const {
  QAction* action = Action(position);
  return action ? action->property("vtxCommand").toUInt() : 0;
}

DWORD_PTR CToolBar::GetItemData(int position) const {
  QAction* action = Action(position);
  return action ? static_cast<DWORD_PTR>(action->data().toULongLong()) : 0;
}

CString CToolBar::GetButtonTooltip(int position) const {
  QAction* action = Action(position);
  return action ? C(action->toolTip()) : CString();
}

int CToolBar::GetButtonImage(int position) const {
  const QAction* action = Action(position);
  if (!action) return -1;
  const QVariant image = action->property("vtxImage");
  return image.isValid() ? image.toInt() : -1;
}

void CToolBar::SetButtonImage(int position, int image) {
  if (QAction* action = Action(position)) action->setProperty("vtxImage", image);
}

void CToolBar::SetButtonTooltip(int position, const CString& tooltip) {
  if (QAction* action = Action(position)) {
    action->setText(Q(tooltip));
    action->setToolTip(Q(tooltip));
  }
}

int CToolBar::CommandToIndex(UINT command) const {
  for (int i = 0; i < GetButtonCount(); ++i)
    if (command != 0 && GetItemID(i) == command) return i;
  return -1;
}

void CToolBar::EnableButton(UINT command, BOOL enable) {
  const int index = CommandToIndex(command);
  if (index >= 0) Action(index)->setEnabled(enable != FALSE);
}

BOOL CToolBar::CustomizeDelete(int position) {
  if (!Action(position) || !OnQueryDelete(position)) return FALSE;
  DeleteButton(position);
  OnToolbarChange();
  return TRUE;
}

void CToolBar::SetButtonIcon(int position, const QIcon& icon) {
  if (QAction* action = Action(position)) action->setIcon(icon);
}

void CToolBar::HideButton(UINT command, BOOL hide) {
  const int index = CommandToIndex(command);
  if (index >= 0) Action(index)->setVisible(hide == FALSE);
}

BOOL CToolBar::IsButtonHidden(UINT command) const {
  const int index = CommandToIndex(command);
  return index >= 0 && !Action(index)->isVisible() ? TRUE : FALSE;
}

void CToolBar::SetWindowText(const CString& title) {
  m_bar->setWindowTitle(Q(title));
  m_bar->toggleViewAction()->setText(Q(title));
}

void CToolBar::ShowBar(BOOL show) { m_bar->setVisible(show != FALSE); }

BOOL CToolBar::IsBarVisible() const { return m_bar->isHidden() ? FALSE : TRUE; }
