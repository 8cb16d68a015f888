#pragma once
// The notification that the search dialogs of the summary tree and of the edit window
// send to their owners, registered by name while globals are built. Both hold the
// same number; each window routes it with ON_MESSAGE on its own global.
#include "platform/afx/WinTypes.h"

extern const UINT global_TreeFindReplaceMessage;     // the summary tree's dialog
extern const UINT global_EditWinFindReplaceMessage;  // the edit window's dialog
