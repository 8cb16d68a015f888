#pragma once
// The suite's utility library: zip archives (the workspace files). Items are read and
// written whole; an archive being created is written under a temporary name and takes
// its own name only when it was closed completely.
#include "platform/afx/WinTypes.h"

typedef void* HZIP;
typedef DWORD ZRESULT;

enum : ZRESULT {
  ZR_OK = 0,
  ZR_NOFILE = 0x200,   // a file could not be opened or created
  ZR_WRITE = 0x400,    // a file could not be written
  ZR_ARGS = 0x10000,   // a bad argument (a null handle, an index out of range)
  ZR_CORRUPT = 0x20000,
};

struct ZIPENTRYW {
  int index = 0;            // with GetZipItemW(-1): the number of items
  wchar_t name[260] = {};   // the item's name as stored in the archive ('/' separated)
  ULONGLONG unc_size = 0;
};

// Reading: null when the archive cannot be opened.
HZIP OpenZipU(LPCWSTR path);
// The item at index (0 first); index -1 fills ze->index with the number of items.
ZRESULT GetZipItemW(HZIP zip, int index, ZIPENTRYW* ze);
// Extracts the item to destPath, which is replaced only by a complete copy.
ZRESULT UnzipItem(HZIP zip, int index, LPCWSTR destPath);

// Writing: null when the archive cannot be created.
HZIP CreateZipZ(LPCWSTR path);
// Adds the file as the item nameInZip.
ZRESULT ZipAdd(HZIP zip, LPCWSTR nameInZip, LPCWSTR sourcePath);

// Closes an archive; a created one is written now (ZR_WRITE when that failed).
ZRESULT CloseZipZ(HZIP zip);
