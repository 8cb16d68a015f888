#include "platform/afx/CRuntimeClass.h"

#include "platform/afx/CObject.h"
#include "platform/afx/StringHelpers.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace {

// Every class object in the program and its loaded modules. Built on first use, so that
// classes constructed during static initialisation in any order find it.
struct ClassList {
  std::mutex mutex;
  std::vector<CRuntimeClass*> classes;
};

ClassList& Classes() {
  static ClassList* list = new ClassList;  // never freed: class objects outlive main
  return *list;
}

}  // namespace

CRuntimeClass::CRuntimeClass(LPCSTR pszClassName, int nObjectSize, UINT wSchema, CreateFn pfnCreateObject,
                             CRuntimeClass* pBaseClass)
    : m_lpszClassName(pszClassName),
      m_nObjectSize(nObjectSize),
      m_wSchema(wSchema),
      m_pfnCreateObject(pfnCreateObject),
      m_pBaseClass(pBaseClass) {
  ClassList& list = Classes();
  std::lock_guard<std::mutex> lock(list.mutex);
  list.classes.push_back(this);
}

CRuntimeClass::~CRuntimeClass() {
  ClassList& list = Classes();
  std::lock_guard<std::mutex> lock(list.mutex);
  list.classes.erase(std::remove(list.classes.begin(), list.classes.end(), this), list.classes.end());
}

CObject* CRuntimeClass::CreateObject() const {
  if (m_pfnCreateObject == nullptr) return nullptr;
  try {
    return m_pfnCreateObject();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  if (pBaseClass == nullptr) return FALSE;
  for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass)
    if (c == pBaseClass) return TRUE;
  return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR pszClassName) {
  if (pszClassName == nullptr) return nullptr;
  ClassList& list = Classes();
  std::lock_guard<std::mutex> lock(list.mutex);
  for (CRuntimeClass* c : list.classes)
    if (std::strcmp(c->m_lpszClassName, pszClassName) == 0) return c;
  return nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR pszClassName) {
  if (pszClassName == nullptr) return nullptr;
  return FromName(AfxWideToUtf8(pszClassName).c_str());
}

CObject* CRuntimeClass::CreateObject(LPCSTR pszClassName) {
  const CRuntimeClass* c = FromName(pszClassName);
  return c ? c->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCWSTR pszClassName) {
  const CRuntimeClass* c = FromName(pszClassName);
  return c ? c->CreateObject() : nullptr;
}
