#include "platform/ui/DialogTemplate.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <cstdio>
#include <map>
#include <string>

#include "platform/afx/CString.h"
#include "platform/ui/WidgetPeer.h"

namespace {

// By name; a numbered template is named "#" and its number.
std::map<std::wstring, AfxFormSetup>& Templates() {
  static std::map<std::wstring, AfxFormSetup> templates;
  return templates;
}

std::wstring NameOf(UINT nID) { return L"#" + std::to_wstring(nID); }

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

bool AfxRegisterDialogTemplate(const wchar_t* name, AfxFormSetup setup) {
  if (!name) return false;
  auto [it, added] = Templates().emplace(name, setup);
  if (!added && it->second != setup) std::fprintf(stderr, "dialog template %ls is registered twice\n", name);
  return added;
}

bool AfxRegisterDialogTemplate(UINT nID, AfxFormSetup setup) { return AfxRegisterDialogTemplate(NameOf(nID).c_str(), setup); }

void AfxApplyTemplateStrings(QWidget* root) {
  if (!root) return;
  ApplyString(root);
  for (QWidget* w : root->findChildren<QWidget*>()) ApplyString(w);
}

bool AfxLoadDialogTemplate(UINT nID, QWidget* root) { return AfxLoadDialogTemplate(NameOf(nID).c_str(), root); }

bool AfxLoadDialogTemplate(const wchar_t* name, QWidget* root) {
  if (!name) return false;
  auto it = Templates().find(name);
  if (it == Templates().end() || !root) return false;
  it->second(root);
  AfxApplyTemplateStrings(root);
  return true;
}
