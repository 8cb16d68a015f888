#include "core/helpers/WindowPlacement.h"

#include "core/helpers/HelperServices.h"
#include "core/program/part_program.h"
#include "core/settings/ProgramSettings.h"
#include "platform/ui/KeyState.h"
#include "platform/win/CWinThread.h"
#include "platform/win/CWnd.h"

namespace {
// Option word 3: dialogs keep the positions they have.
constexpr DWORD FREEZE_DIALOG_POSITIONS = 0x2000;
}  // namespace

void KeepWindowInFrame(const RECT& frame, int width, int height, int& x, int& y) {
  if (x + 3 * width / 4 < frame.left) x = frame.left - 3 * width / 4;
  if (frame.right < x + width / 4) x = frame.right - width / 4;
  if (frame.bottom < y + height / 5) y = frame.bottom - height / 5;
  if (y < frame.top) y = frame.top;
}

void reposition_window(CVTXpart_program* program, CWnd* window, int x, int y, int repaint) {
  if (!window) return;
  if (program && (ProgramSettings(program).option_flags3 & FREEZE_DIALOG_POSITIONS)) return;
  RECT rect{};
  window->GetWindowRect(&rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (CWnd* frame = AfxGetMainWnd(); frame && frame != window) {
    RECT client{};
    frame->GetClientRect(&client);
    frame->ClientToScreen(&client);
    KeepWindowInFrame(client, width, height, x, y);
  }
  window->MoveWindow(x, y, width, height, repaint);
}

int save_window_position(CVTXpart_program* program, CWnd* window) {
  if (!window) return 0;
  RECT rect{};
  window->GetWindowRect(&rect);
  if (program) {
    CProgramSettings& settings = ProgramSettings(program);
    settings.dialog_x = rect.left;
    settings.dialog_y = rect.top;
  }
  return rect.top;
}

void refresh_global_combo_boxes(CVTXpart_program* program) {
  if (program) program->FillMainFrameLists();
}

void ToggleClosureWindow(int show) {
  const int exists = HelperServices().HasClosureWindow ? HelperServices().HasClosureWindow() : 0;
  if (show && !exists) {
    if (HelperServices().CreateClosureWindow)
      HelperServices().CreateClosureWindow(global_part_program_active, L"Closure Readout");
  } else if (!show && exists) {
    if (HelperServices().DestroyClosureWindow) HelperServices().DestroyClosureWindow();
  }
}

int shift_key() { return (GetAsyncKeyState(VK_SHIFT) & 0x8000) ? 1 : 0; }

void refresh_report_window(CVTXpart_program* program, int afterUpdate) {
  if (!program) return;
  if (auto refresh = HelperServices().RefreshReportWindow) refresh(program, afterUpdate);
}
