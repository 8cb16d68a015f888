#pragma once
#include <algorithm>

#include "platform/afx/CPtrArray.h"

// A pointer array of records of T that owns the records it holds when it goes: the
// destructor deletes them. RemoveAll and RemoveAt only drop pointers (the caller takes
// those records over).
template <class T>
class TplHandledArray : public virtual CPtrArray {
 public:
  TplHandledArray() = default;
  TplHandledArray(const TplHandledArray&) = delete;
  TplHandledArray& operator=(const TplHandledArray&) = delete;
  ~TplHandledArray() override {
    for (INT_PTR i = 0; i < GetSize(); ++i) delete static_cast<T*>(CPtrArray::GetAt(i));
    CPtrArray::RemoveAll();
  }

  // Takes the record over; answers its index.
  INT_PTR Add(T* record) { return CPtrArray::Add(record); }
  T* GetAt(INT_PTR i) const { return static_cast<T*>(CPtrArray::GetAt(i)); }
  T* operator[](INT_PTR i) const { return GetAt(i); }

  // Empties the array (size 0, default growth) without deleting the records.
  void RemoveAll() { CPtrArray::SetSize(0, -1); }
  // Drops up to `count` pointers from `index`; nothing when the index lies beyond the end.
  void RemoveAt(INT_PTR index, INT_PTR count = 1) {
    if (index < 0 || index > GetSize()) return;
    count = std::min(count, GetSize() - index);
    if (count > 0) CPtrArray::RemoveAt(index, count);
  }
};
