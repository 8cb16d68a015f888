#pragma once

// A pointer map (BASE_CLASS: one of the CMap...ToPtr or ...ToOb maps) with typed keys
// and values.

#include "platform/afx/Position.h"
#include "platform/afx/WinTypes.h"

template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS {
  using Base = BASE_CLASS;

 public:
  explicit CTypedPtrMap(INT_PTR nBlockSize = 10) : Base(nBlockSize) {}

  BOOL Lookup(typename Base::BaseKey key, VALUE& rValue) const {
    typename Base::BaseValue value{};
    if (!Base::Lookup(key, value)) return FALSE;
    rValue = static_cast<VALUE>(value);
    return TRUE;
  }
  VALUE& operator[](typename Base::BaseKey key) { return reinterpret_cast<VALUE&>(Base::operator[](key)); }
  void SetAt(KEY key, VALUE newValue) { Base::SetAt(key, newValue); }
  BOOL RemoveKey(KEY key) { return Base::RemoveKey(key); }
  void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const {
    typename Base::KeyType key{};
    typename Base::BaseValue value{};
    Base::GetNextAssoc(rPosition, key, value);
    rKey = static_cast<KEY>(key);
    rValue = static_cast<VALUE>(value);
  }
};
