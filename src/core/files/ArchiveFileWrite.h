#pragma once
// Writes a file through an archive without ever leaving a half-written file in place:
// the archive goes to "<path>.tmp", which replaces the file only when every byte was
// written and the file closed cleanly; otherwise the temporary file is removed and the
// old file stays as it was.
#include <functional>

#include "platform/afx/CArchive.h"
#include "platform/afx/CString.h"

enum class ArchiveFileWrite {
  Written,     // the new file is in place
  OpenFailed,  // the temporary file could not be created; nothing changed
  WriteFailed  // writing, closing or renaming failed; the old file is unchanged
};

// The writer may throw the archive's and the file's exceptions; they end the write.
ArchiveFileWrite WriteArchiveFile(const CString& path, const std::function<void(CArchive&)>& write);
