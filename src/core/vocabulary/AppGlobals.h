#pragma once
// Application globals that the option load fills and every part of the program reads.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

// The decimal separator of the locale is global_LocaleDecimal (core/helpers/NumberFormat.h).
extern DWORD global_search_order;        // the search order of probe, alignment and subroutine files
extern int global_UseLegacyDimensions;   // 1: older dimension commands instead of feature control frames
extern int global_UseISOCalculations;
extern int global_DatumLevelToCircle;
// Default hit counts of the quick-start forms.
extern int global_cone_hits_vaded, global_cylinder_hits_vaded, global_sphere_hits_vaded,
    global_round_slot_hits_vaded, global_square_slot_hits_vaded, global_line_hits_vaded, global_circle_hits_vaded,
    global_plane_hits_vaded;
extern int global_report_decimals;
