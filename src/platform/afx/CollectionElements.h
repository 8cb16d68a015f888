#pragma once

// How the collection templates store, compare and hash their elements. A program
// type may specialise SerializeElements for its own element type.

#include <climits>
#include <cstring>
#include <functional>
#include <string_view>
#include <type_traits>

#include "platform/afx/CArchive.h"
#include "platform/afx/CString.h"
#include "platform/afx/SimpleExceptions.h"
#include "platform/afx/WinTypes.h"

// Elements of plain data go to the archive as their bytes (the framework's own
// layout); texts and objects go through the archive's operators. Element types
// that are neither cannot be written.
template <class TYPE>
void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount) {
  if (nCount <= 0) return;
  if constexpr (std::is_same_v<TYPE, CString>) {
    for (INT_PTR i = 0; i < nCount; ++i) {
      if (ar.IsStoring())
        ar << pElements[i];
      else
        ar >> pElements[i];
    }
  } else if constexpr (std::is_trivially_copyable_v<TYPE>) {
    // Chunks keep every byte count within the archive's UINT.
    const INT_PTR chunk = INT_MAX / (INT_PTR)sizeof(TYPE);
    for (INT_PTR done = 0; done < nCount;) {
      INT_PTR n = nCount - done < chunk ? nCount - done : chunk;
      UINT bytes = (UINT)(n * (INT_PTR)sizeof(TYPE));
      if (ar.IsStoring()) {
        ar.Write(pElements + done, bytes);
      } else if (ar.Read(pElements + done, bytes) != bytes) {
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.GetFile() ? ar.GetFile()->GetFilePath() : CString());
      }
      done += n;
    }
  } else {
    AfxThrowNotSupportedException();
  }
}

template <class TYPE, class ARG_TYPE>
BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2) {
  return *pElement1 == *pElement2;
}

// Hash of a map key. Integers and pointers hash by value; texts by their characters.
template <class ARG_KEY>
UINT HashKey(ARG_KEY key) {
  using K = std::remove_cv_t<std::remove_reference_t<ARG_KEY>>;
  if constexpr (std::is_same_v<K, CString>) {
    return HashKey<LPCTSTR>((LPCTSTR)key);
  } else if constexpr (std::is_same_v<K, LPCTSTR> || std::is_same_v<K, LPTSTR>) {
    UINT hash = 0;
    for (LPCTSTR p = key; p && *p; ++p) hash = (hash << 5) + hash + (UINT)*p;
    return hash;
  } else if constexpr (std::is_pointer_v<K>) {
    return (UINT)(((UINT_PTR)key) >> 4);
  } else if constexpr (std::is_integral_v<K> || std::is_enum_v<K>) {
    std::uint64_t v = (std::uint64_t)key;
    v ^= v >> 33;
    v *= 0xff51afd7ed558ccdULL;
    v ^= v >> 33;
    return (UINT)v;
  } else {
    return (UINT)std::hash<K>{}(key);
  }
}
