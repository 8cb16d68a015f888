#include "core/program/ProgramServices.h"

#include <cstdarg>
#include <cstdio>

#include "platform/afx/CString.h"

CProgramServices& ProgramServices() {
  static CProgramServices services;
  return services;
}

void ProgramTrace(const wchar_t* format, ...) {
  auto fn = ProgramServices().Trace;
  if (!fn) return;
  CString text;
  va_list args;
  va_start(args, format);
  text.FormatV(format, args);
  va_end(args);
  fn(text.GetString());
}
