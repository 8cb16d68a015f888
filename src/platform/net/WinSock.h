#pragma once

// The socket library calls the program makes, on the system's own sockets. A socket
// is non-blocking once WSAAsyncSelect has been asked for it, and its events (read,
// write, accept, connect, close) are posted to the window as the given message with
// wParam the socket and lParam MAKELONG(event, error). Like the window calls, all of
// this is for the GUI thread.
//
// The calls whose names the system's C library already uses (socket, bind, listen,
// connect, accept, send, recv, sendto, recvfrom) live in namespace winsock; the
// address structures are the system's own (sockaddr_in has the same layout).

#include <netinet/in.h>

#include "platform/afx/WinTypes.h"

using SOCKET = UINT_PTR;
inline constexpr SOCKET INVALID_SOCKET = ~static_cast<SOCKET>(0);
inline constexpr int SOCKET_ERROR = -1;

// Event bits of WSAAsyncSelect and of the posted lParam's low word.
enum : long { FD_READ = 0x01, FD_WRITE = 0x02, FD_OOB = 0x04, FD_ACCEPT = 0x08, FD_CONNECT = 0x10, FD_CLOSE = 0x20 };
#define WSAGETSELECTEVENT(lParam) LOWORD(lParam)
#define WSAGETSELECTERROR(lParam) HIWORD(lParam)

// Error numbers of the socket library.
enum : int {
  WSAEINTR = 10004,
  WSAEBADF = 10009,
  WSAEACCES = 10013,
  WSAEFAULT = 10014,
  WSAEINVAL = 10022,
  WSAEMFILE = 10024,
  WSAEWOULDBLOCK = 10035,
  WSAEINPROGRESS = 10036,
  WSAEALREADY = 10037,
  WSAENOTSOCK = 10038,
  WSAEMSGSIZE = 10040,
  WSAEPROTONOSUPPORT = 10043,
  WSAESOCKTNOSUPPORT = 10044,
  WSAEOPNOTSUPP = 10045,
  WSAEAFNOSUPPORT = 10047,
  WSAEADDRINUSE = 10048,
  WSAEADDRNOTAVAIL = 10049,
  WSAENETDOWN = 10050,
  WSAENETUNREACH = 10051,
  WSAECONNABORTED = 10053,
  WSAECONNRESET = 10054,
  WSAENOBUFS = 10055,
  WSAEISCONN = 10056,
  WSAENOTCONN = 10057,
  WSAETIMEDOUT = 10060,
  WSAECONNREFUSED = 10061,
  WSAEHOSTUNREACH = 10065,
  WSAVERNOTSUPPORTED = 10092,
  WSANOTINITIALISED = 10093,
};

struct WSADATA {
  WORD wVersion;
  WORD wHighVersion;
  char szDescription[257];
  char szSystemStatus[129];
  unsigned short iMaxSockets;
  unsigned short iMaxUdpDg;
  char* lpVendorInfo;
};
typedef WSADATA* LPWSADATA;

// Starts the library for the process (counted; versions 1.1 to 2.2). 0 or an error
// number. The start count is kept; WSAStartupCount reports it.
int WSAStartup(WORD wVersionRequested, LPWSADATA lpWSAData);
int WSACleanup();
int WSAStartupCount();
// The error of the calling thread's last failed socket call.
int WSAGetLastError();
void WSASetLastError(int error);

// Asks for lEvent's events to be posted to hWnd as wMsg and makes the socket
// non-blocking; 0 for no events stops the posting. 0 or SOCKET_ERROR.
int WSAAsyncSelect(SOCKET s, HWND hWnd, UINT wMsg, long lEvent);
int closesocket(SOCKET s);

namespace winsock {
SOCKET socket(int af, int type, int protocol);
int bind(SOCKET s, const sockaddr* name, int namelen);
int listen(SOCKET s, int backlog);
// A non-blocking connect gives SOCKET_ERROR with WSAEWOULDBLOCK; the outcome follows
// as FD_CONNECT (or FD_WRITE on success, FD_CLOSE with the error when FD_CONNECT
// was not asked for).
int connect(SOCKET s, const sockaddr* name, int namelen);
// The accepted socket inherits the listening socket's window and events.
SOCKET accept(SOCKET s, sockaddr* addr, int* addrlen);
int send(SOCKET s, const char* buf, int len, int flags);
int recv(SOCKET s, char* buf, int len, int flags);
int sendto(SOCKET s, const char* buf, int len, int flags, const sockaddr* to, int tolen);
int recvfrom(SOCKET s, char* buf, int len, int flags, sockaddr* from, int* fromlen);
}  // namespace winsock
