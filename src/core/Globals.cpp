#include "core/Globals.h"

#include "core/helpers/ProgramPaths.h"
#include "core/program/part_program.h"

CString global_recall_alignment_user_search_directory;
CString global_loadprobe_user_search_directory;
CString global_subroutine_user_search_directory;
CStringArray component_names;
CStringArray component_connect;
CStringArray component_descriptions;
CString global_password;
CString global_user_set_default_part_program_directory;
CString global_user_set_default_reporting_directory;
CString global_user_set_default_report_template;
CMapStringToString global_DirListMap(10);
CString global_file_path_Key;
CString global_skin_name;
CString global_file_open_initial_path;
CStringList global_command_line_files(10);
CString global_App_Name;
int UNICODE_VTXSCHEMA = global_VTXSCHEMA + 1;
int should_set_views = 1;
CTemplateBtree<CBasicScriptRecord*> BasicScriptTree;
CStringList global_changed_probe_files[4];
CString global_add_id_loop_ring[50];
CString global_tempcomp_senslist_ring[20];
CString global_all_tips_name;
CString global_default_parameter_set_name;
CString global_startup_alignment_name;
GlobalMem global_scratch_buffer(sizeof(void*), 512);

CString DefaultPartProgramDirectory() {
  return global_user_set_default_part_program_directory.IsEmpty() ? global_inst_path
                                                                  : global_user_set_default_part_program_directory;
}
