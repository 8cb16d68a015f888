#pragma once
// The feature and dimension lists of the command dialogs: moving a set of commands
// into a dialog's list (selecting their entries and the features' graphics) and
// reading the picked set back, in the order the operator picked it, from the list or,
// when the dialog shows no active list, from the graphics view's selection.
class CDialog;
class CVTXcommand;
class CVTXpart_program;

// Control numbers: the feature list, the feature check list and the dimension list.
constexpr int IDC_FEATURE_LIST = 118;
constexpr int IDC_FEATURE_CHECKLIST = 4434;
constexpr int IDC_DIMENSION_LIST = 119;

// What an entry of the feature list or the check list points to (its item data); the
// dialog that fills the list owns the records. A dimension list entry's item data is
// the dimension command itself.
struct CFeatureListRecord {
  CVTXcommand* Command = nullptr;  // not owned
  int CheckValue = 0;              // check list only
  int Heading = 0;                 // a heading entry is never picked
};

// Selects the first entry of list 118 holding each given command and the command's
// graphics element; a command not in the list changes nothing.
void set_dialog_features(CVTXpart_program* program, CDialog* dialog, int count, CVTXcommand** commands);
// The same on the check list 4434, also storing each command's check value in its
// entry (`checks` may be null).
void set_dialog_features_checklist(CVTXpart_program* program, CDialog* dialog, int count, CVTXcommand** commands,
                                   int* checks);
// The picked features in picking order. `out` receives the shared array (valid until
// the next call of either routine), or null when nothing is picked. While the list is
// disabled the graphics view's selection of features is read instead.
int get_dialog_features(CVTXpart_program* program, CDialog* dialog, CVTXcommand*** out);
// As get_dialog_features on the check list, with a new array of the check values that
// the caller frees with delete[] (null when nothing is picked or not asked for).
int get_dialog_features_checklist(CVTXpart_program* program, CDialog* dialog, CVTXcommand*** out, int** checks);
// The selected dimensions of list 119 in list order, in a new array the caller frees
// with delete[]; `out` null and 0 when none.
int get_dialog_dimensions(CDialog* dialog, CVTXcommand*** out);
// Selects every entry of list 119 holding one of the given commands.
void set_dialog_dimensions(CDialog* dialog, int count, CVTXcommand** commands);
// Kept for the dialogs that call it after changing a list; the list box keeps its own
// picking order, so there is nothing to do.
void regen_select_order(CDialog* dialog, int listId);
