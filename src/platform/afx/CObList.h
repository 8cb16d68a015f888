#pragma once

// A list of object pointers, not owned. Stored as a count and each object through the
// archive's object form.

#include "platform/afx/CList.h"

class CObList : public CList<CObject*, CObject*> {
  DECLARE_SERIAL(CObList)

 public:
  explicit CObList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
  void Serialize(CArchive& ar) override;
};
