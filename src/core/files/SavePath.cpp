#include "core/files/SavePath.h"

#include <memory>

namespace {
std::unique_ptr<CSavePath> g_savedPath;
}

CSavePath* SavedPath(bool create) {
  if (!g_savedPath && create) g_savedPath = std::make_unique<CSavePath>();
  return g_savedPath.get();
}

void DestroySavedPath() { g_savedPath.reset(); }

int CSavePath::Record(INT_PTR key, INT_PTR request, int result, BYTE type) {
  if (m_entryCount >= MAX_ENTRIES || key == NO_KEY) return 0;
  if ((m_keyCount == 0 || m_keys[m_keyCount - 1].key != key) && m_keyCount < MAX_KEYS) {
    m_keys[m_keyCount] = Key{key, 0, m_entryCount};
    ++m_keyCount;
  }
  Key& last = m_keys[m_keyCount - 1];
  if (last.key != key) return 0;  // the key table is full
  m_entries[m_entryCount++] = Entry{result, request, type};
  ++last.count;
  return 1;
}

void CSavePath::DropRepeats(INT_PTR request) {
  while (m_entryCount >= 2 && m_keyCount > 0 && m_entries[m_entryCount - 1].request == request &&
         m_entries[m_entryCount - 2].request == request) {
    --m_entryCount;
    Key& last = m_keys[m_keyCount - 1];
    if (last.count > 0) --last.count;
  }
}

int CSavePath::NextEntry(INT_PTR key, int& result, BYTE& type) {
  if (m_entryCount == 0 || m_keyCount == 0) return 0;
  if (m_keys[m_slot].key != key) {
    for (int i = 0; i < m_keyCount; ++i)
      if (m_keys[i].key == key && m_keys[i].count > 0) {
        m_slot = i;
        m_entry = m_keys[i].first;
        m_replayed = 0;
        break;
      }
  }
  Key& current = m_keys[m_slot];
  if (current.key != key) return 0;
  if (m_replayed < current.count) {
    result = m_entries[m_entry].result;
    type = m_entries[m_entry].type;
    ++m_entry;
    ++m_replayed;
    if (m_replayed >= current.count) {
      // The slot is used up: it is not found again, and the cursor moves on.
      current.count = 0;
      m_slot = m_slot + 1 < m_keyCount ? m_slot + 1 : 0;
      m_entry = m_keys[m_slot].first;
      m_replayed = 0;
    }
    return 1;
  }
  return 0;
}

int CSavePath::NextColour(INT_PTR key, COLORREF& colour) {
  int result = 0;
  BYTE type = 0;
  if (!NextEntry(key, result, type)) return 0;
  colour = result ? RGB(255, 0, 0) : RGB(0, 255, 0);
  return 1;
}
