// The machine an outside inspection program drives through its link: arm 1's machine
// interface, the program's current execute list and its queue, the probe in use.
#include "INTERFAC/GoManual.h"
#include "INTERFAC/MachineDriver.h"
#include "INTERFAC/MachineInterface.h"
#include "INTERFAC/MachineRequests.h"
#include "core/callbacks/ClosestTip.h"
#include "core/command/CommandServices.h"
#include "core/files/MirdexLink.h"
#include "core/program/ProgramAutomation.h"
#include "core/program/part_program.h"
#include "exec/ModalSettings.h"

namespace {

class CArmMachine : public CMirdexMachine {
 public:
  CVTXpart_program* program = nullptr;

  CMachineInterface* Machine() { return MachineInterfaceOf(program, 1); }
  CModalSettings* List() { return dynamic_cast<CModalSettings*>(program->ActiveSettings); }
  CVTXtip_data* Tip() { return program->GetActiveTip(); }

  int ExecuteMode() override { return List() ? List()->ExecuteMode : 0; }
  void DeleteRequests() override {
    if (CModalSettings* list = List()) list->DeleteAllRequests();
  }
  bool HasRequests() override { return List() && List()->HasRequests(); }
  void GoManual() override {
    if (CMachineInterface* m = Machine(); m && m->GetDriver()) m->GetDriver()->GoManual();
  }
  void StopProbe() override {
    if (CMachineInterface* m = Machine(); m && m->GetDriver()) m->GetDriver()->StopProbe();
  }
  bool HasActiveTip() override { return Tip() != nullptr; }
  bool HasWrist() override {
    CTipSearchProbe* probe = ClosestTipServices().ActiveProbe ? ClosestTipServices().ActiveProbe(program) : nullptr;
    return probe && probe->HasWristData(false);
  }
  double ProbeRadius() override {
    double radius = 0.0;
    auto comp = CommandServices().ProbeCompTipRadius;
    return comp && comp(program, &radius) ? radius : 0.0;
  }
  bool QueueMoveAbsolute(const CPoint3& point) override {
    if (!List()) return false;
    const double target[3] = {point.x, point.y, point.z};
    new MoveAbsolute(program, nullptr, 0, Tip(), target, WAIT_FOR_COMPLETION, kNoReferenceA, kNoReferenceB, 1);
    return true;
  }
  // The request takes the distances the list holds while it is made; the list keeps
  // its own.
  bool QueueMeasurePoint(const CPoint3& target, const CPoint3& approach, double prehit, double check) override {
    CModalSettings* list = List();
    if (!list) return false;
    const float saved[3] = {list->m_fPrehit, list->m_fRetract, list->m_fCheck};
    list->m_fPrehit = list->m_fRetract = static_cast<float>(prehit);
    list->m_fCheck = static_cast<float>(check);
    const double t[3] = {target.x, target.y, target.z}, v[3] = {approach.x, approach.y, approach.z};
    new MeasurePoint(program, nullptr, nullptr, 0, Tip(), t, v, WAIT_FOR_COMPLETION, 1);
    list->m_fPrehit = saved[0];
    list->m_fRetract = saved[1];
    list->m_fCheck = saved[2];
    return true;
  }
  // Only a tip calibrated at exactly these angles is taken; it becomes the active tip.
  bool QueueWristMove(double a, double b) override {
    CTipSearchProbe* probe = ClosestTipServices().ActiveProbe ? ClosestTipServices().ActiveProbe(program) : nullptr;
    if (!probe || !List()) return false;
    for (const CTipSearchProbe::Tip& t : probe->Tips()) {
      if (!t.data || t.a != a || t.b != b) continue;
      program->SetActiveTip(t.data, 1);
      new MovePh9(program, nullptr, 0, t.data, WAIT_FOR_COMPLETION, 1);
      return true;
    }
    return false;
  }
  bool QueueTableMove(double degrees) override {
    if (!List()) return false;
    new MoveRotab(program, nullptr, 0, Tip(), degrees, 2, WAIT_FOR_COMPLETION, 1);
    return true;
  }
  bool QueueReadPosition() override {
    if (!List()) return false;
    new ReadPosition(program, nullptr, 0, Tip(), 0, 1);
    return true;
  }
  bool QueueManualHit(const CString& prompt) override {
    if (!List()) return false;
    new ManualHit(program, nullptr, 0, Tip(), nullptr, nullptr, prompt, WAIT_FOR_COMPLETION, 1);
    return true;
  }
  bool QueueGoManual() override {
    if (!List()) return false;
    new ::GoManual(program, nullptr, 1);
    return true;
  }
  // The tool changers are not part of the program yet.
  int ToolSlots() override { return -1; }
  double MoveSpeed() override { return List() ? List()->m_dMoveSpeed : 0.0; }
  double TouchSpeed() override { return List() ? List()->m_dTouchSpeed : 0.0; }
  void SetSpeeds(double move, double touch) override {
    if (CModalSettings* list = List()) {
      list->m_dMoveSpeed = move;
      list->m_dTouchSpeed = touch;
    }
  }
  double UnitFactor() override { return program->InchFactor; }
  void SetUnitFactor(double factor) override { program->InchFactor = factor; }
  // The operator dialog of the link is not part of the program yet: the question
  // counts as cancelled.
  bool AskOperator(const CString&, CString&) override { return false; }
  void ShowStatus(const CString& text) override {
    if (auto show = ProgramAutomationServices().SetStatusText) show(text);
  }
};

const bool kRegistered = [] {
  // Arm 1's machine as the link sees it, while the program has one.
  MirdexServices().MachineOf = [](CVTXpart_program* program) -> CMirdexMachine* {
    static CArmMachine machine;
    if (!program || !MachineInterfaceOf(program, 1)) return nullptr;
    machine.program = program;
    return &machine;
  };
  return true;
}();

}  // namespace
