#include "platform/net/WinSock.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/win/WindowApi.h"

namespace {

thread_local int t_lastError = 0;
int g_startCount = 0;

// What WSAAsyncSelect asked for one socket, and its notifiers. Read events are
// re-enabled by the call that consumes them (recv, accept), as the library does.
struct SelectState {
  HWND hWnd = nullptr;
  UINT message = 0;
  long events = 0;
  bool listening = false;
  bool connecting = false;
  bool active = false;  // connected, listening or a datagram socket: reads may be watched
  std::unique_ptr<QSocketNotifier> readNotifier;
  std::unique_ptr<QSocketNotifier> writeNotifier;
};

std::map<int, SelectState>& Selections() {
  static std::map<int, SelectState> selections;
  return selections;
}

int Fd(SOCKET s) { return s > 0x7fffffff ? -1 : static_cast<int>(s); }

int ErrnoToWsa(int e) {
  switch (e) {
    case EINTR: return WSAEINTR;
    case EBADF: return WSAENOTSOCK;
    case EACCES: case EPERM: return WSAEACCES;
    case EFAULT: return WSAEFAULT;
    case EINVAL: return WSAEINVAL;
    case EMFILE: case ENFILE: return WSAEMFILE;
    case EAGAIN: case EINPROGRESS: return WSAEWOULDBLOCK;
    case EALREADY: return WSAEALREADY;
    case ENOTSOCK: return WSAENOTSOCK;
    case EMSGSIZE: return WSAEMSGSIZE;
    case EPROTONOSUPPORT: return WSAEPROTONOSUPPORT;
    case ESOCKTNOSUPPORT: return WSAESOCKTNOSUPPORT;
    case EOPNOTSUPP: return WSAEOPNOTSUPP;
    case EAFNOSUPPORT: return WSAEAFNOSUPPORT;
    case EADDRINUSE: return WSAEADDRINUSE;
    case EADDRNOTAVAIL: return WSAEADDRNOTAVAIL;
    case ENETDOWN: return WSAENETDOWN;
    case ENETUNREACH: return WSAENETUNREACH;
    case ECONNABORTED: return WSAECONNABORTED;
    case ECONNRESET: case EPIPE: return WSAECONNRESET;
    case ENOBUFS: case ENOMEM: return WSAENOBUFS;
    case EISCONN: return WSAEISCONN;
    case ENOTCONN: return WSAENOTCONN;
    case ETIMEDOUT: return WSAETIMEDOUT;
    case ECONNREFUSED: return WSAECONNREFUSED;
    case EHOSTUNREACH: return WSAEHOSTUNREACH;
    default: return WSAEINVAL;
  }
}

int Fail(int wsaError) {
  t_lastError = wsaError;
  return SOCKET_ERROR;
}
int FailErrno() { return Fail(ErrnoToWsa(errno)); }

SelectState* Selection(int fd) {
  auto it = Selections().find(fd);
  return it == Selections().end() ? nullptr : &it->second;
}

void Post(int fd, const SelectState& st, long event, int error) {
  if ((st.events & event) == 0) return;
  PostMessage(st.hWnd, st.message, static_cast<WPARAM>(fd), MAKELONG(event, error));
}

int SocketType(int fd) {
  int type = 0;
  socklen_t len = sizeof(type);
  return getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &len) == 0 ? type : 0;
}

void WatchReads(int fd, bool on) {
  SelectState* st = Selection(fd);
  if (st != nullptr && st->readNotifier && st->active) st->readNotifier->setEnabled(on);
}

void WatchWrites(int fd) {
  SelectState* st = Selection(fd);
  if (st != nullptr && st->writeNotifier) st->writeNotifier->setEnabled(true);
}

// Data, a pending connection, or the peer's close.
void OnReadable(int fd) {
  SelectState* st = Selection(fd);
  if (st == nullptr) return;
  st->readNotifier->setEnabled(false);
  if (st->listening) {
    Post(fd, *st, FD_ACCEPT, 0);
    return;
  }
  if (SocketType(fd) != SOCK_STREAM) {
    Post(fd, *st, FD_READ, 0);
    return;
  }
  char byte;
  ssize_t n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  if (n > 0) {
    Post(fd, *st, FD_READ, 0);
  } else if (n == 0) {
    Post(fd, *st, FD_CLOSE, 0);  // the notifier stays off: nothing more will come
  } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
    st->readNotifier->setEnabled(true);
  } else {
    Post(fd, *st, FD_CLOSE, ErrnoToWsa(errno));
  }
}

// The end of a non-blocking connect, or room again after a send would have blocked.
void OnWritable(int fd) {
  SelectState* st = Selection(fd);
  if (st == nullptr) return;
  st->writeNotifier->setEnabled(false);
  if (!st->connecting) {
    Post(fd, *st, FD_WRITE, 0);
    return;
  }
  st->connecting = false;
  int err = 0;
  socklen_t len = sizeof(err);
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
  if (err != 0) {
    int wsa = ErrnoToWsa(err);
    if (st->events & FD_CONNECT)
      Post(fd, *st, FD_CONNECT, wsa);
    else
      Post(fd, *st, FD_CLOSE, wsa);
    return;
  }
  Post(fd, *st, FD_CONNECT, 0);
  Post(fd, *st, FD_WRITE, 0);
  st->active = true;
  WatchReads(fd, true);
}

}  // namespace

int WSAStartup(WORD wVersionRequested, LPWSADATA lpWSAData) {
  const int major = LOBYTE(wVersionRequested);
  const int minor = HIBYTE(wVersionRequested);
  if (major < 1 || (major == 1 && minor < 1)) return WSAVERNOTSUPPORTED;
  if (lpWSAData == nullptr) return WSAEFAULT;
  std::memset(lpWSAData, 0, sizeof(*lpWSAData));
  lpWSAData->wVersion = major > 2 || (major == 2 && minor > 2) ? MAKEWORD(2, 2) : wVersionRequested;
  lpWSAData->wHighVersion = MAKEWORD(2, 2);
  std::strcpy(lpWSAData->szDescription, "Sockets");
  std::strcpy(lpWSAData->szSystemStatus, "Running");
  lpWSAData->iMaxSockets = 0xffff;
  lpWSAData->iMaxUdpDg = 0xffff;
  ++g_startCount;
  return 0;
}

int WSACleanup() {
  if (g_startCount == 0) return Fail(WSANOTINITIALISED);
  --g_startCount;
  return 0;
}

int WSAStartupCount() { return g_startCount; }
int WSAGetLastError() { return t_lastError; }
void WSASetLastError(int error) { t_lastError = error; }

int WSAAsyncSelect(SOCKET s, HWND hWnd, UINT wMsg, long lEvent) {
  const int fd = Fd(s);
  const int type = fd < 0 ? 0 : SocketType(fd);
  if (type == 0) return Fail(WSAENOTSOCK);
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return FailErrno();
  SelectState& st = Selections()[fd];
  st.hWnd = hWnd;
  st.message = wMsg;
  st.events = lEvent;
  if (type != SOCK_STREAM) st.active = true;
  if (!st.readNotifier) {
    st.readNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(st.readNotifier.get(), &QSocketNotifier::activated, [fd] { OnReadable(fd); });
    st.writeNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    st.writeNotifier->setEnabled(st.connecting);
    QObject::connect(st.writeNotifier.get(), &QSocketNotifier::activated, [fd] { OnWritable(fd); });
  }
  st.readNotifier->setEnabled(st.active && lEvent != 0);
  return 0;
}

int closesocket(SOCKET s) {
  const int fd = Fd(s);
  if (fd < 0 || SocketType(fd) == 0) return Fail(WSAENOTSOCK);
  Selections().erase(fd);  // the notifiers go before the descriptor
  return ::close(fd) == 0 ? 0 : FailErrno();
}

namespace winsock {

SOCKET socket(int af, int type, int protocol) {
  const int fd = ::socket(af, type | SOCK_CLOEXEC, protocol);
  if (fd < 0) {
    FailErrno();
    return INVALID_SOCKET;
  }
  return static_cast<SOCKET>(fd);
}

int bind(SOCKET s, const sockaddr* name, int namelen) {
  if (namelen < 0) return Fail(WSAEFAULT);
  return ::bind(Fd(s), name, static_cast<socklen_t>(namelen)) == 0 ? 0 : FailErrno();
}

int listen(SOCKET s, int backlog) {
  const int fd = Fd(s);
  if (::listen(fd, backlog) != 0) return FailErrno();
  if (SelectState* st = Selection(fd)) {
    st->listening = true;
    st->active = true;
    WatchReads(fd, st->events != 0);
  }
  return 0;
}

int connect(SOCKET s, const sockaddr* name, int namelen) {
  const int fd = Fd(s);
  if (namelen < 0) return Fail(WSAEFAULT);
  if (::connect(fd, name, static_cast<socklen_t>(namelen)) == 0) {
    if (SelectState* st = Selection(fd)) {
      st->active = true;
      if (SocketType(fd) == SOCK_STREAM) {
        // Done at once (seldom, even on loopback): report it as a finished connect.
        st->connecting = true;
        WatchWrites(fd);
      }
      WatchReads(fd, st->events != 0);
    }
    return 0;
  }
  if (errno == EINPROGRESS) {
    if (SelectState* st = Selection(fd)) {
      st->connecting = true;
      WatchWrites(fd);
    }
  }
  return FailErrno();
}

SOCKET accept(SOCKET s, sockaddr* addr, int* addrlen) {
  const int fd = Fd(s);
  socklen_t len = addrlen != nullptr && *addrlen > 0 ? static_cast<socklen_t>(*addrlen) : 0;
  const int client = ::accept4(fd, addrlen != nullptr ? addr : nullptr, addrlen != nullptr ? &len : nullptr,
                               SOCK_CLOEXEC);
  const int err = errno;
  WatchReads(fd, true);
  if (client < 0) {
    Fail(ErrnoToWsa(err));
    return INVALID_SOCKET;
  }
  if (addrlen != nullptr) *addrlen = static_cast<int>(len);
  if (SelectState* st = Selection(fd)) {
    const HWND hWnd = st->hWnd;
    const UINT message = st->message;
    const long events = st->events;
    WSAAsyncSelect(static_cast<SOCKET>(client), hWnd, message, events);
    if (SelectState* cs = Selection(client)) {
      cs->active = true;
      WatchReads(client, events != 0);
    }
  }
  return static_cast<SOCKET>(client);
}

int send(SOCKET s, const char* buf, int len, int flags) {
  if (len < 0) return Fail(WSAEINVAL);
  const ssize_t n = ::send(Fd(s), buf, static_cast<size_t>(len), flags | MSG_NOSIGNAL);
  if (n >= 0) return static_cast<int>(n);
  if (errno == EAGAIN || errno == EWOULDBLOCK) WatchWrites(Fd(s));
  return FailErrno();
}

int recv(SOCKET s, char* buf, int len, int flags) {
  if (len < 0) return Fail(WSAEINVAL);
  const ssize_t n = ::recv(Fd(s), buf, static_cast<size_t>(len), flags);
  const int err = errno;
  WatchReads(Fd(s), true);
  if (n >= 0) return static_cast<int>(n);
  return Fail(ErrnoToWsa(err));
}

int sendto(SOCKET s, const char* buf, int len, int flags, const sockaddr* to, int tolen) {
  if (len < 0 || tolen < 0) return Fail(WSAEINVAL);
  const ssize_t n = ::sendto(Fd(s), buf, static_cast<size_t>(len), flags | MSG_NOSIGNAL, to,
                             to != nullptr ? static_cast<socklen_t>(tolen) : 0);
  return n >= 0 ? static_cast<int>(n) : FailErrno();
}

int recvfrom(SOCKET s, char* buf, int len, int flags, sockaddr* from, int* fromlen) {
  if (len < 0) return Fail(WSAEINVAL);
  socklen_t flen = fromlen != nullptr && *fromlen > 0 ? static_cast<socklen_t>(*fromlen) : 0;
  const ssize_t n = ::recvfrom(Fd(s), buf, static_cast<size_t>(len), flags, fromlen != nullptr ? from : nullptr,
                               fromlen != nullptr ? &flen : nullptr);
  const int err = errno;
  WatchReads(Fd(s), true);
  if (n < 0) return Fail(ErrnoToWsa(err));
  if (fromlen != nullptr) *fromlen = static_cast<int>(flen);
  return static_cast<int>(n);
}

}  // namespace winsock
