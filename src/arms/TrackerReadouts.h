#pragma once
// Live tracker values in large text that can be read from a distance: the tilt
// readouts or the closure readout of a laser tracker, in a window beside the program.
#include <vector>

#include "platform/ui/CModelessDialog.h"

class CVTXpart_program;
class CWnd;

class CTrackerReadouts : public CModelessDialog {
 public:
  // Opens the window for the program, titled "Readouts" when the title is empty. The
  // values show `decimals` places (4 for 0; one more in an inch program). Titled
  // "Closure Readout" it is the main frame's closure readout window until destroyed.
  CTrackerReadouts(CVTXpart_program* program, const CString& title, int decimals, CWnd* parent);
  ~CTrackerReadouts() override;

  // One line per value: the label, a blank and the value right-aligned in 8 places.
  void SetValues(int count, const double* values, const CString* labels);
  const std::vector<CString>& Lines() const { return m_lines; }
  int GetDecimals() const { return m_decimals; }
  const CString& GetTitle() const { return m_title; }

  // The main frame's closure readout window, null when none is open.
  static CTrackerReadouts* ClosureWindow();

 private:
  CVTXpart_program* m_program;  // not owned
  int m_decimals;
  CString m_title;
  std::vector<CString> m_lines;
  int m_filled = 0;
};
