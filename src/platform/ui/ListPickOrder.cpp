#include "platform/ui/ListPickOrder.h"

#include <QListWidget>
#include <QPersistentModelIndex>
#include <algorithm>

namespace {

const char kName[] = "vtxPickOrder";

class PickOrder : public QObject {
 public:
  explicit PickOrder(QListWidget* list) : QObject(list), m_list(list) {
    setObjectName(QLatin1String(kName));
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { Reconcile(); });
  }
  // Drops entries no longer selected (or removed) and appends newly selected ones in
  // list order.
  void Reconcile() {
    std::vector<QPersistentModelIndex> kept;
    for (const QPersistentModelIndex& i : m_order)
      if (i.isValid() && m_list->selectionModel()->isSelected(i)) kept.push_back(i);
    for (int row = 0; row < m_list->count(); ++row) {
      const QModelIndex index = m_list->model()->index(row, 0);
      if (!m_list->selectionModel()->isSelected(index)) continue;
      if (std::find(kept.begin(), kept.end(), QPersistentModelIndex(index)) == kept.end()) kept.emplace_back(index);
    }
    m_order.swap(kept);
  }
  std::vector<int> Rows() {
    Reconcile();
    std::vector<int> rows;
    for (const QPersistentModelIndex& i : m_order) rows.push_back(i.row());
    return rows;
  }

 private:
  QListWidget* m_list;  // the parent
  std::vector<QPersistentModelIndex> m_order;
};

}  // namespace

void AfxTrackPickOrder(QListWidget* list) {
  if (list && !list->findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly)) new PickOrder(list);
}

std::vector<int> AfxPickOrder(const QListWidget* list) {
  if (!list) return {};
  if (auto* order = static_cast<PickOrder*>(list->findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly)))
    return order->Rows();
  std::vector<int> rows;
  for (int row = 0; row < list->count(); ++row)
    if (list->item(row)->isSelected()) rows.push_back(row);
  return rows;
}
