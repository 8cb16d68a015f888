#include "core/settings/ProgramOptions.h"
#include "core/settings/ProgramSettingsBlock.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/callbacks/CommandIds.h"
#include "core/callbacks/ProfileWrites.h"
#include "core/command/command.h"
#include "core/helpers/ProfileSettings.h"
#include "core/helpers/search_UID.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/program/BundledStation.h"
#include "core/program/part_program.h"
#include "core/settings/ProgramSettings.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/Guid.h"

// The graphics view's print option as the application keeps it for every program.
int global_print_option_copy = 0;

namespace {

// Counts the block accepts: a record that claims more is damaged.
constexpr int kMaxCount = 100000;

bool In(int s, int lo, int hi) { return s >= lo && s <= hi; }

void Refuse() { AfxThrowArchiveException(CArchiveException::badSchema); }

int ReadCount(CArchive& ar) {
  int n = 0;
  ar >> n;
  if (n < 0 || n > kMaxCount) Refuse();
  return n;
}

// ---- group counts by schema ----
int FeatureGroupCount(int s) {
  if (s < 50) return 9;
  if (s < 60) return 10;
  if (s < 102) return 11;
  if (In(s, 102, 868) || In(s, 900, 968)) return 12;
  if (In(s, 869, 899) || In(s, 969, 973)) return 13;
  if (In(s, 974, 999)) return 14;
  if (In(s, 1000, 1009)) return 17;
  if (In(s, 1010, 2009)) return 14;
  if (In(s, 2010, 2016)) return 15;
  if (In(s, 2017, 2072)) return 16;
  return 17;
}

int OptionCount(int s) {
  if (In(s, 1000, 1999)) return 13;
  return FeatureGroupCount(s);
}

int DimensionGroupCount(int s) {
  if (s < 406) return 12;
  if (s < 710) return 13;
  if (s < 919 || In(s, 1000, 1999)) return 14;
  if (s < 949) return 15;
  return 16;
}

bool FeatureCountStored(int s) { return s >= 985 || In(s, 890, 899); }
bool OptionCountStored(int s) { return s >= 985 && s != 1000; }

// The three background colours of the label display values (feature labels,
// dimension and point information): 0 and 1 mean white.
void WhiteBackgrounds(CProgramSettings& p) {
  for (int i : {1, 7, 13})
    if (p.label452[i] <= 1) p.label452[i] = 0xFFFFFF;
}

void SetInitialClearPlaneSchema(CProgramSettings& p, int s) {
  p.clear_plane_schema = (In(s, 3000, 3089) || In(s, 2084, 2999) || In(s, 1411, 1999)) ? 2 : 1;
}

// The framework's list form of 32-bit values: a 16-bit count (0xFFFF and a 32-bit
// count from 65535 on), then the elements.
template <class T>
void WriteList(CArchive& ar, const std::vector<T>& list) {
  if (list.size() < 0xFFFF) {
    ar << static_cast<WORD>(list.size());
  } else {
    ar << static_cast<WORD>(0xFFFF);
    ar << static_cast<DWORD>(list.size());
  }
  for (T v : list) ar << v;
}

template <class T>
void ReadList(CArchive& ar, std::vector<T>& list) {
  WORD n16 = 0;
  ar >> n16;
  DWORD n = n16;
  if (n16 == 0xFFFF) ar >> n;
  if (n > static_cast<DWORD>(kMaxCount)) Refuse();
  for (DWORD i = 0; i < n; ++i) {
    T v{};
    ar >> v;
    list.push_back(v);
  }
}

void WritePoint(CArchive& ar, const double* p) { ar << p[0] << p[1] << p[2]; }
void ReadPoint(CArchive& ar, double* p) { ar >> p[0] >> p[1] >> p[2]; }

CVTXcommand* NthCommand(CVTXpart_program* program, int n) {
  CVTXcommand* c = program->GetFirstCommand();
  for (int i = 1; c && i < n; ++i) c = c->GetNext();
  return c;
}

int PositionOfCurrent(CVTXpart_program* program) {
  CVTXcommand* current = program->GetCurrentCommand();
  if (!current) return 0;
  int n = 1;
  for (CVTXcommand* c = program->GetFirstCommand(); c; c = c->GetNext(), ++n)
    if (c == current) return n;
  return 0;
}

// The older part placement as a transform: axis codes give the rotation rows, the
// origin the three values, then turns about the second, third and first axes.
CTransform PlacementTransform(const CProgramSettings& p) {
  double twelve[12] = {};
  for (int i = 0; i < 3; ++i) twelve[i] = p.placement_origin[i];
  for (int k = 0; k < 3; ++k) {
    const int c = p.placement_axes[k];
    twelve[3 + 3 * k + ((c + 2) % 3 + 3) % 3] = c > 2 ? -1.0 : 1.0;
  }
  CTransform t(twelve);
  const double toRad = 3.14159265358979323846 / 180.0;
  t.RotateAboutAxis(p.placement_angles[0] * toRad, 2);  // about Y
  t.RotateAboutAxis(p.placement_angles[1] * toRad, 0);  // about Z
  t.RotateAboutAxis(p.placement_angles[2] * toRad, 1);  // about X
  return t;
}

class BlockIO {
 public:
  BlockIO(CArchive& ar, CVTXpart_program* program)
      : ar(ar), program(program), p(ProgramSettings(program)), s(GetPRGSchema(program)) {}

  void Write();
  void Read();

 private:
  void WriteTag(int t);
  // False when the tag ends the block.
  bool ReadTag(int t);

  void Id(CIdGroup& g) { SerializeIDTYPE(program, ar, &g); }
  void WriteTempComp();
  void ReadTempComp();
  void WriteDimColors();
  void ReadDimColors();
  void Fixtures();
  void FixtureComponents();
  void Stations();
  void ConvertOptionFlags1();
  void ConvertPrintSelection();

  CArchive& ar;
  CVTXpart_program* program;
  CProgramSettings& p;
  const int s;
};

bool TagWritten(int t, int s) {
  if (In(t, 1, 44) || In(t, 60, 65) || In(t, 100, 104) || In(t, 200, 228) || In(t, 300, 301) ||
      In(t, 303, 312) || In(t, 700, 704) || t == 706 || t == 708)
    return true;
  switch (t) {
    case 302: return s >= 415;
    case 313:
    case 314: return s >= 600;
    case 316: return s >= 708 || In(s, 533, 599) || In(s, 623, 699);
    case 350: return s >= 615;
    case 351:
    case 352:
    case 353: return s >= 626;
    case 354: return s >= 631;
    case 355: return In(s, 641, 699) || In(s, 747, 799) || s >= 864;
    case 400: return s >= 712;
    case 401: return s >= 737;
    case 450: return s >= 802;
    case 451: return s >= 905 || In(s, 821, 899);
    case 452: return s >= 913 || In(s, 830, 899);
    case 453: return s >= 928 || In(s, 842, 899);
    case 454: return s >= 2028 || In(s, 1026, 1999) || In(s, 977, 999);
    case 455: return s >= 1029;
    case 456: return s >= 1030;
    case 501: return s >= 2039;
    case 502:
    case 503: return s >= 2055;
    case 600: return s >= 3018 || In(s, 2131, 2499);
    case 601: return s >= 3023 || In(s, 2504, 2999);
    case 602: return s >= 3030;
    case 705: return s >= 3054;
  }
  return false;
}

void BlockIO::Write() {
  const std::vector<int> tags = ProgramSettingsTags(s);
  for (int t : tags) {
    // A program that has no identity yet gets one now and keeps it, so that every
    // later save writes the same GUID.
    if (t == 224 && !program->HasProgramGuid) {
      if (CoCreateGuid(&program->ProgramGuid) != S_OK) continue;
      program->HasProgramGuid = 1;
    }
    WriteTag(t);
  }
  if (s < 3000) SetInitialClearPlaneSchema(p, s);
}

void BlockIO::WriteTag(int t) {
  ar << t;
  switch (t) {
    case 1: ar << 1; break;
    case 2: ar << 2; break;
    case 3: ar << 0; break;
    case 4: ar << p.option_r3021; break;
    case 5: ar << p.GetTempCompScale(); break;
    case 6: ar << p.find_noms_tol; break;
    case 7: ar << p.option_r3023; break;
    case 8: ar << p.option_r3024; break;
    case 9: ar << p.reset_pair[0]; break;
    case 10: ar << p.reset_pair[1]; break;
    case 11: ar << p.print_to_file_op; break;
    case 12: ar << p.reset_zeros[0]; break;
    case 13: ar << p.reset_zeros[1]; break;
    case 14: ar << p.ids.genericFeatures; break;
    case 15: ar << p.ids.genericDimensions; break;
    case 16: Id(p.ids.featureGeneric); break;
    case 17: Id(p.ids.dimensionGeneric); break;
    case 18: Id(p.ids.alignment); break;
    case 19: {
      const int n = s < 102 ? 12 : FeatureGroupCount(s);
      if (FeatureCountStored(s)) ar << n;
      for (int i = 0; i < n; ++i) Id(p.ids.feature[i]);
      break;
    }
    case 20:
      for (int i = 0; i < DimensionGroupCount(s); ++i) Id(p.ids.dimension[i]);
      break;
    case 21: {
      const int n = s < 102 ? 12 : OptionCount(s);
      if (OptionCountStored(s)) ar << static_cast<DWORD>(n);
      for (int i = 0; i < n; ++i) ar << p.option_r3031[i];
      break;
    }
    case 22:
      for (int i = 0; i < 6; ++i) ar << p.distance_presets[i];
      break;
    case 23: ar << p.option_flags1; break;
    case 24: ar << p.option_r3029; break;
    case 25: {
      DWORD edit = 0;
      if (SettingsBlockServices().EditWindowPrintSelection &&
          SettingsBlockServices().EditWindowPrintSelection(program, &edit)) {
        (p.print_use_alternate ? p.print_alternate_word : p.print_selection_word) = edit;
      }
      // Reading always sets bit 0x20000 of the active word: the word is written in the
      // form a reader makes of it, so that a reopened program saves the same bytes.
      (p.print_use_alternate ? p.print_alternate_word : p.print_selection_word) |= 0x20000;
      ar << p.print_selection_word;
      if (In(s, 985, 999) || s >= 2000) ar << p.print_use_alternate << p.print_alternate_word;
      break;
    }
    case 26: {
      const int option = SettingsBlockServices().GetPrintOption ? SettingsBlockServices().GetPrintOption(program) : 0;
      global_print_option_copy = option;
      ar << option;
      break;
    }
    case 27: ar << p.print_to_printer_draft; break;
    case 28: ar << p.option_r3028; break;
    case 29: ar << p.dialog_x; break;
    case 30: ar << p.dialog_y; break;
    case 31: ar << p.print_output_name; break;
    case 32: ar << p.fly_mode_distance; break;
    case 33: ar << p.tp_start_default; break;
    case 34: ar << PositionOfCurrent(program); break;
    case 35: ar << p.option_r3117; break;
    case 36: ar << p.option_r3118; break;
    case 37: ar << p.option_r3119; break;
    case 38: ar << p.decimals; break;
    case 39:
      ar << p.print_setup_used << p.print_setup_mask;
      for (const CString& name : p.print_setup_names) ar << name;
      break;
    case 40: ar << p.setup_item11; break;
    case 41: ar << p.auto_trigger_distance; break;
    case 42: ar << p.distance_presets[6]; break;
    case 43: ar << p.int43; break;
    case 44: ar << p.dbl44; break;
    case 60: ar << p.option_word60; break;
    case 61: Id(p.ids.assignment); break;
    case 62: ar << p.checkbox62; break;
    case 63: Id(p.ids.label); break;
    case 64: Id(p.ids.comment); break;
    case 65:
      for (int v : p.type_codes) ar << v;
      break;
    case 100: ar << p.text100; break;
    case 101: WriteTempComp(); break;
    case 102: ar << p.int102; break;
    case 103: ar << p.int103; break;
    case 104: ar << p.temp_comp_celsius; break;
    case 200: Id(p.ids.subroutineCall); break;
    case 201: WriteList(ar, ProgramSettings(global_part_program_active).list201); break;
    case 202: WriteList(ar, p.list202); break;
    case 203: ar << p.show_hit_dev; break;
    case 204: ar << p.dev_arrow_mult; break;
    case 205: ar << p.dev_tol; break;
    case 206: case 207: case 208: case 209: ar << p.texts206[t - 206]; break;
    case 210: ar << p.int210; break;
    case 211: case 212: case 213: case 214: ar << p.texts211[t - 211]; break;
    case 215: case 216: case 217: ar << p.ints215[t - 215]; break;
    case 218: case 219: ar << p.ints218[t - 218]; break;
    case 220: ar << p.point_only_thickness; break;
    case 221: case 222: case 223: ar << 0.0; break;
    case 224: SerializeGUID(ar, program->ProgramGuid); break;
    case 225: ar << p.u225; break;
    case 226: ar << p.u226; break;
    case 227: ar << p.text227; break;
    case 228: ar << p.option_word228; break;
    case 300: ar << p.print_to_printer_mask << p.print_to_file_mask; break;
    case 301: ar << p.execution_find_noms_val; break;
    case 302: ar << p.u302; break;
    case 303: ar << p.riru_output_option << p.riru_output_file; break;
    case 304: ar << p.riru_output_theos << p.riru_overwrite_output; break;
    case 305: {
      if (SettingsBlockServices().FetchExecutionWindowPlacement)
        SettingsBlockServices().FetchExecutionWindowPlacement(program, p.execution_window_placement);
      for (int i = 0; i < 4; ++i) ar << p.execution_window_placement[i];
      ar << static_cast<DWORD>(p.execution_window_placement[4]);
      break;
    }
    case 306:
      ar << static_cast<DWORD>(p.priority_surfaces.size());
      for (int v : p.priority_surfaces) ar << v;
      break;
    case 307: ar << static_cast<DWORD>(0); break;
    case 308: {
      const DWORD value =
          SettingsBlockServices().GetAutoPosition ? SettingsBlockServices().GetAutoPosition(program) : p.auto_position;
      ar << value;
      break;
    }
    case 309: ar << p.u309; break;
    case 310: Id(p.ids.query); break;
    case 311: ar << p.print_to_pdf; break;
    case 312: ar << p.option_flags2; break;
    case 313: ar << static_cast<DWORD>(0); break;
    case 314: ar << p.u314; break;
    case 316: WriteDimColors(); break;
    case 350: ar << p.riru_feat_out_w_dimens; break;
    case 351: case 352: case 353: ar << 0.0; break;
    case 354:
      if (s >= 632) ar << p.riru_output_directory;
      break;
    case 355: ar << static_cast<DWORD>(0); break;
    case 400:
      for (double v : p.doubles400) ar << v;
      break;
    case 401: ar << p.print_other_mask; break;
    case 450: {
      CIdGroup fcf{L"FCF", 1, 0};
      Id(fcf);
      break;
    }
    case 451:
      for (int i = 0; i < 6; ++i) {
        DWORD v = p.display451[i];
        if (i == 5 && s < 2065) v = static_cast<int>(v) > 0 ? 1 : 0;
        ar << v;
      }
      break;
    case 452:
      // A background of 0 or 1 reads back as white: it is written white.
      WhiteBackgrounds(p);
      for (DWORD v : p.label452) ar << v;
      break;
    case 453:
      ar << static_cast<DWORD>(4);
      for (int v : p.arm_in_use) ar << static_cast<DWORD>(v ? 1 : 0);
      break;
    case 454: Id(p.ids.cop); break;
    case 455: ar << p.riru_set_from_riru; break;
    case 456: Fixtures(); break;
    case 501: ar << p.text501; break;
    case 502: ar << p.u502; break;
    case 503:
      ar << p.ids.genericFcfs;
      for (CIdGroup& g : p.ids.fcf) Id(g);
      break;
    case 600: ar << p.u600; break;
    case 601: ar << p.flag601; break;
    case 602: ar << p.byte602; break;
    case 700: ar << p.flag700; break;
    case 701: ar << p.dim_color_scale; break;
    case 702: ar << p.dim_color_flag; break;
    case 703: ar << p.u703; break;
    case 704: ar << p.u704; break;
    case 705: Stations(); break;
    case 706: ar << p.flag706; break;
    case 708: ar << p.clear_plane_schema; break;
  }
}

void BlockIO::Read() {
  SetInitialClearPlaneSchema(p, s);
  p.checkbox62 = 0;
  // Values of the older part placement that the file lacks.
  p.placement_axes[0] = 1;
  p.placement_axes[1] = 2;
  p.placement_axes[2] = 0;
  for (int i = 0; i < 3; ++i) p.placement_origin[i] = p.placement_angles[i] = 0.0;
  for (;;) {
    int tag = 0;
    ar >> tag;
    if (!ReadTag(tag)) return;
  }
}

bool BlockIO::ReadTag(int t) {
  switch (t) {
    case 1: case 2: case 3: ar >> p.placement_axes[t - 1]; break;
    case 4: ar >> p.option_r3021; break;
    case 5: {
      double scale = 1.0;
      ar >> scale;
      p.SetTempCompScale(scale, nullptr);
      p.TakeTempCompScaleRatio();
      break;
    }
    case 6: ar >> p.find_noms_tol; break;
    case 7: ar >> p.option_r3023; break;
    case 8: ar >> p.option_r3024; break;
    case 9: ar >> p.reset_pair[0]; break;
    case 10: ar >> p.reset_pair[1]; break;
    case 11: ar >> p.print_to_file_op; break;
    case 12:
      ar >> p.reset_zeros[0];
      if (SettingsBlockServices().CADSetRounding) {
        if (p.reset_zeros[0])
          SettingsBlockServices().CADSetRounding(1, p.reset_zeros[0]);
        else
          SettingsBlockServices().CADSetRounding(0, -1);
      }
      break;
    case 13: ar >> p.reset_zeros[1]; break;
    case 14: ar >> p.ids.genericFeatures; break;
    case 15: ar >> p.ids.genericDimensions; break;
    case 16: Id(p.ids.featureGeneric); break;
    case 17: Id(p.ids.dimensionGeneric); break;
    case 18: Id(p.ids.alignment); break;
    case 19: {
      const int n = FeatureCountStored(s) ? ReadCount(ar) : FeatureGroupCount(s);
      for (int i = 0; i < n; ++i) {
        CIdGroup dropped;
        Id(i < CProgramIdScheme::kFeatures ? p.ids.feature[i] : dropped);
      }
      break;
    }
    case 20: {
      const int n = DimensionGroupCount(s);
      for (int i = 0; i < n; ++i) Id(p.ids.dimension[i]);
      if (n <= 14) {
        CString letters;
        letters.LoadString(3032);
        p.ids.dimension[n] = CIdGroup{letters, 1, 0};
      }
      break;
    }
    case 21: {
      int n = OptionCount(s);
      if (OptionCountStored(s)) {
        DWORD stored = 0;
        ar >> stored;
        if (stored > static_cast<DWORD>(kMaxCount)) Refuse();
        n = static_cast<int>(stored);
      }
      // The program keeps 17 option integers; further ones are read and dropped.
      for (int i = 0; i < n; ++i) {
        int v = 0;
        ar >> v;
        if (i < 17) p.option_r3031[i] = v;
      }
      break;
    }
    case 22:
      for (int i = 0; i < 6; ++i) ar >> p.distance_presets[i];
      if (SettingsBlockServices().ApplyDistancePreset) SettingsBlockServices().ApplyDistancePreset(program);
      break;
    case 23: ar >> p.option_flags1; ConvertOptionFlags1(); break;
    case 24: ar >> p.option_r3029; break;
    case 25:
      p.print_use_alternate = p.print_alternate_word = 0;
      ar >> p.print_selection_word;
      if (In(s, 985, 999) || s >= 2000) ar >> p.print_use_alternate >> p.print_alternate_word;
      ConvertPrintSelection();
      break;
    case 26:
      ar >> global_print_option_copy;
      if (SettingsBlockServices().SetPrintOption)
        SettingsBlockServices().SetPrintOption(program, global_print_option_copy);
      break;
    case 27: ar >> p.print_to_printer_draft; break;
    case 28: ar >> p.option_r3028; break;
    case 29: ar >> p.dialog_x; break;
    case 30: ar >> p.dialog_y; break;
    case 31: ar >> p.print_output_name; break;
    case 32: ar >> p.fly_mode_distance; break;
    case 33: ar >> p.tp_start_default; break;
    case 34:
      if (s < 68) {
        CString dropped;
        ar >> dropped;
        p.restore_command = nullptr;
      } else {
        int n = 0;
        ar >> n;
        p.restore_command = n <= 1 ? program->GetFirstCommand() : NthCommand(program, n);
      }
      break;
    case 35: ar >> p.option_r3117; break;
    case 36: ar >> p.option_r3118; break;
    case 37: ar >> p.option_r3119; break;
    case 38: ar >> p.decimals; break;
    case 39:
      ar >> p.print_setup_used >> p.print_setup_mask;
      for (CString& name : p.print_setup_names) ar >> name;
      break;
    case 40: ar >> p.setup_item11; break;
    case 41: ar >> p.auto_trigger_distance; break;
    case 42: ar >> p.distance_presets[6]; break;
    case 43: ar >> p.int43; break;
    case 44: ar >> p.dbl44; break;
    case 60:
      ar >> p.option_word60;
      if (s < 306) p.option_word60 |= 0x20;
      break;
    case 61: Id(p.ids.assignment); break;
    case 62: ar >> p.checkbox62; break;
    case 63: Id(p.ids.label); break;
    case 64: Id(p.ids.comment); break;
    case 65:
      for (int& v : p.type_codes) ar >> v;
      break;
    case 100: ar >> p.text100; break;
    case 101: ReadTempComp(); break;
    case 102: ar >> p.int102; break;
    case 103: ar >> p.int103; break;
    case 104: ar >> p.temp_comp_celsius; break;
    case 200: Id(p.ids.subroutineCall); break;
    case 201: ReadList(ar, ProgramSettings(global_part_program_active).list201); break;
    case 202: p.list202.clear(); ReadList(ar, p.list202); break;
    case 203: ar >> p.show_hit_dev; break;
    case 204: ar >> p.dev_arrow_mult; break;
    case 205: ar >> p.dev_tol; break;
    case 206: case 207: case 208: case 209: ar >> p.texts206[t - 206]; break;
    case 210: ar >> p.int210; break;
    case 211: case 212: case 213: case 214: ar >> p.texts211[t - 211]; break;
    case 215: case 216: case 217: ar >> p.ints215[t - 215]; break;
    case 218: case 219: ar >> p.ints218[t - 218]; break;
    case 220: ar >> p.point_only_thickness; break;
    case 221: case 222: case 223: ar >> p.placement_origin[t - 221]; break;
    case 224:
      SerializeGUID(ar, program->ProgramGuid);
      program->HasProgramGuid = 1;
      if (SettingsBlockServices().RebindExternalReferences) SettingsBlockServices().RebindExternalReferences(program);
      break;
    case 225: ar >> p.u225; break;
    case 226: ar >> p.u226; break;
    case 227: ar >> p.text227; break;
    case 228: ar >> p.option_word228; break;
    case 300: ar >> p.print_to_printer_mask >> p.print_to_file_mask; break;
    case 301: ar >> p.execution_find_noms_val; break;
    case 302: ar >> p.u302; break;
    case 303: ar >> p.riru_output_option >> p.riru_output_file; break;
    case 304: ar >> p.riru_output_theos >> p.riru_overwrite_output; break;
    case 305: {
      for (int i = 0; i < 4; ++i) ar >> p.execution_window_placement[i];
      DWORD show = 0;
      ar >> show;
      p.execution_window_placement[4] = static_cast<int>(show);
      break;
    }
    case 306: {
      DWORD n = 0;
      ar >> n;
      if (n > static_cast<DWORD>(kMaxCount)) Refuse();
      for (DWORD i = 0; i < n; ++i) {
        int v = 0;
        ar >> v;
        p.priority_surfaces.push_back(v);
      }
      break;
    }
    case 307: case 313: case 315: case 355: {
      DWORD dropped = 0;
      ar >> dropped;
      break;
    }
    case 308:
      ar >> p.auto_position;
      if (p.auto_position) p.auto_position_flag = 1;
      if (SettingsBlockServices().SetAutoPosition) SettingsBlockServices().SetAutoPosition(program, p.auto_position);
      break;
    case 309: ar >> p.u309; break;
    case 310: Id(p.ids.query); break;
    case 311: ar >> p.print_to_pdf; break;
    case 312: ar >> p.option_flags2; break;
    case 314: ar >> p.u314; break;
    case 316: ReadDimColors(); break;
    case 350: ar >> p.riru_feat_out_w_dimens; break;
    case 351: case 352: case 353: ar >> p.placement_angles[t - 351]; break;
    case 354:
      if (s == 631 || s == 718) return false;
      ar >> p.riru_output_directory;
      break;
    case 400:
      for (double& v : p.doubles400) ar >> v;
      break;
    case 401: ar >> p.print_other_mask; break;
    case 450: {
      CIdGroup scratch;
      Id(scratch);
      break;
    }
    case 451:
      for (int i = 0; i < 6; ++i) ar >> p.display451[i];
      if (s < 2065) p.display451[5] = p.display451[5] ? 1 : 0;
      break;
    case 452:
      for (DWORD& v : p.label452) ar >> v;
      WhiteBackgrounds(p);
      break;
    case 453: {
      DWORD n = 0;
      ar >> n;
      if (n > static_cast<DWORD>(kMaxCount)) Refuse();
      std::vector<int> values(n);
      for (DWORD i = 0; i < n; ++i) ar >> values[i];
      if (n <= 4) {
        for (DWORD i = 0; i < n; ++i) {
          if (values[i] <= 0) continue;
          if (i == 0 || !SettingsBlockServices().SwitchArm) {
            if (i == 0) p.arm_in_use[0] = 1;
            continue;
          }
          SettingsBlockServices().SwitchArm(program, static_cast<int>(i) + 1);
          p.arm_in_use[i] = 1;
        }
      }
      break;
    }
    case 454: Id(p.ids.cop); break;
    case 455: {
      ar >> p.riru_set_from_riru;
      const int forced = VTXGetProfileInt(L"RIRU", L"RIRUSetFromRIRUFlag", 0);
      if (forced == 1 || forced == 2) p.riru_set_from_riru = static_cast<DWORD>(forced);
      break;
    }
    case 456: Fixtures(); break;
    case 500:
      if (s < 2059) {
        const int n = ReadCount(ar);
        for (int i = 0; i < n; ++i) {
          CString dropped;
          ar >> dropped;
        }
      }
      break;
    case 501: ar >> p.text501; break;
    case 502: ar >> p.u502; break;
    case 503:
      ar >> p.ids.genericFcfs;
      for (CIdGroup& g : p.ids.fcf) Id(g);
      break;
    case 600: ar >> p.u600; break;
    case 601: ar >> p.flag601; break;
    case 602: ar >> p.byte602; break;
    case 700: ar >> p.flag700; break;
    case 701: ar >> p.dim_color_scale; break;
    case 702: ar >> p.dim_color_flag; break;
    case 703: ar >> p.u703; p.modal_copy_703 = static_cast<int>(p.u703); break;
    case 704: ar >> p.u704; break;
    case 705: Stations(); break;
    case 706: ar >> p.flag706; break;
    case 708: {
      int value = 0;
      ar >> value;
      p.SetClearPlaneSchema(value);
      break;
    }
    default: Refuse();
  }
  return true;
}

void BlockIO::WriteTempComp() {
  CTempCompEntry tables[2][4];
  if (SettingsBlockServices().GetTempCompTable) {
    SettingsBlockServices().GetTempCompTable(program, 1, tables[0]);
    SettingsBlockServices().GetTempCompTable(program, 2, tables[1]);
  }
  for (int i = 0; i < 4; ++i) {
    for (const CTempCompEntry* arm : {tables[0], tables[1]}) {
      const CTempCompEntry& e = arm[i];
      WritePoint(ar, e.point);
      for (double d : e.d) ar << d;
      for (int v : e.values) ar << v;
    }
  }
  for (int i = 0; i < 64; ++i) ar << 0.0;
  ar << p.temp_comp_automatic << p.temp_comp_state;
}

void BlockIO::ReadTempComp() {
  const bool old = s < 162 || In(s, 200, 307);
  const int k = old ? 1 : 32;
  CTempCompEntry tables[2][4];
  for (int i = 0; i < 4; ++i) {
    for (CTempCompEntry* arm : {tables[0], tables[1]}) {
      CTempCompEntry& e = arm[i];
      ReadPoint(ar, e.point);
      for (double& d : e.d) ar >> d;
      for (int j = 0; j < k; ++j) ar >> e.values[j];
    }
  }
  for (int i = 0; i < (old ? 32 : 64); ++i) {
    double dropped = 0;
    ar >> dropped;
  }
  ar >> p.temp_comp_automatic >> p.temp_comp_state;
  // Only the part's entry applies: the axis entries describe the machine.
  if (SettingsBlockServices().SetTempCompPartEntry) {
    SettingsBlockServices().SetTempCompPartEntry(program, 1, tables[0][3]);
    SettingsBlockServices().SetTempCompPartEntry(program, 2, tables[1][3]);
  }
}

void BlockIO::WriteDimColors() {
  const int count = static_cast<int>(p.dim_colors.size());
  const int k = count >= 3 ? (count - 3) / 2 : 0;
  auto at = [&](int i) { return i < count ? p.dim_colors[static_cast<size_t>(i)] : 0u; };
  ar << k;
  ar << at(0);
  if (s >= 3046) {
    for (int i = 1; i <= 2 * k; ++i) ar << at(i);
  } else {
    for (int i = k + 1; i <= 2 * k; ++i) ar << at(i);
  }
  ar << at(2 * k + 1) << at(2 * k + 2);
}

void BlockIO::ReadDimColors() {
  int k = 0;
  ar >> k;
  if (k > kMaxCount) Refuse();
  if (k <= 0) {
    k = (static_cast<int>(p.dim_colors.size()) - 3) / 2;
    if (k < 0) k = 0;
  }
  // A table of 2k + 3 entries, all read before anything is changed.
  std::vector<DWORD> table(static_cast<size_t>(2 * k + 3), 0);
  ar >> table[0];
  if (s >= 3046) {
    for (int i = 1; i <= 2 * k; ++i) ar >> table[static_cast<size_t>(i)];
  } else {
    for (int i = k + 1; i <= 2 * k; ++i) {
      ar >> table[static_cast<size_t>(i)];
      table[static_cast<size_t>(2 * k + 1 - i)] = table[static_cast<size_t>(i)];
    }
  }
  ar >> table[static_cast<size_t>(2 * k + 1)] >> table[static_cast<size_t>(2 * k + 2)];
  p.dim_colors = table;
}

// The program's fixture components, each with its placement (from schema 1033) and
// fixed flag (from 2097), then the linked flag (from 2097). Reading adds the fixtures
// to the program once all of them have been read.
void BlockIO::FixtureComponents() {
  auto serialize = SettingsBlockServices().SerializeFixtureComponent;
  if (ar.IsStoring()) {
    if (!program->Fixtures.empty() && !serialize) Refuse();
    ar << static_cast<int>(program->Fixtures.size());
    for (CVTXpart_program::Fixture& f : program->Fixtures) {
      serialize(program, ar, s, f.Component);
      if (s >= 1033) f.Placement.Serialize(ar);
      if (s >= 2097) ar << f.Fixed;
    }
    if (s >= 2097) ar << program->FixturesLinked;
    return;
  }
  const int n = ReadCount(ar);
  if (n > 0 && !serialize) Refuse();
  std::vector<CVTXpart_program::Fixture> read(static_cast<size_t>(n));
  for (CVTXpart_program::Fixture& f : read) {
    serialize(program, ar, s, f.Component);
    if (!f.Component) Refuse();
    if (s >= 1033) f.Placement.Serialize(ar);
    if (s >= 2097) ar >> f.Fixed;
  }
  DWORD linked = 0;
  if (s >= 2097) ar >> linked;
  for (CVTXpart_program::Fixture& f : read) program->Fixtures.push_back(std::move(f));
  program->FixturesLinked = linked;
  if (n > 0 && SettingsBlockServices().ShowFixtures) SettingsBlockServices().ShowFixtures(program);
}

// The stations of a bundle alignment: the active station's number, the count, then
// each station's two flags, number and transforms. Files of schemas 3054 to 3059 kept
// each station as a command of type 123, which is read and dropped.
void BlockIO::Stations() {
  if (ar.IsStoring()) {
    ar << static_cast<DWORD>(program->getActiveStationIndex()) << static_cast<DWORD>(program->Stations.size());
    for (const auto& st : program->Stations) {
      ar << static_cast<bool>(st->Oriented) << static_cast<bool>(st->Locked) << static_cast<DWORD>(st->Number);
      st->Current.Serialize(ar);
      st->Reference.Serialize(ar);
    }
    return;
  }
  DWORD active = 0, count = 0;
  ar >> active >> count;
  if (count > static_cast<DWORD>(kMaxCount)) Refuse();
  if (s < 3060) {
    for (DWORD i = 0; i < count; ++i) {
      std::unique_ptr<CVTXcommand> old(CreateCommandByType(program, 123, nullptr));
      if (!old) Refuse();
      old->Serialize(ar);
    }
    return;
  }
  // All stations are read before the program takes any of them.
  std::vector<std::unique_ptr<BundledStation>> read;
  for (DWORD i = 0; i < count; ++i) {
    bool oriented = false, locked = false;
    DWORD number = 0;
    ar >> oriented >> locked >> number;
    if (number > static_cast<DWORD>(kMaxCount)) Refuse();
    auto st = std::make_unique<BundledStation>(program, static_cast<int>(number));
    st->Oriented = oriented ? 1 : 0;
    st->Locked = locked ? 1 : 0;
    st->Current.Serialize(ar);
    st->Reference.Serialize(ar);
    read.push_back(std::move(st));
  }
  // Two stations of one number: the block is damaged.
  for (size_t i = 0; i < read.size(); ++i) {
    if (program->FindStation(read[i]->Number)) Refuse();
    for (size_t k = 0; k < i; ++k)
      if (read[k]->Number == read[i]->Number) Refuse();
  }
  for (auto& st : read) {
    const int number = st->Number;
    auto at = std::lower_bound(program->Stations.begin(), program->Stations.end(), number,
                               [](const std::unique_ptr<BundledStation>& a, int n) { return a->Number < n; });
    program->Stations.insert(at, std::move(st));
  }
  program->SetActiveStation(static_cast<int>(active));
}

void BlockIO::Fixtures() {
  FixtureComponents();
  const bool hasFixtureTransform = In(s, 1033, 1999) || s >= 2035;
  if (ar.IsStoring()) {
    if (hasFixtureTransform) p.fixture_transform.Serialize(ar);
    if (s >= 3089) p.placement_transform.Serialize(ar);
    return;
  }
  if (!hasFixtureTransform) return;
  p.fixture_transform.Serialize(ar);
  if (s >= 3089) {
    p.placement_transform.Serialize(ar);
  } else {
    p.placement_transform = PlacementTransform(p);
  }
  if (SettingsBlockServices().ApplyFixtureTransform)
    SettingsBlockServices().ApplyFixtureTransform(program, p.fixture_transform, p.placement_transform);
}

void BlockIO::ConvertOptionFlags1() {
  DWORD& w = p.option_flags1;
  if (s < 50) {
    const DWORD old = w;
    auto bit = [old](int n) { return (old >> n) & 1u; };
    DWORD fresh = 3;
    const struct { int from; DWORD to; } moves[] = {{12, 0x4},    {14, 0x10},   {15, 0x20},   {16, 0x40},
                                                   {17, 0x80},   {18, 0x100},  {20, 0x200},  {21, 0x400},
                                                   {23, 0x1000}, {24, 0x2000}, {25, 0x4000}};
    for (const auto& m : moves)
      if (bit(m.from)) fresh |= m.to;
    p.modal_old_bit13 = static_cast<int>(bit(13));
    p.decimals = bit(20) ? 5 : 4;
    if (bit(19)) p.option_flags3 |= 0x20;
    else p.option_flags3 &= ~0x20u;
    CString section, key;
    section.LoadString(3020);
    key.LoadString(3101);
    if (!section.IsEmpty() && !key.IsEmpty()) VTXWriteProfileInt(section, key, static_cast<int>(bit(19)));
    w = fresh;
  }
  if (s < 600) w |= 0x20000;
  if (ProgramOptionServices().OtherInstanceRunning && ProgramOptionServices().OtherInstanceRunning()) w &= ~0x4000u;
  if (SettingsBlockServices().SetPierceCadOn3DRotate)
    SettingsBlockServices().SetPierceCadOn3DRotate(program, (w & 0x8000) ? 1 : 0);
  if (w & 0x80) p.print_to_file_mask = 0x3FFFFFFF;
  if (w & 0x100) p.print_to_printer_mask = 0x3FFFFFFF;
}

void BlockIO::ConvertPrintSelection() {
  if (p.print_use_alternate == 26) {
    global_print_option_copy = static_cast<int>(p.print_alternate_word);
    if (SettingsBlockServices().SetPrintOption)
      SettingsBlockServices().SetPrintOption(program, global_print_option_copy);
    p.print_use_alternate = 0;
  }
  DWORD& w = p.print_use_alternate ? p.print_alternate_word : p.print_selection_word;
  if (s < 50) {
    const struct { DWORD from, to; } copies[] = {{0x2, 0x200},  {0x4, 0x400},   {0x8, 0x800},
                                                 {0x10, 0x1000}, {0x20, 0x2000}, {0x80, 0x4000}};
    for (const auto& c : copies)
      if (w & c.from) w |= c.to;
    w |= 0x20000;
    if (w & 0x40) w &= ~0x1u;
    else w |= 0x1;
  }
  w |= 0x20000;
}

}  // namespace

std::vector<int> ProgramSettingsTags(int s) {
  std::vector<int> tags;
  for (int t = 1; t <= 708; ++t) {
    if ((t == 350 && s < 612) || (t == 700 && s < 3000)) break;
    if (TagWritten(t, s)) tags.push_back(t);
  }
  return tags;
}

CSettingsBlockServices& SettingsBlockServices() {
  static CSettingsBlockServices services;
  return services;
}

void SerializeGUID(CArchive& ar, GUID& value) {
  if (ar.IsStoring()) {
    ar << static_cast<DWORD>(value.Data1) << value.Data2 << value.Data3;
    for (BYTE b : value.Data4) ar << b;
    return;
  }
  // All 16 bytes or nothing: a short identifier is not taken.
  BYTE bytes[16] = {};
  if (ar.Read(bytes, sizeof bytes) != sizeof bytes) AfxThrowArchiveException(CArchiveException::endOfFile);
  GUID g{};
  g.Data1 = static_cast<DWORD>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<DWORD>(bytes[3]) << 24);
  g.Data2 = static_cast<WORD>(bytes[4] | bytes[5] << 8);
  g.Data3 = static_cast<WORD>(bytes[6] | bytes[7] << 8);
  for (int i = 0; i < 8; ++i) g.Data4[i] = bytes[8 + i];
  value = g;
}

void SerializeProgramSettings(CArchive& ar, CVTXpart_program* program) {
  if (!program) return;
  BlockIO io(ar, program);
  if (ar.IsStoring()) io.Write();
  else io.Read();
}
