#include "suite/CxImage/CxImage.h"

#include <cstring>

namespace {

DWORD Get32(const std::vector<BYTE>& b, size_t at) {
  return b.size() < at + 4 ? 0 : b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<DWORD>(b[at + 3]) << 24;
}

void Put32(std::vector<BYTE>& b, size_t at, DWORD v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(v >> (8 * i));
}

}  // namespace

DWORD DibImageSize(long width, long height, WORD bpp) {
  if (width <= 0 || height == 0 || bpp == 0) return 0;
  const unsigned long long row = ((static_cast<unsigned long long>(bpp) * width + 31) / 32) * 4;
  const unsigned long long size = row * static_cast<unsigned long long>(height < 0 ? -height : height);
  return size > 0x7FFFFFFF ? 0 : static_cast<DWORD>(size);
}

void CxImage::Destroy() {
  m_info.clear();
  m_bits.clear();
}

bool CxImage::Create(DWORD width, DWORD height, WORD bpp) {
  Destroy();
  const DWORD size = DibImageSize(static_cast<long>(width), static_cast<long>(height), bpp);
  if (!size) return false;
  m_info.assign(kInfoSize, 0);
  Put32(m_info, 0, 40);
  Put32(m_info, 4, width);
  Put32(m_info, 8, height);
  m_info[12] = 1;  // planes
  m_info[14] = static_cast<BYTE>(bpp);
  m_info[15] = static_cast<BYTE>(bpp >> 8);
  Put32(m_info, 20, size);
  m_bits.assign(size, 0);
  return true;
}

bool CxImage::CreateFromDib(const BYTE* info, size_t infoSize, const BYTE* bits, size_t bitsSize) {
  Destroy();
  if (!info || infoSize < 40) return false;
  std::vector<BYTE> header(info, info + infoSize);
  header.resize(kInfoSize, 0);
  const long width = static_cast<long>(Get32(header, 4));
  const long height = static_cast<long>(Get32(header, 8));
  const WORD bpp = static_cast<WORD>(header[14] | header[15] << 8);
  const DWORD size = DibImageSize(width, height, bpp);
  if (Get32(header, 0) != 40 || !size || !bits || bitsSize < size) return false;
  m_info = std::move(header);
  Put32(m_info, 20, size);
  m_bits.assign(bits, bits + size);
  return true;
}

bool CxImage::DecreaseBpp(DWORD bpp) { return IsValid() && GetBpp() <= bpp; }

long CxImage::GetWidth() const { return static_cast<long>(Get32(m_info, 4)); }
long CxImage::GetHeight() const { return static_cast<long>(Get32(m_info, 8)); }
WORD CxImage::GetBpp() const { return m_info.size() < 16 ? 0 : static_cast<WORD>(m_info[14] | m_info[15] << 8); }
DWORD CxImage::GetImageSize() const { return static_cast<DWORD>(m_bits.size()); }
