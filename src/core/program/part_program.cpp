#include "core/program/part_program.h"

#include "core/command/command.h"

CVTXpart_program* global_part_program_start = nullptr;
CVTXpart_program* global_part_program_end = nullptr;
CVTXpart_program* global_part_program_active = nullptr;

CVTXpart_program::CVTXpart_program() : SchemaNumber(global_VTXSCHEMA) {
  UndoStack.ClearsRedo = &RedoStack;
  PrevProgram = global_part_program_end;
  if (global_part_program_end) global_part_program_end->NextProgram = this;
  global_part_program_end = this;
  if (!global_part_program_start) global_part_program_start = this;
  if (!global_part_program_active) global_part_program_active = this;
}

CVTXpart_program::~CVTXpart_program() {
  Closing = 1;
  DeleteAllCommands();
  UndoStack.Clear();
  RedoStack.Clear();
  if (PrevProgram) PrevProgram->NextProgram = NextProgram;
  if (NextProgram) NextProgram->PrevProgram = PrevProgram;
  if (global_part_program_start == this) global_part_program_start = NextProgram;
  if (global_part_program_end == this) global_part_program_end = PrevProgram;
  if (global_part_program_active == this) global_part_program_active = PrevProgram ? PrevProgram : NextProgram;
}

CVTXcommand* CVTXpart_program::GetLastCommand() const {
  CVTXcommand* c = FirstCommand;
  while (c && c->GetNext()) c = c->GetNext();
  return c;
}

int CVTXpart_program::GetCurrentArmNumber() const { return ExecuteMode ? ExecutingArm : CurrentLearnArm; }

int CVTXpart_program::RemoveCommand(CVTXcommand* c) {
  if (!c) return 0;
  ModifiedFlag = CommandsChanged = 1;
  delete c;  // the destructor unlinks the command and moves the program's pointers on
  return 1;
}

int CVTXpart_program::RemoveCommandRecursively(CVTXcommand* c) {
  if (!c) return 0;
  CVTXcommand* end = c->is_start_block() ? c->getEndBlockCommand(c) : nullptr;
  if (!end) return RemoveCommand(c);
  for (CVTXcommand* x = c; x;) {
    CVTXcommand* next = x->GetNext();
    const bool last = x == end;
    RemoveCommand(x);
    if (last) break;
    x = next;
  }
  return 1;
}

void CVTXpart_program::DeleteAllCommands() {
  while (FirstCommand) delete FirstCommand;  // each deletion moves the head on
  CurrentCommand = nullptr;
}
