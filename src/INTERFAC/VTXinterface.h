#pragma once
// A queued machine request. Constructing one links it after the active execute
// list's tail; the execution loop starts it, the driver completes it with StorePoint.
#include "core/program/MachineRequestBase.h"

class CVTXcommand;
class CVTXpart_program;
class CMachineInterface;

class CVTXinterface : public CMachineRequestBase {
 public:
  // arm -1 is the active list's arm. The request joins the queue of the program's
  // active settings (it is owned by that queue).
  CVTXinterface(CVTXpart_program* program, CVTXcommand* owner, int type, DWORD flags, int arm = -1);
  ~CVTXinterface() override;

  int GetType() const override { return m_type; }
  void Execute() override;
  void StorePoint(double a, double b, double c, double d, double e, double f) override;

  int IsCancelled() const { return m_cancelled; }
  const double* Values() const { return m_values; }
  int GetArm() const { return m_arm; }
  CVTXpart_program* GetProgram() const { return m_program; }

 protected:
  // Called when the completion arrives (an EndCallBack calls its feature back).
  virtual void OnCompleted() {}

 private:
  CVTXpart_program* m_program;
  int m_type;
  int m_arm;
  int m_cancelled = 0;
  double m_values[6] = {};
};
