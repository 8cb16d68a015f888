#include "platform/ui/DialogTemplate.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <cstdio>
#include <map>

#include "platform/afx/CString.h"
#include "platform/ui/WidgetPeer.h"

namespace {

std::map<UINT, AfxFormSetup>& Templates() {
  static std::map<UINT, AfxFormSetup> templates;
  return templates;
}

void ApplyString(QWidget* w) {
  bool ok = false;
  const int id = w->property("stringId").toInt(&ok);
  if (!ok || id <= 0) return;
  const CString text = AfxLoadString(static_cast<UINT>(id));
  if (text.IsEmpty()) return;
  const QString q = AfxQ(text);
  if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(q);
  else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(q);
  else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(q);
  else if (w->isWindow()) w->setWindowTitle(q);
  // A tab page's caption.
  if (auto* stack = w->parentWidget())
    if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
      if (const int index = tabs->indexOf(w); index >= 0) tabs->setTabText(index, q);
}

}  // namespace

bool AfxRegisterDialogTemplate(UINT nID, AfxFormSetup setup) {
  auto [it, added] = Templates().emplace(nID, setup);
  if (!added && it->second != setup) std::fprintf(stderr, "dialog template %u is registered twice\n", nID);
  return added;
}

void AfxApplyTemplateStrings(QWidget* root) {
  if (!root) return;
  ApplyString(root);
  for (QWidget* w : root->findChildren<QWidget*>()) ApplyString(w);
}

bool AfxLoadDialogTemplate(UINT nID, QWidget* root) {
  auto it = Templates().find(nID);
  if (it == Templates().end() || !root) return false;
  it->second(root);
  AfxApplyTemplateStrings(root);
  return true;
}
