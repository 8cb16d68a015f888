#include "core/files/ProgramPreviewReader.h"

#include <cstring>

#include "core/program/ProgramServices.h"
#include "platform/ole/Storage.h"

namespace {

DWORD Dword(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
         static_cast<DWORD>(p[3]) << 24;
}

// The header block of a picture: the bitmap header (its length first) and 12 bytes.
size_t HeaderBlock(const std::vector<BYTE>& dib) {
  if (dib.size() < 4) return 0;
  const DWORD length = Dword(dib.data());
  if (length < 40 || length > dib.size() || dib.size() - length < 12) return 0;
  return length + 12;
}

int BitCount(const std::vector<BYTE>& dib) { return dib.size() >= 16 ? dib[14] | dib[15] << 8 : 0; }

// A whole stream of a compound file; false when the file is no compound file or has
// no such stream.
bool ReadStream(const CString& fileName, const wchar_t* name, std::vector<BYTE>& bytes, bool& compound,
                size_t limit) {
  compound = false;
  IStorage* storage = nullptr;
  auto open = ProgramServices().StgOpenStorage;
  if (!open || FAILED(open(fileName.GetString(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &storage)) ||
      !storage)
    return false;
  compound = true;
  IStream* stream = nullptr;
  bool ok = SUCCEEDED(storage->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream)) && stream;
  if (ok) {
    STATSTG st{};
    ok = SUCCEEDED(stream->Stat(&st, STATFLAG_NONAME));
    if (ok) {
      const size_t wanted = static_cast<size_t>(std::min<ULONGLONG>(st.cbSize.QuadPart, limit));
      bytes.resize(wanted);
      ULONG got = 0;
      ok = wanted == 0 || (SUCCEEDED(stream->Read(bytes.data(), static_cast<ULONG>(wanted), &got)) && got == wanted);
    }
    stream->Release();
  }
  storage->Release();
  return ok;
}

}  // namespace

bool CProgramPreviewReader::Expand(int type, int width, int height, std::vector<BYTE>& dib) {
  if (type < 2 || type > 5 || width <= 0 || height <= 0) return false;
  if (static_cast<long long>(width) * height > MAX_PIXELS) return false;
  const size_t header = HeaderBlock(dib);
  if (!header) return false;
  const int depth = BitCount(dib);
  const bool wide = depth != 16;
  if (depth != 16 && depth != 32) return false;
  const int level = type - 2;
  const int colourBits = 4 - level;           // bits kept of each channel
  const int runShift = 3 * colourBits;        // the run sits above the three channels
  const unsigned channelMask = (1u << colourBits) - 1;

  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  const size_t pixelSize = wide ? 4 : 2;
  std::vector<BYTE> out(header + pixels * pixelSize);
  std::memcpy(out.data(), dib.data(), header);
  size_t written = 0;
  for (size_t at = header; at + 1 < dib.size(); at += 2) {
    const unsigned code = wide ? (dib[at] << 8 | dib[at + 1]) : (dib[at] | dib[at + 1] << 8);
    const unsigned run = code >> runShift;
    const unsigned r = (code >> (2 * colourBits)) & channelMask;
    const unsigned g = (code >> colourBits) & channelMask;
    const unsigned b = code & channelMask;
    // A run that would pass the end of the picture marks a damaged record.
    if (run > pixels - written) return false;
    DWORD pixel = 0;
    if (wide) {
      pixel = (r << (8 - colourBits)) << 16 | (g << (8 - colourBits)) << 8 | (b << (8 - colourBits));
    } else {
      pixel = (r << (5 - colourBits)) << 11 | (g << (6 - colourBits)) << 5 | (b << (5 - colourBits));
    }
    for (unsigned i = 0; i < run; ++i, ++written) {
      BYTE* p = out.data() + header + written * pixelSize;
      p[0] = static_cast<BYTE>(pixel);
      p[1] = static_cast<BYTE>(pixel >> 8);
      if (wide) {
        p[2] = static_cast<BYTE>(pixel >> 16);
        p[3] = static_cast<BYTE>(pixel >> 24);
      }
    }
  }
  dib.swap(out);
  return true;
}

int CProgramPreviewReader::ReadRecords(const BYTE* data, size_t size, int wantedType, int wantedWidth,
                                       int wantedHeight, std::vector<BYTE>& picture) {
  picture.clear();
  const bool sized = wantedWidth != 0 && wantedHeight != 0;
  bool taken = false;
  long takenWidth = 0, takenHeight = 0;
  size_t at = 0;
  bool closed = false;
  for (;;) {
    if (size - at < 4) break;  // the list ends without its closing 0
    int type = static_cast<int>(Dword(data + at));
    at += 4;
    if (type == 0) {
      closed = true;
      break;
    }
    if (size - at < 12) {
      at = size;
      break;
    }
    const long width = static_cast<LONG>(Dword(data + at));
    const long height = static_cast<LONG>(Dword(data + at + 4));
    const DWORD length = Dword(data + at + 8);
    at += 12;
    if (length > size - at) {  // fewer bytes than the record claims
      at = size;
      break;
    }
    std::vector<BYTE> dib(data + at, data + at + length);
    at += length;
    if (type >= 2 && type <= 5 && Expand(type, width, height, dib)) type = 1;
    if (type != wantedType) continue;
    bool take = !taken;
    if (taken) {
      const bool multiple = sized && width > 0 && height > 0 && width % wantedWidth == 0 && height % wantedHeight == 0;
      const bool larger = sized && width > wantedWidth && height > wantedHeight;
      const bool smaller = width < takenWidth && height < takenHeight;
      take = multiple || (!larger && !smaller);
    }
    if (take) {
      picture.swap(dib);
      taken = true;
      takenWidth = width;
      takenHeight = height;
    }
  }
  if (!closed) {
    picture.clear();
    return 0;
  }
  return wantedType == 0 || taken ? 1 : 0;
}

int ReadProgramPreview(int interfaceVersion, int& version, const CString& fileName, int wantedType, int wantedWidth,
                       int wantedHeight, DWORD& size, std::vector<BYTE>& data) {
  version = 0;
  size = 0;
  data.clear();
  if (interfaceVersion != 1) return 0;
  std::vector<BYTE> head;
  bool compound = false;
  // A plain (not compound) file holds no picture.
  if (!ReadStream(fileName, L"PARTPROG", head, compound, 4) || head.size() < 4) return 0;
  version = static_cast<int>(Dword(head.data()));
  if (version < CProgramPreviewReader::FIRST_PICTURE_VERSION) return 0;
  std::vector<BYTE> records;
  if (!ReadStream(fileName, L"CADPREVIEWIMAGE", records, compound, static_cast<size_t>(-1))) return 0;
  std::vector<BYTE> picture;
  if (!CProgramPreviewReader::ReadRecords(records.data(), records.size(), wantedType, wantedWidth, wantedHeight,
                                          picture))
    return 0;
  size = static_cast<DWORD>(picture.size());
  data.swap(picture);
  return 1;
}

HBITMAP PreviewToBitmap(int width, int height, DWORD size, const BYTE* dib) {
  if (!size || !dib || size < 40) return nullptr;
  const long dibWidth = static_cast<LONG>(Dword(dib + 4));
  const long dibHeight = static_cast<LONG>(Dword(dib + 8));
  const int depth = dib[14] | dib[15] << 8;
  const long rows = dibHeight < 0 ? -dibHeight : dibHeight;
  if (dibWidth <= 0 || rows <= 0 || static_cast<long long>(dibWidth) * rows > CProgramPreviewReader::MAX_PIXELS)
    return nullptr;
  const size_t pixelSize = depth == 16 ? 2 : depth == 32 ? 4 : 0;
  const size_t stride = (static_cast<size_t>(dibWidth) * pixelSize + 3) & ~static_cast<size_t>(3);
  // The pixels follow the header block (the header and its 12 bytes of colour masks).
  const size_t header = static_cast<size_t>(Dword(dib)) + 12;
  if (!pixelSize || header > size || size - header < stride * static_cast<size_t>(rows)) return nullptr;
  std::vector<DWORD> pixels(static_cast<size_t>(dibWidth) * static_cast<size_t>(rows));
  for (long y = 0; y < rows; ++y) {
    // Rows run bottom up unless the height is negative.
    const BYTE* row = dib + header + stride * static_cast<size_t>(dibHeight < 0 ? y : rows - 1 - y);
    DWORD* line = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(dibWidth);
    for (long x = 0; x < dibWidth; ++x) {
      if (pixelSize == 4) {
        const BYTE* p = row + x * 4;
        line[x] = static_cast<DWORD>(p[2]) << 16 | static_cast<DWORD>(p[1]) << 8 | p[0];
      } else {
        const unsigned w = row[x * 2] | row[x * 2 + 1] << 8;
        line[x] = ((w >> 11 & 31) << 3) << 16 | ((w >> 5 & 63) << 2) << 8 | (w & 31) << 3;
      }
    }
  }
  HBITMAP bitmap = CreateBitmap(static_cast<int>(dibWidth), static_cast<int>(rows), 1, 32, pixels.data());
  if (!bitmap || width <= 0 || height <= 0 || (width == dibWidth && height == rows)) return bitmap;
  HBITMAP stretched = CreateBitmap(width, height, 1, 32, nullptr);
  HDC from = CreateCompatibleDC(nullptr), to = CreateCompatibleDC(nullptr);
  HBITMAP oldFrom = SelectObject(from, bitmap), oldTo = SelectObject(to, stretched);
  StretchBlt(to, 0, 0, width, height, from, 0, 0, static_cast<int>(dibWidth), static_cast<int>(rows), SRCCOPY);
  SelectObject(from, oldFrom);
  SelectObject(to, oldTo);
  DeleteDC(from);
  DeleteDC(to);
  DeleteObject(bitmap);
  return stretched;
}
