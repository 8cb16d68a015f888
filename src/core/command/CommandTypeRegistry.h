#pragma once
// The registry of command types, and the factory that makes a command from its type
// number. Folders that build command classes register their creators here, so the
// command model never includes them.
#include <cstdint>
#include <new>

class CVTXcommand;
class CVTXpart_program;

// Whether a command type has a row in the command-type table (registered at start-up).
bool IsCommandTypeRegistered(int type);
void MarkCommandTypeRegistered(int type);

// Creates a command of one class for a program. Answers null when allocation fails.
typedef CVTXcommand* (*CommandCreator)(CVTXpart_program* program);

// Enters the creator of a type number and the size of the object it makes. A later
// registration of the same number replaces the earlier one. Always answers true, so
// that a static initialiser can hold the result.
bool RegisterCommandType(int type, CommandCreator create, unsigned size);

template <class T>
bool RegisterCommandClass(int type) {
  return RegisterCommandType(
      type, [](CVTXpart_program* p) -> CVTXcommand* { return new (std::nothrow) T(p); }, sizeof(T));
}

// Makes the command of a type number, or with a size pointer stores the size of the
// object it would make and answers null. A number without a creator gives null (and
// size 0). Type 211 makes the end-of-feature marker (type 213) in programs below
// schema 50.
CVTXcommand* CreateCommandByType(CVTXpart_program* program, int type, uint32_t* size);
