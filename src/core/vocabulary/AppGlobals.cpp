#include "core/vocabulary/AppGlobals.h"

DWORD global_search_order = 146;
int global_UseLegacyDimensions = 0;
int global_UseISOCalculations = 0;
int global_DatumLevelToCircle = 0;
int global_cone_hits_vaded = 6, global_cylinder_hits_vaded = 6, global_sphere_hits_vaded = 4,
    global_round_slot_hits_vaded = 6, global_square_slot_hits_vaded = 5, global_line_hits_vaded = 2,
    global_circle_hits_vaded = 4, global_plane_hits_vaded = 3;
int global_report_decimals = 4;
