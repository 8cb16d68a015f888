#include "core/files/ArchiveFileWrite.h"

#include <cstdio>

#include "platform/afx/CArchiveException.h"
#include "platform/afx/CFile.h"
#include "platform/afx/CFileException.h"

ArchiveFileWrite WriteArchiveFile(const CString& path, const std::function<void(CArchive&)>& write) {
  const CString tempPath = path + L".tmp";
  CFile file;
  if (!file.Open(tempPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive))
    return ArchiveFileWrite::OpenFailed;
  bool written = false;
  try {
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Close();
    written = true;
  } catch (CArchiveException* e) {
    e->Delete();
  } catch (CFileException* e) {
    e->Delete();
  }
  try {
    file.Close();
  } catch (CFileException* e) {
    e->Delete();
    written = false;
  }
  if (written && std::rename(tempPath.ToUtf8().c_str(), path.ToUtf8().c_str()) == 0)
    return ArchiveFileWrite::Written;
  std::remove(tempPath.ToUtf8().c_str());
  return ArchiveFileWrite::WriteFailed;
}
