// Previous instances: copies kept when a command runs more than once.
#include "core/command/command.h"
#include "core/program/part_program.h"

int CVTXcommand::needs_to_be_duplicated() { return 0; }

CVTXcommand* CVTXcommand::duplicate_object(int, int) { return nullptr; }

// Deletes the kept instances (newest first); count answers how many were deleted.
void CVTXcommand::delete_prev_instances(int& count, bool) {
  count = 0;
  CVTXcommand* i = m_prevInstance;
  m_prevInstance = nullptr;
  m_instanceRing = nullptr;
  if (i) i->pre_delete_cleanup(nullptr, nullptr);
  while (i) {
    CVTXcommand* older = i->m_prevInstance;
    // Instances are not in the list: keep their destructor off the live neighbours.
    i->m_prev = i->m_next = nullptr;
    i->m_prevInstance = i->m_instanceRing = nullptr;
    delete i;
    ++count;
    i = older;
  }
  m_measureCount = 0;
}

void CVTXcommand::restore_next_instance() {}

int CVTXcommand::GetMeasureCount(CountMethod) { return m_measureCount; }

void CVTXcommand::AddToEndOfPreviousInstanceList(CVTXcommand* instance) {
  if (!instance) return;
  CVTXcommand* c = this;
  while (c->m_prevInstance) c = c->m_prevInstance;
  c->m_prevInstance = instance;
  instance->m_prevInstance = nullptr;
}
