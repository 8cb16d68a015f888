#include "suite/SERX32/SERX32.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <new>

namespace {

speed_t Speed(DWORD baud) {
  switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B9600;
  }
}

}  // namespace

std::string CommDevicePath(int port) {
  if (const char* dir = std::getenv("VTX_SERIAL_DIR"); dir && *dir) return std::string(dir) + "/COM" + std::to_string(port);
  return "/dev/ttyS" + std::to_string(port - 1);
}

COMMINFO* CreateCommInfo(HWND window, int port, int, int, int bufferSize, void*, int, int) {
  auto* info = new (std::nothrow) COMMINFO;
  if (!info) return nullptr;
  info->Window = window;
  info->Port = port;
  if (bufferSize > 0) info->BufferSize = bufferSize;
  return info;
}

BOOL OpenCommConnection(COMMINFO* info) {
  if (!info || info->Port < 1) return FALSE;
  if (info->Handle >= 0) return TRUE;
  const int fd = ::open(CommDevicePath(info->Port).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return FALSE;
  termios t{};
  if (::tcgetattr(fd, &t) != 0) {
    ::close(fd);
    return FALSE;
  }
  ::cfmakeraw(&t);
  ::cfsetispeed(&t, Speed(info->BaudRate));
  ::cfsetospeed(&t, Speed(info->BaudRate));
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB);
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cflag |= info->ByteSize == 7 ? CS7 : info->ByteSize == 6 ? CS6 : info->ByteSize == 5 ? CS5 : CS8;
  if (info->Parity == SERX_ODDPARITY) t.c_cflag |= PARENB | PARODD;
  else if (info->Parity == SERX_EVENPARITY) t.c_cflag |= PARENB;
  if (info->StopBits == SERX_TWOSTOPBITS) t.c_cflag |= CSTOPB;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (::tcsetattr(fd, TCSANOW, &t) != 0) {
    ::close(fd);
    return FALSE;
  }
  info->Handle = fd;
  info->Connected = 1;
  return TRUE;
}

int ReadCommBlock(COMMINFO* info, char* buffer, int size) {
  if (!info || info->Handle < 0 || !buffer || size <= 0) return 0;
  const ssize_t n = ::read(info->Handle, buffer, static_cast<size_t>(size));
  return n > 0 ? static_cast<int>(n) : 0;
}

BOOL WriteCommBlock(COMMINFO* info, const char* data, DWORD length) {
  if (!info || info->Handle < 0) return FALSE;
  DWORD done = 0;
  while (done < length) {
    const ssize_t n = ::write(info->Handle, data + done, length - done);
    if (n > 0) {
      done += static_cast<DWORD>(n);
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      pollfd out{info->Handle, POLLOUT, 0};
      if (::poll(&out, 1, 1000) > 0) continue;
    }
    return FALSE;
  }
  return TRUE;
}

int GetCommEvent(COMMINFO* info) {
  if (!info || info->Handle < 0) return 0;
  int waiting = 0;
  if (::ioctl(info->Handle, FIONREAD, &waiting) == 0) return waiting > 0 ? SERX_EV_RXCHAR : 0;
  pollfd in{info->Handle, POLLIN, 0};
  return ::poll(&in, 1, 0) > 0 && (in.revents & POLLIN) ? SERX_EV_RXCHAR : 0;
}

BOOL CloseCommConnection(COMMINFO* info) {
  if (!info || info->Handle < 0) return FALSE;
  ::close(info->Handle);
  info->Handle = -1;
  info->Connected = 0;
  return TRUE;
}

void DestroyCommInfo(COMMINFO* info) {
  if (!info) return;
  if (info->Handle >= 0) CloseCommConnection(info);
  delete info;
}
