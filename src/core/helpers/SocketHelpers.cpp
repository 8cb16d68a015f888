#include "core/helpers/SocketHelpers.h"

#include <cstdlib>
#include <cstring>
#include <sys/socket.h>

#include "core/helpers/MessageBox.h"
#include "platform/afx/CString.h"

namespace {

bool g_socketLibraryStarted = false;

// Fallback texts for a program run without its string table.
const wchar_t* DefaultText(UINT id) {
  switch (id) {
    case IDS_SOCKET_BIND_FAILED: return L"The socket could not be bound to its address (error %d).";
    case IDS_SOCKET_CONNECT_FAILED: return L"The socket could not connect (error %d).";
    case IDS_SOCKET_LISTEN_FAILED: return L"The socket could not listen for connections (error %d).";
    case IDS_SOCKET_CREATE_FAILED: return L"The socket could not be created (error %d).";
    case IDS_SOCKET_STARTUP_FAILED: return L"The socket library could not be started (error %d).";
    default: return L"The socket could not report its events to the window (error %d).";
  }
}

void ShowSocketError(UINT id, int error) {
  CString format;
  if (!format.LoadString(id)) format = DefaultText(id);
  CString text;
  text.Format(format.GetString(), error);
  VTXMessageBox(nullptr, text.GetString(), MB_OK);
}

// Shows the failure, closes the socket the caller will never see, and returns INVALID_SOCKET.
SOCKET Fail(SOCKET s, UINT id, int error) {
  ShowSocketError(id, error);
  if (s != INVALID_SOCKET) closesocket(s);
  return INVALID_SOCKET;
}

sockaddr_in Address(const char* address, const char* port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<unsigned short>(port != nullptr ? std::atoi(port) : 0));
  a.sin_addr = socket_address_from_text(address);
  return a;
}

// A socket of the type whose events go to the window as message; errors shown.
SOCKET OpenSelected(HWND hWnd, int type, UINT message) {
  if (!InitSocketLibrary()) return INVALID_SOCKET;
  SOCKET s = winsock::socket(AF_INET, type, 0);
  if (s == INVALID_SOCKET) return Fail(s, IDS_SOCKET_CREATE_FAILED, WSAGetLastError());
  if (WSAAsyncSelect(s, hWnd, message, FD_CLOSE | FD_ACCEPT | FD_WRITE | FD_READ) == SOCKET_ERROR)
    return Fail(s, IDS_SOCKET_SELECT_FAILED, WSAGetLastError());
  return s;
}

// A connect that is still under way counts as success.
bool Connect(SOCKET s, const sockaddr_in& to) {
  if (winsock::connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof(to)) != SOCKET_ERROR) return true;
  return WSAGetLastError() == WSAEWOULDBLOCK;
}

bool Bind(SOCKET s, const sockaddr_in& at) {
  return winsock::bind(s, reinterpret_cast<const sockaddr*>(&at), sizeof(at)) != SOCKET_ERROR;
}

}  // namespace

in_addr socket_address_from_text(const char* text) {
  unsigned char bytes[4] = {};
  const char* p = text;
  for (int i = 0; p != nullptr && *p != '\0' && i < 4; ++i) {
    bytes[i] = static_cast<unsigned char>(std::strtol(p, nullptr, 10));
    p = std::strchr(p, '.');
    if (p != nullptr) ++p;
  }
  in_addr a{};
  std::memcpy(&a.s_addr, bytes, sizeof(bytes));
  return a;
}

int InitSocketLibrary() {
  if (g_socketLibraryStarted) return 1;
  WSADATA data;
  const int error = WSAStartup(SOCKET_LIBRARY_VERSION, &data);
  if (error != 0) {
    ShowSocketError(IDS_SOCKET_STARTUP_FAILED, error);
    return 0;
  }
  g_socketLibraryStarted = true;
  return 1;
}

SOCKET open_udp_socket(HWND hWnd, const char* localPort, const char* localAddress, const char* remoteAddress,
                       const char* remotePort) {
  SOCKET s = OpenSelected(hWnd, SOCK_DGRAM, WM_UDP_SOCKET_EVENT);
  if (s == INVALID_SOCKET) return s;
  if (!Bind(s, Address(localAddress, localPort))) return Fail(s, IDS_SOCKET_BIND_FAILED, WSAGetLastError());
  if (!Connect(s, Address(remoteAddress, remotePort)))
    return Fail(s, IDS_SOCKET_CONNECT_FAILED, WSAGetLastError());
  return s;
}

SOCKET open_tcpip_socket(HWND hWnd, int server, const char* port, const char* localAddress,
                         const char* remoteAddress) {
  SOCKET s = OpenSelected(hWnd, SOCK_STREAM, WM_TCPIP_SOCKET_EVENT);
  if (s == INVALID_SOCKET) return s;
  if (server) {
    if (!Bind(s, Address(localAddress, port))) return Fail(s, IDS_SOCKET_BIND_FAILED, WSAGetLastError());
    if (winsock::listen(s, 5) == SOCKET_ERROR) return Fail(s, IDS_SOCKET_LISTEN_FAILED, WSAGetLastError());
  } else if (!Connect(s, Address(remoteAddress, port))) {
    return Fail(s, IDS_SOCKET_CONNECT_FAILED, WSAGetLastError());
  }
  return s;
}
