#pragma once

// One registry root and the file that holds it. Not locked: the registry API calls it
// under its own lock.

#include "platform/registry/RegistryKeyNode.h"

#include <memory>
#include <string>
#include <sys/types.h>

class CRegistryRoot {
 public:
  CRegistryRoot(std::string file, bool isUsers, mode_t mode);

  // Brings the tree up to date with the file (read on first use, read again when
  // another process replaced it). ERROR_SUCCESS, ERROR_ACCESS_DENIED when the file
  // cannot be read, ERROR_REGISTRY_CORRUPT when it was damaged (the call that finds the
  // damage reports it; when the file could be set aside the root is usable, empty).
  LONG Refresh();

  CRegistryKeyNode& Tree() { return *m_tree; }

  // Whether this process may replace the root's file.
  bool CanWrite() const;

  // Writes the whole tree to a temporary file and renames it over the root's file.
  // On failure the old file is untouched, no temporary file is left and the root stays
  // dirty, so that a later save tries again.
  LONG Save();

  // Changes wait in memory until the next save; a dirty root is not read again.
  void MarkDirty() { m_dirty = true; }
  bool Dirty() const { return m_dirty; }

  const std::string& File() const { return m_file; }

 private:
  struct FileId {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    bool operator==(const FileId&) const = default;
  };
  static FileId Identify(const std::string& file);
  void ResetTree();
  LONG Load(const FileId& id);
  LONG SetAside(const std::string& why);

  std::string m_file;
  bool m_isUsers;  // HKEY_USERS always holds ".DEFAULT"
  mode_t m_mode;   // permissions of a newly written file
  std::unique_ptr<CRegistryKeyNode> m_tree;
  bool m_loaded = false;
  bool m_dirty = false;
  bool m_damaged = false;  // a damaged file could not be set aside: neither read nor overwrite it
  FileId m_id;
};
