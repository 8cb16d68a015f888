#pragma once
// The resource and predecessor record of a command, used by command-order
// optimisation. Owned by its command.
#include <vector>

class CVTXcommand;

class CCommandResource {
 public:
  CCommandResource() = default;
  // Predecessors: commands that must run before the owner (not owned).
  void AddPredecessor(CVTXcommand* c) { m_predecessors.push_back(c); }
  const std::vector<CVTXcommand*>& GetPredecessors() const { return m_predecessors; }

 private:
  std::vector<CVTXcommand*> m_predecessors;
};
