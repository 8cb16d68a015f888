#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstring>
#include <vector>

#include "platform/net/WinSock.h"
#include "platform/win/CWnd.h"
#include "platform/win/TestEventLoop.h"
#include "platform/win/WindowApi.h"

namespace {

constexpr UINT kSocketMessage = WM_USER + 275;

struct Event {
  SOCKET socket;
  int event;
  int error;
};

// Records the socket messages it receives.
class CSocketWnd : public CWnd {
 public:
  std::vector<Event> events;
  BOOL CreateHidden() { return CreateEx(0, L"Sockets", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  bool Has(SOCKET s, int event) const {
    for (const Event& e : events)
      if (e.socket == s && e.event == event) return true;
    return false;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != kSocketMessage) return CWnd::WindowProc(message, wParam, lParam);
    events.push_back(Event{static_cast<SOCKET>(wParam), WSAGETSELECTEVENT(lParam), WSAGETSELECTERROR(lParam)});
    return 0;
  }
};

sockaddr_in Loopback(unsigned short port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

unsigned short PortOf(SOCKET s) {
  sockaddr_in a{};
  socklen_t len = sizeof(a);
  getsockname(static_cast<int>(s), reinterpret_cast<sockaddr*>(&a), &len);
  return ntohs(a.sin_port);
}

class WinSockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureEventLoopApplication();
    ASSERT_TRUE(wnd.CreateHidden());
  }
  void TearDown() override {
    for (SOCKET s : open) closesocket(s);
    wnd.DestroyWindow();
  }
  SOCKET Track(SOCKET s) {
    if (s != INVALID_SOCKET) open.push_back(s);
    return s;
  }
  CSocketWnd wnd;
  std::vector<SOCKET> open;
};

TEST_F(WinSockTest, StartupChecksTheVersion) {
  WSADATA data;
  const int before = WSAStartupCount();
  EXPECT_EQ(WSAStartup(257, &data), 0);
  EXPECT_EQ(data.wVersion, 257);
  EXPECT_EQ(WSAStartupCount(), before + 1);
  EXPECT_EQ(WSAStartup(MAKEWORD(0, 9), &data), WSAVERNOTSUPPORTED);
  EXPECT_EQ(WSACleanup(), 0);
  EXPECT_EQ(WSAStartupCount(), before);
}

// A listening socket reports the connection, the accepted socket the data, and the
// peer's close comes as FD_CLOSE.
TEST_F(WinSockTest, StreamEventsArriveAsWindowMessages) {
  const long all = FD_READ | FD_WRITE | FD_ACCEPT | FD_CLOSE;
  SOCKET server = Track(winsock::socket(AF_INET, SOCK_STREAM, 0));
  ASSERT_NE(server, INVALID_SOCKET);
  ASSERT_EQ(WSAAsyncSelect(server, wnd.m_hWnd, kSocketMessage, all), 0);
  sockaddr_in any = Loopback(0);
  ASSERT_EQ(winsock::bind(server, reinterpret_cast<sockaddr*>(&any), sizeof(any)), 0);
  ASSERT_EQ(winsock::listen(server, 5), 0);

  SOCKET client = Track(winsock::socket(AF_INET, SOCK_STREAM, 0));
  ASSERT_EQ(WSAAsyncSelect(client, wnd.m_hWnd, kSocketMessage, all), 0);
  sockaddr_in to = Loopback(PortOf(server));
  const int rc = winsock::connect(client, reinterpret_cast<sockaddr*>(&to), sizeof(to));
  EXPECT_TRUE(rc == 0 || WSAGetLastError() == WSAEWOULDBLOCK);

  ASSERT_TRUE(RunEventLoopUntil([&] { return wnd.Has(server, FD_ACCEPT) && wnd.Has(client, FD_WRITE); }, 3000));
  SOCKET accepted = Track(winsock::accept(server, nullptr, nullptr));
  ASSERT_NE(accepted, INVALID_SOCKET);

  ASSERT_EQ(winsock::send(client, "probe", 5, 0), 5);
  ASSERT_TRUE(RunEventLoopUntil([&] { return wnd.Has(accepted, FD_READ); }, 3000));
  char buf[16] = {};
  EXPECT_EQ(winsock::recv(accepted, buf, sizeof(buf), 0), 5);
  EXPECT_STREQ(buf, "probe");

  // Nothing more to read: the next recv would block.
  EXPECT_EQ(winsock::recv(accepted, buf, sizeof(buf), 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);

  ASSERT_EQ(closesocket(client), 0);
  open.erase(open.begin() + 1);
  ASSERT_TRUE(RunEventLoopUntil([&] { return wnd.Has(accepted, FD_CLOSE); }, 3000));
}

// A refused connect is reported through the window, with the error number.
TEST_F(WinSockTest, RefusedConnectIsReportedLater) {
  SOCKET probe = winsock::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in any = Loopback(0);
  ASSERT_EQ(winsock::bind(probe, reinterpret_cast<sockaddr*>(&any), sizeof(any)), 0);
  const unsigned short freePort = PortOf(probe);
  closesocket(probe);  // bound but never listening: the port refuses

  SOCKET client = Track(winsock::socket(AF_INET, SOCK_STREAM, 0));
  ASSERT_EQ(WSAAsyncSelect(client, wnd.m_hWnd, kSocketMessage, FD_READ | FD_WRITE | FD_CLOSE), 0);
  sockaddr_in to = Loopback(freePort);
  ASSERT_EQ(winsock::connect(client, reinterpret_cast<sockaddr*>(&to), sizeof(to)), SOCKET_ERROR);
  const int err = WSAGetLastError();
  if (err == WSAEWOULDBLOCK) {
    ASSERT_TRUE(RunEventLoopUntil([&] { return wnd.Has(client, FD_CLOSE); }, 3000));
    EXPECT_EQ(wnd.events.back().error, WSAECONNREFUSED);
    EXPECT_FALSE(wnd.Has(client, FD_WRITE));
  } else {
    EXPECT_EQ(err, WSAECONNREFUSED);
  }
}

TEST_F(WinSockTest, DatagramsArriveAsReadEvents) {
  SOCKET a = Track(winsock::socket(AF_INET, SOCK_DGRAM, 0));
  SOCKET b = Track(winsock::socket(AF_INET, SOCK_DGRAM, 0));
  ASSERT_EQ(WSAAsyncSelect(a, wnd.m_hWnd, kSocketMessage, FD_READ), 0);
  sockaddr_in any = Loopback(0);
  ASSERT_EQ(winsock::bind(a, reinterpret_cast<sockaddr*>(&any), sizeof(any)), 0);
  sockaddr_in to = Loopback(PortOf(a));
  ASSERT_EQ(winsock::sendto(b, "xyz", 3, 0, reinterpret_cast<sockaddr*>(&to), sizeof(to)), 3);
  ASSERT_TRUE(RunEventLoopUntil([&] { return wnd.Has(a, FD_READ); }, 3000));
  char buf[8] = {};
  sockaddr_in from{};
  int fromLen = sizeof(from);
  EXPECT_EQ(winsock::recvfrom(a, buf, sizeof(buf), 0, reinterpret_cast<sockaddr*>(&from), &fromLen), 3);
  EXPECT_EQ(ntohs(from.sin_port), PortOf(b));
}

TEST(WinSock, CallsOnWhatIsNotASocketFail) {
  EXPECT_EQ(WSAAsyncSelect(INVALID_SOCKET, nullptr, kSocketMessage, FD_READ), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
  EXPECT_EQ(closesocket(INVALID_SOCKET), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
}

}  // namespace
