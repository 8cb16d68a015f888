#pragma once
// The command ids that menus and toolbars can carry, each with an attribute word that
// decides where the command is offered. A copy of the table is stored after every
// saved menu or toolbar customisation, so that a later run can drop commands that are
// no longer offered.
#include <map>
#include <vector>

#include "platform/afx/CObject.h"
#include "platform/afx/WinTypes.h"

class CArchive;

// Attribute bits.
enum : DWORD {
  CMD_NEEDS_VISION = 0x1000,
  CMD_NEVER_A = 0x40000,
  CMD_NOT_ON_MANUAL = 0x1000000,
  CMD_NEVER_B = 0x4000000,
  CMD_NEEDS_PORTABLE = 0x8000000,
  CMD_NEEDS_TRACKER = 0x10000000,
};

class CResourceEnum : public CObject {
 public:
  struct Loaded {
    UINT id;
    DWORD word;
  };
  // The built-in table.
  CResourceEnum();
  // Inserts the pair; a duplicate id is reported (through the warning hook) and the
  // first word kept.
  void AddUnique(UINT id, DWORD word);
  // Storing writes the built-in table; loading reads a saved table into the loaded
  // list, translating the ids of files of the older format (object schema 0).
  void Serialize(CArchive& ar) override;
  // Withdrawn ids (built-in word 0) and obsolete ids (loaded ids that the table lacks
  // or has withdrawn).
  void FindObsolete();
  // 0 when the id is not in the table.
  DWORD Word(UINT id) const;
  const std::map<UINT, DWORD>& Table() const { return m_table; }

  int m_nBuiltIn = 0;
  std::vector<Loaded> m_loaded;
  std::vector<UINT> m_withdrawn;
  std::vector<UINT> m_obsolete;

  // Shows "Duplicate Resource ID Entry=%d" (a warning); unset, standard error.
  // Translates a command id of the older file format; unset, ids stay as they are.

 private:
  std::map<UINT, DWORD> m_table;
};
