// The probe folder answers what the commands, the helpers, the fits and the graphics
// read of the active probe and its tips.
#include "core/callbacks/ClosestTip.h"
#include "core/callbacks/ProbeFiles.h"
#include "core/callbacks/ProbeKinds.h"
#include "core/command/CommandServices.h"
#include "core/helpers/DriverMessages.h"
#include "core/helpers/HelperServices.h"
#include "core/program/GraphicsServices.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "exec/ModalSettings.h"
#include "geometry/bestfit/BestFitServices.h"
#include "probes/ProbeComponent.h"
#include "probes/TipData.h"
#include "probes/load_probes.h"
#include "probes/set_active_tip.h"

namespace {

CVTXtip_data* ActiveTipOf(CVTXpart_program* program) { return program ? program->GetActiveTip() : nullptr; }

// Probe compensation of the settings in force; on unless a PROBECOMP turned it off.
bool ProbeCompensationOn(CVTXpart_program* program) {
  CVTXpart_program* main = program->GetMainProgram() ? program->GetMainProgram() : program;
  CModalSettingsBase* s = main->ActiveSettings ? main->ActiveSettings : main->GetLearnSettings();
  auto* settings = dynamic_cast<CModalSettings*>(s);
  return !settings || settings->ProbeComp != 0;
}

// Walking back from the current command, the active LOAD PROBE is reached before any
// command that moves the machine without changing the tip.
bool ActiveProbeReached(CVTXpart_program* program) {
  CVTXload_probes* active = CurrentProbeCommand(program);
  if (!active) return false;
  for (CVTXcommand* c = program->GetCurrentCommand(); c; c = c->GetPrev()) {
    if (c == active) return true;
    if (c->generates_motion() && !c->changes_tip()) return false;
  }
  return false;
}

const bool kRegistered = [] {
  CHelperServices& h = HelperServices();
  h.SelectedTip = [](CVTXcommand* c) -> CVTXtip_data* {
    auto* select = dynamic_cast<CVTXset_active_tip*>(c);
    return select ? select->GetTip() : nullptr;
  };
  h.TipMeasOffset = [](CVTXtip_data* tip, CPoint3* offset) {
    if (tip && offset) *offset = tip->get_meas_xyz(0, 0);
  };

  h.TipType = [](CVTXtip_data* tip) { return tip ? tip->get_tiptype(0) : 0; };
  // The measured tip offset taken off a position and put back on.
  h.TipSubtractOffset = [](CVTXtip_data* tip, double* xyz, int) {
    if (!tip || !xyz) return;
    const CPoint3 o = tip->get_meas_xyz(0, 0);
    xyz[0] -= o.x, xyz[1] -= o.y, xyz[2] -= o.z;
  };
  h.TipAddOffset = [](CVTXtip_data* tip, double* xyz, int) {
    if (!tip || !xyz) return;
    const CPoint3 o = tip->get_meas_xyz(0, 0);
    xyz[0] += o.x, xyz[1] += o.y, xyz[2] += o.z;
  };
  // Walking back from the command the current execute list runs, the nearest LOAD PROBE
  // of the current arm; its tip that the arm has active, else none.
  h.NearestLoadedTip = [](CVTXpart_program* p) -> CVTXtip_data* {
    CModalSettingsBase* list = p ? p->ActiveSettings : nullptr;
    if (!list || !list->ExecutingCommand) return nullptr;
    const int arm = p->GetCurrentArmNumber();
    for (CVTXcommand* c = list->ExecutingCommand->GetPrev(); c; c = c->GetPrev()) {
      if (c->type() != 61 || !c->IsExecutedByArm(arm)) continue;
      CVTXtip_data* active = p->GetActiveTipForArm(arm, 0);
      for (CVTXtip_data* t = static_cast<CVTXload_probes*>(c)->firstTip; t; t = t->next)
        if (t == active) return t;
      return nullptr;
    }
    return nullptr;
  };
  ProbeKindServices().ActiveTipType = [](CVTXpart_program* p, int arm, DWORD* tipType) {
    CVTXtip_data* tip = p ? p->GetActiveTipForArm(arm, 0) : nullptr;
    if (!tip) return false;
    if (tipType) *tipType = static_cast<DWORD>(tip->get_tiptype(0));
    return true;
  };
  GraphicsServices().ActiveHeadAngles = [](CVTXpart_program* p, double angles[3]) {
    CVTXtip_data* tip = ActiveTipOf(p);
    if (!tip) return 0;
    angles[0] = tip->get_ph9a(), angles[1] = tip->get_ph9b(), angles[2] = tip->get_ph9c();
    return 1;
  };

  CCommandServices& c = CommandServices();
  c.probe.ActiveProbeType = [](CVTXpart_program* p, int arm) { return GetActiveProbeType(p, arm, false, false); };
  c.probe.CountTips = [](CVTXpart_program* p) -> long {
    CVTXload_probes* probe = CurrentProbeCommand(p);
    return probe ? probe->CountTips() : -1;
  };
  // Only a tip of the active probe's list is deleted; its destructor unlinks it.
  c.probe.RemoveTip = [](CVTXpart_program* p, CVTXtip_data* tip) {
    CVTXload_probes* probe = CurrentProbeCommand(p);
    if (!probe || !tip) return;
    for (CVTXtip_data* t = probe->firstTip; t; t = t->next)
      if (t == tip) {
        delete tip;
        return;
      }
  };
  c.ProbeCompTipRadius = [](CVTXpart_program* p, double* radius) {
    CVTXtip_data* tip = ActiveTipOf(p);
    if (!tip || !ProbeCompensationOn(p)) return 0;
    if (radius) *radius = tip->ProbeRadius(0);
    return 1;
  };

  // The nominal radius, and the probe vector carried from machine into the alignment in
  // force (unchanged without one).
  c.probe.TipGeometry = [](CVTXpart_program* p, CVTXtip_data* tip, double* radius, CPoint3* vector) {
    if (!tip) return;
    if (radius) *radius = tip->get_diam() / 2.0;
    if (!vector) return;
    const CPoint3 ijk = tip->get_ijk(0);
    double in[3] = {ijk.x, ijk.y, ijk.z}, out[3] = {ijk.x, ijk.y, ijk.z};
    auto current = CommandServices().CurrentAlignment;
    if (CVTXcommand* a = current ? current(p) : nullptr) a->aaforw(1, 0, in, out, 0, nullptr);
    *vector = CPoint3(out[0], out[1], out[2]);
  };

  // A trial search along the approach and its second vector, with the search angle
  // standing in for the program's tip-angle tolerance while it runs.
  c.probe.ClosestTip = [](CVTXpart_program* p, const CPoint3& vector, const CPoint3& second,
                          double searchAngle) -> CVTXtip_data* {
    static thread_local double angle = 0.0;
    auto& tolerance = ClosestTipServices().TipAngleTolerance;
    const auto saved = tolerance;
    const double savedAngle = angle;
    angle = searchAngle;
    tolerance = [](CVTXpart_program*) { return angle; };
    const double v[3] = {vector.x, vector.y, vector.z}, x[3] = {second.x, second.y, second.z};
    CString id;
    CVTXtip_data* tip = get_closest_tip(p, id, v, 0.0, 0, x, 1, 0, 1);
    tolerance = saved;
    angle = savedAngle;
    return tip;
  };

  ProbeFileServices().ActiveProbeName = [](CVTXpart_program* p, CString* name) {
    CVTXload_probes* probe = CurrentProbeCommand(p);
    if (!probe) return false;
    if (name) *name = probe->probeName;
    return true;
  };
  ProbeFileServices().ActiveLoadProbeReachedFromCurrent = ActiveProbeReached;

  ClosestTipServices().ActiveTipC = [](CVTXpart_program* p) {
    CVTXtip_data* tip = ActiveTipOf(p);
    return tip ? tip->get_ph9c() : 0.0;
  };
  BestFitServices().GetActiveTip = ActiveTipOf;
  DriverServices().ActiveTipTypeBits = [](CVTXpart_program* p) {
    CVTXtip_data* tip = ActiveTipOf(p);
    return tip ? tip->get_tiptype(0) : 0;
  };

  CGraphicsServices& g = GraphicsServices();
  g.HasActiveProbe = [](CVTXpart_program* p) {
    CVTXpart_program* main = p ? p->GetMainProgram() : nullptr;
    return main && main->ActiveSettings && main->ActiveSettings->ActiveProbe ? 1 : 0;
  };
  g.IsVisionProbe = [](CVTXpart_program* p) {
    CVTXtip_data* tip = ActiveTipOf(p);
    return tip ? tip->IsVisionSensor() : 0;
  };
  g.ActiveTipRadius = [](CVTXpart_program* p) {
    CModalSettingsBase* s = p ? p->ActiveSettings : nullptr;
    return s && s->ActiveTip ? s->ActiveTip->ProbeRadius(0) : 0.0;
  };
  return true;
}();

}  // namespace
