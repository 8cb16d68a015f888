#pragma once

// CList: a doubly linked list of TYPE, passed in as ARG_TYPE. A POSITION is a node
// of this list; a null or foreign-looking position (null where one is required)
// raises the invalid-argument exception.

#include <utility>

#include "platform/afx/CollectionElements.h"
#include "platform/afx/CObject.h"
#include "platform/afx/Position.h"
#include "platform/afx/WinTypes.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
  struct CNode {
    CNode* pNext;
    CNode* pPrev;
    TYPE data;
  };

 public:
  // nBlockSize is accepted for compatibility; nodes are allocated one by one.
  explicit CList(INT_PTR nBlockSize = 10) {}
  CList(const CList&) = delete;
  CList& operator=(const CList&) = delete;
  ~CList() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  TYPE& GetHead() { return Required(m_pNodeHead)->data; }
  const TYPE& GetHead() const { return Required(m_pNodeHead)->data; }
  TYPE& GetTail() { return Required(m_pNodeTail)->data; }
  const TYPE& GetTail() const { return Required(m_pNodeTail)->data; }

  TYPE RemoveHead();
  TYPE RemoveTail();
  POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(nullptr, newElement, m_pNodeHead); }
  POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(nullptr, newElement, m_pNodeTail); }
  // Copies every element of the other list (which may be this one) to the head or tail.
  void AddHead(CList* pNewList);
  void AddTail(CList* pNewList);
  void RemoveAll();

  POSITION GetHeadPosition() const { return ToPos(m_pNodeHead); }
  POSITION GetTailPosition() const { return ToPos(m_pNodeTail); }
  // Return the element at rPosition and move rPosition on (null past the end).
  TYPE& GetNext(POSITION& rPosition);
  const TYPE& GetNext(POSITION& rPosition) const;
  TYPE& GetPrev(POSITION& rPosition);
  const TYPE& GetPrev(POSITION& rPosition) const;

  TYPE& GetAt(POSITION position) { return Required(ToNode(position))->data; }
  const TYPE& GetAt(POSITION position) const { return Required(ToNode(position))->data; }
  void SetAt(POSITION pos, ARG_TYPE newElement) { Required(ToNode(pos))->data = newElement; }
  void RemoveAt(POSITION position);

  POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
  POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

  // Searches after startAfter (from the head when null); null when not found.
  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const;
  // The position of the nIndex-th element from the head; null when out of range.
  POSITION FindIndex(INT_PTR nIndex) const;

  // Count, then each element (see SerializeElements).
  void Serialize(CArchive& ar) override;

 private:
  static POSITION ToPos(CNode* node) { return reinterpret_cast<POSITION>(node); }
  static CNode* ToNode(POSITION pos) { return reinterpret_cast<CNode*>(pos); }
  static CNode* Required(CNode* node) {
    if (node == nullptr) AfxThrowInvalidArgException();
    return node;
  }
  // Links a new node between prev and next (either may be null at the ends).
  POSITION Link(CNode* prev, CNode* next, ARG_TYPE newElement);
  POSITION InsertBefore(std::nullptr_t, ARG_TYPE newElement, CNode* next) {
    return Link(next ? next->pPrev : nullptr, next, newElement);
  }
  POSITION InsertAfter(std::nullptr_t, ARG_TYPE newElement, CNode* prev) {
    return Link(prev, prev ? prev->pNext : nullptr, newElement);
  }

  CNode* m_pNodeHead = nullptr;  // owns the chain of nodes
  CNode* m_pNodeTail = nullptr;
  INT_PTR m_nCount = 0;
};

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Link(CNode* prev, CNode* next, ARG_TYPE newElement) {
  CNode* node = new CNode{next, prev, TYPE(newElement)};
  if (prev) prev->pNext = node; else m_pNodeHead = node;
  if (next) next->pPrev = node; else m_pNodeTail = node;
  ++m_nCount;
  return ToPos(node);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement) {
  if (position == nullptr) return AddHead(newElement);
  return InsertBefore(nullptr, newElement, ToNode(position));
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement) {
  if (position == nullptr) return AddTail(newElement);
  return InsertAfter(nullptr, newElement, ToNode(position));
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position) {
  CNode* node = Required(ToNode(position));
  if (node->pPrev) node->pPrev->pNext = node->pNext; else m_pNodeHead = node->pNext;
  if (node->pNext) node->pNext->pPrev = node->pPrev; else m_pNodeTail = node->pPrev;
  --m_nCount;
  delete node;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveHead() {
  CNode* node = Required(m_pNodeHead);
  TYPE value(std::move(node->data));
  RemoveAt(ToPos(node));
  return value;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveTail() {
  CNode* node = Required(m_pNodeTail);
  TYPE value(std::move(node->data));
  RemoveAt(ToPos(node));
  return value;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddHead(CList* pNewList) {
  if (pNewList == nullptr) AfxThrowInvalidArgException();
  // Walks a fixed number of nodes, so adding a list to itself terminates.
  INT_PTR n = pNewList->m_nCount;
  CNode* node = pNewList->m_pNodeTail;
  for (INT_PTR i = 0; i < n; ++i, node = node->pPrev) AddHead(node->data);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddTail(CList* pNewList) {
  if (pNewList == nullptr) AfxThrowInvalidArgException();
  INT_PTR n = pNewList->m_nCount;
  CNode* node = pNewList->m_pNodeHead;
  for (INT_PTR i = 0; i < n; ++i, node = node->pNext) AddTail(node->data);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAll() {
  CNode* node = m_pNodeHead;
  while (node) {
    CNode* next = node->pNext;
    delete node;
    node = next;
  }
  m_pNodeHead = m_pNodeTail = nullptr;
  m_nCount = 0;
}

template <class TYPE, class ARG_TYPE>
TYPE& CList<TYPE, ARG_TYPE>::GetNext(POSITION& rPosition) {
  CNode* node = Required(ToNode(rPosition));
  rPosition = ToPos(node->pNext);
  return node->data;
}

template <class TYPE, class ARG_TYPE>
const TYPE& CList<TYPE, ARG_TYPE>::GetNext(POSITION& rPosition) const {
  CNode* node = Required(ToNode(rPosition));
  rPosition = ToPos(node->pNext);
  return node->data;
}

template <class TYPE, class ARG_TYPE>
TYPE& CList<TYPE, ARG_TYPE>::GetPrev(POSITION& rPosition) {
  CNode* node = Required(ToNode(rPosition));
  rPosition = ToPos(node->pPrev);
  return node->data;
}

template <class TYPE, class ARG_TYPE>
const TYPE& CList<TYPE, ARG_TYPE>::GetPrev(POSITION& rPosition) const {
  CNode* node = Required(ToNode(rPosition));
  rPosition = ToPos(node->pPrev);
  return node->data;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const {
  CNode* node = startAfter ? ToNode(startAfter)->pNext : m_pNodeHead;
  for (; node; node = node->pNext)
    if (node->data == searchValue) return ToPos(node);
  return nullptr;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::FindIndex(INT_PTR nIndex) const {
  if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
  CNode* node = m_pNodeHead;
  while (nIndex--) node = node->pNext;
  return ToPos(node);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(m_nCount);
    for (CNode* node = m_pNodeHead; node; node = node->pNext) SerializeElements<TYPE>(ar, &node->data, 1);
  } else {
    DWORD_PTR n = ar.ReadCount();
    while (n--) {
      TYPE newData{};
      SerializeElements<TYPE>(ar, &newData, 1);
      AddTail(newData);
    }
  }
}
