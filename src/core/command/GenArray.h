#pragma once
// A growable array of fixed-size raw records (hit points, sample points, scan data):
// the element size is fixed per array, the block comes from the C heap and is owned
// by the array. Its file form is the count (32-bit), the element size and the
// grow-by step (16-bit each), then the raw records.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CObject.h"
#include "platform/afx/WinTypes.h"

class CVTXGenArray : public CObject {
  DECLARE_SERIAL(CVTXGenArray)

 public:
  CVTXGenArray() = default;
  CVTXGenArray(int elementSize, int growBy) { Init(elementSize, growBy); }
  ~CVTXGenArray() override { std::free(m_data); }
  CVTXGenArray(const CVTXGenArray&) = delete;
  CVTXGenArray& operator=(const CVTXGenArray&) = delete;

  // Re-initialises the sizes without freeing (the block is kept for reuse).
  void Init(int elementSize, int growBy) {
    m_elementSize = elementSize > 0 ? elementSize : 0;
    m_growBy = growBy < 16 ? 16 : growBy;
    m_count = 0;
    m_allocated = 0;
  }
  int GetSize() const { return m_count; }
  int GetAllocSize() const { return m_allocated; }
  int GetElementSize() const { return m_elementSize; }

  // 1, or 0 when memory runs out (the array is then unchanged).
  int SetSize(int n) {
    if (n < 0) return 0;
    if (n == 0) {
      Clear();
      return 1;
    }
    if (n == m_count) return 1;
    if (n >= m_allocated) {
      // At least the grow-by step, and at least half again what is allocated, so that
      // adding records one at a time costs a constant per record.
      long long want = static_cast<long long>(n);
      if (m_data) want = std::max(want, static_cast<long long>(m_allocated) + m_allocated / 2);
      const long long limit = 0x7fffffff / (m_elementSize ? m_elementSize : 1);
      long long c = (want + m_growBy - 1) / m_growBy * m_growBy;
      if (c > limit) c = (static_cast<long long>(n) + m_growBy - 1) / m_growBy * m_growBy;
      if (c > limit) return 0;
      if (!m_data) {
        m_data = static_cast<BYTE*>(std::calloc(static_cast<size_t>(c), static_cast<size_t>(m_elementSize)));
        if (!m_data) return 0;
        m_allocated = static_cast<int>(c);
      } else if (m_allocated < n && !Reserve(static_cast<int>(c))) {
        return 0;
      }
    }
    m_count = n;
    return 1;
  }
  int Reserve(int n) {
    if (m_data && n > m_allocated) {
      // realloc can move a large block by remapping it instead of copying; the new
      // records are zeroed as a fresh block's would be.
      const size_t old = static_cast<size_t>(m_allocated) * m_elementSize;
      BYTE* block = static_cast<BYTE*>(std::realloc(m_data, static_cast<size_t>(n) * m_elementSize));
      if (!block) return 0;
      std::memset(block + old, 0, static_cast<size_t>(n) * m_elementSize - old);
      m_data = block;
      m_allocated = n;
      return 1;
    }
    return m_data && m_allocated > n ? 1 : 0;
  }
  // Address of element i; null when i is not below the count or there is no block.
  void* GetItemPtr(int i) const {
    return m_data && i >= 0 && i < m_count ? m_data + static_cast<size_t>(i) * m_elementSize : nullptr;
  }
  // The three doubles of a point record (element i).
  double* get_item(int i) const { return static_cast<double*>(GetItemPtr(i)); }
  int GetItem(int i, void* destination) const {
    const void* p = GetItemPtr(i);
    if (!p) return 0;
    std::memcpy(destination, p, m_elementSize);
    return 1;
  }
  int SetItem(int i, const void* source) {
    if (i < 0) return 0;
    if (i >= m_count && !SetSize(i + 1)) return 0;
    if (!m_data) return 0;
    std::memcpy(m_data + static_cast<size_t>(i) * m_elementSize, source, m_elementSize);
    return 1;
  }
  int Add(const void* source) {
    const int i = m_count;
    return SetItem(i, source) ? i : -1;
  }
  int RemoveAt(int i) {
    if (i < 0 || i >= m_count) return 0;
    std::memmove(m_data + static_cast<size_t>(i) * m_elementSize, m_data + static_cast<size_t>(i + 1) * m_elementSize,
                 static_cast<size_t>(m_count - i - 1) * m_elementSize);
    --m_count;
    return 1;
  }
  // Removes n elements from i (n = -1: all from i to the end); 0 when i is not below
  // the count. A range past the end stops at the end.
  int RemoveRange(int i, int n) {
    if (i < 0 || i >= m_count || n < -1) return 0;
    if (n == -1) n = m_count - i;
    if (n < m_count - i) {
      std::memmove(m_data + static_cast<size_t>(i) * m_elementSize,
                   m_data + static_cast<size_t>(i + n) * m_elementSize,
                   static_cast<size_t>(m_count - i - n) * m_elementSize);
      return SetSize(m_count - n);
    }
    return SetSize(i);
  }
  void Clear() {
    std::free(m_data);
    m_data = nullptr;
    m_count = 0;
    m_allocated = 0;
  }

  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << static_cast<int>(m_count) << static_cast<WORD>(m_elementSize) << static_cast<WORD>(m_growBy);
      if (m_count && m_data) ar.Write(m_data, static_cast<UINT>(m_count) * m_elementSize);
      return;
    }
    int count = 0;
    WORD size = 0, grow = 0;
    ar >> count >> size >> grow;
    if (count < 0) AfxThrowArchiveException(CArchiveException::badIndex);
    // A damaged count cannot ask for more than the file holds.
    ar.EnsureAvailable(static_cast<ULONGLONG>(count), size);
    Clear();
    Init(size, grow);
    if (!SetSize(count)) AfxThrowArchiveException(CArchiveException::badIndex);
    if (count && m_data && ar.Read(m_data, static_cast<UINT>(count) * m_elementSize) !=
                               static_cast<UINT>(count) * m_elementSize)
      AfxThrowArchiveException(CArchiveException::endOfFile);
  }

 private:
  BYTE* m_data = nullptr;  // owned, C heap
  int m_count = 0;
  int m_allocated = 0;
  int m_elementSize = 0;
  int m_growBy = 16;
};
