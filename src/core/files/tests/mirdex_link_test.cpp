// The outside program's link over loopback: a scripted peer drives a fake machine.
#include "core/files/MirdexLink.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/callbacks/ProfileWrites.h"
#include "core/helpers/MessageBox.h"
#include "core/program/part_program.h"
#include "core/program/tests/TempDir.h"
#include "core/settings/SettingReads.h"

namespace {

struct FakeMachine : CMirdexMachine {
  std::vector<std::string> log;
  int executing = 0;
  bool tip = true;
  int requests = 0;
  double move = 10, touch = 1, unit = 1.0;
  int ExecuteMode() override { return executing; }
  void DeleteRequests() override { requests = 0; }
  bool HasRequests() override { return requests > 0; }
  void GoManual() override { log.push_back("manual"); }
  void StopProbe() override { log.push_back("stop"); }
  bool HasActiveTip() override { return tip; }
  bool HasWrist() override { return false; }
  double ProbeRadius() override { return 1.0; }
  bool QueueMoveAbsolute(const CPoint3& p) override { return Note("move", p); }
  bool QueueMeasurePoint(const CPoint3& t, const CPoint3& a, double prehit, double) override {
    char text[128];
    std::snprintf(text, sizeof text, " approach %g %g %g prehit %g", a.x, a.y, a.z, prehit);
    return Note("measure", t, text);
  }
  bool QueueWristMove(double a, double b) override { return a == 0 && b == 0 && Note("wrist", CPoint3(a, b, 0)); }
  bool QueueTableMove(double d) override { return Note("table", CPoint3(d, 0, 0)); }
  bool QueueReadPosition() override { return Note("read", CPoint3()); }
  bool QueueManualHit(const CString&) override { return Note("hit", CPoint3()); }
  bool QueueGoManual() override { return Note("go manual", CPoint3()); }
  int ToolSlots() override { return 4; }
  double MoveSpeed() override { return move; }
  double TouchSpeed() override { return touch; }
  void SetSpeeds(double m, double t) override { move = m, touch = t; }
  double UnitFactor() override { return unit; }
  void SetUnitFactor(double f) override { unit = f; }
  bool AskOperator(const CString& prompt, CString& answer) override {
    answer = L"YES";
    return true;
  }
  void ShowStatus(const CString&) override {}
  bool Note(const char* what, const CPoint3& p, const std::string& more = std::string()) {
    char text[128];
    std::snprintf(text, sizeof text, "%s %g %g %g", what, p.x, p.y, p.z);
    log.push_back(text + more);
    ++requests;
    return true;
  }
};

FakeMachine* machine = nullptr;

class MirdexLinkTest : public ::testing::Test {
 protected:
  // One settings store for the whole test program (both suites): the store keeps its
  // folder once opened, so the folder lives until the program ends.
  static void SetUpTestSuite() {
    static TempDir folder;
    setenv("VTX_REGISTRY_DIR", folder.Path("registry").c_str(), 1);
  }
  void SetUp() override {
    port = 20000 + static_cast<int>(getpid() % 20000);
    // The link's settings as the start-up registers them.
    RegisterSetting(L"Mirdex", L"MirdexTCPIPPort", L"55555", 19, TRUE, TRUE);
    RegisterSetting(L"Mirdex", L"MirdexUseCheckSum", L"0", 5, TRUE, TRUE);
    RegisterSetting(L"Mirdex", L"MirdexAddress", L"127.0.0.1", 19, TRUE, TRUE);
    RegisterSetting(L"Mirdex", L"MirdexPeerAddress", L"127.0.0.1", 19, TRUE, TRUE);
    VTXWriteProfileString(L"Mirdex", L"MirdexTCPIPPort", CString::FromUtf8(std::to_string(port)).GetString());
    VTXWriteProfileString(L"Mirdex", L"MirdexUseCheckSum", L"0");
    VTXWriteProfileString(L"Mirdex", L"MirdexPeerAddress", L"127.0.0.1");
    machine = &fake;
    MirdexServices().MachineOf = [](CVTXpart_program*) -> CMirdexMachine* { return machine; };
  }
  void TearDown() override {
    if (peer >= 0) ::close(peer);
    MirdexServices() = CMirdexServices();
    machine = nullptr;
  }
  void Connect() {
    peer = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(link.ListeningPort()));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    ASSERT_EQ(connect(peer, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    link.Poll(500);
  }
  // Sends one message and answers what came back.
  std::string Say(const std::string& text) {
    ::send(peer, text.data(), text.size(), 0);
    link.Poll(500);
    char reply[512];
    timeval wait{0, 200000};
    setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    const ssize_t n = ::recv(peer, reply, sizeof reply, 0);
    return n > 0 ? std::string(reply, static_cast<size_t>(n)) : std::string();
  }

  int port = 0;
  int peer = -1;
  FakeMachine fake;
  CVTXpart_program program;
  CMirdexLink link{&program};
};

TEST(MirdexFrames, ChecksumsCutsAndMessageEnds) {
  EXPECT_EQ(CMirdexLink::Frame(L"CS", true), "CS10\r");
  EXPECT_EQ(CMirdexLink::Frame(L"CS", false), "CS\r");
  EXPECT_EQ(CMirdexLink::Frame(CString(L'A', 100), false), std::string(79, 'A') + "\r");
  EXPECT_EQ(CMirdexLink::Frame(L"\x01", true).substr(1), "01\r");  // a blank digit becomes 0

  std::string buffer = "MPX1Y2Z3\rCF\r\x03rest";
  std::string message;
  EXPECT_TRUE(CMirdexLink::TakeMessage(buffer, message));
  EXPECT_EQ(message, "MPX1Y2Z3");
  EXPECT_TRUE(CMirdexLink::TakeMessage(buffer, message));
  EXPECT_EQ(message, "CF");
  EXPECT_TRUE(CMirdexLink::TakeMessage(buffer, message));
  EXPECT_EQ(message, "\x03");
  EXPECT_FALSE(CMirdexLink::TakeMessage(buffer, message));
  std::string flood(CMirdexLink::MAX_MESSAGE + 1, 'A');
  EXPECT_FALSE(CMirdexLink::TakeMessage(flood, message));
  EXPECT_TRUE(flood.empty());  // an endless line is dropped, not kept growing
}

TEST_F(MirdexLinkTest, APeerMovesAndMeasuresOverLoopback) {
  ASSERT_TRUE(link.Open());
  Connect();
  EXPECT_EQ(Say("MPX1Y2Z3\r"), "");  // outside remote mode nothing but CH is answered
  EXPECT_EQ(Say("xxCH\r"), "CR\r");
  EXPECT_TRUE(link.IsRemote());
  EXPECT_EQ(Say("mpx1y2z3\r"), "CS\r");  // lower case is understood
  fake.requests = 0;
  EXPECT_EQ(Say("MMX1Y2Z0\r"), "");
  CPoint3 hit(1, 2, 0.1);
  link.RequestCompleted(&hit);
  char reply[128] = {};
  ::recv(peer, reply, sizeof reply - 1, 0);
  EXPECT_EQ(std::string(reply), "CLX1.000000Y2.000000Z0.100000\r");
  EXPECT_EQ(Say("QB\bX\r"), "EFIllegal command received = QX\r");  // a backspace takes the character before it
  EXPECT_EQ(Say("AO\r"), "");
  EXPECT_EQ(Say("MS150\r"), "CS\r");
  EXPECT_EQ(fake.move, 50);
  EXPECT_EQ(Say("PS0\r"), "CS\r");
  EXPECT_EQ(fake.touch, 2);
  EXPECT_EQ(Say("TC4\r"), "CS\r");
  EXPECT_EQ(Say("TC5\r"), "EFIllegal tool slot number requested\r");
  EXPECT_EQ(Say("SRR\r"), "CS\r");
  Say("RP1.5707963\r");
  const std::vector<std::string> expected = {"manual", "move 1 2 3", "measure 1 2 0 approach 0 0 1 prehit 2",
                                             "table 90 0 0"};
  ASSERT_GE(fake.log.size(), expected.size());
  EXPECT_EQ(fake.log[0], expected[0]);
  EXPECT_EQ(fake.log[1], expected[1]);
  EXPECT_EQ(fake.log[2], expected[2]);
  EXPECT_EQ(fake.log.back().substr(0, 8), "table 90");
  fake.requests = 1;
  EXPECT_EQ(Say("CF\r"), "");  // requests still queued: the end waits
  fake.requests = 0;
  EXPECT_TRUE(link.EndRemoteMode());
  EXPECT_FALSE(link.IsRemote());
  EXPECT_EQ(fake.move, 10);  // the speeds of before remote mode are back
}

TEST_F(MirdexLinkTest, WrongChecksumsMoveNothing) {
  VTXWriteProfileString(L"Mirdex", L"MirdexUseCheckSum", L"1");
  ASSERT_TRUE(link.Open());
  Connect();
  const std::string start = CMirdexLink::Frame(L"CH", true);
  EXPECT_EQ(Say(start), CMirdexLink::Frame(L"CR", true));
  const std::string good = CMirdexLink::Frame(L"MPX1Y2Z3", true);
  std::string bad = good;
  bad[bad.size() - 2] = bad[bad.size() - 2] == '0' ? '1' : '0';
  fake.log.clear();
  EXPECT_EQ(Say(bad), CMirdexLink::Frame(L"EFChecksum error", true));
  EXPECT_TRUE(fake.log.empty());
  EXPECT_EQ(Say(good), CMirdexLink::Frame(L"CS", true));
  ASSERT_EQ(fake.log.size(), 1u);
  EXPECT_EQ(fake.log[0], "move 1 2 3");
}

TEST_F(MirdexLinkTest, OnlyTheConfiguredPeerIsTaken) {
  VTXWriteProfileString(L"Mirdex", L"MirdexPeerAddress", L"127.0.0.2");
  ASSERT_TRUE(link.Open());
  Connect();
  EXPECT_EQ(Say("CH\r"), "");
  EXPECT_FALSE(link.IsRemote());
  EXPECT_TRUE(fake.log.empty());
}

TEST_F(MirdexLinkTest, CancelStopsTheProbeAndTheRun) {
  ASSERT_TRUE(link.Open());
  Connect();
  Say("CH\r");
  fake.requests = 3;
  EXPECT_EQ(Say("MP\x03"), "");
  EXPECT_EQ(fake.log.back(), "stop");
  EXPECT_EQ(fake.requests, 0);
}

// The same link over a serial line: a pseudo terminal stands for the port.
class MirdexSerialTest : public MirdexLinkTest {
 protected:
  void SetUp() override {
    MirdexLinkTest::SetUp();
    RegisterSetting(L"Mirdex", L"MirdexCommPort", L"0", 5, TRUE, TRUE);
    VTXWriteProfileString(L"Mirdex", L"MirdexTCPIPPort", L"0");  // no TCP/IP port: the serial line
    VTXWriteProfileString(L"Mirdex", L"MirdexCommPort", L"3");
    master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    std::filesystem::create_symlink(ptsname(master), ports.Path("COM3"));
    setenv("VTX_SERIAL_DIR", ports.Path("").c_str(), 1);
    savedBoxes = MessageBoxServices();
    MessageBoxServices().PresentPlain = [](LPCWSTR text, LPCWSTR, UINT) {
      reports.push_back(text);
      return IDOK;
    };
    reports.clear();
  }
  void TearDown() override {
    link.Close();
    if (master >= 0) ::close(master);
    unsetenv("VTX_SERIAL_DIR");
    MessageBoxServices() = savedBoxes;
    MirdexLinkTest::TearDown();
  }
  std::string Line(const std::string& text) {
    if (!text.empty()) EXPECT_EQ(::write(master, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    link.Poll(500);
    std::string reply;
    char block[256];
    pollfd in{master, POLLIN, 0};
    while (::poll(&in, 1, 100) > 0) {
      const ssize_t n = ::read(master, block, sizeof block);
      if (n <= 0) break;
      reply.append(block, static_cast<size_t>(n));
    }
    return reply;
  }

  TempDir ports;
  int master = -1;
  CMessageBoxServices savedBoxes;
  static std::vector<CString> reports;
};
std::vector<CString> MirdexSerialTest::reports;

TEST_F(MirdexSerialTest, APeerMovesOverTheSerialLine) {
  ASSERT_TRUE(link.Open());
  EXPECT_TRUE(link.IsSerial());
  EXPECT_EQ(link.ListeningPort(), 0);
  EXPECT_EQ(Line("CH\r"), "CR\r");
  // Two messages at once are both handled; a backspace takes the character before it.
  EXPECT_EQ(Line("MPX1Y2Z3\rSHX\bI\r"), "CS\rCS\r");
  ASSERT_FALSE(fake.log.empty());
  EXPECT_EQ(fake.log.back(), "move 1 2 3");
  EXPECT_EQ(fake.unit, 1.0);
  EXPECT_TRUE(reports.empty());
}

TEST_F(MirdexSerialTest, ChecksumsAndASilentLine) {
  VTXWriteProfileString(L"Mirdex", L"MirdexUseCheckSum", L"1");
  ASSERT_TRUE(link.Open());
  EXPECT_EQ(Line(CMirdexLink::Frame(L"CH", true)), CMirdexLink::Frame(L"CR", true));
  fake.log.clear();
  EXPECT_EQ(Line(CMirdexLink::Frame(L"MPX1Y2Z3", true)), CMirdexLink::Frame(L"CS", true));
  ASSERT_EQ(fake.log.size(), 1u);
  EXPECT_EQ(fake.log[0], "move 1 2 3");
  // A message that stops in the middle is dropped after the line stayed silent.
  link.SerialTimeoutMs = 200;
  fake.log.clear();
  EXPECT_EQ(Line("MPX4"), "");
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_TRUE(fake.log.empty());
}

TEST_F(MirdexSerialTest, APortThatCannotBeOpenedOpensNoLink) {
  VTXWriteProfileString(L"Mirdex", L"MirdexCommPort", L"7");
  EXPECT_FALSE(link.Open());
  EXPECT_FALSE(link.IsSerial());
}

}  // namespace
