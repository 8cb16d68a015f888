#pragma once
// The registry of scan component factories. Each component class of the scan framework
// registers one factory at start-up with a prototype of its class; a scan re-creates
// its stored components by class name and finds a data source for its method through
// this one list. The most recently registered factory is asked first.
#include <memory>

#include "platform/afx/CObject.h"
#include "platform/afx/CString.h"

class CVTXcommand;
class CVTXpart_program;

namespace basicScandynamicCreate {

class CAbsFactory;

struct CListOfActiveFactoryElems {
  CListOfActiveFactoryElems* next = nullptr;
  CAbsFactory* factory = nullptr;  // the factory this element belongs to
};

class CAbsFactory {
 public:
  CAbsFactory();
  virtual ~CAbsFactory() = default;
  virtual CObject* CreateDataSource(int method, int second, CVTXcommand* scan) { return nullptr; }
  virtual CObject* CreateDataSource(int method, CVTXcommand* scan) { return nullptr; }
  virtual CObject* CreateByName(const CString& name) { return nullptr; }
  virtual CObject* FindPrototype(const CString& name) { return nullptr; }
  CListOfActiveFactoryElems m_elem;
};

// The program and scan a component is built for while a scan reads itself.
extern CVTXpart_program* global_ScanReadProgram;
extern CVTXcommand* global_ScanBeingRead;

// A component class: built from (program, scan); its name is "class " + the class name.
template <class T>
class Cfactory : public CAbsFactory {
 public:
  explicit Cfactory(const wchar_t* className) : m_name(CString(L"class ") + className), m_prototype(nullptr, nullptr) {}
  CObject* CreateByName(const CString& name) override {
    return name == m_name ? new T(global_ScanReadProgram, global_ScanBeingRead) : nullptr;
  }
  CObject* FindPrototype(const CString& name) override { return name == m_name ? &m_prototype : nullptr; }

 private:
  CString m_name;
  T m_prototype;
};

// A data source: its prototype decides which methods and scans it takes
// (Accepts(method, scan)); Create(method, second, scan) makes one.
template <class T>
class CDataSourcefactory : public CAbsFactory {
 public:
  CDataSourcefactory() : m_prototype(nullptr, nullptr) {}
  CObject* CreateDataSource(int method, CVTXcommand* scan) override {
    return m_prototype.Accepts(method, scan) ? new T(global_ScanReadProgram, scan) : nullptr;
  }
  CObject* CreateDataSource(int method, int second, CVTXcommand* scan) override {
    return T::Create(method, second, scan);
  }

 private:
  T m_prototype;
};

// Look-ups over the list, from the head (the factory registered last).
CObject* CreateByName(const CString& name);
CObject* FindPrototype(const CString& name);
CObject* CreateDataSource(int method, CVTXcommand* scan);
CObject* CreateDataSource(int method, int second, CVTXcommand* scan);
void RemoveFactory(CListOfActiveFactoryElems* elem);
// Unlinks and deletes every factory (at exit).
void DeleteAllFactories();
CListOfActiveFactoryElems* FirstFactoryElement();

}  // namespace basicScandynamicCreate
