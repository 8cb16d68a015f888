#include "core/program/ProgramServices.h"

#include <cstdarg>
#include <cstdio>

#include "core/settings/Terminal.h"
#include "platform/afx/CString.h"

namespace {
void TraceToDebugTerminal(const wchar_t* text) { debug.PutString(text); }
}  // namespace

CProgramServices& ProgramServices() {
  // The program's traces go to the debug terminal unless something else registers.
  static CProgramServices services = [] {
    CProgramServices s;
    s.Trace = &TraceToDebugTerminal;
    return s;
  }();
  return services;
}

void ProgramTrace(const wchar_t* format, ...) {
  auto fn = ProgramServices().Trace;
  if (!fn) return;
  // A debug terminal with neither file nor window would drop the text: not formatted.
  if (fn == &TraceToDebugTerminal && !debug.Writes()) return;
  CString text;
  va_list args;
  va_start(args, format);
  text.FormatV(format, args);
  va_end(args);
  fn(text.GetString());
}
