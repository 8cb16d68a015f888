#include "core/command/ScanComponentFactory.h"

namespace basicScandynamicCreate {

namespace {
CListOfActiveFactoryElems* g_head = nullptr;
}  // namespace

CVTXpart_program* global_ScanReadProgram = nullptr;
CVTXcommand* global_ScanBeingRead = nullptr;

// A new factory joins the list in front of the head.
CAbsFactory::CAbsFactory() {
  m_elem.factory = this;
  m_elem.next = g_head;
  g_head = &m_elem;
}

CListOfActiveFactoryElems* FirstFactoryElement() { return g_head; }

CObject* CreateByName(const CString& name) {
  for (auto* e = g_head; e; e = e->next)
    if (CObject* o = e->factory->CreateByName(name)) return o;
  return nullptr;
}

CObject* FindPrototype(const CString& name) {
  for (auto* e = g_head; e; e = e->next)
    if (CObject* o = e->factory->FindPrototype(name)) return o;
  return nullptr;
}

CObject* CreateDataSource(int method, CVTXcommand* scan) {
  for (auto* e = g_head; e; e = e->next)
    if (CObject* o = e->factory->CreateDataSource(method, scan)) return o;
  return nullptr;
}

CObject* CreateDataSource(int method, int second, CVTXcommand* scan) {
  for (auto* e = g_head; e; e = e->next)
    if (CObject* o = e->factory->CreateDataSource(method, second, scan)) return o;
  return nullptr;
}

void RemoveFactory(CListOfActiveFactoryElems* elem) {
  for (auto** link = &g_head; *link; link = &(*link)->next)
    if (*link == elem) {
      *link = elem->next;
      elem->next = nullptr;
      return;
    }
}

void DeleteAllFactories() {
  while (g_head) {
    CListOfActiveFactoryElems* e = g_head;
    g_head = e->next;
    delete e->factory;
  }
}

}  // namespace basicScandynamicCreate
