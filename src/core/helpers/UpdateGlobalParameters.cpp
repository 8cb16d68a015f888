#include "core/helpers/UpdateGlobalParameters.h"

#include <cstdint>

#include "core/callbacks/LearnFollowUps.h"
#include "core/callbacks/Marking.h"
#include "core/command/CommandServices.h"
#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/MachineMappingState.h"
#include "core/helpers/ProfileSettings.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/VTXsearch_id.h"
#include "core/program/part_program.h"
#include "exec/ModalSettings.h"
#include "probes/TipData.h"

namespace {

// The modal categories, in the order in which a command applies itself.
enum Category : int {
  ALIGNMENT,
  VIEW_SET,
  MODE,
  RMEAS_MODE,
  WORKPLANE,
  PROBE,
  TIP,
  FEATURE,
  DIMENSION_BLOCK,
  RETRACT,
  CHECK,
  TOUCH_SPEED,
  SCAN_SPEED,
  MOVE_SPEED,
  VIDEO_SETUP,
  POLAR_VECTOR_COMP,
  TRIGGER_TOLERANCE,
  TRIGGER_PLANE,
  AUTO_TRIGGER,
  DISPLAY_PRECISION,
  MANUAL_RETRACT,
  PREHIT,
  PROBE_OPTIONS,
  TEMP_COMP,
  PROBE_COMP,
  ARRAY_INDEX,
  CLAMP,
  CLEARANCE_PLANE,
  DATUM_DEFINITION,
  DIMENSION_FORMAT,
  STATISTICS,
  COLUMN_132,
  FLY_MODE,
  IGNORE_MOTION_ERRORS,
  IGNORE_ROTARY_TABLE,
  GAP_ONLY,
  RETRO_ONLY,
  POSITION_REPORT,
  CLEARANCE_ON_OFF,  // settled only together with the clearance plane; no command of its own
  CATEGORY_COUNT
};

enum Action : int { SPECIAL, RUN_0, RUN_1, STORE };

using Reference = CVTXcommand* CModalSettings::*;

// How the commands of a category are found and what is done with them: by the command
// itself (own) and by the nearest one found above it (found).
struct Kind {
  int mask;     // search mask 1 or 2; 0: never searched
  DWORD bit;
  int type;     // type numbers; 0 where a query of the command decides
  int type2;
  Action own;
  Action found;
  Reference store = nullptr;  // what STORE keeps
};

const Kind kKinds[CATEGORY_COUNT] = {
    /* ALIGNMENT */ {1, 0x1, 0, 0, SPECIAL, SPECIAL},
    /* VIEW_SET */ {1, 0x80, 51, 0, SPECIAL, SPECIAL},
    /* MODE */ {1, 0x40, 103, 0, RUN_1, RUN_1},
    /* RMEAS_MODE */ {2, 0x1, 110, 0, RUN_1, RUN_1},
    /* WORKPLANE */ {1, 0x2, 21, 0, RUN_0, RUN_0},
    /* PROBE */ {1, 0x1000000, 61, 0, SPECIAL, SPECIAL},
    /* TIP */ {1, 0x800, 0, 0, SPECIAL, SPECIAL},
    /* FEATURE */ {1, 0x8, 0, 0, SPECIAL, SPECIAL},
    /* DIMENSION_BLOCK */ {1, 0x10, 1000, 1200, STORE, STORE, &CModalSettings::DimensionStart},
    /* RETRACT */ {1, 0x100, 101, 0, RUN_0, RUN_0},
    /* CHECK */ {1, 0x400, 102, 0, RUN_0, RUN_0},
    /* TOUCH_SPEED */ {1, 0x2000, 46, 0, RUN_0, RUN_0},
    /* SCAN_SPEED */ {1, 0x20000000, 47, 0, RUN_0, RUN_0},
    /* MOVE_SPEED */ {1, 0x1000, 45, 0, RUN_0, RUN_0},
    /* VIDEO_SETUP */ {2, 0x100, 118, 0, STORE, STORE, &CModalSettings::VideoSetup},
    /* POLAR_VECTOR_COMP */ {2, 0x4, 113, 0, RUN_0, RUN_0},
    /* TRIGGER_TOLERANCE */ {2, 0x400, 231, 0, RUN_1, RUN_0},
    /* TRIGGER_PLANE */ {2, 0x1000, 232, 0, RUN_0, RUN_0},
    /* AUTO_TRIGGER */ {2, 0x800, 116, 0, RUN_0, RUN_1},
    /* DISPLAY_PRECISION */ {2, 0x8, 114, 0, RUN_0, RUN_0},
    /* MANUAL_RETRACT */ {2, 0x20, 117, 0, RUN_1, RUN_1},
    /* PREHIT */ {1, 0x200, 100, 0, RUN_0, RUN_0},
    /* PROBE_OPTIONS */ {2, 0x2000, 111, 0, RUN_0, RUN_0},
    /* TEMP_COMP */ {1, 0x40000000, 62, 0, SPECIAL, SPECIAL},
    /* PROBE_COMP */ {1, 0x80000000, 140, 0, RUN_0, RUN_0},
    // The search never reports an ARRAY INDEX: its default always applies after a search.
    /* ARRAY_INDEX */ {2, 0x2, 95, 0, RUN_0, RUN_1},
    /* CLAMP */ {1, 0x8000000, 99, 0, RUN_0, RUN_0},
    /* CLEARANCE_PLANE */ {1, 0x4000, 130, 0, SPECIAL, SPECIAL},
    /* DATUM_DEFINITION */ {1, 0x10000000, 1299, 0, RUN_1, RUN_1},
    /* DIMENSION_FORMAT */ {1, 0x200000, 180, 0, STORE, STORE, &CModalSettings::m_pDimFormat},
    /* STATISTICS */ {1, 0x400000, 190, 0, STORE, STORE, &CModalSettings::Statistics},
    /* COLUMN_132 */ {1, 0x800000, 181, 0, STORE, STORE, &CModalSettings::m_pCol132},
    /* FLY_MODE */ {2, 0x10, 168, 0, RUN_0, RUN_0},
    /* IGNORE_MOTION_ERRORS */ {2, 0x80, 119, 0, RUN_0, RUN_0},
    /* IGNORE_ROTARY_TABLE */ {2, 0x200000, 900, 0, RUN_0, RUN_0},
    /* GAP_ONLY */ {1, 0x2000000, 193, 0, STORE, STORE, &CModalSettings::GapOnlyCommand},
    /* RETRO_ONLY */ {1, 0x4000000, 194, 0, STORE, STORE, &CModalSettings::RetroOnlyCommand},
    /* POSITION_REPORT */ {2, 0x40, 196, 0, STORE, STORE, &CModalSettings::PosReportCommand},
    /* CLEARANCE_ON_OFF */ {0, 0, 130, 0, SPECIAL, SPECIAL},
};

constexpr DWORD LOADPROBE_BIT = 0x1000000;
constexpr int kResults = 64;  // the search reports at most one entry per mask bit

// Trace tags of the arm switches around the learn buffer.
constexpr int TAG_ARM_SETTINGS = 444459, TAG_RESTORE_SETTINGS = 444460;
constexpr int TAG_LEARN_ARM = 33388, TAG_RESTORE_LEARN_ARM = 33389;
constexpr int TAG_NO_PROBE = 1774417;

// Whether a command belongs to a category (the alignment, tip and feature categories by
// the command's own answer, the others by type number).
bool Belongs(Category k, CVTXcommand* c, int type) {
  switch (k) {
    case ALIGNMENT: return c->is_alignment() != 0;
    case TIP: return c->changes_tip() != 0;
    case FEATURE: return c->feature() != 0;
    default: return type == kKinds[k].type || (kKinds[k].type2 != 0 && type == kKinds[k].type2);
  }
}

// The category of a search result; CATEGORY_COUNT when none.
Category CategoryOf(DWORD bits1, DWORD bits2) {
  for (int k = 0; k < CATEGORY_COUNT; ++k) {
    const Kind& kind = kKinds[k];
    if ((kind.mask == 1 && bits1 && kind.bit == bits1) || (kind.mask == 2 && bits2 && kind.bit == bits2))
      return static_cast<Category>(k);
  }
  return CATEGORY_COUNT;
}

void Run(CVTXcommand* c, int mode) { c->execute(mode, 0); }

// Program units per inch: 25.4 in a millimetre program, 1 in an inch program.
double UnitFactor(CVTXpart_program* program) {
  if (auto fn = HelperServices().UnitFactor) return fn(program);
  return program->GetMainProgram()->InchFactor;
}

// The machine selector of a settings section: "_CMM<n>" for the second and later
// machines of a program, nothing for the first.
CString MachineSection(CVTXpart_program* program, const CString& section) {
  CMachineMappingState* machine =
      HelperServices().CurrentArmMachine ? HelperServices().CurrentArmMachine(program) : nullptr;
  if (!machine && HelperServices().Arm1Machine) machine = HelperServices().Arm1Machine(program);
  CString name = section;
  if (machine && machine->MachineNumber > 1) name.AppendFormat(L"_CMM%d", machine->MachineNumber);
  return name;
}

class CModalUpdate {
 public:
  CModalUpdate(CVTXpart_program* program, CModalSettings* settings, int refresh)
      : P(program), S(settings), Refresh(refresh) {
    for (bool& pending : Pending) pending = true;
  }
  void Update(CVTXcommand* command);

 private:
  CModalSettingsBase* Base() const { return S; }
  bool Executing() const { return S->ExecuteMode != 0; }
  void Settle(Category k) { Pending[k] = false; }
  void TakeLearnBuffer();
  void ApplyOwn(CVTXcommand* c, CVTXcommand* last);
  void ApplyOwnProbe(CVTXcommand* c);
  void ApplyOwnTip(CVTXcommand* c, CVTXcommand* last);
  void ApplyFound(Category k, CVTXcommand* c);
  void ApplyDefault(Category k);
  bool Search(CVTXcommand* start);
  void ApplyArmTips(CVTXcommand* const perArm[4]);
  void SelectTip(CVTXcommand* c);
  void SetViewSet(CVTXcommand* c, bool run);
  void SyncViewSetBox();
  void SetClearancePlane(CVTXcommand* c);
  void ClearProbe();
  void ReadProbeOptionDefaults();

  CVTXpart_program* P;
  CModalSettings* S;
  int Refresh;
  bool Pending[CATEGORY_COUNT];
};

void CModalUpdate::Update(CVTXcommand* command) {
  TakeLearnBuffer();
  CVTXcommand* last = S->LastUpdateCommand;
  const int learnArm = P->CurrentLearnArm;
  const bool sameArm = Executing() || P->ArmOfLastUpdate == learnArm;
  const int arm = Executing() ? Base()->GetArmNumber() : learnArm;
  const bool forThisArm = !P->MultipleArms || command->IsMarkedForArm(arm) || command->changes_tip();
  CVTXcommand* start = command;

  if (last && command->GetNext() == last && sameArm) {
    // A step back over `last` can only change last's own categories.
    if (!forThisArm) {
      S->LastUpdateCommand = command;
      P->ArmOfLastUpdate = learnArm;
      return;
    }
    const int type = last->type();
    for (int k = 0; k < CATEGORY_COUNT; ++k)
      if (!Belongs(static_cast<Category>(k), last, type)) Settle(static_cast<Category>(k));
    start = last;
  } else {
    if (forThisArm) ApplyOwn(command, last);
    if (last && command->GetPrev() == last && sameArm) {
      P->UpdateUI(128, 1);
      S->LastUpdateCommand = command;
      P->ArmOfLastUpdate = learnArm;
      return;
    }
  }
  const bool searched = Search(start);
  S->LastUpdateCommand = command;
  P->ArmOfLastUpdate = P->CurrentLearnArm;
  if (searched) P->UpdateUI(128, 1);
}

// A tip selection learned and not yet placed in the program counts for its arm before
// anything in the program.
void CModalUpdate::TakeLearnBuffer() {
  if (!P->LearnBufferHead) return;
  CVTXcommand* noted[4] = {};
  for (CVTXcommand* c = P->LearnBufferHead; c; c = c == P->LearnBufferTail ? nullptr : c->GetNext()) {
    if (!c->changes_tip()) continue;
    const int arm = c->GetExecutionArm(false);
    if (arm >= 1 && arm <= 4) noted[arm - 1] = c;
  }
  for (int arm = 1; arm <= 4; ++arm) {
    CModalSettingsBase* savedSettings = P->ActiveSettings;
    const int savedLearnArm = P->CurrentLearnArm;
    if (noted[arm - 1] && arm == P->GetCurrentArmNumber()) {
      if (Executing()) {
        if (CModalSettingsBase* armSettings = P->GetArmSettings(arm, 0))
          P->SetCurrentSettings(armSettings, arm, TAG_ARM_SETTINGS);
      } else {
        P->SetCurrentLearnArm(arm, TAG_LEARN_ARM);
      }
      Run(noted[arm - 1], 1);
      Settle(TIP);
      Settle(PROBE);
    }
    if (savedSettings) P->SetCurrentSettings(savedSettings, -1, TAG_RESTORE_SETTINGS);
    P->SetCurrentLearnArm(savedLearnArm, TAG_RESTORE_LEARN_ARM);
  }
}

// The command itself applies to the first category in table order that it fits.
void CModalUpdate::ApplyOwn(CVTXcommand* c, CVTXcommand* last) {
  const int type = c->type();
  for (int i = 0; i < CLEARANCE_ON_OFF; ++i) {
    const Category k = static_cast<Category>(i);
    const Kind& kind = kKinds[k];
    switch (k) {
      case ALIGNMENT:
        if (!c->is_alignment()) continue;
        Base()->SetCurrentAlignment(c, 0, 1);
        break;
      case VIEW_SET:
        if (type != kind.type) continue;
        SetViewSet(c, Refresh && S->RecalledViewSet != c);
        break;
      case PROBE:
        if (type != kind.type || !Pending[PROBE]) continue;
        ApplyOwnProbe(c);
        return;
      case TIP:
        if (!c->changes_tip() || !Pending[TIP]) continue;
        ApplyOwnTip(c, last);
        return;
      case FEATURE:
        if (!c->feature()) continue;
        Base()->SetFeature(c);
        break;
      case TEMP_COMP:
        if (type != kind.type || !c->IsExecutedByArm(1)) continue;
        for (int arm = 1; arm <= 4; ++arm) P->SetActiveTempCompForArm(arm, c);
        break;
      case CLEARANCE_PLANE:
        if (type != kind.type) continue;
        SetClearancePlane(c);
        break;
      default:
        if (!Belongs(k, c, type)) continue;
        if (kind.own == STORE) S->*kind.store = c;
        else Run(c, kind.own == RUN_1 ? 1 : 0);
        break;
    }
    Settle(k);
    return;
  }
}

// A LOADPROBE at the command loads its probe again when it runs on the arm in question;
// only then is the probe settled.
void CModalUpdate::ApplyOwnProbe(CVTXcommand* c) {
  if (Executing()) {
    if (!c->IsExecutedByArm(Base()->GetArmNumber())) return;
    Run(c, 99);
  } else {
    if (!c->IsExecutedByArm(P->CurrentLearnArm)) return;
    Run(c, Refresh ? 99 : 299);
  }
  Settle(PROBE);
}

// A tip selection at the command: unless the step came from the command just above, the
// probe that holds the tip is loaded first.
void CModalUpdate::ApplyOwnTip(CVTXcommand* c, CVTXcommand* last) {
  if (Executing() && !c->IsExecutedByArm(P->GetCurrentArmNumber())) return;
  Settle(TIP);
  if (!last || c->GetPrev() != last) {
    CVTXcommand* found[kResults] = {};
    DWORD bits[kResults] = {};
    c->search_up(LOADPROBE_BIT, bits, found, 0, nullptr, nullptr, 0);
    if (found[0]) {
      Run(found[0], 99);
      Settle(PROBE);
    }
  }
  SelectTip(c);
}

// Runs a tip selection; the tip it carries becomes the active tip of the tip's arm.
void CModalUpdate::SelectTip(CVTXcommand* c) {
  Run(c, 1);
  auto tipOf = HelperServices().SelectedTip;
  if (CVTXtip_data* tip = tipOf ? tipOf(c) : nullptr) P->SetActiveTipForArm(tip->GetTipArmNumber(), tip);
}

void CModalUpdate::SetViewSet(CVTXcommand* c, bool run) {
  S->RecalledViewSet = c;
  if (run) Run(c, 1);
  SyncViewSetBox();
}

// The main window's view-set box follows the view set the graphics view shows.
void CModalUpdate::SyncViewSetBox() {
  CString name;
  if (!HelperServices().ShownViewSetName || !HelperServices().ShownViewSetName(P, &name)) return;
  if (name == P->LastViewSetName) return;
  if (HelperServices().SelectViewSetName) HelperServices().SelectViewSetName(name);
  P->LastViewSetName = name;
}

// A CLEARP settles the clearance plane and its on/off word together.
void CModalUpdate::SetClearancePlane(CVTXcommand* c) {
  S->ClearancePlane = c;
  S->ClearancePlaneInUse = c;
  auto moveSwitch = HelperServices().ClearanceMoveSwitch;
  S->ClearanceOn = c && moveSwitch ? moveSwitch(c) : 0;
  Settle(CLEARANCE_ON_OFF);
}

void CModalUpdate::ApplyFound(Category k, CVTXcommand* c) {
  const Kind& kind = kKinds[k];
  switch (k) {
    case ALIGNMENT:
      if (c != S->CurrentAlignment) Base()->SetCurrentAlignment(c, 0, 1);
      break;
    case VIEW_SET:
      if (c != S->RecalledViewSet) SetViewSet(c, true);
      break;
    case TIP:
      Run(c, 1);
      P->SetActiveTip(P->GetActiveTip(), 0);
      break;
    case FEATURE: Base()->SetFeature(c); break;
    case TEMP_COMP:
      P->SetActiveTempCompForArm(2, c);
      P->SetActiveTempCompForArm(1, c);
      break;
    case CLEARANCE_PLANE: SetClearancePlane(c); break;
    case PROBE:
    case CLEARANCE_ON_OFF:
    case CATEGORY_COUNT: break;
    default:
      if (kind.found == STORE) S->*kind.store = c;
      else Run(c, kind.found == RUN_1 ? 1 : 0);
      break;
  }
}

void CModalUpdate::ApplyDefault(Category k) {
  const Kind& kind = kKinds[k];
  switch (k) {
    case ALIGNMENT:
      if (!P->AlignmentHold) Base()->SetCurrentAlignment(nullptr, 0, 1);
      break;
    case VIEW_SET: S->RecalledViewSet = nullptr; break;
    case MODE:
      S->m_nMode = HelperServices().CncMachineToolMode && HelperServices().CncMachineToolMode() ? 0 : 1;
      break;
    case RMEAS_MODE: S->RmeasMode = P->DefaultRmeasMode; break;
    case WORKPLANE: S->Workplane = 0; break;
    case PROBE: ClearProbe(); break;
    case FEATURE:
      if (S->CurrentFeature) Base()->SetFeature(nullptr);
      break;
    case RETRACT: S->m_fRetract = static_cast<float>(UnitFactor(P) * 0.1); break;
    case CHECK:
      S->m_fCheck = 0.0f;
      S->m_fFindHolePercent = 1.0f;
      break;
    case TOUCH_SPEED: S->m_dTouchSpeed = 2.0; break;
    case SCAN_SPEED: S->m_dScanSpeed = 10.0; break;
    case MOVE_SPEED: S->m_dMoveSpeed = 20.0; break;
    case POLAR_VECTOR_COMP: S->PolarVectorComp = 0; break;
    case TRIGGER_TOLERANCE:
      S->TriggerTolWord = 0;
      S->TriggerTolValue = 0.0;
      break;
    case TRIGGER_PLANE: S->TriggerPlaneOn = 0; break;
    case AUTO_TRIGGER:
      S->AutoTrigger = nullptr;
      S->AutoTriggerOn = 0;
      S->AutoTriggerDist = 0.0;
      break;
    case DISPLAY_PRECISION: S->DisplayPrecision = S->DefaultDisplayPrecision; break;
    case MANUAL_RETRACT: S->m_dManRetract = 2.54; break;
    case PREHIT: S->m_fPrehit = static_cast<float>(UnitFactor(P) * 0.1); break;
    case PROBE_OPTIONS: ReadProbeOptionDefaults(); break;
    case PROBE_COMP: S->ProbeComp = 1; break;
    case CLAMP: S->Clamp = 0; break;
    case CLEARANCE_PLANE:
      S->ClearancePlane = nullptr;
      S->ClearancePlaneInUse = nullptr;
      break;
    case CLEARANCE_ON_OFF: S->ClearanceOn = 0; break;
    case DATUM_DEFINITION: S->DatumDefinition = 0; break;
    case IGNORE_ROTARY_TABLE: {
      CMachineMappingState* machine = HelperServices().Arm1Machine ? HelperServices().Arm1Machine(P) : nullptr;
      if (machine && (machine->RotabMode & 0x200)) machine->RotabMode &= ~0x200;
      break;
    }
    case TIP:
    case TEMP_COMP:
    case FLY_MODE:
    case IGNORE_MOTION_ERRORS:
    case CATEGORY_COUNT: break;
    default:
      if (kind.store) S->*kind.store = nullptr;
      break;
  }
}

// Without a LOADPROBE above the command the learn-time state has no probe and no tip,
// unless a window that shows or edits the probe is open.
void CModalUpdate::ClearProbe() {
  if (Executing()) return;
  if (!Refresh && HelperServices().CurrentSettingsViewVisible && HelperServices().CurrentSettingsViewVisible(P)) return;
  if (HelperServices().ProbeUtilitiesOpen && HelperServices().ProbeUtilitiesOpen(P)) return;
  P->SetActiveTip(nullptr, 0);
  S->ActiveTip = nullptr;
  S->SetActiveProbe(nullptr, TAG_NO_PROBE);
  S->ProbeReference[0] = S->ProbeReference[1] = nullptr;
}

// The analog probing options of the machine of the current arm, into the program's
// option values.
void CModalUpdate::ReadProbeOptionDefaults() {
  CString base;
  if (!base.LoadString(3173)) base = L"ANALOG_PROBING";
  const CString section = MachineSection(P, base);
  struct Number {
    const wchar_t* key;
    double fallback;
  };
  static const Number kNumbers[] = {
      {L"ProbeAccuracy", 0.1},    {L"ProbeLowerForce", 0.06},  {L"ProbeMaxForce", 0.36},
      {L"ProbeUpperForce", 0.18}, {L"ProbeTriggerForce", 0.06}, {L"ProbeNumberOfData", 7.0},
      {L"MoveAccuracy", 0.1},     {L"ProbeReturnSpeed", 1.0},  {L"ScanPointDensity", 4.0},
      {L"ScanAcceleration", 10.0}, {L"ScanOffsetForce", 0.12},
  };
  for (const Number& n : kNumbers) P->Options[n.key].number = VTXGetProfileDouble(section, n.key, n.fallback);
  P->Options[L"ProbeManualFine"].number = VTXGetProfileInt(section, L"ProbeManualFine", 0);
  CString mode = VTXGetProfileString(section, L"ProbeMode", L"DFL");
  P->Options[L"ProbeMode"].text = mode.Trim();
}

// One upward walk for every pending category: the probe first, then
// the others in the order found, then the defaults. False when nothing was asked.
bool CModalUpdate::Search(CVTXcommand* start) {
  DWORD mask1 = 0, mask2 = 0;
  for (int k = 0; k < CATEGORY_COUNT; ++k) {
    const Kind& kind = kKinds[k];
    if (!Pending[k] || !kind.mask) continue;
    if (k == ALIGNMENT && P->AlignmentHold) continue;
    (kind.mask == 1 ? mask1 : mask2) |= kind.bit;
  }
  const bool perArmAsked = Pending[TIP] && !Executing();
  if (!mask1 && !mask2 && !Pending[CLEARANCE_ON_OFF]) return false;

  CVTXcommand* found[kResults] = {};
  DWORD bits1[kResults] = {};
  DWORD bits2[kResults] = {};
  CVTXcommand* perArm[4] = {};
  if (mask1 || mask2) start->search_up(mask1, bits1, found, mask2, bits2, perArmAsked ? perArm : nullptr, 0);
  if (perArmAsked) ApplyArmTips(perArm);

  for (int i = 0; i < kResults; ++i) {
    if (!found[i] || bits1[i] != LOADPROBE_BIT) continue;
    const bool bulk = HelperServices().EditWindowBulk && HelperServices().EditWindowBulk(P);
    if ((!Executing() && !bulk) || found[i] != S->ActiveProbe) Run(found[i], 99);
    Settle(PROBE);
  }
  for (int i = 0; i < kResults; ++i) {
    if (!found[i]) continue;
    const Category k = CategoryOf(bits1[i], bits2[i]);
    if (k == CATEGORY_COUNT || k == PROBE) continue;
    ApplyFound(k, found[i]);
    Settle(k);
  }
  for (int k = 0; k < CATEGORY_COUNT; ++k)
    if (Pending[k]) ApplyDefault(static_cast<Category>(k));
  return true;
}

// The nearest tip selection of each arm in use sets that arm's tip; an arm without one
// has none.
void CModalUpdate::ApplyArmTips(CVTXcommand* const perArm[4]) {
  auto tipOf = HelperServices().SelectedTip;
  for (int arm = 1; arm <= 4; ++arm) {
    if (!P->GetArmFlag(arm)) continue;
    CVTXtip_data* tip = nullptr;
    if (CVTXcommand* c = perArm[arm - 1]) {
      Run(c, 1);
      tip = tipOf ? tipOf(c) : nullptr;
    }
    P->SetActiveTipForArm(arm, tip);
  }
}

void Trace(CVTXcommand* command) {
  const unsigned long long handle = reinterpret_cast<std::uintptr_t>(command);
  const CString id = command ? command->get_id(0, 0) : CString(L"NULL");
  HelperTrace(L"update_global_parameters during execute mode %llx type=%d ID=%s\n", handle,
              command ? command->type() : -1, id.GetString());
}


}  // namespace

void update_global_parameters(CVTXpart_program* program, CVTXcommand* command, int /*ignored*/, int refresh) {
  if (!program) return;
  auto* settings = dynamic_cast<CModalSettings*>(program->ActiveSettings);

  CModalSettingsBase* display = program->GetCurrentSettingsForArm(1);
  if (!display) display = program->ActiveSettings;
  if (refresh && display && HelperServices().InvalidateSettingsDisplay)
    HelperServices().InvalidateSettingsDisplay(display);
  if (!settings) return;  // no modal state to bring up to date
  if (settings->ExecuteMode) Trace(command);
  if (program->IppConnected) return;

  if (command) {
    if (command->is_featCtrlFrm()) {
      if (HelperServices().UpdateDatumAlignments) HelperServices().UpdateDatumAlignments(command);
    } else if (HelperServices().DiscardDatumAlignments) {
      HelperServices().DiscardDatumAlignments(program->ActiveSettings);
    }
    if (command->is_SearchID()) {
      auto* proxy = dynamic_cast<CVTXsearch_id*>(command);
      command = proxy ? proxy->GetReferencedCommandIn(program) : nullptr;
      if (!command) return;
    }
  }
  if (!command) {
    settings->LastUpdateCommand = nullptr;
    program->ArmOfLastUpdate = -1;
    return;
  }
  if (command == settings->LastUpdateCommand) return;

  program->SuspendUpdates(true);
  CModalUpdate(program, settings, refresh).Update(command);
  program->SuspendUpdates(false);
}
