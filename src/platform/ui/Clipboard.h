#pragma once
// The clipboard as the program uses it: opened by one owner at a time, emptied, and
// holding a bitmap and an enhanced metafile. With a GUI application running, bitmaps
// go through the desktop's clipboard; without one (tests, a headless program) they
// stay in a clipboard of the process. Enhanced metafiles are bytes the process keeps.
// GUI thread only.
#include <vector>

#include "platform/afx/WinTypes.h"
#include "platform/gdi/Gdi.h"

#define CF_BITMAP 2
#define CF_ENHMETAFILE 14

// FALSE while another owner has it open. An open clipboard is opened again by the
// same owner without harm.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Drops every format; FALSE unless the clipboard is open.
BOOL EmptyClipboard();
BOOL IsClipboardFormatAvailable(UINT format);
// The clipboard takes the bitmap as its own (callers must not delete it); FALSE
// unless the clipboard is open or for a null bitmap (which is then not taken).
BOOL SetClipboardBitmap(HBITMAP bitmap);
// The clipboard's bitmap, still the clipboard's; null unless open and holding one.
HBITMAP GetClipboardBitmap();
BOOL SetClipboardEnhMetafile(const std::vector<BYTE>& data);
// Empty unless open and holding a metafile.
std::vector<BYTE> GetClipboardEnhMetafile();
