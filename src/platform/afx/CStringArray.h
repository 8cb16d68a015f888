#pragma once

// An array of texts; stored as a count and the texts.

#include "platform/afx/CArray.h"

class CStringArray : public CArray<CString, const CString&> {
  DECLARE_SERIAL(CStringArray)
};
