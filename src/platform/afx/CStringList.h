#pragma once

// A list of texts; stored as a count and the texts.

#include "platform/afx/CList.h"

class CStringList : public CList<CString, const CString&> {
  DECLARE_SERIAL(CStringList)

 public:
  explicit CStringList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};
