#include "probes/load_probes.h"

#include "core/callbacks/ClosestTip.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/DTypeInfo.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/NumberFormat.h"
#include "core/helpers/ProfileSettings.h"
#include "core/helpers/TextTools.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CStringList.h"
#include "platform/afx/CTime.h"
#include "probes/ProbeComponent.h"
#include "probes/TipData.h"
#include "probes/TipMarkers.h"
#include "probes/set_active_tip.h"

namespace {
const bool registered = RegisterCommandClass<CVTXload_probes>(61);
constexpr int PROBE_FILE_NAME = 152;

// Everything from the first ".PRB" on is dropped; the rest upper-cased.
CString NormalizedProbeName(LPCWSTR name) {
  CString s = name ? CString(name) : CString();
  s.MakeUpper();
  const int at = s.Find(L".PRB");
  if (at >= 0) s = s.Left(at);
  return s;
}

bool NameWithoutShank(const CString& name) { return name.Find(L"MORVIKR") > 0; }

// The text before the first ".", or the whole text.
CString BeforeDot(const CString& text) {
  const int dot = text.Find(L'.');
  return dot >= 0 ? text.Left(dot) : text;
}

CString SettingsSection(UINT id, LPCWSTR fallback) {
  CString s;
  if (!s.LoadString(id) || s.IsEmpty()) s = fallback;
  return s;
}

// Switches the program's active probe for the life of the object.
class ActiveProbeSwitch {
 public:
  ActiveProbeSwitch(CVTXpart_program* program, CVTXcommand* probe) : m_program(program) {
    if (m_program && m_program->ActiveSettings) {
      m_previous = m_program->ActiveSettings->ActiveProbe;
      m_program->ActiveSettings->ActiveProbe = probe;
    }
  }
  ~ActiveProbeSwitch() {
    if (m_program && m_program->ActiveSettings) m_program->ActiveSettings->ActiveProbe = m_previous;
  }
  ActiveProbeSwitch(const ActiveProbeSwitch&) = delete;
  ActiveProbeSwitch& operator=(const ActiveProbeSwitch&) = delete;

 private:
  CVTXpart_program* m_program;
  CVTXcommand* m_previous = nullptr;
};

}  // namespace

void SetActiveProbe(CVTXpart_program* program, CVTXcommand* probe) {
  if (program && program->ActiveSettings) program->ActiveSettings->ActiveProbe = probe;
}

CVTXload_probes::CVTXload_probes(CVTXpart_program* program, CBitVector flags, LPCWSTR name, CProbeComponent* root,
                                 CVTXtip_data* first, CVTXtip_data* last)
    : CVTXcommand(program, flags) {
  probeName = NormalizedProbeName(name);
  hasShank = !NameWithoutShank(probeName);
  rootComponent = root;
  firstTip = first;
  lastTip = last;
  if (program) {
    const CModalSettingsBase* s = program->ActiveSettings;
    const bool learn = !s || s == program->LearnSettings;
    if ((!learn && s->GetArmNumber() > 1) || (learn && program->GetCurrentArmNumber() == 2)) SetExecuteOnArm(2, 1);
  }
  ReadSettings();
}

void CVTXload_probes::ReadSettings() {
  CVTXpart_program* p = GetOwner();
  const double u = p ? ProgramUnitFactor(p) : 1.0;
  const CString qual = SettingsSection(770, L"ProbeQualification");
  auto key = [](UINT id, LPCWSTR fallback) { return SettingsSection(id, fallback); };
  qualOption = VTXGetProfileInt(qual, key(3078, L"QualOption"), 0);
  qualMoveSpeed = VTXGetProfileString(qual, key(3079, L"QualMoveSpeed"), L"");
  qualHitCount = VTXGetProfileString(qual, key(3080, L"QualNumHits"), L"5");
  const double prehit = VTXGetProfileDouble(qual, key(3081, L"QualPrehit"), 2.54);
  qualPrehit = dblstr(p, prehit == 0.0 ? 0.1 * u : prehit * u / 25.4, nullptr, 1, 0);
  qualTouchSpeed = VTXGetProfileString(qual, key(3082, L"QualTouchSpeed"), L"");
  qualToolId = VTXGetProfileString(qual, key(3083, L"QualToolId"), L"");
  shankCheck = VTXGetProfileInt(qual, L"ProbeShankCheck", 0);
  shankOffset = dblstr(p, VTXGetProfileDouble(qual, L"ProbeShankOffset", 5.0) * u / 25.4, nullptr, 1, 0);
  shankHitCount = VTXGetProfileString(qual, L"ProbeShankNumHits", L"4");
  qualMode = VTXGetProfileInt(qual, L"ProbeQualMode", 0);
  visionAngleStart = VTXGetProfileString(qual, L"ProbeQualVisionAngleStart", L"0");
  visionAngleEnd = VTXGetProfileString(qual, L"ProbeQualVisionAngleEnd", L"359");
  visionZones = VTXGetProfileString(qual, L"ProbeQualVisionZones", L"8");
  visionZonesCoveragePercent = VTXGetProfileString(qual, L"ProbeQualVisionZonesCoveragePercent", L"5");
  visionZSamples = VTXGetProfileString(qual, L"ProbeQualVisionZSamples", L"5");
  visionXYIllum = VTXGetProfileInt(qual, L"ProbeQualVisionXYIllum", -1);
  visionZIllum = VTXGetProfileInt(qual, L"ProbeQualVisionZIllum", -1);
  visionXYIllumPercent = VTXGetProfileString(qual, L"ProbeQualVisionXYIllumPercent", L"35");
  visionZIllumPercent = VTXGetProfileString(qual, L"ProbeQualVisionZIllumPercent", L"35");
  laserSphereAreaPercent = VTXGetProfileString(qual, L"LaserProbeSpheAreaPerc", L"70");
  qualEndAngle = VTXGetProfileString(qual, L"ProbeQualEndAngle", L"90.0");
  qualLevelCount = VTXGetProfileString(qual, L"ProbeQualNumLevels", L"2");
  qualStartAngle = VTXGetProfileString(qual, L"ProbeQualStartAngle", L"0.0");
  calOrder = VTXGetProfileInt(qual, L"ProbeCalOrder", 0);
  toolOnTable = 0;
  wristAStart = VTXGetProfileString(L"Option", L"WristAAngleStart", L"-140.0");
  wristAEnd = VTXGetProfileString(L"Option", L"WristAAngleEnd", L"140.0");
  wristAIncrement = VTXGetProfileString(L"Option", L"WristAAngleIncrement", L"10.0");
  wristBStart = VTXGetProfileString(L"Option", L"WristBAngleStart", L"-180.0");
  wristBEnd = VTXGetProfileString(L"Option", L"WristBAngleEnd", L"180.0");
  wristBIncrement = VTXGetProfileString(L"Option", L"WristBAngleIncrement", L"10.0");
  useWristMap = VTXGetProfileInt(qual, L"ProbeUseWristMap", 1);
  createReplaceWristMap = VTXGetProfileInt(qual, L"ProbeCreateReplaceWristMap", 1);
}

CVTXload_probes::~CVTXload_probes() {
  CVTXpart_program* p = GetOwner();
  {
    // The tips and components unlink themselves from the probe in force.
    ActiveProbeSwitch active(p, this);
    DeleteTips();
    CProbeComponent* root = rootComponent;
    rootComponent = nullptr;
    delete root;
  }
  if (!p) return;
  for (CModalSettingsBase* s : {p->ActiveSettings, p->LearnSettings})
    if (s && s->ActiveProbe == this) s->ActiveProbe = nullptr;
  for (int arm = 1; arm <= 4; ++arm)
    for (CModalSettingsBase* s = p->GetArmSettings(arm, 0); s; s = s->GetParentSettings())
      if (s->ActiveProbe == this) s->ActiveProbe = nullptr;
}

void CVTXload_probes::DeleteTips() {
  ActiveProbeSwitch active(GetOwner(), this);
  while (firstTip) {
    CVTXtip_data* t = firstTip;
    delete t;  // its destructor unlinks it
    if (firstTip == t) firstTip = t->next;  // a tip made for another program
  }
  lastTip = nullptr;
}

CString CVTXload_probes::TypeDescription() { return S_TV_LOAD_PROBE; }

void CVTXload_probes::markprivate(int) { sbit(MARKED, 1); }

int CVTXload_probes::can_delete() {
  if (GetExecutionArm(false) > 1) return 1;
  DWORD bits1[8] = {}, bits2[8] = {};
  CVTXcommand* found[8] = {};
  CVTXcommand* perArm[4] = {};
  search_up(0x1000000, bits1, found, 0, bits2, perArm, 0);
  return found[0] ? 1 : 0;
}

void CVTXload_probes::pre_delete_cleanup(CVTXcommand* first, CVTXcommand* after) {
  CVTXcommand::pre_delete_cleanup(first, after);
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  CVTXcommand* previous = p->ActiveSettings ? p->ActiveSettings->ActiveProbe : nullptr;
  SetActiveProbe(p, this);
  if (!p->Closing && !GetPrevInstance() && after)
    for (CVTXcommand* c = after; c; c = c->GetNext()) {
      if (c->type() == 61 && c != this && CommandHasExecutionArmInCommon(c)) break;
      if (c->changes_tip() && c->type() == 60 && CommandHasExecutionArmInCommon(c))
        static_cast<CVTXset_active_tip*>(c)->SetTip(nullptr, 1);
    }
  SetActiveProbe(p, previous);
}

void CVTXload_probes::WriteRIRUHelperCode(PostOutFile* out) {
  CVTXcommand::WriteRIRUHelperCode(out);
  if (!out) return;
  int arm = 1;
  for (int a = 1; a <= 4; ++a)
    if (IsMarkedForArm(a)) {
      arm = a;
      break;
    }
  CString line;
  line.Format(L"$$ VTX_LOADPROBES:%d,%s\n", arm, probeName.GetString());
  if (auto write = CommandServices().RiruWriteLine) write(out, line);
}

int CVTXload_probes::executeprivate(int step, int) {
  if (!rootComponent) load_tips(false, true, false, false);
  if (!rootComponent) return 1;
  if (step == 0 || step == 99 || step == 100 || step == 299 || step == -2) SetActiveProbe(GetOwner(), this);
  return 0;
}

int CVTXload_probes::IsNCSensor() const { return firstTip ? firstTip->IsNCSensor() : 0; }

int CVTXload_probes::IsSchemaValid(int testFile, int testData) const {
  if (testFile && (fileSchema < 0 || fileSchema > global_PROBEFILESCHEMA)) return 0;
  if (testData && (dataSchema < 0 || dataSchema > global_PROBEFILESCHEMA)) return 0;
  return 1;
}

void CVTXload_probes::LinkTip(CVTXtip_data* tip) {
  if (!tip) return;
  if (!firstTip || !lastTip) {
    firstTip = lastTip = tip;
    tip->prev = tip->next = nullptr;
    return;
  }
  lastTip->next = tip;
  tip->prev = lastTip;
  tip->next = nullptr;
  lastTip = tip;
}

void CVTXload_probes::UnlinkTip(CVTXtip_data* tip) {
  if (firstTip == tip) firstTip = tip->next ? tip->next : nullptr;
  if (lastTip == tip) lastTip = tip->prev ? tip->prev : nullptr;
  if (!firstTip) lastTip = nullptr;
  if (!lastTip) firstTip = nullptr;
}

int CVTXload_probes::CountTips() const {
  int n = 0;
  for (const CVTXtip_data* t = firstTip; t; t = t->next) ++n;
  return n;
}

void CVTXload_probes::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  const DWORD state = p->CurrentDisplayState();
  if ((state & 0x40) || !(state & 0x20000)) return;
  new_command(this);
  const int attribute = IsSchemaValid(1, 1) ? 0 : 16;
  if (mode == 1) {
    add_field(p, L"DMESW/COMAND,'", 0, 0, nullptr, 0, 0);
    add_field(p, S_ES_LOADPROBE_FS.GetString(), 0, 0, nullptr, 0, 0);
    add_field(p, probeName.GetString(), attribute, 1, nullptr, PROBE_FILE_NAME, 0);
    add_field(p, L"'", 0, 0, nullptr, 0, 0);
  } else {
    add_field(p, S_ES_LOADPROBE_FS.GetString(), 0, 0, nullptr, 0, 0);
    add_field(p, probeName.GetString(), attribute, 1, nullptr, PROBE_FILE_NAME, 0);
  }
  end_command(p);
}

D_TYPES::D_TYPE2* CVTXload_probes::get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) {
  if (static_cast<int>(type) == PROBE_FILE_NAME) return new D_TYPES::D_TYPEText(probeName);
  return CVTXcommand::get_data(type, index, text, number);
}

int CVTXload_probes::GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG) {
  if (static_cast<int>(type) != PROBE_FILE_NAME) return 0;
  format.decimals = 1;
  format.width = 0;
  return 1;
}

DTypeInfoObjectList* CVTXload_probes::InitializeDTypeInformation() {
  auto* list = new (std::nothrow) DTypeInfoObjectList(61);
  if (!list) return nullptr;
  list->AddDType(static_cast<D_TYPES::D_TYPE>(PROBE_FILE_NAME), S_TV_DTYPE_FILE_NAME, 1, 1, 1);
  return RegisterDTypeInfoList(list);
}

CVTXcommand* CVTXload_probes::read_text(CString text, D_TYPES::D_TYPE type, LONG) {
  if (static_cast<int>(type) != PROBE_FILE_NAME) return nullptr;
  save_tips();
  probeName = BeforeDot(text);
  load_tips(true, true, false, false);
  return nullptr;
}

int CVTXload_probes::postin(int kind, CStringList* words, CStringList*) {
  if (!words || (kind != 1 && kind != 4)) return 0;
  const int wanted = kind == 4 ? 2 : 3;
  if (words->GetCount() < wanted) return 0;
  POSITION pos = words->GetHeadPosition();
  CString word;
  for (int i = 0; i < wanted && pos; ++i) word = words->GetNext(pos);
  probeName = kind == 4 ? BeforeDot(word) : word;
  SetActiveProbe(GetOwner(), this);
  load_tips(false, true, false, false);
  return 0;
}

void CVTXload_probes::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  if (ar.IsStoring()) {
    save_tips();
    ar << probeName;
    return;
  }
  CString name;
  ar >> name;
  // The name picks the probe file that a later save writes: a damaged or hostile
  // record must not name a folder.
  if (!IsProbeFileName(name)) AfxThrowArchiveException(CArchiveException::badIndex);
  probeName = name;
  if (NameWithoutShank(probeName)) hasShank = false;
  load_tips(false, true, false, false);
}

void CVTXload_probes::ResetJoints() {
  if (!rootComponent) return;
  rootComponent->set_joint(0, 0.0);
  rootComponent->set_joint(1, 0.0);
  rootComponent->set_joint(2, 0.0);
  rootComponent->get_transform();
}

namespace {

// Where a tip component lies at the present joints: offset (negated tip point in
// machine coordinates) and vector; relative point and vector in the second joint's
// frame when the head has two joints.
struct TipGeometry {
  CPoint3 point, vector, relPoint, relVector = CPoint3(0, 0, 1);
};

TipGeometry GeometryOf(CProbeComponent* component, CProbeComponent* joint1, CProbeComponent* joint2) {
  TipGeometry g;
  if (joint1 && joint2) {
    const CTransform t2 = joint2->placement.Inverse().Combine(component->placement);
    g.relPoint = t2.out_trans(component->tip_point);
    const double v[3] = {component->tip_vector.x, component->tip_vector.y, component->tip_vector.z};
    double w[3];
    t2.out_trans(1, v, w, 0);
    g.relVector = CPoint3(w);
  }
  g.point = component->placement.out_trans(component->tip_point);
  const double v[3] = {component->tip_vector.x, component->tip_vector.y, component->tip_vector.z};
  double w[3];
  component->placement.out_trans(1, v, w, 0);
  g.vector = CPoint3(w);
  return g;
}

CVTXtip_data* MakeTip(CVTXpart_program* program, CProbeComponent* c, const TipGeometry& g, double a, double b,
                      double cAngle, const CString& date, const CString& time) {
  auto* tip = new CVTXtip_data(program);
  tip->tiptype = (tip->tiptype & (TIP_ARM2 | TIP_ARM3 | TIP_ARM4)) | c->tip_type;
  int number = c->tip_number;
  if (number < 1) {
    number = 1;
    for (bool changed = true; changed;) {
      changed = false;
      if (CVTXload_probes* probe = CurrentProbeCommand(program))
        for (CVTXtip_data* t = probe->firstTip; t; t = t->next)
          if (t != tip && t->tip == number) {
            ++number;
            changed = true;
          }
    }
  }
  tip->tip = number;
  tip->xyz = tip->meas_xyz = tip->meas_xyz_fast = CPoint3(-g.point.x, -g.point.y, -g.point.z);
  tip->ijk = g.vector;
  tip->diam = tip->meas_diam = tip->meas_diam_fast = c->tip_diameter;
  tip->thick = tip->meas_thick = c->tip_thickness;
  tip->ph9a = a;
  tip->ph9b = b;
  tip->ph9c = cAngle;
  tip->date = date;
  tip->time = time;
  tip->wrist_offset = g.relPoint;
  tip->wrist_ijk = g.relVector;
  tip->optics_type = c->optics_type;
  tip->aux_lens_mag = c->aux_lens_mag;
  tip->BuildTipId();
  tip->set_pincompdist_from_component(c);
  tip->mark_modified();
  return tip;
}

}  // namespace

void CVTXload_probes::add_tip(CProbeComponent* component) {
  if (!component || !rootComponent) return;
  CVTXpart_program* p = GetOwner();
  ActiveProbeSwitch active(p, this);
  CProbeComponent* joint1 = rootComponent->get_joint(1);
  CProbeComponent* joint2 = joint1 ? rootComponent->get_joint(2) : nullptr;
  CString date = UncalibratedMarker(), time = UncalibratedMarker();
  if (instr(component->name.GetString(), L"TEMPSENSOR") >= 0) {
    date = CTime::GetCurrentTime().Format(L"%m/%d/%y");
    time = CTime::GetCurrentTime().Format(L"%H:%M:%S");
  }
  auto place = [&](double b, double a, double c) {
    rootComponent->set_joint(0, b);
    rootComponent->set_joint(1, a);
    rootComponent->set_joint(2, c);
    rootComponent->get_transform();
  };
  if (component->tip_number < 1) {
    CVTXtip_data* firstCreated = nullptr;
    if (WristHeadInForce(p, this) && firstTip) {
      std::vector<CVTXtip_data*> created;
      for (CVTXtip_data* t = firstTip; t && t != firstCreated; t = t->next) {
        bool done = false;
        for (CVTXtip_data* c : created) done = done || (c->ph9a == t->ph9a && c->ph9b == t->ph9b);
        if (done) continue;
        const double a = t->ph9a, b = t->ph9b, c = t->ph9c;
        place(b, a, c);
        CVTXtip_data* tip = MakeTip(p, component, GeometryOf(component, joint1, joint2), a, b, c, date, time);
        if (component->tip_number < 1) component->tip_number = tip->tip;
        created.push_back(tip);
        if (!firstCreated) firstCreated = tip;
      }
    } else {
      place(0, 0, 0);
      CVTXtip_data* tip = MakeTip(p, component, GeometryOf(component, joint1, joint2), 0, 0, 0, date, time);
      if (component->tip_number < 1) component->tip_number = tip->tip;
    }
    place(0, 0, 0);
    return;
  }
  if (!firstTip) return;
  firstTip->date = firstTip->time = UncalibratedMarker();
  bool refreshed = false;
  for (CVTXtip_data* t = firstTip; t; t = t->next) {
    if (t->tip != component->tip_number) continue;
    place(t->ph9b, t->ph9a, t->ph9c);
    const TipGeometry g = GeometryOf(component, joint1, joint2);
    if (joint1 && joint2) {
      t->set_wrist_offset(g.relPoint);
      t->set_wrist_ijk(g.relVector);
    }
    const int arm = t->GetTipArmNumber();
    t->tiptype = component->tip_type | TIP_MODIFIED;
    t->AssignArm(arm);
    t->set_xyz(CPoint3(-g.point.x, -g.point.y, -g.point.z));
    t->set_meas_xyz(CPoint3(-g.point.x, -g.point.y, -g.point.z), 1);
    t->set_ijk(g.vector, 1);
    t->set_diam(component->tip_diameter);
    t->set_meas_diam(component->tip_diameter);
    t->set_thick(component->tip_thickness);
    t->meas_thick = component->tip_thickness;
    t->optics_type = component->optics_type;
    t->aux_lens_mag = component->aux_lens_mag;
    t->set_pincompdist_from_component(component);
    refreshed = true;
  }
  if (refreshed) place(0, 0, 0);
}

CVTXtip_data* CVTXload_probes::add_ph9(double a, double b, double c, int tipNumber) {
  if (!rootComponent) return nullptr;
  CVTXpart_program* p = GetOwner();
  ActiveProbeSwitch active(p, this);
  CProbeComponent* joint1 = rootComponent->get_joint(1);
  CProbeComponent* joint2 = joint1 ? rootComponent->get_joint(2) : nullptr;
  CProbeComponent* joint3 = joint1 ? rootComponent->get_joint(3) : nullptr;
  CVTXtip_data* firstCreated = nullptr;
  std::vector<int> createdNumbers;
  bool placed = false;
  for (CVTXtip_data* t = firstTip; t && t != firstCreated; t = t->next) {
    const int number = t->tip;
    bool done = tipNumber > 0 && number != tipNumber;
    for (int n : createdNumbers) done = done || n == number;
    if (done) continue;
    const CString newId = TipName(number, a, b, c, joint3 != nullptr);
    bool exists = false;
    for (CVTXtip_data* e = firstTip; e && !exists; e = e->next)
      exists = e->tip == number && compare(e->id.GetString(), newId.GetString());
    if (exists) continue;
    CProbeComponent* component = rootComponent->get_tip(number);
    if (!component) continue;
    rootComponent->set_joint(0, b);
    rootComponent->set_joint(1, a);
    rootComponent->set_joint(2, c);
    rootComponent->get_transform();
    placed = true;
    TipGeometry g = GeometryOf(component, joint1, joint2);
    if (joint1 && joint2) {
      g.relPoint = t->wrist_offset;
      g.relVector = t->wrist_ijk;
    } else {
      g.relPoint = CPoint3();
      g.relVector = CPoint3(0, 0, 1);
    }
    auto calibrated = ProbeSettingsServices().WristCalibrationInUse;
    const bool copyDates = (t->get_tiptype(1) & TIP_WRIST) != 0 && calibrated && calibrated(p);
    CVTXtip_data* tip = MakeTip(p, component, g, a, b, c, copyDates ? t->date : UncalibratedMarker(),
                                copyDates ? t->time : UncalibratedMarker());
    if (joint3) tip->tiptype |= TIP_WRIST_ABC;
    tip->id = newId;
    if (t->get_tiptype(1) & TIP_WRIST) tip->meas_diam = tip->meas_diam_fast = t->meas_diam;
    createdNumbers.push_back(number);
    if (!firstCreated) firstCreated = tip;
    if (tipNumber > 0 && tip->tip == tipNumber) break;
  }
  if (placed) ResetJoints();
  return firstCreated;
}

void CVTXload_probes::delete_tip(CProbeComponent* component) {
  if (!component || component->tip_number < 1) return;
  ActiveProbeSwitch active(GetOwner(), this);
  for (CVTXtip_data* t = firstTip; t;) {
    CVTXtip_data* next = t->next;
    if (t->tip == component->tip_number) delete t;
    t = next;
  }
}

namespace {

// Seconds since the first day of year 90 (a year counts 366 days, February 29 days);
// 32-bit arithmetic with wrap-around.
int ConvertDate(const CString& date, const CString& time) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  swscanf(date.GetString(), L"%d/%d/%d", &month, &day, &year);
  swscanf(time.GetString(), L"%d:%d:%d", &hour, &minute, &second);
  if (year <= 90) year += 100;
  if (month < 1 || month > 12) month = 1;
  static const int kMonth[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int days = day - 1;
  for (int m = 1; m < month; ++m) days += kMonth[m - 1];
  const uint32_t result = static_cast<uint32_t>(year - 90) * 31622400u +
                          static_cast<uint32_t>(((days * 24 + hour) * 60 + minute) * 60 + second);
  return static_cast<int>(result);
}

}  // namespace

int CVTXload_probes::check_max_min_dates(CVTXtip_data* tip) {
  if (!tip) return 0;
  CVTXload_probes* record = this;
  for (CVTXcommand* c = GetPrev(); c; c = c->GetPrev())
    if (c->type() == 61 && CommandHasExecutionArmInCommon(c) &&
        static_cast<CVTXload_probes*>(c)->probeName.CompareNoCase(probeName) == 0) {
      record = static_cast<CVTXload_probes*>(c);
      break;
    }
  const CTime nowTime = CTime::GetCurrentTime();
  const int now = ConvertDate(nowTime.Format(L"%m/%d/%y"), nowTime.Format(L"%H:%M:%S"));
  const int inFile = VTXGetProfileInt(L"Option", L"MaxTipCalibrationDeltaInProbeFileInSeconds", -1);
  const int fromToday = VTXGetProfileInt(L"Option", L"MaxTipCalibrationDeltaFromTodayInSeconds", -1);
  const CString reset = NominalResetMarker(), uncal = UncalibratedMarker();
  const bool calibrated = tip->date != reset && tip->time != reset && tip->date != uncal && tip->time != uncal &&
                          !tip->date.IsEmpty() && !tip->time.IsEmpty();
  if (calibrated) {
    const int t = ConvertDate(tip->date, tip->time);
    if (t > record->latestCalibrationTime || record->latestCalibrationTime == 0) record->latestCalibrationTime = t;
    if (t < record->earliestCalibrationTime || record->earliestCalibrationTime == 0)
      record->earliestCalibrationTime = t;
    if (inFile >= 0 && record->latestCalibrationTime - record->earliestCalibrationTime > inFile) spreadWarning = 1;
    if (fromToday >= 0 && now - record->earliestCalibrationTime > fromToday) tooOldWarning = 1;
  } else {
    record->earliestCalibrationTime = -1;
    uncalibratedWarning = 1;
    if (inFile >= 0) tooOldWarning = 1;
  }
  return 1;
}
