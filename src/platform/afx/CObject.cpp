#include "platform/afx/CObject.h"

CRuntimeClass CObject::classCObject("CObject", static_cast<int>(sizeof(CObject)), AFX_NO_SCHEMA, nullptr, nullptr);

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != AFX_NO_SCHEMA ? TRUE : FALSE; }

void CObject::Serialize(CArchive&) {}
