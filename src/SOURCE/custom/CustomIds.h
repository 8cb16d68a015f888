#pragma once
// The custom command identifiers: 0xE000 to 0xE0C7, given out by one counter.
#include "platform/afx/Guid.h"

inline constexpr int kFirstCustomCommandId = 0xE000;
inline constexpr int kLastCustomCommandId = 0xE0C7;

inline bool IsCustomCommandId(int id) { return id >= kFirstCustomCommandId && id <= kLastCustomCommandId; }

// The counter's value, then advances it, skipping 0xE001 and 0xE002.
int NextCustomCommandId();
// The counter's value, advancing it by one without skips.
int TakeCustomCommandId();
void SetNextCustomCommandId(int id);
// A new GUID; false when none could be made.
bool CreateItemGuid(GUID* guid);
