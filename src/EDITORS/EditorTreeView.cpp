#include "EDITORS/EditorTreeView.h"

#include <map>

#include "EDITORS/EditWin.h"
#include "EDITORS/EditWindowColors.h"
#include "core/command/command.h"
#include "core/program/part_program.h"

namespace {
std::map<CVTXpart_program*, CEditorTreeView*>& Trees() {
  static std::map<CVTXpart_program*, CEditorTreeView*> trees;
  return trees;
}
}  // namespace

CEditorTreeView::CEditorTreeView(CEditWin* edit, QWidget* parent) : QTreeWidget(parent), m_edit(edit) {
  setHeaderHidden(true);
  setRootIsDecorated(true);
  setUniformRowHeights(true);
  setObjectName(QStringLiteral("RIRUTreeView"));
  if (m_edit && m_edit->Program()) Trees()[m_edit->Program()] = this;
  Rebuild();
}

CEditorTreeView::~CEditorTreeView() {
  for (auto it = Trees().begin(); it != Trees().end();)
    it = it->second == this ? Trees().erase(it) : std::next(it);
}

CEditorTreeView* CEditorTreeView::Of(CVTXpart_program* program) {
  auto it = Trees().find(program);
  return it == Trees().end() ? nullptr : it->second;
}

void CEditorTreeView::Rebuild() {
  clear();
  m_items.clear();
  CVTXpart_program* p = m_edit ? m_edit->Program() : nullptr;
  if (!p) return;
  for (CVTXcommand* c = p->GetFirstCommand(); c; c = c->GetNext()) RefreshCommand(c);
}

QTreeWidgetItem* CEditorTreeView::ItemOf(CVTXcommand* command) const {
  auto it = m_items.find(command);
  return it == m_items.end() ? nullptr : it->second;
}

CVTXcommand* CEditorTreeView::CommandOf(const QTreeWidgetItem* item) const {
  for (const auto& [command, i] : m_items)
    if (i == item) return command;
  return nullptr;
}

void CEditorTreeView::RefreshCommand(CVTXcommand* command) {
  if (!command || !m_edit || m_edit->FindCommandLine(command, 0) < 0) return;
  QTreeWidgetItem* item = ItemOf(command);
  if (!item) {
    // The item goes after the item of the nearest command before it that has one.
    int at = 0;
    for (CVTXcommand* c = command->GetPrev(); c; c = c->GetPrev())
      if (QTreeWidgetItem* before = ItemOf(c)) {
        at = indexOfTopLevelItem(before) + 1;
        break;
      }
    item = new QTreeWidgetItem();
    insertTopLevelItem(at, item);
    m_items[command] = item;
  }
  FillItem(item, command);
}

void CEditorTreeView::RemoveCommand(CVTXcommand* command) {
  QTreeWidgetItem* item = ItemOf(command);
  if (!item) return;
  m_items.erase(command);
  delete item;
}

void CEditorTreeView::FillItem(QTreeWidgetItem* item, CVTXcommand* command) {
  // The command's first row is its summary; its value fields become the children.
  const int first = m_edit->FindCommandLine(command, 0);
  const int last = m_edit->LastLineOfCommand(first);
  const CEditRow* row = m_edit->Row(first);
  item->setText(0, QString::fromWCharArray(row->text.GetString()).trimmed());
  item->setForeground(0, EditWindowColors().Text(command->type(), 0));
  qDeleteAll(item->takeChildren());
  for (int r = first; r <= last; ++r) {
    const CEditRow* line = m_edit->Row(r);
    for (int f = 0; f < line->FieldCount(); ++f) {
      const int kind = line->fields[f].kind;
      if (kind != 1 && kind != 2 && kind != 4 && kind < 5) continue;
      CString text;
      m_edit->FieldText(f, r, &text, nullptr);
      auto* child = new QTreeWidgetItem(item);
      child->setText(0, QStringLiteral("%1 = %2").arg(line->fields[f].typeCode).arg(QString::fromWCharArray(text.GetString()).trimmed()));
      child->setData(0, Qt::UserRole, line->fields[f].typeCode);
      child->setData(0, Qt::UserRole + 1, line->fields[f].sub);
    }
  }
}
