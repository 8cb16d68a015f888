#pragma once

// Class factories of automation classes: one per creatable class, built while globals
// are built, with the class identifier, the run-time class, the multi-instance flag and
// the programmatic identifier. The list of all factories is searched by programmatic
// identifier or class identifier; a factory makes objects for clients only while it is
// registered (the application registers all of them when it starts and may revoke
// them). A factory leaves the list when it is destroyed.

#include "platform/afx/CRuntimeClass.h"
#include "platform/afx/Guid.h"
#include "platform/ole/OleTypes.h"

class CObject;

#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154L)
#define CO_E_CLASSSTRING ((HRESULT)0x800401F3L)

class COleObjectFactory {
 public:
  // pRuntimeClass is not owned and must outlive the factory. bMultiInstance FALSE:
  // one running program serves every object that clients create.
  COleObjectFactory(REFCLSID clsid, CRuntimeClass* pRuntimeClass, BOOL bMultiInstance, LPCTSTR lpszProgID);
  // The class named instead, looked up in the run-time class list when an object is
  // first wanted: a table of factories can then be built before (or without) the
  // file that defines the class. lpszClassName and lpszProgID must outlive the factory.
  COleObjectFactory(REFCLSID clsid, LPCSTR lpszClassName, BOOL bMultiInstance, LPCTSTR lpszProgID);
  virtual ~COleObjectFactory();
  COleObjectFactory(const COleObjectFactory&) = delete;
  COleObjectFactory& operator=(const COleObjectFactory&) = delete;

  REFCLSID GetClassID() const { return m_clsid; }
  LPCTSTR GetProgID() const { return m_lpszProgID; }
  LPCSTR GetClassName() const;
  // Null while the class is not part of the program.
  CRuntimeClass* GetRuntimeClass() const;
  BOOL IsMultiInstance() const { return m_bMultiInstance; }
  BOOL IsRegistered() const { return m_bRegistered; }

  BOOL Register();
  void Revoke();

  // A new object for a client (owned by the caller), or null with *phr set:
  // CO_E_CLASSSTRING when the factory is not registered, REGDB_E_CLASSNOTREG when its
  // class is missing or cannot be created by name, E_OUTOFMEMORY.
  virtual CObject* OnCreateObject(HRESULT* phr = nullptr);

  // Every factory of the process, in the order of construction.
  static BOOL RegisterAll();
  static void RevokeAll();
  // Programmatic identifiers compare without regard to case; null when none has it.
  static COleObjectFactory* FromProgID(LPCOLESTR lpszProgID);
  static COleObjectFactory* FromClassID(REFCLSID clsid);
  static COleObjectFactory* GetFirstFactory();
  COleObjectFactory* GetNextFactory() const { return m_pNextFactory; }

 private:
  void Link();

  CLSID m_clsid;
  CRuntimeClass* m_pRuntimeClass;  // not owned; resolved from m_lpszClassName when null
  LPCSTR m_lpszClassName;
  BOOL m_bMultiInstance;
  LPCTSTR m_lpszProgID;
  BOOL m_bRegistered = FALSE;
  COleObjectFactory* m_pNextFactory = nullptr;
};

// The class identifier of a programmatic identifier: S_OK, or CO_E_CLASSSTRING when no
// factory has it (the class identifier is then CLSID_NULL).
HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, CLSID* lpclsid);
