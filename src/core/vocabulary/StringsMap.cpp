#include "core/vocabulary/StringsMap.h"

CStringsMapTree StringsMapTree;

CTemplateBtree<CStringsMap*>::~CTemplateBtree() { Clear(true); }

void CTemplateBtree<CStringsMap*>::Clear(bool deleteItems) {
  for (int i = 0; i <= kMaxItems; ++i) {
    if (m_children[i]) {
      m_children[i]->Clear(deleteItems);
      // The child's own destructor must not delete the items a second time.
      delete m_children[i];
      m_children[i] = nullptr;
    }
  }
  for (int i = 0; i < kMaxItems; ++i) {
    if (deleteItems) delete m_items[i];
    m_items[i] = nullptr;
  }
  m_count = 0;
}

void CTemplateBtree<CStringsMap*>::RemoveAll(bool deleteItems) { Clear(deleteItems); }

CStringsMap* CTemplateBtree<CStringsMap*>::Find(int key) const {
  const CTemplateBtree* node = this;
  while (node) {
    int i = 0;
    for (; i < kMaxItems && node->m_items[i]; ++i) {
      if (node->m_items[i]->m_nKey == key) return node->m_items[i];
      if (node->m_items[i]->m_nKey > key) break;
    }
    node = node->m_children[i];
  }
  return nullptr;
}

// Puts the item at position i with rightChild as child i + 1, moving later items and
// children one place on. The node has room for a seventh item only transiently, so
// the arrays here are one larger than a node keeps (see InsertAt).
void CTemplateBtree<CStringsMap*>::PlaceAt(int i, CStringsMap* item, CTemplateBtree* rightChild) {
  for (int k = m_count; k > i; --k) m_items[k] = m_items[k - 1];
  for (int k = m_count + 1; k > i + 1; --k) m_children[k] = m_children[k - 1];
  m_items[i] = item;
  m_children[i + 1] = rightChild;
  ++m_count;
}

bool CTemplateBtree<CStringsMap*>::InsertAt(CStringsMap* item, int depth, CStringsMap*& middle,
                                           CTemplateBtree*& right) {
  int i = 0;
  while (i < m_count && m_items[i]->m_nKey < item->m_nKey) ++i;

  // A full node is split around the seventh item: gather all seven items and eight
  // children in scratch arrays first.
  CStringsMap* items[kMaxItems + 1];
  CTemplateBtree* children[kMaxItems + 2];
  CStringsMap* newItem = item;
  CTemplateBtree* newChild = nullptr;
  if (m_children[i]) {
    CStringsMap* up = nullptr;
    CTemplateBtree* upRight = nullptr;
    if (!m_children[i]->InsertAt(item, depth + 1, up, upRight)) return false;
    newItem = up;
    newChild = upRight;
  }
  if (m_count < kMaxItems) {
    PlaceAt(i, newItem, newChild);
    return false;
  }
  for (int k = 0, s = 0; k <= kMaxItems; ++k) items[k] = (k == i) ? newItem : m_items[s++];
  for (int k = 0, s = 0; k <= kMaxItems + 1; ++k) children[k] = (k == i + 1) ? newChild : m_children[s++];

  auto* rightNode = new CTemplateBtree(m_pContext);
  for (int k = 0; k < 3; ++k) rightNode->m_items[k] = items[4 + k];
  for (int k = 0; k < 4; ++k) rightNode->m_children[k] = children[4 + k];
  rightNode->m_count = 3;
  middle = items[3];

  if (depth > 0) {
    for (int k = 0; k < kMaxItems; ++k) m_items[k] = k < 3 ? items[k] : nullptr;
    for (int k = 0; k <= kMaxItems; ++k) m_children[k] = k < 4 ? children[k] : nullptr;
    m_count = 3;
    right = rightNode;
    return true;
  }
  // The root keeps only the middle item; its left half moves to a new node.
  auto* leftNode = new CTemplateBtree(m_pContext);
  for (int k = 0; k < 3; ++k) leftNode->m_items[k] = items[k];
  for (int k = 0; k < 4; ++k) leftNode->m_children[k] = children[k];
  leftNode->m_count = 3;
  for (int k = 0; k < kMaxItems; ++k) m_items[k] = nullptr;
  for (int k = 0; k <= kMaxItems; ++k) m_children[k] = nullptr;
  m_items[0] = middle;
  m_children[0] = leftNode;
  m_children[1] = rightNode;
  m_count = 1;
  return false;
}

void CTemplateBtree<CStringsMap*>::Insert(CStringsMap* item) {
  if (!item) return;
  CStringsMap* middle = nullptr;
  CTemplateBtree* right = nullptr;
  InsertAt(item, 0, middle, right);
}

CString* FindVocabularyString(int storedNumber) {
  CStringsMap* item = StringsMapTree.Find(storedNumber);
  if (!item && storedNumber != 0) item = StringsMapTree.Find(-storedNumber);
  return item ? item->m_pString : nullptr;
}
