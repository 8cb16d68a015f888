#include "EDITORS/FindReplaceMessages.h"

#include "platform/win/RegisterWindowMessage.h"

const UINT global_TreeFindReplaceMessage = RegisterWindowMessage(FINDMSGSTRING);
const UINT global_EditWinFindReplaceMessage = RegisterWindowMessage(FINDMSGSTRING);
