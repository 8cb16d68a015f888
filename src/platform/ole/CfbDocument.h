#pragma once

// An open compound file: its path, the mode it was opened with, the tree as last read or
// committed, and its place among the opens of the same file in this process.

#include <memory>
#include <string>
#include <vector>

#include "platform/ole/CfbNode.h"
#include "platform/ole/CompoundFile.h"

class CCfbDocument {
 public:
  // Checks the share modes of the other opens of this file, then reads it (Open) or
  // writes an empty compound file in its place (Create).
  static HRESULT Open(const std::wstring& path, DWORD mode, std::shared_ptr<CCfbDocument>* out);
  static HRESULT Create(const std::wstring& path, DWORD mode, std::shared_ptr<CCfbDocument>* out);
  ~CCfbDocument();
  CCfbDocument(const CCfbDocument&) = delete;
  CCfbDocument& operator=(const CCfbDocument&) = delete;

  // Writes a file's bytes to a temporary file beside the file and renames it into
  // place; on any failure the file is left as it was and the temporary file removed.
  HRESULT Write(const CCfbImage& image);
  // Ends the open: later calls on its storages and streams answer STG_E_REVERTED.
  void Close();

  const std::wstring& Path() const { return m_widePath; }
  bool Writable() const { return (m_mode & STGM_ACCESS_MASK) != STGM_READ; }

  std::shared_ptr<CCfbNode> root;  // the tree as the file holds it (the working tree in direct mode)
  bool dirty = false;              // changed since last written
  bool closed = false;

 private:
  CCfbDocument() = default;
  HRESULT Register();

  std::wstring m_widePath;
  std::string m_path;  // the file system's name (UTF-8), made absolute
  DWORD m_mode = 0;
  bool m_registered = false;
};

// The current time in 100-nanosecond steps since 1 January 1601.
FILETIME CfbNow();
