#pragma once

// Shared libraries loaded at run time and the names bound in them, with the calls of
// the Windows loader. A library is opened only by an absolute path: the program finds
// its driver beside itself and must never pick up a file of the same name from a
// search path or the current folder, so relative names are refused.
//
// Handles are counted like the Windows loader counts them: each successful
// LoadLibrary needs one FreeLibrary, and the library is unloaded by the last one.
// A handle that this loader did not hand out is refused by every call instead of
// being passed on to the system loader.

#include <string>

#include "platform/afx/WinTypes.h"

// An entry point as GetProcAddress returns it; the caller casts it to the real type.
// (void (*)() converts to any function pointer type without a compiler warning.)
typedef void (*FARPROC)();

// Opens the library at the absolute path lpLibFileName (no extension is added).
// Null on failure: a relative or empty name, a missing file, a file that is not a
// library for this machine or whose own dependencies cannot be resolved.
HMODULE LoadLibrary(LPCTSTR lpLibFileName);

// The address of the exported name (an extern "C" symbol), or null when the handle is
// not a loaded library or the name is not exported. Ordinals are not supported: a
// "name" below 0x10000 is refused, as it would be an ordinal on Windows.
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);

// Releases one load of the library; FALSE for a handle this loader does not know.
BOOL FreeLibrary(HMODULE hModule);

// Copies the path of the running executable (hModule null) or of a library loaded
// here into lpFilename, NUL-terminated, and returns its length in characters. A path
// that does not fit is cut to nSize - 1 characters and nSize is returned, as Windows
// does; 0 on failure (unknown handle, no buffer, the executable's path unreadable).
DWORD GetModuleFileName(HMODULE hModule, LPTSTR lpFilename, DWORD nSize);

// The text of the last failure of the calls above on this thread (the reason and the
// file or name concerned), empty after a call that succeeded.
std::wstring DlLastErrorText();
