#include "core/command/CapturedPicture.h"


namespace {

void Put32(std::vector<BYTE>& b, size_t at, DWORD v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(v >> (8 * i));
}

BYTE Red(DWORD c) { return static_cast<BYTE>(c >> 16); }
BYTE Green(DWORD c) { return static_cast<BYTE>(c >> 8); }
BYTE Blue(DWORD c) { return static_cast<BYTE>(c); }
DWORD Rgb(BYTE r, BYTE g, BYTE b) { return static_cast<DWORD>(r) << 16 | static_cast<DWORD>(g) << 8 | b; }

// The sixteen standard colours (red, green, blue) of a 4-bit picture.
constexpr BYTE kPalette16[16][3] = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0},   {0, 0, 128},   {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

int Nearest16(DWORD c) {
  int best = 0;
  long bestDistance = 0x7FFFFFFF;
  for (int i = 0; i < 16; ++i) {
    const long dr = Red(c) - kPalette16[i][0], dg = Green(c) - kPalette16[i][1], db = Blue(c) - kPalette16[i][2];
    const long d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

}  // namespace

int QualityBitCount(int quality) { return quality == 0 ? 4 : (quality == 1 ? 8 : 24); }

bool PictureFromBitmap(CxImage& picture, HBITMAP bitmap, int bitCount) {
  picture.Destroy();
  BITMAP bm{};
  std::vector<DWORD> pixels;
  if (!GetObject(bitmap, sizeof bm, &bm) || !GetBitmapPixels(bitmap, pixels)) return false;
  const int width = bm.bmWidth, height = bm.bmHeight;
  const WORD bpp = bitCount == 4 ? 4 : 24;
  const DWORD size = DibImageSize(width, height, bpp);
  if (!size) return false;
  std::vector<BYTE> info(CxImage::kInfoSize, 0);
  Put32(info, 0, 40);
  Put32(info, 4, static_cast<DWORD>(width));
  Put32(info, 8, static_cast<DWORD>(height));
  info[12] = 1;
  info[14] = static_cast<BYTE>(bpp);
  Put32(info, 20, size);
  if (bpp == 4) {
    Put32(info, 32, 16);  // colours used
    for (int i = 0; i < 16; ++i) {
      info[40 + 4 * i] = kPalette16[i][2];
      info[41 + 4 * i] = kPalette16[i][1];
      info[42 + 4 * i] = kPalette16[i][0];
    }
  }
  std::vector<BYTE> bits(size, 0);
  const size_t row = size / static_cast<size_t>(height);
  for (int y = 0; y < height; ++y) {
    // Device-independent rows run bottom up.
    BYTE* out = bits.data() + row * static_cast<size_t>(height - 1 - y);
    const DWORD* in = pixels.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      if (bpp == 4) {
        out[x / 2] |= static_cast<BYTE>(x % 2 ? Nearest16(in[x]) : Nearest16(in[x]) << 4);
      } else {
        out[3 * x] = Blue(in[x]);
        out[3 * x + 1] = Green(in[x]);
        out[3 * x + 2] = Red(in[x]);
      }
    }
  }
  return picture.CreateFromDib(info.data(), info.size(), bits.data(), bits.size());
}

std::unique_ptr<CxImage> PictureFromDib(HDC, const std::vector<BYTE>& info, const std::vector<BYTE>& bits,
                                        int quality) {
  if (info.size() < 40 || bits.empty()) return nullptr;
  auto stored = std::make_unique<CxImage>();
  if (!stored->CreateFromDib(info.data(), info.size(), bits.data(), bits.size())) return nullptr;
  // Through a device bitmap, as a capture would, so that the depth becomes the quality's.
  const long width = stored->GetWidth(), height = stored->GetHeight();
  const WORD bpp = stored->GetBpp();
  if (bpp != 24 && bpp != 4) return stored;  // other layouts are kept as they came
  const long rows = height < 0 ? -height : height;
  std::vector<DWORD> pixels(static_cast<size_t>(width) * rows);
  const size_t row = ((static_cast<size_t>(bpp) * width + 31) / 32) * 4;
  for (long y = 0; y < rows; ++y) {
    // Positive heights store the bottom row first.
    const BYTE* in = stored->Bits().data() + row * static_cast<size_t>(height > 0 ? rows - 1 - y : y);
    DWORD* out = pixels.data() + static_cast<size_t>(y) * width;
    for (long x = 0; x < width; ++x) {
      if (bpp == 24) {
        out[x] = Rgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
      } else {
        const int index = x % 2 ? in[x / 2] & 0x0F : in[x / 2] >> 4;
        const BYTE* entry = stored->Info().data() + 40 + 4 * index;
        out[x] = Rgb(entry[2], entry[1], entry[0]);
      }
    }
  }
  HBITMAP device = CreateBitmap(static_cast<int>(width), static_cast<int>(rows), 1, 32, pixels.data());
  auto picture = std::make_unique<CxImage>();
  const bool ok = PictureFromBitmap(*picture, device, QualityBitCount(quality));
  DeleteObject(device);
  return ok ? std::move(picture) : nullptr;
}

std::vector<BYTE> BitmapInfoForBitmap(HBITMAP bitmap) {
  BITMAP bm{};
  if (!bitmap || !GetObject(bitmap, sizeof bm, &bm)) return {};
  int count = bm.bmPlanes * bm.bmBitsPixel;
  for (int step : {1, 4, 8, 16, 24, 32})
    if (count <= step) {
      count = step;
      break;
    }
  const size_t entries = count < 24 ? (size_t{1} << count) : (count == 32 ? 1 : 0);
  std::vector<BYTE> info(40 + 4 * entries, 0);
  Put32(info, 0, 40);
  Put32(info, 4, static_cast<DWORD>(bm.bmWidth));
  Put32(info, 8, static_cast<DWORD>(bm.bmHeight));
  info[12] = static_cast<BYTE>(bm.bmPlanes);
  info[14] = static_cast<BYTE>(count);
  if (count < 24) Put32(info, 32, static_cast<DWORD>(entries));
  Put32(info, 20, static_cast<DWORD>(((count * bm.bmWidth + 31) / 32) * 4 * bm.bmHeight));
  return info;
}
