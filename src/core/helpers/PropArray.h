#pragma once
// The property array of the report framework: the report property objects of one
// report object, not owned.
#include "platform/afx/CObArray.h"

class CPropArray : public CObArray {
 public:
  CPropArray() = default;
  ~CPropArray() override = default;
};
