#pragma once
// Objects of the application that many parts of the program share. All are built by
// static initialisation before the application starts and destroyed at exit; the
// start-up routine and the settings load fill them (see each comment).
#include <cstdint>

#include "core/helpers/GlobalMem.h"
#include "core/helpers/TemplateBtree.h"
#include "platform/afx/CString.h"
#include "platform/afx/CStringArray.h"
#include "platform/afx/CStringList.h"
#include "platform/afx/CStringMaps.h"

// User search directories of recalled alignments, probe files and subroutines, read
// at settings load (default: the program directory).
extern CString global_recall_alignment_user_search_directory;
extern CString global_loadprobe_user_search_directory;
extern CString global_subroutine_user_search_directory;
// The probe-component library: entry i of each array describes component i. Filled
// once by the probe utilities from probe.dat and usrprobe.dat.
extern CStringArray component_names;
extern CStringArray component_connect;
extern CStringArray component_descriptions;
// The setup password in the form the settings store keeps it; empty: none set.
extern CString global_password;
// Default directories for part programs and reports (trailing backslash kept) and
// the default report template.
extern CString global_user_set_default_part_program_directory;
extern CString global_user_set_default_reporting_directory;
extern CString global_user_set_default_report_template;
// Directory labels and the short-name label of the file-name functions; nothing fills
// them, so lookups fail and the label is empty.
extern CMapStringToString global_DirListMap;
extern CString global_file_path_Key;
// The skin named on the command line; the folder of the last file opened.
extern CString global_skin_name;
extern CString global_file_open_initial_path;
// File names given on the command line, in order.
extern CStringList global_command_line_files;
// The application name ("Veltrix" unless the file vtxnomen names another).
extern CString global_App_Name;
// One more than the program-file schema of this build.
extern int UNICODE_VTXSCHEMA;
// The graphics view sets up its views when it refreshes; 0 while an automation
// refresh redraws the program, which keeps the views as they are.
extern int should_set_views;
// Probe files saved per machine: list n-1 belongs to machine n.
extern CStringList global_changed_probe_files[4];
// Results of add_id_loop and tempcomp_senslist2str, used in turn.
extern CString global_add_id_loop_ring[50];
extern CString global_tempcomp_senslist_ring[20];
// Resource strings 57000 to 57002 read at start-up: the all-tips entry, the default
// parameter set of probe qualification and the start-up alignment name.
extern CString global_all_tips_name;
extern CString global_default_parameter_set_name;
extern CString global_startup_alignment_name;
// The shared scratch array: 512 elements per block, each wide enough for a command
// pointer (8 bytes on this platform) or an integer.
extern GlobalMem global_scratch_buffer;

class CVTXpart_program;
// One running Basic script: the script engine's context handle (the key), the part
// program that runs it (not owned) and the value the script runner passes in.
struct CBasicScriptRecord {
  std::intptr_t m_handle = 0;
  CVTXpart_program* m_program = nullptr;
  int m_value = 0;
};
inline std::intptr_t TemplateBtreeKey(const CBasicScriptRecord* r, int) { return r->m_handle; }
// The running scripts by handle: the script runner adds a record before a script runs
// and removes it when the script ends. The tree owns its records.
extern CTemplateBtree<CBasicScriptRecord*> BasicScriptTree;

// The default part-program directory, or the program directory when none is set.
CString DefaultPartProgramDirectory();
