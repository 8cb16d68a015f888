#pragma once

// An opaque place in a list or a map: a node of the collection that made it, valid
// until that node is removed. Null means "no more elements".
struct AfxPositionNode;
typedef AfxPositionNode* POSITION;

// Passed to a map's GetNextAssoc by callers that start before the first entry.
#define BEFORE_START_POSITION ((POSITION)-1L)
