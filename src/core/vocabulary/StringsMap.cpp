#include "core/vocabulary/StringsMap.h"

CStringsMapTree StringsMapTree;

void CStringsMapTree::Insert(CStringsMap* item) {
  if (item && !insert(item)) delete item;
}

namespace {
// Drops every item pointer of the subtree without deleting the items.
void ForgetItems(CTemplateBtree<CStringsMap*>* node) {
  for (int i = 0; i <= CTemplateBtree<CStringsMap*>::kMaxElements; ++i)
    if (node->m_children[i]) ForgetItems(node->m_children[i]);
  for (auto& item : node->m_elements) item = nullptr;
}
}  // namespace

void CStringsMapTree::RemoveAll(bool deleteItems) {
  if (!deleteItems) ForgetItems(this);
  delete_tree_nodes(this);
}

CString* FindVocabularyString(int storedNumber) {
  CStringsMap* item = StringsMapTree.Find(storedNumber);
  if (!item && storedNumber != 0) item = StringsMapTree.Find(-storedNumber);
  return item ? item->m_pString : nullptr;
}
