#pragma once
// The classes that part-program and report files name: each is registered with the
// run-time class list under this name and with this schema by an IMPLEMENT_SERIAL in
// its own file, so that an archive re-creates its objects by name. The names are part
// of the file formats and never change.
#include <span>

#include "platform/afx/WinTypes.h"

struct StartupSerialClass {
  LPCSTR name;
  UINT schema;
};

std::span<const StartupSerialClass> StartupSerialClasses();
