#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/DTypeInfo.h"
#include "core/command/display_metafile.h"
#include "core/helpers/ProgramStorage.h"
#include "core/program/CommandTextSink.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CMemFile.h"

namespace {

class CFieldSink : public CCommandTextSink {
 public:
  int NewCommand(CVTXcommand*) override { return 1; }
  LONGLONG AddField(const wchar_t* text, int, int kind, void*, int type, int) override {
    fields.push_back(text);
    kinds.push_back(kind);
    types.push_back(type);
    return 1;
  }
  int NewLine() override { return 1; }
  int EndCommand() override { return 1; }
  int AddGeneratorPicture(std::unique_ptr<CxImage>& image) override {
    images.push_back(std::move(image));
    return 1;
  }
  std::vector<CString> fields;
  std::vector<int> kinds, types;
  std::vector<std::unique_ptr<CxImage>> images;
};

std::vector<BYTE> Store(CVTXcommand& c) {
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    c.Serialize(ar);
    ar.Close();
  }
  const UINT n = static_cast<UINT>(mem.GetLength());
  BYTE* data = mem.Detach();
  std::vector<BYTE> bytes(data, data + n);
  free(data);
  return bytes;
}

void Load(CVTXcommand& c, std::vector<BYTE> bytes) {
  CMemFile mem(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&mem, CArchive::load);
  c.Serialize(ar);
}

CxImage SmallPicture() {
  CxImage image;
  image.Create(3, 2, 24);
  return image;
}

TEST(DisplayMetafile, CommentsAreCutAtTheirLimits) {
  CVTXpart_program p;
  const CString longText(L'x', 300);
  CVTXdisplay_metafile m(&p, CBitVector(), 0, longText.GetString());
  EXPECT_EQ(m.Comment.GetLength(), 255);
  m.read_text(longText, static_cast<D_TYPES::D_TYPE>(189), 0);
  EXPECT_EQ(m.Comment.GetLength(), 254);

  struct Case {
    const wchar_t* line;
    const wchar_t* comment;
  };
  for (Case c : {Case{L"DISPLAY/METAFILE, \"front \"view\" of part\"", L"front \"view\" of part"},
                 Case{L"DISPLAY/METAFILE, \"open", L""}, Case{L"DISPLAY/METAFILE", L""}}) {
    p.ImportCommandText = c.line;
    m.postin(4, nullptr, nullptr);
    EXPECT_EQ(m.Comment, CString(c.comment)) << c.line;
  }
}

TEST(DisplayMetafile, EmbeddedPicturesHaveNoTypeAndQualityGivesTheDepth) {
  CVTXpart_program p;
  CVTXdisplay_metafile command(&p, CBitVector(), 0, nullptr);
  CVTXdisplay_metafile embedded(&p, CBitVector(), 0, nullptr, {}, nullptr, 0, 0, 0, 2, 1);
  EXPECT_EQ(command.type(), 702);
  EXPECT_EQ(embedded.type(), 0);
  DTypeInfoObjectList* fields = command.InitializeDTypeInformation();
  ASSERT_NE(fields, nullptr);
  EXPECT_EQ(fields->Entries().size(), 3u);  // no capture type off a vision machine
  EXPECT_EQ(QualityBitCount(0), 4);
  EXPECT_EQ(QualityBitCount(1), 8);
  EXPECT_EQ(QualityBitCount(7), 24);
}

TEST(DisplayMetafile, TheRecordKeepsItsPartsInEachSchemasLayout) {
  for (int schema : {3091, 3030, 3010, 2600, 900}) {
    SCOPED_TRACE(schema);
    CVTXpart_program p;
    SetPRGSchema(&p, schema);
    CxImage picture = SmallPicture();
    CVTXdisplay_metafile m(&p, CBitVector(), 7, L"top view", {1, 2, 3, 4}, &picture, 0, 1, 3, 1, 0);
    m.KeepPicture = 1;
    m.AnalysisSizeChoice = 2;
    const std::vector<BYTE> bytes = Store(m);
    CVTXdisplay_metafile back(&p, CBitVector(), 0, nullptr);
    Load(back, bytes);
    EXPECT_EQ(back.Comment, CString(L"top view"));
    EXPECT_EQ(back.DisplayFlag, 7);
    EXPECT_EQ(back.Metafile, (std::vector<BYTE>{1, 2, 3, 4}));
    EXPECT_EQ(back.KeepPicture, 1);
    EXPECT_EQ(back.AnalysisSizeChoice, 2);
    EXPECT_TRUE(back.Picture.IsValid());
    EXPECT_EQ(back.Picture.GetWidth(), 3);
    const bool qualityKept = schema >= 3027 || (schema >= 2505 && schema <= 2999);
    EXPECT_EQ(back.Quality, qualityKept ? 1 : 2);
    EXPECT_EQ(back.CaptureType, schema >= 928 ? 1 : 0);
  }
}

TEST(DisplayMetafile, ADamagedPictureSizeIsAnErrorNotAnAllocation) {
  CVTXpart_program p;
  CxImage picture = SmallPicture();
  CVTXdisplay_metafile m(&p, CBitVector(), 0, L"c", {}, &picture);
  std::vector<BYTE> bytes = Store(m);
  // The image size of the header sits 20 bytes into the 112-byte block at the end.
  const size_t info = bytes.size() - picture.GetImageSize() - CxImage::kInfoSize;
  bytes[info + 23] = 0x7F;
  CVTXdisplay_metafile back(&p, CBitVector(), 0, nullptr);
  EXPECT_THROW(
      {
        try {
          Load(back, bytes);
        } catch (CException* e) {
          e->Delete();
          throw 1;
        }
      },
      int);
}

TEST(DisplayMetafile, EditTextShowsKeywordsTheQuotedCommentAndTheToggles) {
  CVTXpart_program p;
  CFieldSink sink;
  p.EditWindow = &sink;
  p.DisplayState = 1;
  S_ES_DISPLAY_FS = L"DISPLAY/";
  S_ES_METAFILE = L"METAFILE";
  CVTXdisplay_metafile m(&p, CBitVector(), 0, L"view");
  m.create_text(4);
  ASSERT_GE(sink.fields.size(), 5u);
  EXPECT_EQ(sink.fields[0], CString(L"DISPLAY/"));
  EXPECT_EQ(sink.fields[1], CString(L"METAFILE"));
  EXPECT_EQ(sink.fields[3], CString(L"view"));
  EXPECT_EQ(sink.types[3], 189);
  EXPECT_EQ(sink.fields[4], CString(L"\""));
  // Not a vision machine: scale and quality only.
  ASSERT_EQ(sink.fields.size(), 9u);
  EXPECT_EQ(sink.types[6], 502);
  EXPECT_EQ(sink.types[8], 503);
  EXPECT_EQ(sink.kinds[8], 5 + m.Quality);

  sink = CFieldSink();
  p.DisplayState = 0;  // neither text nor a marked summary: nothing
  m.create_text(4);
  EXPECT_TRUE(sink.fields.empty());
  p.EditWindow = nullptr;
}

TEST(DisplayMetafile, ReportsGetThePictureElseTheMetafile) {
  CVTXpart_program p;
  CFieldSink generator;
  p.TextGenerator = &generator;
  p.TextToGenerator = 1;
  p.GeneratorDisplayState = 0x40 | 0x200000;  // summary with picture output
  CVTXdisplay_metafile m(&p, CBitVector(), 0, L"view");
  m.sbit(MARKED, 1);
  m.Picture = SmallPicture();
  m.Metafile = {1, 2, 3};
  m.create_text(0);
  ASSERT_EQ(generator.images.size(), 1u);
  EXPECT_EQ(generator.images[0]->GetWidth(), 3);
  EXPECT_EQ(std::count(generator.kinds.begin(), generator.kinds.end(), 3), 0);
  EXPECT_TRUE(m.Picture.IsValid());  // the generator got a copy

  m.Picture.Destroy();
  m.create_text(0);
  EXPECT_EQ(generator.images.size(), 1u);
  EXPECT_EQ(std::count(generator.kinds.begin(), generator.kinds.end(), 3), 1);
}

}  // namespace
