#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/helpers/MessageBox.h"
#include "core/helpers/SocketHelpers.h"
#include "platform/win/CWnd.h"
#include "platform/win/TestEventLoop.h"
#include "platform/win/WindowApi.h"

namespace {

std::vector<std::wstring> g_shown;

// Records the socket messages it receives.
class CSocketWnd : public CWnd {
 public:
  struct Event {
    UINT message;
    SOCKET socket;
    int event;
  };
  std::vector<Event> events;
  BOOL CreateHidden() { return CreateEx(0, L"Sockets", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  bool Has(UINT message, SOCKET s, int event) const {
    for (const Event& e : events)
      if (e.message == message && e.socket == s && e.event == event) return true;
    return false;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message < WM_USER) return CWnd::WindowProc(message, wParam, lParam);
    events.push_back(Event{message, static_cast<SOCKET>(wParam), WSAGETSELECTEVENT(lParam)});
    return 0;
  }
};

unsigned short PortOf(SOCKET s) {
  sockaddr_in a{};
  socklen_t len = sizeof(a);
  getsockname(static_cast<int>(s), reinterpret_cast<sockaddr*>(&a), &len);
  return ntohs(a.sin_port);
}

// The port a fresh loopback socket gets, free again once it is closed.
std::string FreePort() {
  SOCKET s = winsock::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  winsock::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a));
  const unsigned short port = PortOf(s);
  closesocket(s);
  return std::to_string(port);
}

class SocketHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureEventLoopApplication();
    ASSERT_TRUE(wnd.CreateHidden());
    g_shown.clear();
    saved = MessageBoxServices();
    MessageBoxServices().PresentPlain = [](LPCWSTR text, LPCWSTR, UINT) {
      g_shown.push_back(text);
      return IDOK;
    };
  }
  void TearDown() override {
    for (SOCKET s : open) closesocket(s);
    wnd.DestroyWindow();
    MessageBoxServices() = saved;
  }
  SOCKET Track(SOCKET s) {
    if (s != INVALID_SOCKET) open.push_back(s);
    return s;
  }
  CSocketWnd wnd;
  std::vector<SOCKET> open;
  CMessageBoxServices saved;
};

TEST(SocketAddress, DottedTextFillsTheBytesInOrder) {
  struct Case {
    const char* text;
    unsigned char bytes[4];
  };
  const Case kCases[] = {
      {"10.0.0.7", {10, 0, 0, 7}},
      {"127.0.0.1", {127, 0, 0, 1}},
      {nullptr, {0, 0, 0, 0}},
      {"", {0, 0, 0, 0}},
      {"192.168", {192, 168, 0, 0}},         // missing parts are 0
      {"1.2.3.4.5", {1, 2, 3, 4}},           // at most four parts
      {"256.1.2.3", {0, 1, 2, 3}},           // the low byte of each part
  };
  for (const Case& c : kCases) {
    const in_addr a = socket_address_from_text(c.text);
    EXPECT_EQ(std::memcmp(&a.s_addr, c.bytes, 4), 0) << (c.text ? c.text : "(null)");
  }
}

TEST_F(SocketHelpersTest, LibraryStartsOnce) {
  ASSERT_EQ(InitSocketLibrary(), 1);
  const int count = WSAStartupCount();
  EXPECT_EQ(InitSocketLibrary(), 1);
  EXPECT_NE(Track(open_udp_socket(wnd.m_hWnd, "0", "127.0.0.1", "127.0.0.1", "9")), INVALID_SOCKET);
  EXPECT_EQ(WSAStartupCount(), count);
}

// A server accepts a client of the helpers; both report through the TCP/IP message.
TEST_F(SocketHelpersTest, TcpServerAndClientMeetOnLoopback) {
  const std::string port = FreePort();
  SOCKET server = Track(open_tcpip_socket(wnd.m_hWnd, 1, port.c_str(), "127.0.0.1", nullptr));
  ASSERT_NE(server, INVALID_SOCKET);
  SOCKET client = Track(open_tcpip_socket(wnd.m_hWnd, 0, port.c_str(), nullptr, "127.0.0.1"));
  ASSERT_NE(client, INVALID_SOCKET);
  ASSERT_TRUE(RunEventLoopUntil([&] { return wnd.Has(WM_TCPIP_SOCKET_EVENT, server, FD_ACCEPT); }, 3000));
  SOCKET accepted = Track(winsock::accept(server, nullptr, nullptr));
  ASSERT_NE(accepted, INVALID_SOCKET);
  ASSERT_TRUE(RunEventLoopUntil([&] { return wnd.Has(WM_TCPIP_SOCKET_EVENT, client, FD_WRITE); }, 3000));
  ASSERT_EQ(winsock::send(accepted, "ok", 2, 0), 2);
  ASSERT_TRUE(RunEventLoopUntil([&] { return wnd.Has(WM_TCPIP_SOCKET_EVENT, client, FD_READ); }, 3000));
  EXPECT_TRUE(g_shown.empty());
}

// A client towards a port that refuses still gets its socket; the refusal comes later.
TEST_F(SocketHelpersTest, RefusingPortStillGivesTheClientSocket) {
  const std::string port = FreePort();
  SOCKET client = Track(open_tcpip_socket(wnd.m_hWnd, 0, port.c_str(), nullptr, "127.0.0.1"));
  if (client == INVALID_SOCKET) {
    ASSERT_EQ(g_shown.size(), 1u);  // refused at once
    return;
  }
  ASSERT_TRUE(RunEventLoopUntil([&] { return wnd.Has(WM_TCPIP_SOCKET_EVENT, client, FD_CLOSE); }, 3000));
  EXPECT_TRUE(g_shown.empty());
}

// Each datagram socket is bound to its own port and connected to the other's.
TEST_F(SocketHelpersTest, UdpPeersExchangeDatagrams) {
  const std::string portA = FreePort();
  const std::string portB = FreePort();
  SOCKET a = Track(open_udp_socket(wnd.m_hWnd, portA.c_str(), "127.0.0.1", "127.0.0.1", portB.c_str()));
  ASSERT_NE(a, INVALID_SOCKET);
  SOCKET b = Track(open_udp_socket(wnd.m_hWnd, portB.c_str(), "127.0.0.1", "127.0.0.1", portA.c_str()));
  ASSERT_NE(b, INVALID_SOCKET);
  ASSERT_EQ(winsock::send(b, "hit", 3, 0), 3);
  ASSERT_TRUE(RunEventLoopUntil([&] { return wnd.Has(WM_UDP_SOCKET_EVENT, a, FD_READ); }, 3000));
  char buf[8] = {};
  EXPECT_EQ(winsock::recv(a, buf, sizeof(buf), 0), 3);
  EXPECT_TRUE(g_shown.empty());
}

// A port already taken: the operator sees the bind failure with the error number.
TEST_F(SocketHelpersTest, BindFailureIsShownAndNoSocketReturned) {
  const std::string port = FreePort();
  ASSERT_NE(Track(open_tcpip_socket(wnd.m_hWnd, 1, port.c_str(), "127.0.0.1", nullptr)), INVALID_SOCKET);
  EXPECT_EQ(open_tcpip_socket(wnd.m_hWnd, 1, port.c_str(), "127.0.0.1", nullptr), INVALID_SOCKET);
  ASSERT_EQ(g_shown.size(), 1u);
  EXPECT_NE(g_shown[0].find(std::to_wstring(WSAEADDRINUSE)), std::wstring::npos) << g_shown[0];
}

}  // namespace
