#pragma once

// Arrays of unsigned integers. Stored as a count and the values little-endian, except
// CUIntArray, which cannot be stored.

#include "platform/afx/CArray.h"

class CByteArray : public CArray<BYTE, BYTE> {
  DECLARE_SERIAL(CByteArray)
};

class CWordArray : public CArray<WORD, WORD> {
  DECLARE_SERIAL(CWordArray)
};

class CDWordArray : public CArray<DWORD, DWORD> {
  DECLARE_SERIAL(CDWordArray)
};

class CUIntArray : public CArray<UINT, UINT> {
  DECLARE_DYNAMIC(CUIntArray)

 public:
  void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};
