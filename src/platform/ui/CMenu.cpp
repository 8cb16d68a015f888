#include "platform/ui/CMenu.h"

#include <QAction>
#include <QMenu>

#include "platform/ui/CDialog.h"

namespace {

QString Q(const CString& s) { return QString::fromWCharArray(s.GetString()); }

UINT CommandOf(const QAction* action) { return action->property("vtxCommand").toUInt(); }

}  // namespace

CMenu::CMenu() {
  AfxEnsureWidgetsApplication();
  m_menu = new QMenu;
}

CMenu::~CMenu() {
  m_popups.clear();
  delete m_menu;
}

void CMenu::AppendMenu(UINT command, const CString& text) {
  QAction* action = m_menu->addAction(Q(text));
  action->setProperty("vtxCommand", command);
}

void CMenu::AppendSeparator() { m_menu->addSeparator(); }

CMenu* CMenu::AppendPopup(const CString& text) {
  m_popups.push_back(std::make_unique<CMenu>());
  CMenu* popup = m_popups.back().get();
  popup->m_menu->setTitle(Q(text));
  m_menu->addMenu(popup->m_menu);
  return popup;
}

int CMenu::GetMenuItemCount() const { return static_cast<int>(m_menu->actions().size()); }

int CMenu::GetMenuItemID(int position) const {
  const auto actions = m_menu->actions();
  if (position < 0 || position >= actions.size()) return -1;
  const QAction* action = actions[position];
  return action->isSeparator() || action->menu() ? 0 : static_cast<int>(CommandOf(action));
}

BOOL CMenu::RemoveCommand(UINT command) {
  BOOL removed = FALSE;
  for (QAction* action : m_menu->actions()) {
    if (action->isSeparator() || action->menu() || CommandOf(action) != command) continue;
    m_menu->removeAction(action);
    delete action;
    removed = TRUE;
  }
  for (auto& popup : m_popups)
    if (popup->RemoveCommand(command)) removed = TRUE;
  return removed;
}

BOOL CMenu::EnableCommand(UINT command, BOOL enable) {
  BOOL found = FALSE;
  for (QAction* action : m_menu->actions())
    if (!action->isSeparator() && !action->menu() && CommandOf(action) == command) {
      action->setEnabled(enable != FALSE);
      found = TRUE;
    }
  for (auto& popup : m_popups)
    if (popup->EnableCommand(command, enable)) found = TRUE;
  return found;
}

BOOL CMenu::HasCommand(UINT command) const {
  for (const QAction* action : m_menu->actions())
    if (!action->isSeparator() && !action->menu() && CommandOf(action) == command) return TRUE;
  for (const auto& popup : m_popups)
    if (popup->HasCommand(command)) return TRUE;
  return FALSE;
}

BOOL CMenu::IsCommandEnabled(UINT command) const {
  for (const QAction* action : m_menu->actions())
    if (!action->isSeparator() && !action->menu() && CommandOf(action) == command) return action->isEnabled();
  for (const auto& popup : m_popups)
    if (popup->HasCommand(command)) return popup->IsCommandEnabled(command);
  return FALSE;
}

void CMenu::RemoveDoubledSeparators() {
  bool previousWasSeparator = true;  // a leading separator goes too
  for (QAction* action : m_menu->actions()) {
    if (action->isSeparator() && previousWasSeparator) {
      m_menu->removeAction(action);
      delete action;
      continue;
    }
    previousWasSeparator = action->isSeparator();
  }
  const auto actions = m_menu->actions();
  if (!actions.isEmpty() && actions.back()->isSeparator()) {
    QAction* last = actions.back();
    m_menu->removeAction(last);
    delete last;
  }
  for (auto& popup : m_popups) popup->RemoveDoubledSeparators();
}

void CMenu::RemoveAllItems() {
  m_menu->clear();
  m_popups.clear();
}

const CMenu* CMenu::PopupOf(const QMenu* menu) const {
  for (const auto& popup : m_popups)
    if (popup->m_menu == menu) return popup.get();
  return nullptr;
}

void CMenu::CopyItemsFrom(const CMenu& other) {
  if (&other == this) return;
  RemoveAllItems();
  for (const QAction* action : other.m_menu->actions()) {
    if (action->isSeparator()) {
      AppendSeparator();
    } else if (const CMenu* source = action->menu() ? other.PopupOf(action->menu()) : nullptr) {
      CMenu* popup = AppendPopup(L"");
      popup->m_menu->setTitle(action->menu()->title());
      popup->CopyItemsFrom(*source);
    } else {
      QAction* copy = m_menu->addAction(action->text());
      copy->setProperty("vtxCommand", CommandOf(action));
      copy->setEnabled(action->isEnabled());
    }
  }
}

CMenu* CMenu::GetSubMenu(int position) const {
  const auto actions = m_menu->actions();
  if (position < 0 || position >= actions.size() || !actions[position]->menu()) return nullptr;
  return const_cast<CMenu*>(PopupOf(actions[position]->menu()));
}

CString CMenu::GetMenuString(int position) const {
  const auto actions = m_menu->actions();
  if (position < 0 || position >= actions.size()) return CString();
  const QAction* action = actions[position];
  return CString((action->menu() ? action->menu()->title() : action->text()).toStdWString().c_str());
}

namespace {

// The first item of the command in the menu or its submenus, depth first.
QAction* FindCommand(QMenu* menu, UINT command) {
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    if (action->menu()) {
      if (QAction* found = FindCommand(action->menu(), command)) return found;
    } else if (CommandOf(action) == command) {
      return action;
    }
  }
  return nullptr;
}

}  // namespace

BOOL CMenu::SetCommandText(UINT command, const CString& text) {
  QAction* action = FindCommand(m_menu, command);
  if (!action) return FALSE;
  action->setText(Q(text));
  return TRUE;
}

CString CMenu::GetCommandText(UINT command) const {
  const QAction* action = FindCommand(m_menu, command);
  return action ? CString(action->text().toStdWString().c_str()) : CString();
}

BOOL CMenu::CheckCommand(UINT command, BOOL check) {
  QAction* action = FindCommand(m_menu, command);
  if (!action) return FALSE;
  action->setCheckable(true);
  action->setChecked(check != FALSE);
  return TRUE;
}

BOOL CMenu::IsCommandChecked(UINT command) const {
  const QAction* action = FindCommand(m_menu, command);
  return action && action->isChecked() ? TRUE : FALSE;
}

BOOL CMenu::SetItemText(int position, const CString& text) {
  const auto actions = m_menu->actions();
  if (position < 0 || position >= actions.size()) return FALSE;
  QAction* action = actions[position];
  if (action->menu()) action->menu()->setTitle(Q(text));
  else action->setText(Q(text));
  return TRUE;
}
