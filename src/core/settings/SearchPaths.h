#pragma once
// The search-paths dialog's state: per kind of file a user folder and three search
// switches (bits of global_search_order), and three further folders. The dialog
// window shows these members and calls the operations; values are stored at once.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXpart_program;

class CSearchPathsState {
 public:
  // Item data of the kinds, in the order of the list.
  static constexpr int kKinds[6] = {76, 61, 10, 2299, 2300, 2301};

  CSearchPathsState();
  // Selects kind `kind` (item data) and shows its folder and switches.
  void ShowSelectedKind(int kind);
  // Clicking the first switch or the user-folder switch: one of them stays set.
  void OnOption1Clicked(int value);
  void OnUserFolderClicked(int value);
  // Takes a browsed folder (a separator is appended when missing).
  void SetBrowsedFolder(const CString& folder);
  // Stores the shown kind's values; false (message 3471) when the user-folder switch
  // is set and the folder is missing or empty.
  bool ApplySearchPath();
  // The three switches of a kind in the search order: option1, user folder, option3.
  static int ShiftOf(int kind);

  int m_kind = 76;
  int search_option1 = 0;
  int search_option3 = 0;
  int search_user_folder = 0;
  CString folder;
  int folder_valid = 1;

  // A folder's probe files are reloaded in every program after the first.
};
