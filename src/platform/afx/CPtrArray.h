#pragma once

// An array of untyped pointers, not owned. It cannot be stored.

#include "platform/afx/CArray.h"

class CPtrArray : public CArray<void*, void*> {
  DECLARE_DYNAMIC(CPtrArray)

 public:
  void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};
