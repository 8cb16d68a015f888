#include "probes/TipData.h"
#include "core/registration/RegistrationIndex.h"

#include <cwchar>

#include "core/callbacks/ClosestTip.h"
#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/NumberFormat.h"
#include "core/helpers/search_UID.h"
#include "core/program/MachineInterfaceBase.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"
#include "probes/ProbeComponent.h"
#include "probes/TipMarkers.h"
#include "probes/load_probes.h"
#include "probes/set_active_tip.h"

namespace {

// A new tip takes the arm it is made for and joins the chain of the probe in force.
void OnTipConstructed(CVTXtip_data* tip) {
  tip->date = NominalResetMarker();
  tip->time = NominalResetMarker();
  CVTXpart_program* program = tip->GetPartProgram();
  if (!program) return;  // a loose record of no program: no arm, no probe, nothing changed yet
  CVTXload_probes* probe = CurrentProbeCommand(program);
  int arm = 1;
  const CModalSettingsBase* settings = program ? program->ActiveSettings : nullptr;
  for (int n = 2; n <= 4 && arm == 1; ++n) {
    const bool executing = settings && settings != program->LearnSettings && settings->ExecuteMode;
    if ((executing && settings->GetArmNumber() == n) || (!executing && program && program->GetCurrentArmNumber() == n) ||
        (probe && probe->IsExecutedByArm(n) && !probe->IsExecutedByArm(1)))
      arm = n;
  }
  tip->AssignArm(arm);
  if (probe) probe->LinkTip(tip);
  tip->mark_modified();
  CString trace;
  trace.Format(L"TIPDATA: Constuctor for tip %p\n", static_cast<void*>(tip));
  HelperTraceText(trace);
}

// Clears every pointer the program keeps to a tip that goes away.
void ForgetTip(CVTXpart_program* program, CVTXtip_data* tip) {
  if (!program) return;
  for (CModalSettingsBase* s : {program->ActiveSettings, program->LearnSettings})
    if (s && s->ActiveTip == tip) s->ActiveTip = nullptr;
  for (int arm = 1; arm <= 4; ++arm) {
    if (CModalSettingsBase* s = program->GetArmSettings(arm, 0))
      for (; s; s = s->GetParentSettings())
        if (s->ActiveTip == tip) s->ActiveTip = nullptr;
    if (CMachineInterfaceBase* m = program->GetMachineInterfaceForArm(arm))
      if (m->ActiveTip == tip) m->ActiveTip = nullptr;
  }
}

void OnTipDestroyed(CVTXtip_data* tip) {
  CString trace;
  trace.Format(L"TIPDATA: Destructor for tip %p\n", static_cast<void*>(tip));
  HelperTraceText(trace);
  CVTXpart_program* program = tip->GetPartProgram();
  while (!tip->referencing_commands.empty()) {
    const ULONGLONG uid = *tip->referencing_commands.begin();
    tip->referencing_commands.erase(tip->referencing_commands.begin());
    CVTXcommand* c = program ? search_UID(program, uid) : nullptr;
    if (c && c->changes_tip() && c->type() == 60) static_cast<CVTXset_active_tip*>(c)->SetTip(nullptr, 0);
  }
  if (CVTXload_probes* probe = CurrentProbeCommand(program)) probe->UnlinkTip(tip);
  if (tip->prev) tip->prev->next = tip->next;
  if (tip->next) tip->next->prev = tip->prev;
  tip->prev = tip->next = nullptr;
  ForgetTip(program, tip);
}

const bool kHooked = [] {
  TipDataHooks().Constructed = OnTipConstructed;
  TipDataHooks().Destroyed = OnTipDestroyed;
  return true;
}();

bool IsMarker(const CString& text) {
  return text.IsEmpty() || text == NominalResetMarker() || text == UncalibratedMarker();
}

}  // namespace

CString NominalResetMarker() {
  CString s;
  if (!s.LoadString(5839) || s.IsEmpty()) s = L"None";
  return s;
}

CString UncalibratedMarker() {
  CString s;
  if (!s.LoadString(4892) || s.IsEmpty()) s = L"Not calibrated";
  return s;
}

void CVTXtip_data::set_id(LPCWSTR text) {
  CString value = text ? CString(text) : CString();
  if (value.GetLength() > 29) value = value.Left(29);
  if (value == id) return;
  id = value;
  mark_modified();
}

void CVTXtip_data::BuildTipId() {
  CVTXload_probes* probe = CurrentProbeCommand(m_program);
  const bool wrist = WristHeadInForce(m_program, probe);
  if (!wrist) {
    id.Format(L"TIP%d", tip);
  } else if (tiptype & TIP_WRIST_ABC) {
    id = TipName(tip, ph9a, ph9b, ph9c, true);
  } else {
    id = TipName(tip, ph9a, ph9b, 0.0, false);
  }
  if (id.GetLength() > 29) id = id.Left(29);
}

int CVTXtip_data::is_calibrated() const {
  if (IsMarker(date) || IsMarker(time)) return 0;
  if (tiptype & TIP_LASER1) return general_doubles.empty() ? 0 : 1;
  if (tiptype & (TIP_LASER2 | TIP_LASER3)) return general_ints.empty() ? 0 : 1;
  return 1;
}

void CVTXtip_data::set_pincompdist_from_component(CProbeComponent* component) {
  if (!component) return;
  const int at = component->definition.Find(L"pincompdist");
  if (at >= 0) {
    const double mm = wcstod(component->definition.GetString() + at + 11, nullptr);
    const double u = m_program ? ProgramUnitFactor(m_program) : 1.0;
    general_ints.assign(1, PIN_NEST_MARKER);
    general_doubles.assign(1, mm * u / 25.4);
  } else if (general_ints.size() == 1 && general_ints[0] == PIN_NEST_MARKER) {
    general_ints.clear();
    general_doubles.clear();
  }
}

void CVTXtip_data::AddReferencingCommand(CVTXcommand* command) {
  if (command) referencing_commands.insert(command->get_UID());
}

void CVTXtip_data::RemoveReferencingCommand(CVTXcommand* command) {
  if (!command || !command->GetOwner() || command->GetOwner()->Closing) return;
  referencing_commands.erase(command->get_UID());
}

void CVTXtip_data::Serialize(CArchive& ar, int s) {
  const double u = m_program ? ProgramUnitFactor(m_program) : 1.0;
  const double toMm = 25.4 / u, fromMm = u / 25.4;
  const bool storing = ar.IsStoring();
  auto length = [&](double& v) {
    if (storing) ar << v * toMm;
    else {
      ar >> v;
      v *= fromMm;
    }
  };
  auto number = [&](double& v) {
    if (storing) ar << v;
    else ar >> v;
  };
  auto pointOf = [&](CPoint3& p, bool isLength) {
    for (double* v : {&p.x, &p.y, &p.z}) isLength ? length(*v) : number(*v);
  };
  auto transform = [&](CTransform& t) { t.Serialize(ar); };
  auto text = [&](CString& t) {
    if (storing) ar << t;
    else ar >> t;
  };
  auto integer = [&](int& v) {
    if (storing) ar << v;
    else ar >> v;
  };
  auto fastRange = [](int v) { return (v >= 531 && v < 600) || (v >= 619 && v < 700) || v >= 703; };
  auto generalRange = [](int v) { return (v >= 832 && v < 900) || v >= 915; };

  integer(tip);
  if (storing) ar << static_cast<unsigned>(tiptype);
  else {
    unsigned t = 0;
    ar >> t;
    tiptype = t;
  }
  number(ph9a);
  number(ph9b);
  length(diam);
  length(thick);
  length(meas_diam);
  meas_diam_fast = meas_diam;
  length(meas_thick);
  pointOf(xyz, true);
  pointOf(meas_xyz, true);
  pointOf(ijk, false);
  if (s >= 100) {
    pointOf(wrist_offset, true);
    pointOf(wrist_ijk, false);
  }
  if (s >= 64) transform(tip_deflection);
  if ((s >= 350 && s < 400) || s >= 439) length(tip_prbrdv);
  if (s >= 61) {
    text(date);
    text(time);
    if (!storing) {
      const int lf = time.Find(L'\n');
      if (lf >= 0) time = time.Left(lf);
    }
  } else if (!storing) {
    date = time = NominalResetMarker();
  }
  if (s >= 505) number(ph9c);
  if (s >= 517) transform(sensor_frame);
  if (!storing) BuildTipId();  // the id is not stored: it follows from number and angles
  if (s >= 526) text(optics_label);
  if ((s >= 530 && s < 600) || s >= 617) transform(fastprobe_tip_deflection);
  if (fastRange(s)) {
    length(tip_prbrdv_fast);
    length(meas_diam_fast);
    if (!storing) meas_diam_fast = meas_diam;
    pointOf(meas_xyz_fast, true);
  }
  if ((s >= 629 && s < 700) || s >= 717) length(sd);
  if (generalRange(s)) {
    int count = static_cast<int>(general_ints.size());
    integer(count);
    if (!storing) {
      if (count < 0) AfxThrowArchiveException(CArchiveException::badIndex);
      ar.EnsureAvailable(static_cast<ULONGLONG>(count), 4);
      general_ints.assign(count, 0);
    }
    for (int& v : general_ints) integer(v);
    int doubles = static_cast<int>(general_doubles.size());
    integer(doubles);
    if (!storing) {
      if (doubles < 0) AfxThrowArchiveException(CArchiveException::badIndex);
      ar.EnsureAvailable(static_cast<ULONGLONG>(doubles), 8);
      general_doubles.assign(doubles, 0.0);
    }
    const bool pinNest = general_ints.size() == 1 && general_ints[0] == PIN_NEST_MARKER && doubles == 1;
    for (double& v : general_doubles) pinNest ? length(v) : number(v);
  }
  const bool visionOld = (s >= 834 && s < 900) || (s >= 917 && s < 1209);
  const bool visionNew = (s >= 1209 && s < 2000) || s >= 2053;
  if (visionOld) {
    double p[4] = {};
    const size_t n = general_doubles.size();
    if (storing) {
      if (optics_type == 1 && n >= 4) p[1] = general_doubles[0], p[0] = general_doubles[1], p[3] = general_doubles[2],
                                        p[2] = general_doubles[3];
      else if (optics_type == 2 && n >= 2) p[1] = general_doubles[0], p[3] = general_doubles[1];
    }
    length(p[0]);
    length(p[1]);
    integer(optics_type);
    number(p[2]);
    number(p[3]);
    number(aux_lens_mag);
    if (!storing) {
      if (optics_type == 1) general_doubles = {p[1], p[0], p[3], p[2]};
      else if (optics_type == 2) general_doubles = {p[1], p[3]};
    }
  } else if (visionNew) {
    integer(optics_type);
    number(aux_lens_mag);
    if (optics_type >= 1 && optics_type <= 7) {
      const size_t half = general_doubles.size() / 2;
      for (size_t i = 0; i < half; ++i) length(general_doubles[i]);
    }
  }
  if ((s >= 853 && s < 900) || s >= 944) text(UserDefinedName);
  if (s >= 2106) number(camera_rotation);
  if (s >= 2107) {
    text(WristCalibrationParent);
    text(WristCalibrationChild);
  }
  if (s >= 2108) transform(VisionWristTransform);
}

CProbeSettingsServices& ProbeSettingsServices() {
  static CProbeSettingsServices services;
  return services;
}

bool WristHeadInForce(CVTXpart_program* program, CVTXload_probes* probe) {
  if (auto fn = ProbeSettingsServices().HasWristHead) return fn(program);
  return probe && probe->rootComponent && probe->rootComponent->get_joint(1);
}

VTX_INDEX_REGISTRATION_TABLE(ProbeSettingsServices, CProbeSettingsServices, "probes/TipMarkers.h")

VTX_INDEX_REGISTRATION_TABLE(TipDataHooks, CTipDataHooks, "probes/TipData.h")
