#pragma once

// An array of object pointers, not owned. Stored as a count and each object through
// the archive's object form.

#include "platform/afx/CArray.h"

class CObArray : public CArray<CObject*, CObject*> {
  DECLARE_SERIAL(CObArray)

 public:
  void Serialize(CArchive& ar) override;
};
