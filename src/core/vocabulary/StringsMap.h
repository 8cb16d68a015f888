#pragma once
// The vocabulary map: stored text names a vocabulary string by number, and the map
// leads from that number to the object. Key N is the first object filled with string
// number N, key -N the second; further objects with the number are not registered.
//
// The map is the order-seven CTemplateBtree keyed by the signed integer of each item:
// the tree object is its own root node (the root never moves). Items are owned by the
// tree and deleted when it is emptied with deletion or destroyed.
#include "core/helpers/TemplateBtree.h"

struct CStringsMap {
  int m_nKey = 0;
  CString* m_pString = nullptr;  // the vocabulary object; not owned
};

inline int TemplateBtreeKey(const CStringsMap* item, int) { return item->m_nKey; }

class CStringsMapTree : public CTemplateBtree<CStringsMap*> {
 public:
  // Adds the item under its key; the tree owns it from then on (an item whose key is
  // present already is deleted).
  void Insert(CStringsMap* item);
  // The item with that key, or null.
  CStringsMap* Find(int key) const { return find(key); }
  // Empties the tree; deletes the items when asked.
  void RemoveAll(bool deleteItems);
};

// The program's vocabulary map, filled by InitString.
extern CStringsMapTree StringsMapTree;

// Resolves a vocabulary number as stored in text: -N names string N, looked up under
// key -N first and then N. Null when the map has neither.
CString* FindVocabularyString(int storedNumber);
