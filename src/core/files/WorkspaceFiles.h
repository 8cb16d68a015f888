#pragma once
// The workspace archive: the user's settings as "RegistrySettings.txt" and the data
// files of the program's folder (alignments, Basic scripts, colours, data and probe
// files, in every subfolder) under their paths relative to that folder.
#include <string>

#include "platform/afx/CString.h"

class CWorkspaceFilesFind {
 public:
  // The archive handle is not owned.
  explicit CWorkspaceFilesFind(void* zip) : m_zip(zip) {}
  // Adds every accepted file below the root; the number added.
  int Run(const CString& root);
  // 1 for the file kinds a workspace keeps ("*.aln", "*.bas", "*.clr", "*.dat",
  // "*.prb", case ignored).
  static int FileFilter(const CString& fileName);
  // The name a file takes in the archive: ".\" and its folder relative to the root,
  // then the file name.
  static CString ArchiveName(const std::string& root, const std::string& folder, const CString& fileName);

 private:
  void* m_zip;
};

// Writes the archive: the settings text file (already written by the caller) as
// "RegistrySettings.txt", then the data files below `root`. False when the archive
// cannot be made or written; a half-written archive is never left in its place.
bool CreateWorkspaceArchive(const CString& archivePath, const CString& settingsFile, const CString& root);
