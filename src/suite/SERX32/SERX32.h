#pragma once
// SERX32: the suite's serial-line library as the program uses it. A communication
// record belongs to one port; it is opened with its speed and framing, written and read
// in blocks without waiting, and reports whether received characters wait.
//
// Port n is the device /dev/ttyS<n-1>; when the variable VTX_SERIAL_DIR is set, port n
// is <VTX_SERIAL_DIR>/COM<n> instead (a link to any terminal device, e.g. for tests).
#include <string>

#include "platform/afx/WinTypes.h"

enum : BYTE { SERX_NOPARITY = 0, SERX_ODDPARITY = 1, SERX_EVENPARITY = 2 };
enum : BYTE { SERX_ONESTOPBIT = 0, SERX_TWOSTOPBITS = 2 };
// The event GetCommEvent answers while received characters wait.
constexpr int SERX_EV_RXCHAR = 1;

struct COMMINFO {
  HWND Window = nullptr;  // the window told of the port's events (not owned)
  int Port = 0;
  DWORD BaudRate = 9600;
  BYTE ByteSize = 8;
  BYTE Parity = SERX_NOPARITY;
  BYTE StopBits = SERX_ONESTOPBIT;
  int BufferSize = 4096;
  int Connected = 0;
  int Handle = -1;  // the open device, -1 when closed
};

// A record for the port (nothing is opened yet); null when none can be made.
COMMINFO* CreateCommInfo(HWND window, int port, int flag1, int flag2, int bufferSize, void* callback, int flag3,
                         int flag4);
// Opens the port's device in raw mode with the record's speed and framing; FALSE when
// it cannot be opened or set up.
BOOL OpenCommConnection(COMMINFO* info);
// Reads what waits, at most `size` bytes, without waiting; the bytes read (0: none).
int ReadCommBlock(COMMINFO* info, char* buffer, int size);
// Writes all the bytes, waiting while the line is busy; FALSE when the device refuses.
BOOL WriteCommBlock(COMMINFO* info, const char* data, DWORD length);
// SERX_EV_RXCHAR while received characters wait; 0 otherwise.
int GetCommEvent(COMMINFO* info);
BOOL CloseCommConnection(COMMINFO* info);
// Closes the port when open and frees the record.
void DestroyCommInfo(COMMINFO* info);
// The device of a port (see above).
std::string CommDevicePath(int port);
