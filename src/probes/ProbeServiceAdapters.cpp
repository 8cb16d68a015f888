// The probe folder answers the closest-tip search and the probe-file helpers of the
// driver callbacks with the LOAD PROBE command in force and its component tree.
#include <vector>

#include "core/callbacks/ClosestTip.h"
#include "core/callbacks/ProbeFiles.h"
#include "core/command/command.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "platform/afx/CTime.h"
#include "probes/ProbeComponent.h"
#include "probes/TipData.h"
#include "probes/TipSearch.h"
#include "probes/load_probes.h"
#include "probes/set_active_tip.h"

namespace {

// The active probe of a program as the closest-tip search sees it. Retargeted on
// every request; holds no ownership.
class CActiveProbeView : public CTipSearchProbe {
 public:
  CActiveProbeView* Target(CVTXpart_program* program) {
    m_program = program;
    m_probe = CurrentProbeCommand(program);
    return m_probe ? this : nullptr;
  }
  bool GetJoint(int which, Joint* joint) override {
    CProbeComponent* j = Root() ? Root()->get_joint(which) : nullptr;
    if (!j || !joint) return false;
    joint->step = j->joint_step;
    joint->min = j->joint_min;
    joint->max = j->joint_max;
    return true;
  }
  int NumberOfTips() override {
    int n = 0;
    if (Root()) Root()->get_number_of_tips(n);
    return n;
  }
  bool TipComponentExists(int number) override { return Root() && Root()->get_tip(number); }
  void SetJoints(double b, double a, double c) override {
    if (!Root()) return;
    Root()->set_joint(0, b);
    Root()->set_joint(1, a);
    Root()->set_joint(2, c);
    Root()->get_transform();
  }
  bool TipPlacement(int number, CTransform* placement) override {
    CProbeComponent* c = Root() ? Root()->get_tip(number) : nullptr;
    if (!c || !placement) return false;
    *placement = c->placement;
    return true;
  }
  std::vector<Tip> Tips() override {
    std::vector<Tip> tips;
    for (CVTXtip_data* t = m_probe->firstTip; t; t = t->next) {
      Tip tip;
      tip.number = t->get_tip();
      tip.a = t->get_ph9a();
      tip.b = t->get_ph9b();
      tip.c = t->get_ph9c();
      tip.calibrated = t->is_calibrated() != 0;
      tip.thirdAxis = (t->get_tiptype(1) & TIP_WRIST_ABC) != 0;
      tip.data = t;
      tips.push_back(tip);
    }
    return tips;
  }
  DWORD FirstTipType(int argument) override {
    return m_probe->firstTip ? static_cast<DWORD>(m_probe->firstTip->get_tiptype(argument)) : 0;
  }
  bool IsNCSensor() override { return m_probe->IsNCSensor() > 0; }
  // No wrist calibration is held here, so no analytic solution is offered.
  bool HasWristData(bool) override { return false; }
  int SolveWrist(const double*, std::vector<WristSolution>*) override { return 2; }
  void AddPh9(double a, double b, double c) override { m_probe->add_ph9(a, b, c, 0); }
  CVTXtip_data* SearchTip(const CString& name) override { return search_tip(m_program, name.GetString(), nullptr, 1, 0); }
  void Reload() override { SetActiveProbe(m_program, m_probe); }
  void SaveTips() override { m_probe->save_tips(); }
  CString TipId(CVTXtip_data* tip, int display) override { return tip ? tip->get_id(display) : CString(); }

 private:
  CProbeComponent* Root() const { return m_probe ? m_probe->rootComponent : nullptr; }
  CVTXpart_program* m_program = nullptr;
  CVTXload_probes* m_probe = nullptr;
};

// Builds a probe for the driver callbacks: a new LOAD PROBE, its components and tips,
// saved and then either put into the program or dropped.
class CProbeBuilder : public CProbeFileBuilder {
 public:
  CProbeBuilder* Target(CVTXpart_program* program) {
    if (program != m_program) Reset();
    m_program = program;
    return program ? this : nullptr;
  }
  int Begin(const CString& name, bool marked, bool load) override {
    Discard();
    m_previous = m_program->ActiveSettings ? m_program->ActiveSettings->ActiveProbe : nullptr;
    m_probe = new CVTXload_probes(m_program, CBitVector(), name.GetString());
    if (marked) m_probe->markprivate(1);
    if (load) m_probe->load_tips(false, true, false, false);
    SetActiveProbe(m_program, m_probe);
    return m_probe->CountTips();
  }
  int AddComponent(const CString& name, const CString& text, int parent, int connection, DWORD flags) override {
    if (!m_probe) return -1;
    CProbeComponent* above = (parent >= 0 && parent < static_cast<int>(m_components.size())) ? m_components[parent]
                                                                                            : nullptr;
    if (parent >= 0 && !above) return -1;
    auto* c = new CProbeComponent(m_program, name.GetString(), text.GetString(), above, connection, 0, flags, 0, 0, 0,
                                  0);
    m_components.push_back(c);
    return static_cast<int>(m_components.size()) - 1;
  }
  double ComponentZ(int component) override {
    if (component < 0 || component >= static_cast<int>(m_components.size())) return 0.0;
    const CProbeComponent* c = m_components[component];
    return c->connection_count > 0 ? c->connections[0].position.z : c->tip_point.z;
  }
  void AddTip(int component) override {
    if (m_probe && component >= 0 && component < static_cast<int>(m_components.size()))
      m_probe->add_tip(m_components[component]);
  }
  void StampAndSave(DWORD tipTypeBits) override {
    if (!m_probe) return;
    if (CVTXtip_data* first = m_probe->firstTip) {
      const CTime now = CTime::GetCurrentTime();
      first->set_date(now.Format(L"%m/%d/%y"));
      first->set_time(now.Format(L"%H:%M:%S"));
      if (tipTypeBits) first->set_tiptype(static_cast<DWORD>(first->get_tiptype(0)) | tipTypeBits);
    }
    m_probe->save_tips();
  }
  void InsertIntoProgram() override {
    if (!m_probe) return;
    CVTXload_probes* probe = m_probe;
    m_probe = nullptr;
    m_components.clear();
    probe->InsertAtEnd(1, 1, 1);  // the program owns it from here on
    SetActiveProbe(m_program, probe);
    if (CVTXtip_data* first = probe->firstTip) {
      auto* select = new CVTXset_active_tip(m_program, CBitVector(), first);
      select->InsertAtEnd(1, 1, 1);
      m_program->SetActiveTip(first, 0);
    }
  }
  void Discard() override {
    if (!m_probe) return;
    delete m_probe;
    m_probe = nullptr;
    m_components.clear();
    SetActiveProbe(m_program, m_previous);
  }
  void RenameActive(const CString& name) override {
    CVTXload_probes* active = CurrentProbeCommand(m_program);
    if (!active) return;
    CVTXload_probes renamed(m_program, CBitVector(), name.GetString());  // the name as a probe name
    active->probeName = renamed.probeName;
    active->hasShank = renamed.hasShank;
    SetActiveProbe(m_program, nullptr);  // the temporary command is not the active probe
    SetActiveProbe(m_program, active);
    active->load_tips(true, true, false, false);
    active->CallCreateText(0);
  }

 private:
  void Reset() {
    m_probe = nullptr;  // a builder left behind by another program is that program's loss
    m_components.clear();
    m_previous = nullptr;
  }
  CVTXpart_program* m_program = nullptr;
  CVTXload_probes* m_probe = nullptr;   // owned until inserted or discarded
  CVTXcommand* m_previous = nullptr;    // the active probe before Begin
  std::vector<CProbeComponent*> m_components;  // owned by the probe's tree
};

CActiveProbeView g_activeProbe;
CProbeBuilder g_builder;

const bool kRegistered = [] {
  ClosestTipServices().ActiveProbe = [](CVTXpart_program* p) -> CTipSearchProbe* { return g_activeProbe.Target(p); };
  ProbeFileServices().Builder = [](CVTXpart_program* p) -> CProbeFileBuilder* { return g_builder.Target(p); };
  return true;
}();

}  // namespace
