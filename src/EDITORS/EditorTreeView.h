#pragma once
// The summary-mode view of a part program: a tree with one item per shown command and,
// below it, one item per field of the command's text that holds a value (its value
// code and text). Every time a command writes its text again its item is refreshed, so
// the tree follows edits made anywhere.
#include <QTreeWidget>

#include <unordered_map>

class CEditWin;
class CVTXcommand;
class CVTXpart_program;

class CEditorTreeView : public QTreeWidget {
 public:
  // Shows the program whose edit window is `edit` (not owned; it outlives the tree).
  CEditorTreeView(CEditWin* edit, QWidget* parent = nullptr);
  ~CEditorTreeView() override;

  // The tree of a program; null when it has none.
  static CEditorTreeView* Of(CVTXpart_program* program);

  // Builds every command item again.
  void Rebuild();
  // Inserts or refreshes the command's item and its field items.
  void RefreshCommand(CVTXcommand* command);
  // Removes the command's item.
  void RemoveCommand(CVTXcommand* command);
  QTreeWidgetItem* ItemOf(CVTXcommand* command) const;
  CVTXcommand* CommandOf(const QTreeWidgetItem* item) const;

 private:
  void FillItem(QTreeWidgetItem* item, CVTXcommand* command);

  CEditWin* m_edit;  // not owned
  std::unordered_map<CVTXcommand*, QTreeWidgetItem*> m_items;  // items owned by the tree
};
