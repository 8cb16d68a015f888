#include "core/settings/ShellServices.h"
#include "core/settings/SearchPaths.h"
#include "core/callbacks/ProgramMessages.h"

#include <filesystem>

#include "core/Globals.h"
#include "core/callbacks/AlignmentFollowUps.h"
#include "core/callbacks/ProfileWrites.h"
#include "core/program/part_program.h"
#include "core/command/CommandServices.h"
#include "core/helpers/ProfileSettings.h"
#include "core/vocabulary/AppGlobals.h"
#include "platform/afx/StringHelpers.h"


namespace {

CString WithSeparator(CString f) {
  if (!f.IsEmpty() && f.Right(1) != L"/" && f.Right(1) != L"\\") f += L"\\";
  return f;
}

bool FolderHasEntries(const CString& f) {
  CString path = f;
  path.Replace(L"\\", L"/");
  std::error_code error;
  std::filesystem::directory_iterator it(AfxWideToUtf8(path.GetString()), error);
  return !error && it != std::filesystem::directory_iterator();
}

CString* FolderGlobal(int kind) {
  switch (kind) {
    case 76: return &global_subroutine_user_search_directory;
    case 61: return &global_loadprobe_user_search_directory;
    case 10: return &global_recall_alignment_user_search_directory;
  }
  return nullptr;
}

UINT FolderKey(int kind) { return kind == 76 ? 3164 : kind == 61 ? 3162 : 3163; }

}  // namespace

CSearchPathsState::CSearchPathsState() { ShowSelectedKind(76); }

int CSearchPathsState::ShiftOf(int kind) { return kind == 10 ? 0 : kind == 61 ? 3 : kind == 76 ? 6 : -1; }

void CSearchPathsState::ShowSelectedKind(int kind) {
  m_kind = kind;
  const int shift = ShiftOf(kind);
  if (shift >= 0) {
    search_option1 = (global_search_order >> shift) & 1;
    search_user_folder = (global_search_order >> (shift + 1)) & 1;
    search_option3 = (global_search_order >> (shift + 2)) & 1;
    folder = *FolderGlobal(kind);
  } else if (kind == 2299 || kind == 2300) {
    folder = VTXGetProfileString(AfxLoadString(3070), AfxLoadString(kind == 2299 ? 3112 : 3111), L"");
  } else {
    folder = global_user_set_default_part_program_directory;
  }
}

void CSearchPathsState::OnOption1Clicked(int value) {
  search_option1 = value;
  if (!search_option1) search_user_folder = 1;
}

void CSearchPathsState::OnUserFolderClicked(int value) {
  search_user_folder = value;
  if (!search_user_folder) search_option1 = 1;
}

void CSearchPathsState::SetBrowsedFolder(const CString& chosen) { folder = WithSeparator(chosen); }

bool CSearchPathsState::ApplySearchPath() {
  folder_valid = 1;
  folder = WithSeparator(folder);
  if (search_user_folder && !FolderHasEntries(folder)) {
    CString text = AfxLoadString(3471);
    text.Replace(L"%s", folder);
    ShowProgramMessage(nullptr, 3471, text, 0);
    folder_valid = 0;
    return false;
  }
  const CString option = AfxLoadString(3020);
  const int shift = ShiftOf(m_kind);
  if (shift >= 0) {
    const DWORD bits = static_cast<DWORD>(search_option1 | (search_user_folder << 1) | (search_option3 << 2));
    global_search_order = (global_search_order & ~(7u << shift)) | (bits << shift);
    *FolderGlobal(m_kind) = folder;
    VTXWriteProfileString(option, AfxLoadString(FolderKey(m_kind)), folder);
    if (m_kind == 61 && ShellServices().searchPaths.ReloadProbeFiles) ShellServices().searchPaths.ReloadProbeFiles();
    if ((m_kind == 10 || m_kind == 61) && ShellServices().searchPaths.RefreshComboBoxes) ShellServices().searchPaths.RefreshComboBoxes();
  } else if (m_kind == 2299 || m_kind == 2300) {
    VTXWriteProfileString(AfxLoadString(3070), AfxLoadString(m_kind == 2299 ? 3112 : 3111), folder);
  } else {
    VTXWriteProfileString(option, L"DefaultPartProgram", folder);
    global_user_set_default_part_program_directory = folder;
    global_file_open_initial_path = folder;
  }
  VTXWriteProfileInt(option, AfxLoadString(3161), static_cast<int>(global_search_order));
  return true;
}

namespace {

// Saved alignments are looked for by the search order's alignment bits: with bit 0 the
// program's own folder first and, with bit 1, the user's alignment folder after it;
// without bit 0 the user's folder alone.
std::vector<CString> AlignmentFolders(CVTXpart_program* program) {
  std::vector<CString> folders;
  if (global_search_order & 0x1) {
    if (program) folders.push_back(program->Path);
    if (!(global_search_order & 0x2)) return folders;
  }
  folders.push_back(global_recall_alignment_user_search_directory);
  return folders;
}

const bool kAlignmentFoldersRegistered = [] {
  AlignmentServices().AlignmentFolders = AlignmentFolders;
  return true;
}();

}  // namespace
