#include "core/helpers/InterfaceRoutines.h"

#include "core/helpers/ProfileSettings.h"
#include "core/program/part_program.h"

#include <chrono>

namespace {

// Milliseconds of a steady clock, wrapping as a 32-bit tick count does.
DWORD TickMilliseconds() {
  using namespace std::chrono;
  return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

void nap(DWORD milliseconds) {
  const DWORD start = TickMilliseconds();
  // The product is formed in 32 bits, as the clock counts; differences survive a wrap.
  const DWORD wait = static_cast<DWORD>(milliseconds * 1000u) / 1000u;
  while (static_cast<DWORD>(TickMilliseconds() - start) < wait) {
  }
}

BYTE set_byte_bits(BYTE* byte, BYTE mask, int on) {
  if (!byte) return 0;
  const BYTE wanted = on ? mask : 0;
  // Set outright rather than toggled: toggling a partly set mask would flip the bits
  // that were already right.
  if ((*byte & mask) != wanted) *byte = static_cast<BYTE>((*byte & ~mask) | wanted);
  return *byte;
}

SIZE GetBitmapSize(CVTXpart_program*, HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !GetObject(bitmap, sizeof(info), &info)) return SIZE{100, 100};
  return SIZE{info.bmWidth, info.bmHeight};
}

double GetBitmapSizeRatio(CVTXpart_program* program, HBITMAP bitmap) {
  if (!program || !bitmap) return 1.0;
  BITMAP info{};
  if (!GetObject(bitmap, sizeof(info), &info)) return 1.0;
  const int width = info.bmWidth;
  const int shown = program->EditWindow ? VTXGetProfileInt(L"EditWindow", L"EWScreenCaptureBitmapWidth", 608) : width;
  double ratio = width != 0 ? static_cast<double>(shown) / width : 1.0;
  if (ratio > 1.0) ratio = 1.0;
  if (ratio <= 0.0) ratio = 1.0;  // a non-positive setting means "keep the size"
  return ratio;
}
