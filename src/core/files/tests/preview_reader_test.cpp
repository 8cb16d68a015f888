#include "core/files/ProgramPreviewReader.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/program/tests/TempDir.h"
#include "platform/ole/Storage.h"

namespace {

void Put(std::vector<BYTE>& out, DWORD v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

// A picture's header block: a 40-byte bitmap header and 12 bytes of masks.
std::vector<BYTE> Header(int width, int height, int depth) {
  std::vector<BYTE> h;
  Put(h, 40);
  Put(h, static_cast<DWORD>(width));
  Put(h, static_cast<DWORD>(height));
  h.push_back(1), h.push_back(0);
  h.push_back(static_cast<BYTE>(depth)), h.push_back(0);
  h.resize(52, 0);
  return h;
}

void Record(std::vector<BYTE>& list, int type, int width, int height, const std::vector<BYTE>& dib) {
  Put(list, static_cast<DWORD>(type));
  Put(list, static_cast<DWORD>(width));
  Put(list, static_cast<DWORD>(height));
  Put(list, static_cast<DWORD>(dib.size()));
  list.insert(list.end(), dib.begin(), dib.end());
}

std::vector<BYTE> Plain(int width, int height) {
  std::vector<BYTE> dib = Header(width, height, 32);
  dib.resize(dib.size() + static_cast<size_t>(width) * height * 4, 0x11);
  return dib;
}

int WidthOf(const std::vector<BYTE>& dib) { return dib.size() >= 8 ? dib[4] | dib[5] << 8 : 0; }

TEST(PreviewReader, ChoosesTheRecordThatFitsTheWantedSize) {
  struct Case {
    std::vector<int> sides;  // square records, in order
    int chosen;
  } cases[] = {
      {{96, 192}, 192},        // a whole multiple replaces
      {{100, 50}, 100},        // smaller in both sides: dropped
      {{50, 300, 80}, 80},     // larger than wanted: dropped; then one neither larger nor smaller
  };
  for (const Case& c : cases) {
    std::vector<BYTE> list;
    for (int side : c.sides) Record(list, 1, side, side, Header(side, side, 32));
    Put(list, 0);
    std::vector<BYTE> picture;
    ASSERT_EQ(CProgramPreviewReader::ReadRecords(list.data(), list.size(), 1, 96, 96, picture), 1);
    EXPECT_EQ(WidthOf(picture), c.chosen);
  }
}

TEST(PreviewReader, DamagedListsGiveNoPicture) {
  std::vector<BYTE> good;
  Record(good, 1, 4, 4, Plain(4, 4));
  Put(good, 0);
  std::vector<BYTE> picture;
  ASSERT_EQ(CProgramPreviewReader::ReadRecords(good.data(), good.size(), 1, 0, 0, picture), 1);

  std::vector<BYTE> unclosed(good.begin(), good.end() - 4);
  std::vector<BYTE> oversized = good;
  oversized[12] = 0xFF, oversized[13] = 0xFF, oversized[14] = 0xFF, oversized[15] = 0x7F;  // size beyond the data
  for (const auto* list : {&unclosed, &oversized}) {
    EXPECT_EQ(CProgramPreviewReader::ReadRecords(list->data(), list->size(), 1, 0, 0, picture), 0);
    EXPECT_TRUE(picture.empty());
  }
}

TEST(PreviewReader, ExpandsCodedPictures) {
  // A level-3 code 0xFFFF in a 32-bit picture: 8191 pixels of 0x80 in each channel.
  std::vector<BYTE> dib = Header(8191, 1, 32);
  dib.push_back(0xFF), dib.push_back(0xFF);
  ASSERT_TRUE(CProgramPreviewReader::Expand(5, 8191, 1, dib));
  ASSERT_EQ(dib.size(), 52u + 8191u * 4u);
  EXPECT_EQ(dib[52], 0x80);
  EXPECT_EQ(dib[53], 0x80);
  EXPECT_EQ(dib[54], 0x80);
  EXPECT_EQ(dib[55], 0x00);

  // A level-0 code in a 16-bit picture, low byte first: run 2, red 0xF, green 0, blue 1.
  std::vector<BYTE> small = Header(2, 1, 16);
  small.push_back(0x01), small.push_back(0x2F);
  ASSERT_TRUE(CProgramPreviewReader::Expand(2, 2, 1, small));
  ASSERT_EQ(small.size(), 52u + 4u);
  const unsigned pixel = small[52] | small[53] << 8;
  EXPECT_EQ(pixel, 0xF000u | 0x0002u);

  struct Bad {
    const char* what;
    int type, width, height;
    std::vector<BYTE> dib;
  } bad[] = {
      {"run beyond the picture", 5, 10, 1, Header(10, 1, 32)},
      {"depth 24", 2, 1, 1, Header(1, 1, 24)},
      {"header length beyond the data", 2, 1, 1, std::vector<BYTE>{0xFF, 0, 0, 0}},
      {"picture too large", 2, 100000, 100000, Header(1, 1, 32)},
  };
  bad[0].dib.push_back(0xFF), bad[0].dib.push_back(0xFF);
  for (Bad& b : bad) {
    const std::vector<BYTE> before = b.dib;
    EXPECT_FALSE(CProgramPreviewReader::Expand(b.type, b.width, b.height, b.dib)) << b.what;
    EXPECT_EQ(b.dib, before) << b.what;
  }
}

TEST(PreviewReader, ReadsThePictureOfAProgramFile) {
  TempDir dir;
  auto write = [&](const std::string& name, DWORD version, bool withPicture) {
    const CString file = dir.WPath(name);
    IStorage* root = nullptr;
    const DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    EXPECT_EQ(StgCreateDocfile(file.GetString(), mode | STGM_CREATE, 0, &root), S_OK);
    auto stream = [&](const wchar_t* n, const std::vector<BYTE>& bytes) {
      IStream* s = nullptr;
      ASSERT_EQ(root->CreateStream(n, mode | STGM_CREATE, 0, 0, &s), S_OK);
      ULONG written = 0;
      s->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
      s->Release();
    };
    std::vector<BYTE> head;
    Put(head, version);
    stream(L"PARTPROG", head);
    if (withPicture) {
      std::vector<BYTE> list;
      Record(list, 1, 96, 96, Plain(96, 96));
      Put(list, 0);
      stream(L"CADPREVIEWIMAGE", list);
    }
    root->Commit(0);
    root->Release();
    return file;
  };
  struct Case {
    std::string name;
    DWORD version;
    bool picture;
    int result;
  } cases[] = {{"old.PRG", 1041, true, 0}, {"new.PRG", 1042, true, 1}, {"bare.PRG", 3000, false, 0}};
  for (const Case& c : cases) {
    const CString file = write(c.name, c.version, c.picture);
    int version = 0;
    DWORD size = 0;
    std::vector<BYTE> data;
    EXPECT_EQ(ReadProgramPreview(1, version, file, 1, 96, 96, size, data), c.result) << c.name;
    EXPECT_EQ(version, static_cast<int>(c.version)) << c.name;
    EXPECT_EQ(size, data.size());
    EXPECT_EQ(ReadProgramPreview(2, version, file, 1, 96, 96, size, data), 0);  // unknown interface
    if (c.result) {
      ReadProgramPreview(1, version, file, 1, 96, 96, size, data);
      HBITMAP bitmap = PreviewToBitmap(48, 48, size, data.data());
      ASSERT_NE(bitmap, nullptr);
      BITMAP info{};
      GetObject(bitmap, sizeof info, &info);
      EXPECT_EQ(info.bmWidth, 48);
      DeleteObject(bitmap);
    }
  }
  dir.Write("plain.PRG", {0x12, 0x04, 0, 0});
  int version = 0;
  DWORD size = 0;
  std::vector<BYTE> data;
  EXPECT_EQ(ReadProgramPreview(1, version, dir.WPath("plain.PRG"), 1, 96, 96, size, data), 0);
  EXPECT_EQ(PreviewToBitmap(96, 96, 0, nullptr), nullptr);
}

}  // namespace
