#pragma once

// The Windows registry API over files. Each root is one text file (see
// RegistryText.h for its format):
//   HKEY_CURRENT_USER   $XDG_CONFIG_HOME/vtxapp/HKEY_CURRENT_USER.txt (~/.config when unset)
//   HKEY_LOCAL_MACHINE  <machine folder>/HKEY_LOCAL_MACHINE.txt
//   HKEY_USERS          <machine folder>/HKEY_USERS.txt (always has the subkey ".DEFAULT")
//   HKEY_CLASSES_ROOT   <machine folder>/HKEY_CLASSES_ROOT.txt
// The machine folder is /var/lib/vtxapp when that folder exists or can be made, else
// $XDG_DATA_HOME/vtxapp/machine (~/.local/share when unset). VTX_REGISTRY_DIR, when
// set, holds all four files instead.
//
// Write access to a key needs write access to its root's file: a user who may not
// write /var/lib/vtxapp gets ERROR_ACCESS_DENIED when opening a machine key for writing.
// Changes made through an open key are written when that key is closed or flushed
// (and at the latest when the program ends); changes through a root handle itself are
// written at once. A write replaces the whole file: a temporary file renamed into
// place, so the file is always either the old or the new one. A close or flush whose
// write fails returns the error and keeps the changes in memory for the next write;
// a call on a root handle whose write fails is undone and returns the error.
// A root file that cannot be parsed is reported on stderr, renamed aside to
// "<file>.damaged-<time>" and replaced by an empty root; the call that met it returns
// ERROR_REGISTRY_CORRUPT.
//
// Text data (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) is wchar_t, so byte counts of text
// are in units of sizeof(TCHAR), 4 on Linux: a buffer of 256 characters is 1024 bytes.
// All functions are thread-safe behind one lock.

#include "platform/afx/WinTypes.h"

typedef LONG LSTATUS;
typedef DWORD REGSAM;
typedef DWORD ACCESS_MASK;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)((LONG)0x80000000))
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)((LONG)0x80000001))
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)((LONG)0x80000002))
#define HKEY_USERS ((HKEY)(ULONG_PTR)((LONG)0x80000003))

// Error codes of the calls (the system's numbers).
#ifndef ERROR_SUCCESS
#define ERROR_SUCCESS 0L
#endif
#ifndef ERROR_FILE_NOT_FOUND
#define ERROR_FILE_NOT_FOUND 2L
#endif
#ifndef ERROR_ACCESS_DENIED
#define ERROR_ACCESS_DENIED 5L
#endif
#ifndef ERROR_INVALID_HANDLE
#define ERROR_INVALID_HANDLE 6L
#endif
#ifndef ERROR_NOT_ENOUGH_MEMORY
#define ERROR_NOT_ENOUGH_MEMORY 8L
#endif
#ifndef ERROR_INVALID_PARAMETER
#define ERROR_INVALID_PARAMETER 87L
#endif
#ifndef ERROR_BAD_PATHNAME
#define ERROR_BAD_PATHNAME 161L
#endif
#ifndef ERROR_MORE_DATA
#define ERROR_MORE_DATA 234L
#endif
#ifndef ERROR_NO_MORE_ITEMS
#define ERROR_NO_MORE_ITEMS 259L
#endif
#ifndef ERROR_BADKEY
#define ERROR_BADKEY 1010L
#endif
#ifndef ERROR_CANTOPEN
#define ERROR_CANTOPEN 1011L
#endif
#ifndef ERROR_CANTREAD
#define ERROR_CANTREAD 1012L
#endif
#ifndef ERROR_CANTWRITE
#define ERROR_CANTWRITE 1013L
#endif
#ifndef ERROR_REGISTRY_CORRUPT
#define ERROR_REGISTRY_CORRUPT 1015L
#endif
#ifndef ERROR_KEY_DELETED
#define ERROR_KEY_DELETED 1018L
#endif

// Access rights.
#ifndef DELETE
#define DELETE 0x00010000L
#endif
#ifndef READ_CONTROL
#define READ_CONTROL 0x00020000L
#endif
#ifndef WRITE_DAC
#define WRITE_DAC 0x00040000L
#endif
#ifndef WRITE_OWNER
#define WRITE_OWNER 0x00080000L
#endif
#ifndef SYNCHRONIZE
#define SYNCHRONIZE 0x00100000L
#endif
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_EXECUTE 0x20019
#define KEY_ALL_ACCESS 0xF003F

#define REG_OPTION_NON_VOLATILE 0x0000
#define REG_OPTION_VOLATILE 0x0001
#define REG_CREATED_NEW_KEY 0x0001
#define REG_OPENED_EXISTING_KEY 0x0002

// Value types.
#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_MULTI_SZ 7
#define REG_QWORD 11

LSTATUS RegCreateKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD Reserved, LPTSTR lpClass, DWORD dwOptions,
                       REGSAM samDesired, LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                       LPDWORD lpdwDisposition);
LSTATUS RegOpenKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
// Closing a key writes its root's pending changes; the result is that write's.
LSTATUS RegCloseKey(HKEY hKey);
LSTATUS RegFlushKey(HKEY hKey);

// With lpData null only the type and size are returned. A buffer too small gives
// ERROR_MORE_DATA with *lpcbData set to the size needed.
LSTATUS RegQueryValueEx(HKEY hKey, LPCTSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                        LPDWORD lpcbData);
LSTATUS RegSetValueEx(HKEY hKey, LPCTSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                      DWORD cbData);
LSTATUS RegDeleteValue(HKEY hKey, LPCTSTR lpValueName);

// Deletes a key without subkeys (a key with subkeys gives ERROR_ACCESS_DENIED).
LSTATUS RegDeleteKey(HKEY hKey, LPCTSTR lpSubKey);
// Deletes the subkey with everything below it; with lpSubKey null or empty, empties
// hKey itself (its subkeys and values) and keeps it.
LSTATUS RegDeleteTree(HKEY hKey, LPCTSTR lpSubKey);

// *lpcchName: in, the buffer in characters with room for the terminating zero; out,
// the characters written without it. lpClass and lpftLastWriteTime may be null.
LSTATUS RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPTSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                     LPTSTR lpClass, LPDWORD lpcchClass, FILETIME* lpftLastWriteTime);
LSTATUS RegEnumValue(HKEY hKey, DWORD dwIndex, LPTSTR lpValueName, LPDWORD lpcchValueName,
                     LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);

// Writes pending changes, forgets every loaded root and closes every open key, so
// that the next call reads the files again (after VTX_REGISTRY_DIR changed).
void RegistryReset();
