#pragma once
// The guided task form's busy test and the vision toolbox's focus result, asked by the
// main window, the edit window, the graphics view and the vision commands.
class CHALVPFocusResult;
class CVTXpart_program;

// True while the program's guided task form is live and not in its mode 1: commands
// that would disturb the guided task are disabled then.
bool IsGuidedTaskBusy(CVTXpart_program* program);
// Hands a focus value to the vision focus page of the program's probe toolbox (it
// scales and shows it) and answers the page's focus result; null without a toolbox
// that has that page.
CHALVPFocusResult* SetupFocusResults(CVTXpart_program* program, double value);
