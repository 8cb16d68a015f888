#include "platform/ole/COleObjectFactory.h"

#include <cwctype>
#include <mutex>

#include "platform/afx/CObject.h"

namespace {

struct FactoryList {
  std::recursive_mutex lock;
  COleObjectFactory* first = nullptr;  // the factories own themselves; the list only links them
  COleObjectFactory* last = nullptr;
};

// Built on first use: factories are globals of many files.
FactoryList& Factories() {
  static FactoryList list;
  return list;
}

bool SameProgID(LPCOLESTR a, LPCOLESTR b) {
  if (!a || !b) return false;
  for (; *a && *b; ++a, ++b)
    if (std::towupper(*a) != std::towupper(*b)) return false;
  return *a == *b;
}

}  // namespace

COleObjectFactory::COleObjectFactory(REFCLSID clsid, CRuntimeClass* pRuntimeClass, BOOL bMultiInstance,
                                     LPCTSTR lpszProgID)
    : m_clsid(clsid),
      m_pRuntimeClass(pRuntimeClass),
      m_lpszClassName(pRuntimeClass ? pRuntimeClass->m_lpszClassName : nullptr),
      m_bMultiInstance(bMultiInstance),
      m_lpszProgID(lpszProgID) {
  Link();
}

COleObjectFactory::COleObjectFactory(REFCLSID clsid, LPCSTR lpszClassName, BOOL bMultiInstance, LPCTSTR lpszProgID)
    : m_clsid(clsid),
      m_pRuntimeClass(nullptr),
      m_lpszClassName(lpszClassName),
      m_bMultiInstance(bMultiInstance),
      m_lpszProgID(lpszProgID) {
  Link();
}

void COleObjectFactory::Link() {
  FactoryList& list = Factories();
  std::lock_guard<std::recursive_mutex> guard(list.lock);
  if (list.last)
    list.last->m_pNextFactory = this;
  else
    list.first = this;
  list.last = this;
}

COleObjectFactory::~COleObjectFactory() {
  FactoryList& list = Factories();
  std::lock_guard<std::recursive_mutex> guard(list.lock);
  COleObjectFactory* previous = nullptr;
  for (COleObjectFactory* f = list.first; f; previous = f, f = f->m_pNextFactory) {
    if (f != this) continue;
    if (previous)
      previous->m_pNextFactory = m_pNextFactory;
    else
      list.first = m_pNextFactory;
    if (list.last == this) list.last = previous;
    break;
  }
}

LPCSTR COleObjectFactory::GetClassName() const { return m_lpszClassName; }

CRuntimeClass* COleObjectFactory::GetRuntimeClass() const {
  if (m_pRuntimeClass) return m_pRuntimeClass;
  return m_lpszClassName ? CRuntimeClass::FromName(m_lpszClassName) : nullptr;
}

BOOL COleObjectFactory::Register() {
  m_bRegistered = TRUE;
  return TRUE;
}

void COleObjectFactory::Revoke() { m_bRegistered = FALSE; }

CObject* COleObjectFactory::OnCreateObject(HRESULT* phr) {
  HRESULT hr = S_OK;
  CObject* object = nullptr;
  CRuntimeClass* runtimeClass = GetRuntimeClass();
  if (!m_bRegistered) {
    hr = CO_E_CLASSSTRING;
  } else if (!runtimeClass || !runtimeClass->m_pfnCreateObject) {
    hr = REGDB_E_CLASSNOTREG;
  } else {
    object = runtimeClass->CreateObject();
    if (!object) hr = E_OUTOFMEMORY;
  }
  if (phr) *phr = hr;
  return object;
}

BOOL COleObjectFactory::RegisterAll() {
  FactoryList& list = Factories();
  std::lock_guard<std::recursive_mutex> guard(list.lock);
  BOOL all = TRUE;
  for (COleObjectFactory* f = list.first; f; f = f->m_pNextFactory)
    if (!f->Register()) all = FALSE;
  return all;
}

void COleObjectFactory::RevokeAll() {
  FactoryList& list = Factories();
  std::lock_guard<std::recursive_mutex> guard(list.lock);
  for (COleObjectFactory* f = list.first; f; f = f->m_pNextFactory) f->Revoke();
}

COleObjectFactory* COleObjectFactory::FromProgID(LPCOLESTR lpszProgID) {
  FactoryList& list = Factories();
  std::lock_guard<std::recursive_mutex> guard(list.lock);
  for (COleObjectFactory* f = list.first; f; f = f->m_pNextFactory)
    if (SameProgID(f->m_lpszProgID, lpszProgID)) return f;
  return nullptr;
}

COleObjectFactory* COleObjectFactory::FromClassID(REFCLSID clsid) {
  FactoryList& list = Factories();
  std::lock_guard<std::recursive_mutex> guard(list.lock);
  for (COleObjectFactory* f = list.first; f; f = f->m_pNextFactory)
    if (IsEqualCLSID(f->m_clsid, clsid)) return f;
  return nullptr;
}

COleObjectFactory* COleObjectFactory::GetFirstFactory() { return Factories().first; }

HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, CLSID* lpclsid) {
  if (!lpclsid) return E_INVALIDARG;
  const COleObjectFactory* factory = COleObjectFactory::FromProgID(lpszProgID);
  *lpclsid = factory ? factory->GetClassID() : CLSID_NULL;
  return factory ? S_OK : CO_E_CLASSSTRING;
}
