#pragma once
// Keeps the program's record of the command in its open dialog across a command
// dialog's OK handling: when asked to restore, the command remembered at construction
// (or set later) becomes the dialog command again on leaving the scope.
class CVTXcommand;
class CVTXpart_program;

class DialogCommandGuard {
 public:
  explicit DialogCommandGuard(CVTXpart_program* program);
  ~DialogCommandGuard();
  DialogCommandGuard(const DialogCommandGuard&) = delete;
  DialogCommandGuard& operator=(const DialogCommandGuard&) = delete;

  void SetCommand(CVTXcommand* command) { m_command = command; }
  // 1 restores the remembered command on destruction; anything else leaves it.
  void SetRestore(int restore) { m_restore = restore; }

 private:
  CVTXpart_program* m_program;  // not owned; may be null
  CVTXcommand* m_command;       // not owned
  int m_restore = 0;
};
