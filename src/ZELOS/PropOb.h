#pragma once
// The report framework's property object: one editable property of a report or form
// object. Concrete property classes supply the five editing operations.
#include "platform/afx/CObject.h"
#include "platform/afx/CString.h"

class CPropOb : public CObject {
  DECLARE_DYNAMIC(CPropOb)

 public:
  // The owner is the object whose property this is (not owned).
  CPropOb(CObject* owner, int value) : m_owner(owner), m_value(value) {}
  ~CPropOb() override = default;

  CObject* GetOwnerObject() const { return m_owner; }
  int GetValue() const { return m_value; }

  virtual BOOL IsCompatibleWith(CPropOb* other) = 0;
  // Takes the value of another property of the same class.
  virtual void CopyValueFrom(CPropOb* other) = 0;
  virtual void Apply() = 0;
  virtual void ApplyFrom(CPropOb* other) = 0;
  virtual void Revert() = 0;
  // The value as text; the base has none.
  virtual int GetValueText(CString& text) {
    text.Empty();
    return 0;
  }
  virtual int GetDisplayText(CString& text) {
    text.Empty();
    return 0;
  }

 private:
  CObject* m_owner;
  int m_value;
};
