#pragma once

// CMap: a hash table from KEY (passed in as ARG_KEY) to VALUE (passed in as
// ARG_VALUE). Entries are visited bucket by bucket; the order is not sorted.

#include <vector>

#include "platform/afx/CollectionElements.h"
#include "platform/afx/CObject.h"
#include "platform/afx/Position.h"
#include "platform/afx/WinTypes.h"

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
 public:
  using BaseKey = ARG_KEY;
  using BaseValue = VALUE;
  using KeyType = KEY;

  struct CPair {
    const KEY key;
    VALUE value;
  };

 private:
  struct CAssoc : CPair {
    CAssoc(ARG_KEY k, UINT h) : CPair{KEY(k), VALUE()}, nHashValue(h) {}
    CAssoc* pNext = nullptr;
    UINT nHashValue;  // the full hash, bucket = hash % table size
  };

 public:
  explicit CMap(INT_PTR nBlockSize = 10) {}
  CMap(const CMap&) = delete;
  CMap& operator=(const CMap&) = delete;
  ~CMap() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
    CAssoc* assoc = Find(key);
    if (assoc == nullptr) return FALSE;
    rValue = assoc->value;
    return TRUE;
  }
  const CPair* PLookup(ARG_KEY key) const { return Find(key); }
  CPair* PLookup(ARG_KEY key) { return Find(key); }

  // The value of key, entered (value-initialised) when missing.
  VALUE& operator[](ARG_KEY key);
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
  BOOL RemoveKey(ARG_KEY key);
  void RemoveAll();

  POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
  // Returns the entry at rNextPosition and moves on (null after the last).
  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;
  const CPair* PGetFirstAssoc() const { return First(); }
  CPair* PGetFirstAssoc() { return First(); }
  const CPair* PGetNextAssoc(const CPair* pAssoc) const { return Next(static_cast<const CAssoc*>(pAssoc)); }
  CPair* PGetNextAssoc(const CPair* pAssoc) { return Next(static_cast<const CAssoc*>(pAssoc)); }

  UINT GetHashTableSize() const { return static_cast<UINT>(m_buckets.size()); }
  // Sets the number of buckets; only while the map is empty (later calls are ignored).
  void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE) {
    if (m_nCount == 0 && hashSize > 0) m_buckets.assign(hashSize, nullptr);
  }

  // Count, then key and value of each entry (see SerializeElements).
  void Serialize(CArchive& ar) override;

 private:
  CAssoc* Find(ARG_KEY key) const {
    if (m_buckets.empty()) return nullptr;
    UINT h = HashKey<ARG_KEY>(key);
    for (CAssoc* a = m_buckets[h % m_buckets.size()]; a; a = a->pNext)
      if (a->nHashValue == h && a->key == key) return a;
    return nullptr;
  }
  CAssoc* First() const {
    for (CAssoc* b : m_buckets)
      if (b) return b;
    return nullptr;
  }
  CAssoc* Next(const CAssoc* a) const {
    if (a == nullptr) AfxThrowInvalidArgException();
    if (a->pNext) return a->pNext;
    for (size_t i = a->nHashValue % m_buckets.size() + 1; i < m_buckets.size(); ++i)
      if (m_buckets[i]) return m_buckets[i];
    return nullptr;
  }

  std::vector<CAssoc*> m_buckets;  // owns every entry; each bucket a chain, newest first
  INT_PTR m_nCount = 0;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key) {
  if (CAssoc* found = Find(key)) return found->value;
  if (m_buckets.empty()) m_buckets.assign(17, nullptr);
  UINT h = HashKey<ARG_KEY>(key);
  CAssoc* assoc = new CAssoc(key, h);
  CAssoc*& head = m_buckets[h % m_buckets.size()];
  assoc->pNext = head;
  head = assoc;
  ++m_nCount;
  return assoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key) {
  if (m_buckets.empty()) return FALSE;
  UINT h = HashKey<ARG_KEY>(key);
  for (CAssoc** link = &m_buckets[h % m_buckets.size()]; *link; link = &(*link)->pNext) {
    CAssoc* a = *link;
    if (a->nHashValue == h && a->key == key) {
      *link = a->pNext;
      delete a;
      --m_nCount;
      return TRUE;
    }
  }
  return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll() {
  for (CAssoc*& head : m_buckets) {
    while (head) {
      CAssoc* next = head->pNext;
      delete head;
      head = next;
    }
  }
  m_nCount = 0;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
  const CAssoc* a = rNextPosition == BEFORE_START_POSITION ? First() : reinterpret_cast<const CAssoc*>(rNextPosition);
  if (a == nullptr) AfxThrowInvalidArgException();
  rKey = a->key;
  rValue = a->value;
  rNextPosition = reinterpret_cast<POSITION>(Next(a));
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(m_nCount);
    for (CAssoc* a = First(); a; a = Next(a)) {
      SerializeElements<KEY>(ar, const_cast<KEY*>(&a->key), 1);
      SerializeElements<VALUE>(ar, &a->value, 1);
    }
  } else {
    DWORD_PTR n = ar.ReadCount();
    while (n--) {
      KEY newKey{};
      VALUE newValue{};
      SerializeElements<KEY>(ar, &newKey, 1);
      SerializeElements<VALUE>(ar, &newValue, 1);
      SetAt(newKey, newValue);
    }
  }
}
