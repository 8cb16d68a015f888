#pragma once

// Root of the framework's class hierarchy: run-time class tests and serialisation.

#include "platform/afx/CRuntimeClass.h"
#include "platform/afx/WinTypes.h"

class CArchive;
class CDumpContext;

class CObject {
 public:
  virtual ~CObject() = default;

  virtual CRuntimeClass* GetRuntimeClass() const;
  BOOL IsKindOf(const CRuntimeClass* pClass) const;
  BOOL IsSerializable() const;

  // Writes or reads the object's own data; the base class has none.
  virtual void Serialize(CArchive& ar);

  // Diagnostics of the debug framework; nothing to check or print here.
  virtual void AssertValid() const {}
  virtual void Dump(CDumpContext&) const {}

  static CRuntimeClass classCObject;

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};
