#pragma once
// Opening the program's TCP/IP and UDP sockets: the socket library is started once per
// process, and every socket is non-blocking with its events (close, accept, write,
// read) posted to the given window. Failures are shown to the operator at once with
// the library's error number; the caller gets INVALID_SOCKET and decides on a retry.
// GUI thread only.

#include "platform/net/WinSock.h"
#include "platform/win/Messages.h"

// The window messages that carry the socket events (wParam the socket, lParam the
// event and error as WSAGETSELECTEVENT/WSAGETSELECTERROR read them).
inline constexpr UINT WM_TCPIP_SOCKET_EVENT = WM_USER + 275;  // 1299
inline constexpr UINT WM_UDP_SOCKET_EVENT = WM_USER + 302;    // 1326

// The socket library's version asked for at start-up (1.1).
inline constexpr WORD SOCKET_LIBRARY_VERSION = 257;

// Texts of the failures, each with one %d for the library's error number.
enum : UINT {
  IDS_SOCKET_BIND_FAILED = 5535,
  IDS_SOCKET_CONNECT_FAILED = 5536,
  IDS_SOCKET_LISTEN_FAILED = 5537,
  IDS_SOCKET_CREATE_FAILED = 5538,
  IDS_SOCKET_STARTUP_FAILED = 5539,
  IDS_SOCKET_SELECT_FAILED = 5540,
};

// 1 when the socket library is ready, 0 after a failed start (shown to the operator).
int InitSocketLibrary();

// A datagram socket bound to localAddress:localPort and connected to
// remoteAddress:remotePort. Addresses may be null (0.0.0.0); ports are decimal text.
SOCKET open_udp_socket(HWND hWnd, const char* localPort, const char* localAddress, const char* remoteAddress,
                       const char* remotePort);

// A stream socket: with server set it listens on localAddress:port (backlog 5) and the
// window's handler accepts on FD_ACCEPT; otherwise it connects to remoteAddress:port
// and the outcome arrives through the window.
SOCKET open_tcpip_socket(HWND hWnd, int server, const char* port, const char* localAddress,
                         const char* remoteAddress);

// Dotted IPv4 text to an address: each of at most four parts is a decimal number
// whose low byte fills the next byte of the address in network order; missing parts
// are 0, and null text is 0.0.0.0.
in_addr socket_address_from_text(const char* text);
