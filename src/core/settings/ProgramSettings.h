#pragma once
// The program-wide options of one part program: what the settings block at the end of
// its file carries (option words, identifier schemes, print and output choices,
// display values, the older part placement) and the temperature-compensation scale.
// The block names many members by role only; they keep those names here.
//
// One CProgramSettings belongs to each part program; ProgramSettings() makes it on
// first use and ReleaseProgramSettings() must be called when the program is destroyed.
#include <vector>

#include "geometry/core/Transform.h"
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CArchive;
class CVTXcommand;
class CVTXpart_program;

// One ID letter record: the letters before the number of a new id, the number counting
// starts from, and the width the whole id is padded to with zeros (0: no padding).
struct CIdGroup {
  CString letters;
  int start = 1;
  int length = 0;
};

// The id scheme of one program, saved in its file: the letter records of every id
// family, the running counters beside them and the switches that make a family share
// its generic record. New ids are made from it and typed ids adjust it.
struct CProgramIdScheme {
  static constexpr int kFeatures = 17;
  static constexpr int kSingles = 8;
  static constexpr int kDimensions = 16;
  static constexpr int kFcfs = 16;
  CIdGroup feature[kFeatures];
  CIdGroup featureGeneric;
  CIdGroup dimension[kDimensions];
  CIdGroup dimensionGeneric;
  CIdGroup fcf[kFcfs];
  CIdGroup fcfGeneric;
  CIdGroup alignment, comment, label, assignment, subroutineCall, query, cop, groupStart;
  int genericFeatures = 0;    // all features use featureGeneric
  int genericDimensions = 0;
  int genericFcfs = 0;
  // The next number to try of each record (generic one last), and of ids of commands
  // in no family.
  int nextFeature[kFeatures + 1] = {};
  int nextDimension[kDimensions + 1] = {};
  int nextFcf[kFcfs + 1] = {};
  int nextSingle[kSingles] = {};
  int lastCounter = 0;  // the "F" ids of commands in no family
  // Set at construction and after a load: the next operation copies every start into
  // its next number first.
  int reload = 1;
  // Set by the edit window's renaming paste: pasted commands keep the letters of
  // their ids when they are renamed.
  int renamingPaste = 0;
  // New commands get ids; loaders and duplicators switch it off while they work.
  int autoIds = 1;

  // The built-in letters, start 1 and no width for every record.
  CProgramIdScheme();
  // The single records, in the order of nextSingle: alignment, comment, label,
  // assignment, subroutine call, query, point-cloud operator, group start.
  CIdGroup& single(int i);
  // Every next number restarts at its record's start; clears reload.
  void ResetCounters();
};

// One entry of a machine's temperature-compensation table (three axes and the part).
struct CTempCompEntry {
  double point[3] = {};
  double d[4] = {};  // d[1] is the material coefficient
  int values[32] = {};
};

struct CProgramSettings {
  // ---- option words and values ----
  DWORD option_flags1 = 0;
  DWORD option_flags2 = 0;
  DWORD option_flags3 = 0;
  double option_r3021 = 0;  // the current modal settings' copy
  double find_noms_tol = 0;
  int option_r3023 = 0, option_r3024 = 0;
  int reset_pair[2] = {};
  BYTE print_to_file_op = 0;
  int reset_zeros[4] = {};  // CAD rounding digits, a second value, print set-up used and mask
  int option_r3031[17] = {};
  double distance_presets[7] = {};
  int distance_preset_index = 0;
  double option_r3029 = 0;
  int option_r3028 = 0;
  int option_r3117 = 0, option_r3118 = 0, option_r3119 = 0;
  int decimals = 4;                  // the current modal settings' copy
  double auto_trigger_distance = 0;  // the current modal settings' copy
  int modal_old_bit13 = 0;           // a modal-settings integer carried by old files
  int modal_copy_703 = 0;
  int clear_plane_schema = 3;
  CVTXcommand* restore_command = nullptr;  // not owned
  double fly_mode_distance = 0;
  int tp_start_default = 0;

  // ---- printing ----
  DWORD print_selection_word = 0, print_use_alternate = 0, print_alternate_word = 0;
  int print_to_printer_draft = 0;
  CString print_output_name;
  int print_setup_used = 0;
  DWORD print_setup_mask = 0;
  CString print_setup_names[32];
  DWORD print_to_printer_mask = 0, print_to_file_mask = 0, print_other_mask = 0;
  DWORD print_to_pdf = 0;
  int dialog_x = 0, dialog_y = 0;

  // ---- identifiers ----
  CProgramIdScheme ids;
  int type_codes[33] = {};

  // ---- values the block carries by role ----
  int setup_item11 = 0;
  int int43 = 0;
  double dbl44 = 0;
  DWORD option_word60 = 0;
  int checkbox62 = 0;
  CString text100;
  int int102 = 0, int103 = 0;
  int temp_comp_celsius = 0;
  int temp_comp_automatic = 0, temp_comp_state = 0;
  std::vector<int> list201;       // read from and into the active program's settings
  std::vector<DWORD> list202;
  int show_hit_dev = 0;
  double dev_arrow_mult = 0, dev_tol = 0;
  CString texts206[4];
  int int210 = 0;
  CString texts211[4];
  int ints215[3] = {};
  int ints218[2] = {};
  double point_only_thickness = 0;
  DWORD u225 = 0, u226 = 0;
  CString text227;
  DWORD option_word228 = 0;
  double execution_find_noms_val = 0;
  DWORD u302 = 0;
  DWORD riru_output_option = 0;
  CString riru_output_file;
  DWORD riru_output_theos = 0, riru_overwrite_output = 0;
  int execution_window_placement[5] = {};
  std::vector<int> priority_surfaces;
  DWORD auto_position = 0;
  int auto_position_flag = 0;
  DWORD u309 = 0;
  int u314 = 0;
  std::vector<DWORD> dim_colors;  // 2k + 3 entries for k steps
  DWORD riru_feat_out_w_dimens = 0;
  CString riru_output_directory;
  double doubles400[3] = {100, 0, 100};
  DWORD display451[6] = {};
  DWORD label452[15] = {};
  int arm_in_use[4] = {1, 0, 0, 0};
  DWORD riru_set_from_riru = 0;
  // Set by the RIRU import when the program's output device was declared incremental;
  // the RIRU output then numbers its files. Not stored.
  DWORD riru_incremental_output = 0;
  CString text501;
  DWORD u502 = 0;
  DWORD u600 = 0;
  bool flag601 = false;
  BYTE byte602 = 0;
  bool flag700 = false;
  float dim_color_scale = 0;
  DWORD dim_color_flag = 0;
  DWORD u703 = 0, u704 = 0;
  bool flag706 = false;

  // ---- options loaded from the settings store ----
  int cleared_option = 0;
  int program_units = 0;
  int default_decimals = 4;
  int lock_marked_sets = 0;
  int probe_file_export = 0, link_error_delay = 0;
  int auto_label_position = 0, option_r3149 = 0;
  CString option_r3049;
  int option_r3050 = 0, option_r3051 = 0, option_r3052 = 0, option_r3054 = 0, option_r3055 = 0, option_r3086 = 0;
  std::vector<CString> name_list;
  int column_order[7] = {};
  int dim_info_order[9] = {};
  int dim_info_flags[4] = {};
  int option_r3174 = 0, option_r3175 = 0, option_r3176 = 0, option_r3177 = 0;
  int location_axis_order[17] = {};
  int true_position_axis_order[16] = {};
  // Point-info, dimension-info and feature-label defaults, in the order they are read.
  int point_info_defaults[7] = {};
  CString point_info_texts[3];
  int dim_info_display[10] = {};
  int point_info_display[6] = {};
  int feat_label_display[3] = {};
  int profile_out_tol_cumulative = 1, bilateral_alternate_color = 0;
  double axes_angle_cosine = 0;
  int avoid_table = 0;
  int avoid_table_info[2] = {2, 1};
  double avoid_table_xyz[3] = {};
  double avoid_table_tol = 0.25;
  DWORD view_flags = 0;
  int calibrated_as_slave = 0;  // the arm-1 machine's copy

  // ---- the older part placement (tags 1-3, 221-223, 351-353) and fixtures ----
  int placement_axes[3] = {1, 2, 0};
  double placement_origin[3] = {};
  double placement_angles[3] = {};  // degrees
  CTransform fixture_transform;
  CTransform placement_transform;

  // ---- temperature-compensation scale ----
  double temp_comp_scale = 1.0;
  double previous_temp_comp_scale = 1.0;
  int temp_comp_scale_changed = 0;
  int defer_temp_comp_scale = 0;
  std::vector<CVTXcommand*> deferred_scale_sources;  // not owned
  std::vector<double> deferred_scales;

  // 1 when the scale changed (differences up to 1e-10 are none); a deferred change is
  // queued and answers 0.
  int SetTempCompScale(double value, CVTXcommand* source);
  void QueueTempCompScaleChange(CVTXcommand* source, double value);
  // The scale once it was changed, else 1.
  double GetTempCompScale() const { return temp_comp_scale_changed ? temp_comp_scale : 1.0; }
  // After a change: the ratio of the scale to the previous one, which then takes the
  // scale; 1 otherwise.
  double TakeTempCompScaleRatio();
  // Values outside 1 to 3 are ignored.
  void SetClearPlaneSchema(int value) {
    if (value >= 1 && value <= 3) clear_plane_schema = value;
  }
};

CProgramSettings& ProgramSettings(CVTXpart_program* program);
void ReleaseProgramSettings(CVTXpart_program* program);
