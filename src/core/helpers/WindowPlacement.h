#pragma once
// Placing dialogs beside the main frame, remembering where they were, and small window
// routines the dialogs, frames and views share.
#include "platform/afx/WinTypes.h"

class CVTXpart_program;
class CWnd;

// Moves (x, y) so that a window of the given size keeps a quarter of its width inside
// the frame's left and right edges, a fifth of its height above the bottom edge, and
// its top edge below the top edge. Screen coordinates.
void KeepWindowInFrame(const RECT& frame, int width, int height, int& x, int& y);
// Moves a window to (x, y) kept as above inside the main frame's client area, with its
// size unchanged. Nothing while the program freezes dialog positions, or without a
// window.
void reposition_window(CVTXpart_program* program, CWnd* window, int x, int y, int repaint);
// Remembers the window's top-left screen position in the program's settings; the y
// value, 0 without a window.
int save_window_position(CVTXpart_program* program, CWnd* window);
// The program refills the main frame's drop-down lists (alignments, probes, tips,
// views).
void refresh_global_combo_boxes(CVTXpart_program* program);
// Shows the main frame's closure readout window for the active program, or removes it.
void ToggleClosureWindow(int show);
// 1 while the Shift key is held down.
int shift_key();
// Refreshes the program's report window.
void refresh_report_window(CVTXpart_program* program, int afterUpdate);
