#pragma once
// One keyboard accelerator table of a kind of window: its entries with their current
// and default keys and commands. Only entries that the operator changed are saved.
#include <vector>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CArchive;

// Key flags of an entry (the Windows values).
enum : BYTE { FVIRTKEY = 0x01, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10 };

struct CAccelEntry {
  BYTE fVirt = 0;  // current key flags; 0 with key 0: no key
  WORD key = 0;
  WORD cmd = 0;
  BYTE defVirt = 0;
  WORD defKey = 0;
  WORD defCmd = 0;
  GUID guid{};  // the custom menu item the entry runs; zero for ordinary commands
  bool customised = false;

  bool HasKey() const { return key != 0; }
  bool Changed() const { return customised || fVirt != defVirt || key != defKey || cmd != defCmd; }
};

class CVTXAccelerator {
 public:
  explicit CVTXAccelerator(int commandId = 0) : m_nCommandId(commandId) {}
  virtual ~CVTXAccelerator() = default;

  // Writes the table's command id, its value and its changed entries; reading merges
  // the entries read into the table. oldFile: the command id is converted from the
  // numbering of files older than version 2. Entries of custom commands are bound to
  // the custom item with their GUID. Throws the archive's exceptions.
  void Serialize(CArchive& ar, bool oldFile = false);

  // The first entry with a key for the command, or null.
  const CAccelEntry* FindKeyFor(UINT commandId) const;
  // Adds an entry without key for the command, carrying the custom item's GUID.
  void AddKeylessEntry(UINT commandId, const GUID& guid);
  // Removes the command's entries; true when there were any (the table is then changed).
  bool RemoveCommand(UINT commandId);
  // "Ctrl+Shift+F5" and the like.
  static CString KeyText(const CAccelEntry& entry);

  int m_nCommandId = 0;
  int m_nValue = 0;
  bool m_bChanged = false;
  std::vector<CAccelEntry> m_entries;
};

// Converts a command id of an accelerator file older than version 2 to today's numbering.
int ConvertOldAcceleratorCommandId(int commandId);
