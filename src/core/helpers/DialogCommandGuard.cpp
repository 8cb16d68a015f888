#include "core/helpers/DialogCommandGuard.h"

#include "core/program/part_program.h"

DialogCommandGuard::DialogCommandGuard(CVTXpart_program* program)
    : m_program(program), m_command(program ? program->GetDialogCommand() : nullptr) {}

DialogCommandGuard::~DialogCommandGuard() {
  if (m_restore == 1 && m_program) m_program->SetDialogCommand(m_command);
}
