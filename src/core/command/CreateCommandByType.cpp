#include <map>
#include <new>
#include <set>

#include "core/command/CommandTypeRegistry.h"
#include "core/command/CommandTypeTable.h"
#include "core/command/command.h"
#include "core/helpers/search_UID.h"
#include "core/program/part_program.h"

namespace {
struct Creator {
  CommandCreator create;
  unsigned size;
};
std::map<int, Creator>& Creators() {
  static std::map<int, Creator> creators;
  return creators;
}
std::set<int>& Registered() {
  static std::set<int> types;
  return types;
}
// The base command and the feature base are made by the command model itself.
const bool kBaseRegistered = RegisterCommandClass<CVTXcommand>(0);
}  // namespace

bool IsCommandTypeRegistered(int type) {
  return CommandTypeTables().m_CommandTypeMap.count(type) != 0 || Registered().count(type) != 0;
}
void MarkCommandTypeRegistered(int type) { Registered().insert(type); }

bool RegisterCommandType(int type, CommandCreator create, unsigned size) {
  Creators()[type] = Creator{create, size};
  return true;
}

CVTXcommand* CreateCommandByType(CVTXpart_program* program, int type, uint32_t* size) {
  int key = type;
  if (type == 211 && GetPRGSchema(program) < 50) key = 213;
  auto it = Creators().find(key);
  if (it == Creators().end()) {
    if (size) *size = 0;
    return nullptr;
  }
  if (size) {
    *size = it->second.size;
    return nullptr;
  }
  CVTXcommand* c = it->second.create(program);
  if (c && type == 118 && program) c->SetHasBeenExecuted(program->GetCurrentArmNumber(), 1);
  return c;
}
