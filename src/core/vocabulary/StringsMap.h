#pragma once
// The vocabulary map: stored text names a vocabulary string by number, and the map
// leads from that number to the object. Key N is the first object filled with string
// number N, key -N the second; further objects with the number are not registered.
//
// The map is a CTemplateBtree of order seven keyed by signed integers: the tree object
// is its own root node (the root never moves), a node holds up to six items in
// ascending key order and seven children, child i holding the keys between item i-1
// and item i. A node owns its children; items are owned by the tree and deleted when
// it is emptied with deletion or destroyed.
#include "core/helpers/TemplateBtree.h"

struct CStringsMap {
  int m_nKey = 0;
  CString* m_pString = nullptr;  // the vocabulary object; not owned
};

template <>
class CTemplateBtree<CStringsMap*> {
 public:
  static constexpr int kMaxItems = 6;

  explicit CTemplateBtree(void* context = nullptr) : m_pContext(context) {}
  ~CTemplateBtree();
  CTemplateBtree(const CTemplateBtree&) = delete;
  CTemplateBtree& operator=(const CTemplateBtree&) = delete;

  // Adds the item under its key; the tree owns it from then on.
  void Insert(CStringsMap* item);
  // The item with that key, or null.
  CStringsMap* Find(int key) const;
  // Empties the tree; deletes the items when asked.
  void RemoveAll(bool deleteItems);

  CStringsMap* m_items[kMaxItems] = {};
  CTemplateBtree* m_children[kMaxItems + 1] = {};
  int m_count = 0;
  void* m_pContext = nullptr;  // copied into every node a split creates

 private:
  // Inserts below this node; a node that split hands back its middle item and its
  // new right-hand node.
  bool InsertAt(CStringsMap* item, int depth, CStringsMap*& middle, CTemplateBtree*& right);
  void PlaceAt(int i, CStringsMap* item, CTemplateBtree* rightChild);
  void Clear(bool deleteItems);
};

using CStringsMapTree = CTemplateBtree<CStringsMap*>;

// The program's vocabulary map, filled by InitString.
extern CStringsMapTree StringsMapTree;

// Resolves a vocabulary number as stored in text: -N names string N, looked up under
// key -N first and then N. Null when the map has neither.
CString* FindVocabularyString(int storedNumber);
