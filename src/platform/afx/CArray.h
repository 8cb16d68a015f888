#pragma once

// CArray: a growing array of TYPE, passed in as ARG_TYPE. Indexes are checked: one
// outside the array raises the invalid-argument exception instead of touching memory.

#include <climits>
#include <memory>
#include <new>
#include <utility>

#include "platform/afx/CollectionElements.h"
#include "platform/afx/CObject.h"
#include "platform/afx/WinTypes.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  CArray() = default;
  CArray(const CArray&) = delete;
  CArray& operator=(const CArray&) = delete;
  ~CArray() override { Release(); }

  INT_PTR GetSize() const { return m_nSize; }
  INT_PTR GetCount() const { return m_nSize; }
  BOOL IsEmpty() const { return m_nSize == 0; }
  INT_PTR GetUpperBound() const { return m_nSize - 1; }

  // nGrowBy -1 keeps the current step; the default step grows with the array.
  void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
  void FreeExtra();
  void RemoveAll() { Release(); }

  const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[Checked(nIndex)]; }
  TYPE& GetAt(INT_PTR nIndex) { return m_pData[Checked(nIndex)]; }
  void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[Checked(nIndex)] = newElement; }
  const TYPE& ElementAt(INT_PTR nIndex) const { return m_pData[Checked(nIndex)]; }
  TYPE& ElementAt(INT_PTR nIndex) { return m_pData[Checked(nIndex)]; }
  const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }

  // The elements themselves; valid until the array next changes size.
  const TYPE* GetData() const { return m_pData; }
  TYPE* GetData() { return m_pData; }

  void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
  INT_PTR Add(ARG_TYPE newElement) {
    INT_PTR nIndex = m_nSize;
    SetAtGrow(nIndex, newElement);
    return nIndex;
  }
  // Returns the index of the first appended element.
  INT_PTR Append(const CArray& src);
  void Copy(const CArray& src);

  void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
  void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray);
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

  // Count, then the elements (see SerializeElements).
  void Serialize(CArchive& ar) override;

 protected:
  INT_PTR Checked(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= m_nSize) AfxThrowInvalidArgException();
    return nIndex;
  }

 private:
  void Reallocate(INT_PTR nNewMax);
  void Release();

  TYPE* m_pData = nullptr;  // owned; m_nMaxSize slots, the first m_nSize constructed
  INT_PTR m_nSize = 0;
  INT_PTR m_nMaxSize = 0;
  INT_PTR m_nGrowBy = -1;
};

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Release() {
  std::destroy_n(m_pData, m_nSize);
  ::operator delete(static_cast<void*>(m_pData), std::align_val_t(alignof(TYPE)));
  m_pData = nullptr;
  m_nSize = 0;
  m_nMaxSize = 0;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Reallocate(INT_PTR nNewMax) {
  if (nNewMax < m_nSize || (size_t)nNewMax > SIZE_MAX / sizeof(TYPE)) AfxThrowInvalidArgException();
  TYPE* pNew = nullptr;
  if (nNewMax > 0) {
    void* raw = ::operator new(sizeof(TYPE) * (size_t)nNewMax, std::align_val_t(alignof(TYPE)), std::nothrow);
    if (!raw) AfxThrowMemoryException();
    pNew = static_cast<TYPE*>(raw);
    std::uninitialized_move_n(m_pData, m_nSize, pNew);
  }
  std::destroy_n(m_pData, m_nSize);
  ::operator delete(static_cast<void*>(m_pData), std::align_val_t(alignof(TYPE)));
  m_pData = pNew;
  m_nMaxSize = nNewMax;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy) {
  if (nNewSize < 0) AfxThrowInvalidArgException();
  if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
  if (nNewSize > m_nMaxSize) {
    INT_PTR step = m_nGrowBy;
    if (step <= 0) {
      // An eighth of the size, at least 4: the array grows geometrically.
      step = m_nSize / 8;
      step = step < 4 ? 4 : step;
    }
    INT_PTR nNewMax = m_nMaxSize + step;
    if (nNewMax < nNewSize) nNewMax = nNewSize;
    Reallocate(nNewMax);
  }
  if (nNewSize > m_nSize) {
    // New elements are value-initialised: zero for plain data.
    std::uninitialized_value_construct_n(m_pData + m_nSize, nNewSize - m_nSize);
  } else {
    std::destroy_n(m_pData + nNewSize, m_nSize - nNewSize);
  }
  m_nSize = nNewSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra() {
  if (m_nSize != m_nMaxSize) Reallocate(m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
  if (nIndex < 0) AfxThrowInvalidArgException();
  if (nIndex >= m_nSize) {
    // The argument may be one of our own elements: copy it before the buffer moves.
    TYPE value(newElement);
    SetSize(nIndex + 1, -1);
    m_pData[nIndex] = std::move(value);
  } else {
    m_pData[nIndex] = newElement;
  }
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src) {
  if (this == &src) AfxThrowInvalidArgException();
  INT_PTR nOldSize = m_nSize;
  SetSize(m_nSize + src.m_nSize);
  for (INT_PTR i = 0; i < src.m_nSize; ++i) m_pData[nOldSize + i] = src.m_pData[i];
  return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src) {
  if (this == &src) return;
  SetSize(src.m_nSize);
  for (INT_PTR i = 0; i < src.m_nSize; ++i) m_pData[i] = src.m_pData[i];
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount) {
  if (nIndex < 0 || nCount <= 0) AfxThrowInvalidArgException();
  TYPE value(newElement);
  if (nIndex >= m_nSize) {
    // Inserting beyond the end grows the array first, like SetAtGrow.
    SetSize(nIndex + nCount, -1);
  } else {
    INT_PTR nOldSize = m_nSize;
    SetSize(m_nSize + nCount, -1);
    std::move_backward(m_pData + nIndex, m_pData + nOldSize, m_pData + nOldSize + nCount);
  }
  for (INT_PTR i = 0; i < nCount; ++i) m_pData[nIndex + i] = value;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, const CArray* pNewArray) {
  if (pNewArray == nullptr || nStartIndex < 0 || pNewArray == this) AfxThrowInvalidArgException();
  INT_PTR n = pNewArray->GetSize();
  if (n == 0) return;
  InsertAt(nStartIndex, pNewArray->GetAt(0), n);
  for (INT_PTR i = 1; i < n; ++i) m_pData[nStartIndex + i] = pNewArray->GetAt(i);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount) {
  if (nIndex < 0 || nCount < 0 || nIndex > m_nSize || nCount > m_nSize - nIndex) AfxThrowInvalidArgException();
  std::move(m_pData + nIndex + nCount, m_pData + m_nSize, m_pData + nIndex);
  std::destroy_n(m_pData + m_nSize - nCount, nCount);
  m_nSize -= nCount;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(m_nSize);
  } else {
    DWORD_PTR n = ar.ReadCount();
    // Every stored element takes at least a byte: a damaged count fails here instead
    // of claiming memory for elements the archive cannot hold.
    ar.EnsureAvailable(n, 1);
    SetSize((INT_PTR)n, -1);
  }
  SerializeElements<TYPE>(ar, m_pData, m_nSize);
}
