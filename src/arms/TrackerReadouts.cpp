#include "arms/TrackerReadouts.h"

#include "core/helpers/HelperServices.h"
#include "core/program/part_program.h"

namespace {

constexpr const wchar_t* kClosureTitle = L"Closure Readout";

// Stands in for the main frame's pointer to its closure readout window: set by the
// window when it is made, cleared when it is destroyed. The window is owned here.
CTrackerReadouts* g_closureWindow = nullptr;

CString TitleOrDefault(const CString& title) { return title.IsEmpty() ? CString(L"Readouts") : title; }

int DecimalsFor(CVTXpart_program* program, int decimals) {
  if (decimals == 0) return 4;
  const bool inches = program && program->Units == 0;
  return inches ? decimals + 1 : decimals;
}

const bool registered = [] {
  HelperServices().HasClosureWindow = [] { return g_closureWindow ? 1 : 0; };
  HelperServices().CreateClosureWindow = [](CVTXpart_program* program, LPCWSTR title) {
    if (!g_closureWindow) new CTrackerReadouts(program, title, 0, nullptr);  // registers itself
  };
  HelperServices().DestroyClosureWindow = [] { delete g_closureWindow; };
  return true;
}();

}  // namespace

CTrackerReadouts::CTrackerReadouts(CVTXpart_program* program, const CString& title, int decimals, CWnd*)
    : CModelessDialog(TitleOrDefault(title)),
      m_program(program),
      m_decimals(DecimalsFor(program, decimals)),
      m_title(TitleOrDefault(title)) {
  Create();
  if (m_title == kClosureTitle && !g_closureWindow) g_closureWindow = this;
}

CTrackerReadouts::~CTrackerReadouts() {
  if (g_closureWindow == this) g_closureWindow = nullptr;
  if (IsWindowCreated()) DestroyWindow();
}

void CTrackerReadouts::SetValues(int count, const double* values, const CString* labels) {
  m_lines.clear();
  CString format;
  format.Format(L"%%s %%8.%dlf\n", m_decimals);
  for (int i = 0; i < count && values && labels; ++i) {
    CString line;
    line.Format(format.GetString(), labels[i].GetString(), values[i]);
    m_lines.push_back(line);
  }
  m_filled = 1;
}

CTrackerReadouts* CTrackerReadouts::ClosureWindow() { return g_closureWindow; }
