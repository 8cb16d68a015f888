#pragma once
// Window messages of the Basic script editor, registered by name while globals are
// built (0 when the registration failed).
#include "platform/afx/WinTypes.h"

// Sent to the editor frames with a global atom naming a file: a frame that has the
// file open answers 1 (names compared without regard to case), any other 0.
extern const UINT EnableOpenMessage;
// Sent to the editor windows after the application's printer changed: the view takes
// a device context of the new printer and lays itself out again.
extern const UINT EnablePrinterChanged;
