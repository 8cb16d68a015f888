#include "INTERFAC/GoManual.h"

#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"

GoManual::GoManual(CVTXpart_program* program, CVTXcommand* owner, int arm)
    : CVTXinterface(program, owner, REQ_GO_MANUAL, WAIT_FOR_COMPLETION, arm) {
  if (m_list) m_list->ClearancePlaneState = 0;
}
