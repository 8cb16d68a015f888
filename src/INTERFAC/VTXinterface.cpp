#include "INTERFAC/VTXinterface.h"

#include "INTERFAC/MachineDriver.h"
#include "INTERFAC/MachineInterface.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"

CVTXinterface::CVTXinterface(CVTXpart_program* program, CVTXcommand* owner, int type, DWORD flags, int arm)
    : m_program(program ? program->GetMainProgram() : nullptr), m_type(type), m_arm(arm) {
  m_flags = flags;
  m_command = owner;
  m_feature = owner;
  CModalSettingsBase* e = m_program ? m_program->ActiveSettings : nullptr;
  if (m_arm < 1) m_arm = e ? e->GetArmNumber() : 1;
  if (e) e->AppendRequest(this);
}

CVTXinterface::~CVTXinterface() {
  CMachineInterface* mi = MachineInterfaceOf(m_program, m_arm);
  if (!mi) return;
  if (mi->GetCurrentRequest() == this) mi->ExecuteRequest(nullptr);
  if (mi->GetDriver() && TestFlag(STARTED) && !TestFlag(DONE)) mi->GetDriver()->RequestWithdrawn(this);
}

void CVTXinterface::Execute() {
  CMachineInterface* mi = MachineInterfaceOf(m_program, m_arm);
  if (mi && mi->GetDriver()) {
    mi->ExecuteRequest(this);
    return;
  }
  // Offline: nothing moves, the request is done at once.
  StorePoint(0, 0, 0, 0, 0, 0);
}

void CVTXinterface::StorePoint(double a, double b, double c, double d, double e, double f) {
  const double v[6] = {a, b, c, d, e, f};
  for (int i = 0; i < 6; ++i) m_values[i] = v[i];
  m_cancelled = c == CANCELLED_MEASUREMENT ? 1 : 0;
  SetFlag(WAIT_FOR_COMPLETION, 0);
  SetFlag(DONE, 1);
  if (CMachineInterface* mi = MachineInterfaceOf(m_program, m_arm))
    if (mi->GetCurrentRequest() == this) mi->ExecuteRequest(nullptr);
  OnCompleted();
}
