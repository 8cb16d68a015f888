#pragma once
// Command ids of the main frame's menus and toolbars, and the ids of its bars.
#include "platform/afx/WinTypes.h"

// The framework's standard commands.
constexpr UINT ID_FILE_NEW = 0xE100;
constexpr UINT ID_FILE_OPEN = 0xE101;
constexpr UINT ID_FILE_CLOSE = 0xE102;
constexpr UINT ID_FILE_SAVE = 0xE103;
constexpr UINT ID_FILE_SAVE_AS = 0xE104;
constexpr UINT ID_FILE_PRINT = 0xE107;
constexpr UINT ID_FILE_PRINT_PREVIEW = 0xE109;
constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;
constexpr UINT ID_EDIT_CLEAR = 0xE120;
constexpr UINT ID_EDIT_COPY = 0xE122;
constexpr UINT ID_EDIT_CUT = 0xE123;
constexpr UINT ID_EDIT_FIND = 0xE124;
constexpr UINT ID_EDIT_PASTE = 0xE125;
constexpr UINT ID_EDIT_REPLACE = 0xE129;
constexpr UINT ID_EDIT_SELECT_ALL = 0xE12A;
constexpr UINT ID_EDIT_UNDO = 0xE12B;
constexpr UINT ID_EDIT_REDO = 0xE12C;
constexpr UINT ID_WINDOW_NEW = 0xE130;
constexpr UINT ID_WINDOW_ARRANGE = 0xE131;
constexpr UINT ID_WINDOW_CASCADE = 0xE132;
constexpr UINT ID_WINDOW_TILE_HORZ = 0xE133;
constexpr UINT ID_WINDOW_TILE_VERT = 0xE134;
constexpr UINT ID_APP_ABOUT = 0xE140;
constexpr UINT ID_APP_EXIT = 0xE141;
constexpr UINT ID_HELP_FINDER = 0xE143;
constexpr UINT ID_CONTEXT_HELP = 0xE145;
constexpr UINT ID_VIEW_TOOLBAR = 0xE800;
constexpr UINT ID_FILE_PRINT_SETUP = 61287;

// The program's own.
constexpr UINT ID_FILE_CLOSE_PROGRAM = 8837;
constexpr UINT ID_MODE_DCC = 5407;
constexpr UINT ID_MODE_MANUAL = 5408;
constexpr UINT ID_AUTO_TRIGGER = 8977;
constexpr UINT ID_TRIGGER_PLANE = 8978;
constexpr UINT ID_MEASURE_POINT = 26050;
constexpr UINT ID_MEASURE_LINE = 26051;
constexpr UINT ID_MEASURE_PLANE = 26052;
constexpr UINT ID_MEASURE_CIRCLE = 26053;
constexpr UINT ID_MEASURE_CONE = 26054;
constexpr UINT ID_MEASURE_CYLINDER = 26055;
constexpr UINT ID_MEASURE_SPHERE = 26056;
constexpr UINT ID_MEASURE_ROUND_SLOT = 26057;
constexpr UINT ID_MEASURE_SQUARE_SLOT = 26058;
constexpr UINT ID_MEASURE_SET = 26059;
constexpr UINT ID_READ_POINT = 30001;
constexpr UINT ID_PROBE_COMPENSATION = 61362;
constexpr UINT ID_WINDOW_PROGRAM_FIRST = 22902;  // to 22917: the n-th open program
constexpr UINT ID_WINDOW_PROGRAM_LAST = 22917;
constexpr UINT ID_TOGGLE_GRAPHICS_WINDOW = 22918;
constexpr UINT ID_TOGGLE_REPORT_WINDOW = 24066;
constexpr UINT ID_STATUS_BAR_NORMAL = 30304;
constexpr UINT ID_STATUS_BAR_LARGE = 30305;
constexpr UINT ID_STATUS_BAR_SHOW = 30306;
constexpr UINT ID_SWITCH_TORVIK = 23118;  // to 23121: the program switches of the suite
constexpr UINT ID_SWITCH_LEADJOB = 23121;
constexpr UINT ID_SWITCH_PLAYCORE = 24192;
constexpr UINT ID_START_PLANSEED = 26519;
constexpr UINT ID_TOOLBAR_FIRST = 22919;  // to 22930: show or hide a toolbar of the frame
constexpr UINT ID_TOOLBAR_LAST = 22930;

// Menus of the resource library.
constexpr UINT IDR_MAINFRAME = 16508;
constexpr UINT IDR_OPERATOR_MAINFRAME = 16511;

// Bars.
constexpr UINT IDW_MAIN_TOOLBAR = 451;
constexpr UINT IDW_MEASURE_TOOLBAR = 606;
constexpr UINT IDW_FILE_TOOLBAR = 723;
constexpr UINT IDW_MENU_BAR = 59398;
constexpr UINT IDW_STATUS_BAR = 59393;

// Messages of the frame.
constexpr UINT WM_VTX_SET_ACTIVE_PROGRAM = 0x0400 + 284;
constexpr UINT WM_VTX_FRAME_SERVICE = 0x0400 + 308;
