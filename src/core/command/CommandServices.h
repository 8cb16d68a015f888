#pragma once
// Services that later parts of the program (the expression language, the edit window,
// the message boxes) offer to the command model. They register themselves here at
// start-up; the command model calls through these points and never includes them.
// An empty point means the service is absent and the documented fallback is used.
class CArchive;
class CVTXcommand;
class CVTXpart_program;

struct CCommandServices {
  // Stores or loads the field-expression block of a command. Without a table, storing
  // writes an empty block and loading reads and drops the block (see
  // SerializeFieldExpressionsDefault).
  void (*SerializeFieldExpressions)(CVTXpart_program* program, CArchive& ar, CVTXcommand* command) = nullptr;
  // Forgets every field expression of a command being deleted.
  void (*RemoveCommandFieldExpressions)(CVTXpart_program* program, CVTXcommand* command) = nullptr;
  // Marks every command referred to by the command's field expressions.
  void (*MarkExpressionReferences)(CVTXpart_program* program, CVTXcommand* command) = nullptr;
  // The edit window replaces a UID in its saved positions.
  void (*ReplaceUID)(CVTXpart_program* program, unsigned long long oldUid, unsigned long long newUid) = nullptr;
  // The edit window forgets a command that is being deleted.
  void (*OnCommandDeleted)(CVTXpart_program* program, CVTXcommand* command) = nullptr;
  // Shows a message (string number, formatted text); answers the button pressed.
  int (*MessageBox)(unsigned stringId, const wchar_t* text, unsigned style) = nullptr;
};

// The process-wide service table, filled during start-up and only read afterwards.
CCommandServices& CommandServices();

// The field-expression block when no expression table is registered: storing writes
// the count 0; loading reads the block in the program-file layout of schema S and
// drops its entries, so that the record after it is read correctly.
void SerializeFieldExpressionsDefault(CVTXpart_program* program, CArchive& ar, CVTXcommand* command);
