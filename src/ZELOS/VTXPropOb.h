#pragma once
// The program's layer under every typed property: harmless defaults for four of the
// editing operations, so that a property class supplies only the value copy.
#include "ZELOS/PropOb.h"

class CVTXPropOb : public CPropOb {
  DECLARE_DYNAMIC(CVTXPropOb)

 public:
  CVTXPropOb(CObject* owner, int value) : CPropOb(owner, value) {}

  BOOL IsCompatibleWith(CPropOb*) override { return TRUE; }
  void Apply() override {}
  void ApplyFrom(CPropOb*) override {}
  void Revert() override {}
};
