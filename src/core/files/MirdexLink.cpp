#include "core/files/MirdexLink.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <chrono>

#include "core/helpers/MessageBox.h"
#include "core/helpers/ProfileSettings.h"
#include "platform/crt/WideCrt.h"

namespace {

constexpr char ETX = 3;
const wchar_t* const kSection = L"Mirdex";

// Commands the outside program may send that need nothing from this program.
const char* const kIgnored[] = {"AC", "AD", "AM", "AO", "AP", "BM", "BP", "BZ", "CO", "EC", "GC", "GM", "GP", "HC",
                                "IC", "LC", "ME", "PK", "PQ", "QA", "QF", "QR", "QS", "RD", "SF", "VV", "ZA", "ZC",
                                "ZZ", "FN", "FT", "DT", "AB", "BB", "GB", "GW", "SB", "UT", "DP", "GS", "GT", "PT",
                                "QE", "RS", "SD", "SE", "SL", "SN", "SP", "SW", "SX", "TR", "RC", "TU", "SO", "TD",
                                "TE", "TS"};

std::string Narrow(const CString& text) {
  // The wire carries one byte a character.
  std::string out;
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    out += c < 256 ? static_cast<char>(c) : '?';
  }
  return out;
}

CString Wide(const std::string& text) {
  CString out;
  for (unsigned char c : text) out += static_cast<wchar_t>(c);
  return out;
}

CString Coordinates(const wchar_t* prefix, const CPoint3& p) {
  CString s;
  s.Format(L"%sX%lfY%lfZ%lf", prefix, p.x, p.y, p.z);
  return s;
}

void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }

}  // namespace

CMirdexServices& MirdexServices() {
  static CMirdexServices services;
  return services;
}

CMirdexLink::CMirdexLink(CVTXpart_program* program) : m_program(program) {}

CMirdexLink::~CMirdexLink() { Close(); }

bool CMirdexLink::Open() {
  if (m_listen >= 0) return true;
  m_checksum = -1;
  if (m_serial) return true;
  const CString portText = VTXGetProfileString(kSection, L"MirdexTCPIPPort", L"55555");
  const int port = _wtoi(portText.GetString());
  if (portText.IsEmpty() || port <= 0) return OpenSerial();
  if (port > 65535) return false;
  CString address = VTXGetProfileString(kSection, L"MirdexAddress", L"127.0.0.1");
  if (address.IsEmpty()) address = L"127.0.0.1";
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, Narrow(address).c_str(), &local.sin_addr) != 1) return false;
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  const int yes = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 || listen(fd, 1) != 0) {
    ::close(fd);
    return false;
  }
  SetNonBlocking(fd);
  m_listen = fd;
  return true;
}

bool CMirdexLink::OpenSerial() {
  m_checksum = -1;
  const int port = VTXGetProfileInt(kSection, L"MirdexCommPort", 0);
  COMMINFO* info = CreateCommInfo(nullptr, port, 1, 0, 4096, nullptr, 0, 0);
  if (!info) return false;
  info->BaudRate = 9600;
  info->ByteSize = 8;
  info->Parity = SERX_NOPARITY;
  info->StopBits = SERX_ONESTOPBIT;
  if (!OpenCommConnection(info)) {
    DestroyCommInfo(info);
    return false;
  }
  m_serial = info;
  return true;
}

void CMirdexLink::Report(UINT messageId) {
  CString text;
  text.LoadString(messageId);
  VTXMessageBox(m_program, text.GetString(), MB_OK | MB_ICONEXCLAMATION);
}

void CMirdexLink::Close() {
  if (m_serial) {
    if (m_serial->Connected) CloseCommConnection(m_serial);
    DestroyCommInfo(m_serial);
    m_serial = nullptr;
  }
  if (m_connection >= 0) ::close(m_connection);
  if (m_listen >= 0) ::close(m_listen);
  m_connection = m_listen = -1;
  m_buffer.clear();
}

int CMirdexLink::ListeningPort() const {
  if (m_listen < 0) return 0;
  sockaddr_in local{};
  socklen_t length = sizeof local;
  if (getsockname(m_listen, reinterpret_cast<sockaddr*>(&local), &length) != 0) return 0;
  return ntohs(local.sin_port);
}

void CMirdexLink::Poll(int timeoutMs) {
  if (m_serial) {
    pollfd line{m_serial->Handle, POLLIN, 0};
    if (::poll(&line, 1, timeoutMs) > 0 && GetCommEvent(m_serial) == SERX_EV_RXCHAR) ReadSerial();
    return;
  }
  pollfd fds[2] = {{m_listen, POLLIN, 0}, {m_connection, POLLIN, 0}};
  if (::poll(fds, 2, timeoutMs) <= 0) return;
  if (m_listen >= 0 && (fds[0].revents & POLLIN)) {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    const int fd = accept(m_listen, reinterpret_cast<sockaddr*>(&peer), &length);
    if (fd >= 0) {
      // Only the configured peer may drive the machine.
      const CString allowed = VTXGetProfileString(kSection, L"MirdexPeerAddress", L"127.0.0.1");
      in_addr wanted{};
      const bool known = inet_pton(AF_INET, Narrow(allowed).c_str(), &wanted) == 1;
      if (!known || wanted.s_addr != peer.sin_addr.s_addr || m_connection >= 0) {
        ::close(fd);
      } else {
        SetNonBlocking(fd);
        m_connection = fd;
        m_buffer.clear();
      }
    }
  }
  if (m_connection >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
    char block[512];
    const ssize_t got = recv(m_connection, block, sizeof block, 0);
    if (got <= 0) {
      if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
        ::close(m_connection);
        m_connection = -1;
        m_buffer.clear();
        // The peer went away: remote mode ends without a reply.
        if (m_remote)
          if (CMirdexMachine* machine = MirdexServices().MachineOf ? MirdexServices().MachineOf(m_program) : nullptr) {
            machine->GoManual();
            if (m_savedUnit != 0.0) {
              machine->SetUnitFactor(m_savedUnit);
              machine->SetSpeeds(m_savedMove, m_savedTouch);
            }
            m_savedUnit = 0.0;
          }
        m_remote = false;
      }
      return;
    }
    m_buffer.append(block, static_cast<size_t>(got));
    std::string message;
    while (TakeMessage(m_buffer, message)) Receive(message);
  }
}

void CMirdexLink::ReadSerial() {
  using Clock = std::chrono::steady_clock;
  for (;;) {
    std::string message;
    bool ended = false, overflow = false;
    Clock::time_point last = Clock::now();
    while (!ended) {
      char c = 0;
      if (ReadCommBlock(m_serial, &c, 1) == 1) {
        last = Clock::now();
        if (c == '\r') {
          ended = true;
        } else {
          message += c;
          ended = c == ETX;
          if (message.size() > MAX_MESSAGE) {
            // A line past the bound is read to its end and dropped whole.
            overflow = true;
            message.clear();
          }
        }
        continue;
      }
      if (message.empty() && !overflow) return;  // the line is idle
      const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - last).count();
      if (waited >= SerialTimeoutMs) {
        Report(4743);
        return;
      }
      pollfd line{m_serial->Handle, POLLIN, 0};
      ::poll(&line, 1, static_cast<int>(SerialTimeoutMs - waited));
    }
    if (!overflow) Receive(message);
  }
}

unsigned CMirdexLink::Checksum(const std::string& text) {
  unsigned sum = 0;
  for (unsigned char c : text) sum ^= c;
  return sum & 0xFF;
}

std::string CMirdexLink::Frame(const CString& text, bool checksum) {
  std::string out = Narrow(text.Left(MAX_SENT));
  if (checksum) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%2X", Checksum(out));
    for (int i = 0; i < 2; ++i)
      if (digits[i] == ' ') digits[i] = '0';
    out.append(digits, 2);
  }
  out += '\r';
  return out;
}

bool CMirdexLink::TakeMessage(std::string& buffer, std::string& message) {
  const size_t cr = buffer.find('\r');
  if (cr != std::string::npos) {
    message = buffer.substr(0, cr);
    buffer.erase(0, cr + 1);
  } else if (const size_t etx = buffer.find(ETX); etx != std::string::npos) {
    message = buffer.substr(0, etx + 1);
    buffer.erase(0, etx + 1);
  } else {
    if (buffer.size() > MAX_MESSAGE) buffer.clear();
    return false;
  }
  // A message past the bound is dropped whole.
  if (message.size() > MAX_MESSAGE) message.clear();
  return true;
}

bool CMirdexLink::UseChecksum() {
  if (m_checksum == -1) m_checksum = VTXGetProfileInt(kSection, L"MirdexUseCheckSum", 0);
  return m_checksum > 0;
}

void CMirdexLink::Send(const CString& text) {
  if (text.IsEmpty()) return;
  const std::string framed = Frame(text, UseChecksum());
  if (Sent) Sent(framed);
  if (m_serial) {
    if (!WriteCommBlock(m_serial, framed.data(), static_cast<DWORD>(framed.size()))) Report(5637);
    return;
  }
  if (m_connection < 0) return;
  size_t done = 0;
  while (done < framed.size()) {
    const ssize_t n = ::send(m_connection, framed.data() + done, framed.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd out{m_connection, POLLOUT, 0};
      if (::poll(&out, 1, 1000) > 0) continue;
    }
    Report(5637);
    break;
  }
}

void CMirdexLink::Receive(const std::string& raw) {
  CMirdexMachine* machine = MirdexServices().MachineOf ? MirdexServices().MachineOf(m_program) : nullptr;
  std::string message = raw;
  if (message.find(ETX) != std::string::npos) {
    if (machine) Cancel(machine);
    return;
  }
  if (UseChecksum()) {
    // The two last characters are the checksum of the rest; a wrong one moves nothing.
    if (message.size() < 2) return;
    const std::string digits = message.substr(message.size() - 2);
    message.resize(message.size() - 2);
    char* end = nullptr;
    const unsigned long stated = std::strtoul(digits.c_str(), &end, 16);
    if (!end || *end || stated != Checksum(message)) {
      Send(L"EFChecksum error");
      return;
    }
  }
  std::string clean;
  for (char c : message) {
    if (c == '\n') continue;
    if (c == '\b') {
      if (!clean.empty()) clean.pop_back();
      continue;
    }
    clean += c;
  }
  if (clean.size() < 2) return;
  const CString received = Wide(clean);
  CString upper = received;
  upper.MakeUpper();
  if (!machine) {
    if (m_remote || upper.Find(L"CH") >= 0) Send(L"EFNo machine is connected");
    return;
  }
  if (!m_remote) {
    if (upper.Find(L"CH") < 0) return;
    if (machine->ExecuteMode()) {
      Send(L"EFVeltrix is executing on the CMM");
      return;
    }
    StartRemoteMode(machine);
    return;
  }
  Dispatch(machine, upper, received);
}

void CMirdexLink::StartRemoteMode(CMirdexMachine* machine) {
  machine->DeleteRequests();
  machine->GoManual();
  Send(machine->HasWrist() ? L"CRPH9" : L"CR");
  CString status;
  status.LoadString(3993);
  machine->ShowStatus(status);
  m_savedUnit = machine->UnitFactor();
  m_savedMove = machine->MoveSpeed();
  m_savedTouch = machine->TouchSpeed();
  m_remote = true;
}

bool CMirdexLink::EndRemoteMode() {
  CMirdexMachine* machine = MirdexServices().MachineOf ? MirdexServices().MachineOf(m_program) : nullptr;
  if (!machine) return true;
  if (machine->HasRequests()) return false;
  machine->GoManual();
  if (m_savedUnit != 0.0) {
    machine->SetUnitFactor(m_savedUnit);
    machine->SetSpeeds(m_savedMove, m_savedTouch);
  }
  m_savedUnit = 0.0;
  Send(L"CS");
  m_remote = false;
  return true;
}

void CMirdexLink::Cancel(CMirdexMachine* machine) {
  machine->StopProbe();
  machine->DeleteRequests();
}

void CMirdexLink::Dispatch(CMirdexMachine* machine, const CString& upper, const CString& received) {
  auto starts = [&upper](const wchar_t* code) { return upper.Left(2) == code; };
  auto number = [&upper](int from) { return std::wcstod(upper.GetString() + from, nullptr); };
  auto point = [&upper](CPoint3& p) {
    return std::swscanf(upper.GetString() + 2, L"X%lfY%lfZ%lf", &p.x, &p.y, &p.z) == 3;
  };
  const wchar_t third = upper.GetLength() > 2 ? upper[2] : L'\0';

  if (starts(L"CH")) {
    machine->DeleteRequests();
    machine->GoManual();
    Send(machine->HasWrist() ? L"CRPH9" : L"CR");
  } else if (starts(L"CF")) {
    EndRemoteMode();
  } else if (starts(L"PP")) {
    double a = 0, b = 0;
    if (std::swscanf(upper.GetString() + 2, L"A%lfB%lf", &a, &b) != 2 || !machine->QueueWristMove(a, b)) {
      Send(L"EFRequested ph9 angles are not calibrated");
      return;
    }
    m_pending = WRIST;
  } else if (starts(L"MP")) {
    CPoint3 p;
    if (!point(p)) return Send(L"EFIllegal command received = MP");
    m_lastMoveTo = p;
    machine->QueueMoveAbsolute(p);
    m_pending = MOVE;
    Send(L"CS");
  } else if (starts(L"RP")) {
    double angle = number(2);
    if (!m_degrees) angle *= 57.29577951308232;
    machine->QueueTableMove(angle);
    m_pending = TABLE;
  } else if (starts(L"MM")) {
    if (!machine->HasActiveTip()) return Send(L"EFNo Tip selected");
    CPoint3 target;
    if (!point(target)) return Send(L"EFIllegal command received = MM");
    CPoint3 approach = m_lastMoveTo - target;
    const double distance = approach.Length();
    approach.Normalize();
    const double prehit = distance - machine->ProbeRadius();
    machine->QueueMeasurePoint(target, approach, prehit, m_checkDistance);
    m_pending = MEASURE;
  } else if (starts(L"PG")) {
    machine->QueueReadPosition();
    m_pending = POSITION;
  } else if (starts(L"MH")) {
    if (!machine->HasActiveTip()) return Send(L"EFNo Tip selected");
    machine->QueueManualHit(L"Please take a measurement");
    m_pending = MANUAL_HIT;
  } else if (starts(L"TC")) {
    const int slot = _wtoi(upper.GetString() + 2);
    const int slots = machine->ToolSlots();
    Send(slot >= 0 && slot <= slots ? L"CS" : L"EFIllegal tool slot number requested");
  } else if (starts(L"EI")) {
    machine->QueueGoManual();
    m_pending = GO_MANUAL;
  } else if (starts(L"BI") || starts(L"SC")) {
    Send(L"CS");
  } else if (starts(L"SH")) {
    machine->SetUnitFactor(third == L'I' ? 1.0 : 25.4);
    Send(L"CS");
  } else if (starts(L"SR")) {
    m_degrees = third != L'R';
    Send(L"CS");
  } else if (starts(L"PR")) {
    CString status;
    status.LoadString(3993);
    machine->ShowStatus(status + L" " + received.Mid(2));
    Send(L"CS");
  } else if (starts(L"LP")) {
    // This system has no line printer device; the line is acknowledged.
    Send(L"CS");
  } else if (starts(L"MG")) {
    machine->GoManual();
    CString answer;
    auto ask = MirdexServices().AskOperator;
    const bool answered = ask ? ask(m_program, upper.Mid(2), answer) : machine->AskOperator(upper.Mid(2), answer);
    if (answered) Send(L"MG" + answer.Left(75));
    else Send(L"EFUser canceled execution");
  } else if (starts(L"SS")) {
    m_checkDistance = number(2);
    Send(L"CS");
  } else if (starts(L"MS")) {
    double speed = number(2);
    if (speed > 100 || speed <= 0) speed = 50;
    machine->SetSpeeds(speed, machine->TouchSpeed());
    Send(L"CS");
  } else if (starts(L"PS")) {
    double speed = number(2);
    if (speed > 20 || speed <= 0) speed = 2;
    machine->SetSpeeds(machine->MoveSpeed(), speed);
    Send(L"CS");
  } else {
    const std::string code = Narrow(upper.Left(2));
    for (const char* ignored : kIgnored)
      if (code == ignored) return;
    CString reply;
    reply.Format(L"EFIllegal command received = %c%c", upper[0], upper[1]);
    Send(reply);
  }
}

void CMirdexLink::RequestCompleted(const CPoint3* point, double, double) {
  if (!m_remote || m_pending == NONE) return;
  const int kind = m_pending;
  m_pending = NONE;
  if (kind == MOVE) return;  // answered when it was queued
  if ((kind == MEASURE || kind == POSITION || kind == MANUAL_HIT) && point) Send(Coordinates(L"CL", *point));
  else Send(L"CS");
}
