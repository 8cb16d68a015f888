// The CAD report image cache kept with a report template in the program file.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/program/ReportServices.h"
#include "core/program/TemplateData.h"
#include "core/program/part_program.h"
#include "core/program/tests/TempDir.h"
#include "platform/afx/CArchive.h"
#include "platform/ole/Storage.h"
#include "suite/resources/ResourceLibrary.h"

namespace {

// The cache's real type belongs to the report folder: here it is a list of numbers
// behind the opaque pointer.
using Entries = std::vector<DWORD>;
Entries& Of(CadReportingImageCache& cache) { return *reinterpret_cast<Entries*>(&cache); }

std::shared_ptr<CadReportingImageCache> NewCache() {
  return std::shared_ptr<CadReportingImageCache>(reinterpret_cast<CadReportingImageCache*>(new Entries),
                                                 [](CadReportingImageCache* c) { delete reinterpret_cast<Entries*>(c); });
}

class ImageCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CReportServices& s = ReportServices();
    s.CreateImageCache = &NewCache;
    s.WriteImageCache = [](CArchive& ar, CadReportingImageCache& cache) {
      ar << static_cast<DWORD>(Of(cache).size());
      for (DWORD v : Of(cache)) ar << v;
    };
    s.ReadImageCache = [](CArchive& ar, CadReportingImageCache& cache) {
      DWORD n = 0;
      ar >> n;
      for (DWORD i = 0; i < n; ++i) {
        DWORD v = 0;
        ar >> v;
        Of(cache).push_back(v);
      }
    };
    IStorage* root = nullptr;
    ASSERT_EQ(StgCreateDocfile(file.GetString(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, &root), S_OK);
    root->Release();
  }
  void TearDown() override { ReportServices() = CReportServices(); }

  // Replaces the stream's bytes, to damage or age it.
  void Overwrite(const std::vector<BYTE>& bytes) {
    IStorage *root = nullptr, *templates = nullptr, *one = nullptr;
    IStream* s = nullptr;
    const DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    ASSERT_EQ(StgOpenStorage(file.GetString(), nullptr, mode, nullptr, 0, &root), S_OK);
    ASSERT_EQ(root->OpenStorage(L"TEMPLATES", nullptr, mode, nullptr, 0, &templates), S_OK);
    ASSERT_EQ(templates->OpenStorage(L"1", nullptr, mode, nullptr, 0, &one), S_OK);
    ASSERT_EQ(one->CreateStream(L"CadImageCache", mode | STGM_CREATE, 0, 0, &s), S_OK);
    ULONG n = 0;
    s->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &n);
    s->Release();
    one->Release();
    templates->Release();
    root->Commit(0);
    root->Release();
  }

  TempDir dir;
  CString file = dir.WPath("cache.PRG");
  CVTXpart_program program{file};
};

TEST_F(ImageCacheTest, CacheWrittenWithATemplateIsAddedBackOnReading) {
  Of(*program.GetCadReportImageCache()) = {7, 8, 9};
  ASSERT_EQ(WriteImageCacheStream(&program, L"C:\\reports\\wing.rtp"), 1);
  CVTXpart_program other(file);
  EXPECT_EQ(ReadImageCacheStream(&other, L"wing.rtp"), 1);
  EXPECT_EQ(Of(*other.GetCadReportImageCache()), (Entries{7, 8, 9}));
  // Another template has no cache.
  EXPECT_EQ(ReadImageCacheStream(&other, L"other.rtp"), 0);

  DestroyImageCacheStream(&program, L"wing.rtp");
  CVTXpart_program third(file);
  EXPECT_EQ(ReadImageCacheStream(&third, L"wing.rtp"), 0);
}

TEST_F(ImageCacheTest, OldOrDamagedStreamsAddNothing) {
  ASSERT_EQ(WriteImageCacheStream(&program, L"wing.rtp"), 1);  // makes the template's storage
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
  };
  const Case kCases[] = {
      {"version 999", {0xE7, 0x03, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0}},
      {"truncated", {0xE8, 0x03, 0, 0, 3, 0, 0, 0, 5, 0}},
      {"empty", {}},
  };
  for (const Case& c : kCases) {
    Overwrite(c.bytes);
    CVTXpart_program reader(file);
    ReadImageCacheStream(&reader, L"wing.rtp");
    EXPECT_TRUE(Of(*reader.GetCadReportImageCache()).empty()) << c.what;
  }
}

TEST_F(ImageCacheTest, WithoutTheSettingTheTemplateHooksOnlyRunTheTemplate) {
  static int saved = 0;
  saved = 0;
  ReportServices().TemplateDocumentPath = [](void*) { return CString(L"wing.rtp"); };
  ReportServices().SaveTemplateDocument = [](void*, int options) { return saved = options; };
  Of(*program.GetCadReportImageCache()) = {1};
  int document = 0;
  EXPECT_EQ(OnTemplateWritten(&program, &document, 4), 4);
  EXPECT_EQ(saved, 4);
  EXPECT_EQ(RemoveImageCache(&program, L"wing.rtp"), 1);
  CVTXpart_program reader(file);
  EXPECT_EQ(ReadImageCacheStream(&reader, L"wing.rtp"), 0);  // nothing was stored
}

class TemplatePropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("strings.txt", {'9', '0', '0', '1', '\t', 'C', 'o', 'l', 'o', 'r', '\n'});
    module = LoadResourceLibrary(dir.WPath("strings.txt").GetString());
    saved = AfxGetResourceHandle();
    AfxSetResourceHandle(module);
    IStorage* root = nullptr;
    ASSERT_EQ(StgCreateDocfile(file.GetString(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, &root), S_OK);
    root->Release();
  }
  void TearDown() override {
    AfxSetResourceHandle(saved);
    FreeResourceLibrary(module);
  }
  static CTemplatePropertyItem Item(UINT id, const wchar_t* key, int value) {
    CTemplatePropertyItem item;
    item.NameStringId = id;
    item.Value.ObjectKey = key;
    item.Value.Type = CTemplateProperty::INTEGER;
    item.Value.Integer = value;
    return item;
  }
  TempDir dir;
  CString file = dir.WPath("props.PRG");
  CVTXpart_program program{file};
  HINSTANCE module = nullptr;
  HINSTANCE saved = nullptr;
};

TEST_F(TemplatePropertiesTest, NamedPropertiesAreSavedAndResetNeedsAnExistingTemplate) {
  ASSERT_NE(module, nullptr);
  const std::vector<CTemplatePropertyItem> items = {Item(9001, L"CIR1", 5), Item(0, L"CIR1", 6),
                                                    Item(9002, L"CIR1", 7)};  // no text for 9002
  // Reset asks for a template that already keeps data: there is none yet.
  EXPECT_EQ(SaveTemplateProperties(&program, L"wing.rtp", items, 1), 0);
  EXPECT_EQ(HasTemplateData(&program, L"wing.rtp"), 0);

  EXPECT_EQ(SaveTemplateProperties(&program, L"wing.rtp", items, 0), 1);
  const std::vector<CTemplateProperty> read = LoadTemplateProperties(&program, L"wing.rtp");
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].Name, CString(L"Color"));
  EXPECT_EQ(read[0].Integer, 5);
  EXPECT_EQ(SaveTemplateProperties(&program, L"wing.rtp", items, 1), 1);
  EXPECT_EQ(LoadTemplateProperties(&program, L"wing.rtp").size(), 2u);
}

}  // namespace
