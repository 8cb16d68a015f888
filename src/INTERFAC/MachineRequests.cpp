#include "INTERFAC/MachineRequests.h"

#include "core/program/part_program.h"
#include "exec/ModalSettings.h"

namespace {

CPoint3 PointOf(const double* v) { return v ? CPoint3(v[0], v[1], v[2]) : CPoint3(); }

CModalSettings* ListOf(CMachineRequestBase* r) { return dynamic_cast<CModalSettings*>(r->m_list); }

}  // namespace

MoveAbsolute::MoveAbsolute(CVTXpart_program* program, CVTXcommand* owner, int, CVTXtip_data* tip, const double* target,
                           DWORD flags, int, int, int arm)
    : CVTXinterface(program, owner, REQ_MOVE_ABSOLUTE, flags, arm), tip(tip), target(PointOf(target)) {
  CModalSettings* list = ListOf(this);
  speed = list ? list->m_dMoveSpeed : 0.0;
}

MeasurePoint::MeasurePoint(CVTXpart_program* program, CVTXcommand* hit, CVTXcommand* owner, int, CVTXtip_data* tip,
                           const double* target, const double* vector, DWORD flags, int arm)
    : CVTXinterface(program, owner, REQ_MEASURE_POINT, flags, arm), tip(tip), target(PointOf(target)) {
  m_hit = hit;
  if (vector) m_vector = PointOf(vector);
  if (CModalSettings* list = ListOf(this)) {
    prehit = list->m_fPrehit;
    retract = list->m_fRetract;
    check = list->m_fCheck;
  }
}

MovePh9::MovePh9(CVTXpart_program* program, CVTXcommand* owner, int, CVTXtip_data* tip, DWORD flags, int arm,
                 int toolChangeRelated)
    : CVTXinterface(program, owner, REQ_MOVE_PH9, flags, arm), tip(tip), ToolChangeRelated(toolChangeRelated) {}

MoveRotab::MoveRotab(CVTXpart_program* program, CVTXcommand* owner, int, CVTXtip_data* tip, double angle, int direction,
                     DWORD flags, int arm)
    : CVTXinterface(program, owner, REQ_MOVE_ROTAB, flags, arm), tip(tip), angle(angle), direction(direction) {}

ReadPosition::ReadPosition(CVTXpart_program* program, CVTXcommand* owner, int, CVTXtip_data* tip, DWORD flags, int arm)
    : CVTXinterface(program, owner, REQ_READ_POSITION, flags | WAIT_FOR_COMPLETION, arm), tip(tip) {}

ManualHit::ManualHit(CVTXpart_program* program, CVTXcommand* owner, int, CVTXtip_data* tip, const double* target,
                     const double* vector, const CString& prompt, DWORD flags, int arm)
    : CVTXinterface(program, owner, REQ_MANUAL_HIT, flags, arm), tip(tip), target(PointOf(target)), prompt(prompt) {
  if (vector) m_vector = PointOf(vector);
}
