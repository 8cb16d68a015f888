#pragma once
// The program's folder, the user's folder and the release texts.
#include "platform/afx/CString.h"

// The program folder with a trailing path separator; set at start-up from the
// program's file name (the executable's folder until then).
extern CString global_inst_path;

// The program folder without a trailing separator (computed once).
CString GetAppPath();
// The login name of the user running the program (at most 199 characters; empty
// when the system cannot tell it).
CString GetUserNameW();
// The user's data folder (never beside the program): see UserDataFolder.
CString GetUserPath();

class CFileException;
class CWinApp;
class CWinThread;

// "vtxapp.exe <build date> release <release text>"; valid until the next call.
LPCWSTR VTXAPPGetVersStr();
// The first line of RelInfo.Dat in the program folder, else the built-in release name.
CString GetReleaseInfo();
// The path with each component replaced by its name on disk (Linux keeps no short
// names, so existing components come back as they are); from the first component that
// does not exist the rest stays unchanged.
CString GetLongPathForm(const CString& path);
// The system's temporary folder followed directly by the name.
CString GetTempFilePath(const CString& name);
// A message for the exception's cause with its file name.
CString GetCFileOpenErrorCause(const CFileException& e);
// 1 exists, 0x10 read-only, 2 readable, 4 writable, 8 readable and writable (for a
// missing file: could be created; nothing is left behind).
int GetFileAccessFlags(LPCWSTR path);
// Sets the run-time locale to the program language's code page; returns the previous
// locale name, empty when the new one was refused.
CString SetLocaleToAppLanguage(int languageSetting);
// Asks the first running process of this program (an executable of the program's own
// folder) with that image name, owned by this user and not this process, to end
// (SIGTERM). Returns 0.
int ShutDownVeltrix(const CString& imageName);
// One step of the message loop; the application's exit code on the quit message, else 1.
int pump_messages(CWinApp* app, CWinThread* thread, int idle);
// Idle processing, then every waiting message.
int pump_pending_messages();
