#include "core/files/WorkspaceFiles.h"

#include <filesystem>
#include <system_error>

#include "suite/VTXUTILITIES/VTXUTILITIES.h"

namespace fs = std::filesystem;

int CWorkspaceFilesFind::FileFilter(const CString& fileName) {
  const int dot = fileName.ReverseFind(L'.');
  if (dot < 0) return 0;
  const CString extension = fileName.Mid(dot);
  for (const wchar_t* kind : {L".aln", L".bas", L".clr", L".dat", L".prb"})
    if (extension.CompareNoCase(kind) == 0) return 1;
  return 0;
}

CString CWorkspaceFilesFind::ArchiveName(const std::string& root, const std::string& folder, const CString& fileName) {
  std::error_code error;
  const fs::path relative = fs::relative(fs::path(folder), fs::path(root), error);
  CString name = L".";
  if (!error && !relative.empty() && relative != ".")
    for (const auto& part : relative) name += L"\\" + CString::FromUtf8(part.string());
  return name + L"\\" + fileName;
}

int CWorkspaceFilesFind::Run(const CString& root) {
  const std::string top = root.ToUtf8();
  std::error_code error;
  int added = 0;
  // Links are not followed: only what lies inside the folder goes into the archive.
  for (fs::recursive_directory_iterator it(top, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error) || it->is_symlink(error)) continue;
    const CString fileName = CString::FromUtf8(it->path().filename().string());
    if (!FileFilter(fileName)) continue;
    const CString name = ArchiveName(top, it->path().parent_path().string(), fileName);
    if (ZipAdd(static_cast<HZIP>(m_zip), name.GetString(), CString::FromUtf8(it->path().string()).GetString()) == ZR_OK)
      ++added;
  }
  return added;
}

bool CreateWorkspaceArchive(const CString& archivePath, const CString& settingsFile, const CString& root) {
  HZIP zip = CreateZipZ(archivePath.GetString());
  if (!zip) return false;
  bool ok = ZipAdd(zip, L"RegistrySettings.txt", settingsFile.GetString()) == ZR_OK;
  CWorkspaceFilesFind find(zip);
  find.Run(root);
  ok = CloseZipZ(zip) == ZR_OK && ok;
  return ok;
}
