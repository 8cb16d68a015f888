#pragma once

// Run-time class information of CObject classes: the class name, the size of an object,
// the serial schema, a factory for classes that can be created by name, and the base
// class. Every CRuntimeClass registers itself on construction in one list of all
// classes (and leaves it on destruction, when a module that defined it is unloaded),
// so that an archive can create an object from the class name it reads.

#include "platform/afx/WinTypes.h"

class CObject;

// A schema with this bit set accepts every stored version; the reader asks the archive
// for the version it found.
#define VERSIONABLE_SCHEMA (0x80000000u)

// The schema of classes that cannot be serialised.
#define AFX_NO_SCHEMA (0xFFFFu)

struct CRuntimeClass {
  using CreateFn = CObject* (*)();

  // pszClassName must outlive the class object (a string literal in the macros).
  CRuntimeClass(LPCSTR pszClassName, int nObjectSize, UINT wSchema, CreateFn pfnCreateObject,
                CRuntimeClass* pBaseClass);
  ~CRuntimeClass();
  CRuntimeClass(const CRuntimeClass&) = delete;
  CRuntimeClass& operator=(const CRuntimeClass&) = delete;

  // A new object of this class (owned by the caller), or null when the class cannot be
  // created by name or the allocation fails.
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

  // Schema without the versionable bit, and whether the bit is set.
  UINT GetSchemaNumber() const { return m_wSchema & ~VERSIONABLE_SCHEMA; }
  BOOL IsVersionable() const { return (m_wSchema & VERSIONABLE_SCHEMA) ? TRUE : FALSE; }

  // Lookup in the list of all classes by exact name; null when none has it.
  static CRuntimeClass* FromName(LPCSTR pszClassName);
  static CRuntimeClass* FromName(LPCWSTR pszClassName);
  static CObject* CreateObject(LPCSTR pszClassName);
  static CObject* CreateObject(LPCWSTR pszClassName);

  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;
  CreateFn m_pfnCreateObject;       // null for classes that are not dynamically creatable
  CRuntimeClass* m_pBaseClass;      // null only for CObject
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)      \
 public:                                 \
  static CRuntimeClass class##class_name; \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

// Also declares the extraction of a pointer from an archive; the source file that holds
// IMPLEMENT_SERIAL must include the archive's header.
#define DECLARE_SERIAL(class_name) \
  DECLARE_DYNCREATE(class_name)    \
  friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)               \
  CRuntimeClass class_name::class##class_name(#class_name, static_cast<int>(sizeof(class_name)), \
                                              (wSchema), (pfnNew), RUNTIME_CLASS(base_class_name)); \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, AFX_NO_SCHEMA, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                       \
  CObject* class_name::CreateObject() { return new class_name; }                \
  AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, AFX_NO_SCHEMA, \
                             class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                           \
  CObject* class_name::CreateObject() { return new class_name; }                          \
  AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject) \
  CArchive& operator>>(CArchive& ar, class_name*& pOb) {                                  \
    pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));             \
    return ar;                                                                            \
  }
