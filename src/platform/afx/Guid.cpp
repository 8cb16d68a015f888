#include "platform/afx/Guid.h"

#include <cstdio>
#include <random>

HRESULT CoCreateGuid(GUID* pguid) {
  if (pguid == nullptr) return E_INVALIDARG;
  // 128 bits from the operating system's entropy source.
  static thread_local std::random_device device;
  BYTE bytes[16];
  for (int i = 0; i < 16; i += 4) {
    const unsigned int r = device();
    for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<BYTE>(r >> (8 * k));
  }
  pguid->Data1 = static_cast<DWORD>(bytes[0]) << 24 | static_cast<DWORD>(bytes[1]) << 16 |
                 static_cast<DWORD>(bytes[2]) << 8 | bytes[3];
  pguid->Data2 = static_cast<WORD>(bytes[4] << 8 | bytes[5]);
  pguid->Data3 = static_cast<WORD>(((bytes[6] << 8 | bytes[7]) & 0x0FFF) | 0x4000);  // version 4
  for (int i = 0; i < 8; ++i) pguid->Data4[i] = bytes[8 + i];
  pguid->Data4[0] = static_cast<BYTE>((pguid->Data4[0] & 0x3F) | 0x80);  // RFC 4122 variant
  return S_OK;
}

int StringFromGUID2(REFGUID rguid, LPWSTR lpsz, int cchMax) {
  constexpr int kLength = 39;  // 38 characters and the final 0
  if (lpsz == nullptr || cchMax < kLength) return 0;
  char text[kLength + 1];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(rguid.Data1), rguid.Data2, rguid.Data3, rguid.Data4[0], rguid.Data4[1],
                rguid.Data4[2], rguid.Data4[3], rguid.Data4[4], rguid.Data4[5], rguid.Data4[6], rguid.Data4[7]);
  for (int i = 0; i < kLength; ++i) lpsz[i] = static_cast<wchar_t>(text[i]);
  return kLength;
}

namespace {

int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// Reads exactly `digits` hex digits at p and advances it.
bool ReadHex(LPCWSTR& p, int digits, unsigned long long& value) {
  value = 0;
  for (int i = 0; i < digits; ++i) {
    const int v = HexValue(p[i]);
    if (v < 0) return false;
    value = value << 4 | static_cast<unsigned>(v);
  }
  p += digits;
  return true;
}

bool Expect(LPCWSTR& p, wchar_t c) {
  if (*p != c) return false;
  ++p;
  return true;
}

}  // namespace

HRESULT CLSIDFromString(LPCWSTR lpsz, CLSID* pclsid) {
  if (lpsz == nullptr || pclsid == nullptr) return E_INVALIDARG;
  LPCWSTR p = lpsz;
  GUID g = {};
  unsigned long long v = 0;
  if (!Expect(p, L'{') || !ReadHex(p, 8, v)) return E_INVALIDARG;
  g.Data1 = static_cast<DWORD>(v);
  if (!Expect(p, L'-') || !ReadHex(p, 4, v)) return E_INVALIDARG;
  g.Data2 = static_cast<WORD>(v);
  if (!Expect(p, L'-') || !ReadHex(p, 4, v)) return E_INVALIDARG;
  g.Data3 = static_cast<WORD>(v);
  if (!Expect(p, L'-')) return E_INVALIDARG;
  for (int i = 0; i < 8; ++i) {
    if (i == 2 && !Expect(p, L'-')) return E_INVALIDARG;
    if (!ReadHex(p, 2, v)) return E_INVALIDARG;
    g.Data4[i] = static_cast<BYTE>(v);
  }
  if (!Expect(p, L'}') || *p != 0) return E_INVALIDARG;
  *pclsid = g;
  return S_OK;
}

HRESULT IIDFromString(LPCWSTR lpsz, IID* piid) { return CLSIDFromString(lpsz, piid); }
