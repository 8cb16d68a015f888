#include "core/program/NewProgramCommands.h"

#include <cmath>
#include <memory>

#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/files/File_Header.h"
#include "core/helpers/FeatureIds.h"
#include "core/helpers/ProfileSettings.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/settings/ProgramOptions.h"
#include "core/vocabulary/Vocabulary.h"

CNewProgramServices& NewProgramServices() {
  static CNewProgramServices services;
  return services;
}

namespace {

// Command types made here.
enum : int {
  START_ALIGNMENT = 1,
  END_ALIGNMENT = 19,
  MOVE_SPEED = 45,
  TOUCH_SPEED = 46,
  SCAN_SPEED = 47,
  VIEW_SET = 50,
  LOAD_PROBE = 61,
  PREHIT = 100,
  RETRACT = 101,
  CHECK = 102,
  MODE = 103,
  MANUAL_RETRACT = 117,
  FLY_MODE = 168,
  COLUMN132 = 181,
  PROGRAM_HEADER = 12345,
};

// Field types through which the values are written.
enum : int {
  F_DISTANCE = 155,
  F_MOVESPEED = 95,
  F_TOUCHSPEED = 96,
  F_SCANSPEED = 97,
  F_MAN_RETRACT = 176,
  F_FLY_MODE = 246,
  F_COL132 = 244,
};

constexpr DWORD kSpeedLimitsLifted = 0x100000;  // SetupOptions: speeds are absolute
constexpr DWORD kHeaderDivideBy254 = 0x4;         // header flags of a unit change
constexpr DWORD kHeaderMultiplyBy254 = 0x2;
constexpr double kTolerance = 0.001;

CString Res(UINT id, const wchar_t* fallback) {
  CString s;
  if (!s.LoadString(id) || s.IsEmpty()) s = fallback;
  return s;
}

double Number(UINT section, const wchar_t* sectionName, UINT key, const wchar_t* keyName, double def) {
  return VTXGetProfileDouble(Res(section, sectionName), Res(key, keyName), def);
}

// Appends a command at the end of the list with its text and undo record; a command
// the list refused is deleted.
bool Append(CVTXcommand* c) {
  if (!c) return false;
  if (c->InsertAtEnd(1, 1, 1) == 0) return true;
  delete c;
  return false;
}

// Writes a value through the command's field; the command checks it as an edit.
void WriteField(CVTXcommand* c, int fieldType, double value) {
  CString text;
  text.Format(L"%.17g", value);
  c->read_text(text, static_cast<D_TYPES::D_TYPE>(fieldType), 0);
}

bool ReadField(CVTXcommand* c, int fieldType, double& value) {
  CString text;
  int number = 0;
  std::unique_ptr<D_TYPES::D_TYPE2> data(c->get_data(static_cast<D_TYPES::D_TYPE>(fieldType), 0, text, number));
  const auto* d = dynamic_cast<const D_TYPES::D_TYPEDouble*>(data.get());
  if (!d) return false;
  value = d->GetValue();
  return true;
}

// Makes a command of a type with one value and appends it.
void AppendValueCommand(CVTXpart_program* p, int type, int fieldType, double value) {
  CVTXcommand* c = CreateCommandByType(p, type, nullptr);
  if (!c) return;
  WriteField(c, fieldType, value);
  Append(c);
}

// The learn arm is 1, the current alignment cleared and the settings marked executing
// for the life of the guard; all three are put back afterwards.
class CInsertionState {
 public:
  explicit CInsertionState(CVTXpart_program* p) : m_program(p), m_arm(p->CurrentLearnArm) {
    p->SetCurrentLearnArm(1, 0);
    m_settings = p->ActiveSettings;
    if (m_settings) {
      m_alignment = m_settings->CurrentAlignment;
      m_executeMode = m_settings->ExecuteMode;
      m_settings->SetCurrentAlignment(nullptr, 0, 1);
      m_settings->ExecuteMode = 1;
    }
  }
  ~CInsertionState() {
    if (m_settings && m_program->ActiveSettings == m_settings) {
      m_settings->ExecuteMode = m_executeMode;
      m_settings->SetCurrentAlignment(m_alignment, 0, 1);
    }
    m_program->SetCurrentLearnArm(m_arm, 0);
  }
  CInsertionState(const CInsertionState&) = delete;
  CInsertionState& operator=(const CInsertionState&) = delete;
  CModalSettingsBase* Settings() const { return m_settings; }

 private:
  CVTXpart_program* m_program;
  int m_arm;
  CModalSettingsBase* m_settings = nullptr;
  CVTXcommand* m_alignment = nullptr;
  int m_executeMode = 0;
};

// START ALIGNMENT with the start-up ID, made current, and its END ALIGNMENT.
void AppendStartupAlignment(CVTXpart_program* p, CModalSettingsBase* settings) {
  CVTXcommand* start = CreateCommandByType(p, START_ALIGNMENT, nullptr);
  if (start) {
    start->set_id(S_SRC_STARTUP);
    if (Append(start) && settings) settings->SetCurrentAlignment(start, 0, 1);
  }
  Append(CreateCommandByType(p, END_ALIGNMENT, nullptr));
}

void AppendViewSet(CVTXpart_program* p) {
  if (p->StartupViewSet) return;
  CVTXcommand* viewSet = CreateCommandByType(p, VIEW_SET, nullptr);
  if (!viewSet) return;
  p->StartupViewSet = viewSet;  // the program owns it; it is not in the list
  if (auto copy = NewProgramServices().CopyCurrentViewSet) copy(p, viewSet);
}

// The distance and speed commands whose settings differ from the built-in defaults.
void AppendMotionParameters(CVTXpart_program* p) {
  const double f = p->InchFactor > 0 ? p->InchFactor : 1.0;  // program units per inch
  const double toUnits = f / 25.4;                           // settings are in millimetres
  const double defaultDistance = 0.1 * f;
  const bool unlimited = (p->SetupOptions & kSpeedLimitsLifted) != 0;

  double prehit = Number(3108, L"Parameters", 3093, L"PrehitDistance", 2.54) * toUnits;
  if (prehit <= 0) prehit = defaultDistance;
  if (std::fabs(prehit - defaultDistance) > kTolerance) AppendValueCommand(p, PREHIT, F_DISTANCE, prehit);

  double retract = Number(3108, L"Parameters", 3094, L"RetractDistance", 2.54) * toUnits;
  if (retract < 0) retract = defaultDistance;
  if (std::fabs(retract - defaultDistance) > kTolerance) AppendValueCommand(p, RETRACT, F_DISTANCE, retract);

  double check = Number(3108, L"Parameters", 3090, L"CheckDistance", 0.0) * toUnits;
  if (check < 0) check = 0;
  if (std::fabs(check) > kTolerance) AppendValueCommand(p, CHECK, F_DISTANCE, check);

  double move = Number(3108, L"Parameters", 3091, L"MoveSpeed", 20.0);
  if (move < 0) move = 20.0;
  if (move > 100 && !unlimited) move = 100;
  if (std::fabs(move - 20.0) > kTolerance) AppendValueCommand(p, MOVE_SPEED, F_MOVESPEED, move);

  double touch = Number(3108, L"Parameters", 3092, L"TouchSpeed", 2.0);
  if (touch < 0) touch = 2.0;
  if (touch > 20 && !unlimited) touch = 20;
  if (std::fabs(touch - 2.0) > kTolerance) AppendValueCommand(p, TOUCH_SPEED, F_TOUCHSPEED, touch);

  double scan = VTXGetProfileDouble(Res(3108, L"Parameters"), L"ScanSpeedPercentage", 10.0);
  if (scan <= 0) scan = 10.0;
  if (scan > 100 && !unlimited) scan = 100;
  if (std::fabs(scan - 10.0) > kTolerance) AppendValueCommand(p, SCAN_SPEED, F_SCANSPEED, scan);

  double manual = Number(3108, L"Parameters", 3021, L"ManualRetractDistance", 2.54) * toUnits;
  if (manual < 0) manual = defaultDistance;
  if (manual > 20) manual = 20 * toUnits;
  if (std::fabs(manual - defaultDistance) > kTolerance)
    AppendValueCommand(p, MANUAL_RETRACT, F_MAN_RETRACT, manual);

  const int fly = VTXGetProfileInt(Res(3020, L"Option"), L"FlyMode", 0);
  if (fly != 0) AppendValueCommand(p, FLY_MODE, F_FLY_MODE, fly);
}

// The settings section of the program's machine: "_CMM<n>" added for a later machine.
CString MachineSection(CVTXpart_program* p, const CString& section) {
  CString s = section;
  if (auto suffix = ProgramOptionServices().MachineSuffix)
    if (const wchar_t* text = suffix(p)) s += text;
  return s;
}

void AppendDimensionFormat(CVTXpart_program* p) {
  const CString section = MachineSection(p, Res(3173, L"DimensionFormat"));
  auto option = [&section](UINT key, const wchar_t* name, int def) {
    return VTXGetProfileInt(section, Res(key, name), def);
  };
  // By attribute item: DIM_TEXT, DIM_TEXT_OPTIONS, SHOW_HEADINGS, DEVIATION_SYMBOLS,
  // STANDARD_DEVIATION, DISPLAY_ID.
  int attributes[6];
  attributes[0] = option(3168, L"DimText", 1);
  attributes[1] = option(3169, L"DimTextOptions", 1);
  attributes[5] = option(3200, L"DisplayId", 0);
  attributes[2] = option(3095, L"ShowHeadings", 1);
  attributes[3] = option(3096, L"DeviationSymbols", 1);
  attributes[4] = option(3146, L"StandardDeviation", 0);

  static const int kDefaultOrder[7] = {1, 2, 3, 5, 6, 0, 0};
  static const int kOldOrder[6] = {1, 2, 3, 4, 5, 6};
  static const int kAllColumns[7] = {1, 2, 3, 4, 5, 7, 6};  // what dimensions print without a format
  const CString keyFormat = Res(3104, L"ColumnOrder%d");
  int order[7];
  bool allZero = true;
  for (int i = 0; i < 7; ++i) {
    CString key;
    key.Format(keyFormat.GetString(), i);
    order[i] = VTXGetProfileInt(section, key, kDefaultOrder[i]);
    allZero = allZero && order[i] == 0;
  }
  if (allZero) std::copy(kDefaultOrder, kDefaultOrder + 7, order);
  // A six-column order of older settings gains the deviation angle before the last.
  if (order[5] != 0 && order[6] == 0 && std::equal(kOldOrder, kOldOrder + 6, order)) {
    order[5] = 7;
    order[6] = 6;
  }
  // Without a format dimensions print every column with the default attributes, so a
  // format that asks for just that is left out.
  const bool defaultAttributes = attributes[0] && attributes[1] && attributes[2] != 0 && attributes[3] != 0 &&
                                 attributes[4] == 0 && attributes[5] == 0;
  if (defaultAttributes && std::equal(kAllColumns, kAllColumns + 7, order)) return;
  if (auto create = NewProgramServices().CreateDimensionFormat) Append(create(p, attributes, order));
}

void AppendColumn132(CVTXpart_program* p) {
  if (VTXGetProfileInt(Res(3108, L"Parameters"), Res(3097, L"Column132"), 0) == 0) return;
  AppendValueCommand(p, COLUMN132, F_COL132, 1);
}

void AppendLoadProbe(CVTXpart_program* p) {
  auto kindIs = NewProgramServices().MachineKindIs;
  if (p->Online && kindIs && kindIs(p, 2)) return;
  Append(CreateCommandByType(p, LOAD_PROBE, nullptr));
}

}  // namespace

void InsertNewProgramCommands(CVTXpart_program* program) {
  if (!program) return;
  CVTXpart_program* p = program->GetMainProgram();
  CInsertionState state(p);
  AppendStartupAlignment(p, state.Settings());
  decrement_id_count(p, 1, 0);  // the start-up alignment uses up no ID
  Append(CreateCommandByType(p, MODE, nullptr));
  AppendViewSet(p);
  AppendMotionParameters(p);
  AppendDimensionFormat(p);
  AppendColumn132(p);
  AppendLoadProbe(p);
}

void InsertStartupAlignment(CVTXpart_program* program) {
  if (!program) return;
  CVTXpart_program* p = program->GetMainProgram();
  CModalSettingsBase* settings = nullptr;
  {
    CInsertionState state(p);
    settings = state.Settings();
    AppendStartupAlignment(p, settings);
  }
  // The block leaves the settings learning, whatever they did before.
  if (settings && p->ActiveSettings == settings) settings->ExecuteMode = 0;
}

void RescaleDistanceCommands(CVTXpart_program* program) {
  if (!program) return;
  double x = 1.0;
  for (CVTXcommand* c = program->GetMainProgram()->GetFirstCommand(); c; c = c->GetNext()) {
    const int t = c->type();
    if (t == PREHIT || t == RETRACT || t == CHECK) {
      double d = 0;
      if (ReadField(c, F_DISTANCE, d)) WriteField(c, F_DISTANCE, d * x);
    } else if (t == PROGRAM_HEADER) {
      auto* header = dynamic_cast<CVTXFile_Header*>(c);
      const DWORD flags = header ? header->GetHeaderFlags() : 0;
      if (flags & kHeaderDivideBy254) {
        header->SetHeaderFlags(kHeaderDivideBy254, 0);
        x = 1.0 / 25.4;
      } else if (flags & kHeaderMultiplyBy254) {
        header->SetHeaderFlags(kHeaderMultiplyBy254, 0);
        x = 25.4;
      } else {
        break;
      }
    }
  }
}
