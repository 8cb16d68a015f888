#include "INTERFAC/GoClearancePlane.h"

#include "core/program/ModalSettingsBase.h"

GoClearancePlane::GoClearancePlane(CVTXpart_program* program, CVTXcommand* owner, double, double, int arm)
    : CVTXinterface(program, owner, REQ_GO_MANUAL, WAIT_FOR_COMPLETION, arm) {
  if (m_list) m_list->ClearancePlaneState = 0;
}
