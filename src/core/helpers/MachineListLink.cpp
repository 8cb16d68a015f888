#include "core/helpers/MachineListLink.h"

#include "INTERFAC/MachineInterface.h"

CMachineInterface* global_machine_start = nullptr;

namespace {
CMachineListLink* g_first = nullptr;  // the links of the list, not owned
CMachineListLink* g_last = nullptr;
}  // namespace

CMachineListLink::CMachineListLink(CMachineInterface* machine) : m_machine(machine) {
  m_prev = g_last;
  if (g_last) g_last->m_next = this;
  else g_first = this;
  g_last = this;
  if (!global_machine_start) global_machine_start = machine;
}

CMachineListLink::~CMachineListLink() {
  if (m_prev) m_prev->m_next = m_next;
  else g_first = m_next;
  if (m_next) m_next->m_prev = m_prev;
  else g_last = m_prev;
  global_machine_start = g_first ? g_first->m_machine : nullptr;
}

CMachineInterface* CMachineListLink::Next() const { return m_next ? m_next->m_machine : nullptr; }

CMachineInterface* NextMachine(const CMachineInterface* machine) {
  return machine ? machine->MachineLink.Next() : nullptr;
}
