#pragma once
// The outcomes of the collision checks of a run, in execution order and grouped by the
// command that owns the path lines, so that the lines can be drawn again in the same
// order: green for a clear segment, red for a colliding one. The tables are fixed in
// size; nothing is allocated while a run records.
#include "platform/afx/WinTypes.h"

class CVTXpart_program;

class CSavePath {
 public:
  static constexpr int MAX_KEYS = 1024;
  static constexpr int MAX_ENTRIES = 16384;
  static constexpr INT_PTR NO_KEY = 1;

  // 1 when the outcome was stored; 0 when the tables are full or the key is NO_KEY.
  int Record(INT_PTR key, INT_PTR request, int result, BYTE type);
  // Keeps one of the entries that the request recorded last in a row.
  void DropRepeats(INT_PTR request);
  // The next recorded outcome of the key; 0 when none is left.
  int NextEntry(INT_PTR key, int& result, BYTE& type);
  // The colour of the next recorded segment of the key (RGB red for a collision,
  // green for a clear one); 0 when none is left.
  int NextColour(INT_PTR key, COLORREF& colour);

  int KeyCount() const { return m_keyCount; }
  int EntryCount() const { return m_entryCount; }

 private:
  struct Key {
    INT_PTR key;
    WORD count;
    int first;
  };
  struct Entry {
    int result;
    INT_PTR request;
    BYTE type;
  };
  Key m_keys[MAX_KEYS] = {};
  Entry m_entries[MAX_ENTRIES] = {};
  int m_keyCount = 0, m_entryCount = 0;
  int m_slot = 0, m_entry = 0, m_replayed = 0;
};

// The one instance of the process: made when first asked for, deleted by
// DestroySavedPath.
CSavePath* SavedPath(bool create);
void DestroySavedPath();
