#include <gtest/gtest.h>

#include "ZELOS/VTXPropOb.h"

namespace {
// A property that supplies only the value copy.
class CPropCount : public CVTXPropOb {
 public:
  CPropCount(CObject* owner, int n) : CVTXPropOb(owner, 0), m_n(n) {}
  void CopyValueFrom(CPropOb* other) override { m_n = static_cast<CPropCount*>(other)->m_n; }
  int m_n;
};
}  // namespace

TEST(PropOb, DefaultsLetAPropertyOverrideOnlyTheValueCopy) {
  CObject* owner = reinterpret_cast<CObject*>(0x1000);  // only kept, never used
  CPropCount a(owner, 3), b(nullptr, 5);
  EXPECT_EQ(a.GetOwnerObject(), owner);
  EXPECT_TRUE(a.IsCompatibleWith(&b));
  a.Apply();
  a.ApplyFrom(&b);
  a.Revert();
  EXPECT_EQ(a.m_n, 3);
  a.CopyValueFrom(&b);
  EXPECT_EQ(a.m_n, 5);
  CString text = L"x";
  EXPECT_EQ(a.GetValueText(text), 0);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_TRUE(a.IsKindOf(RUNTIME_CLASS(CPropOb)));
  EXPECT_TRUE(a.IsKindOf(RUNTIME_CLASS(CVTXPropOb)));
  EXPECT_EQ(CString(RUNTIME_CLASS(CVTXPropOb)->m_lpszClassName), CString(L"CVTXPropOb"));
}
