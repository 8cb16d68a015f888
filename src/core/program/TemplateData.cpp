#include "core/program/TemplateData.h"

#include "core/helpers/ProfileSettings.h"
#include "core/program/NamedStorage.h"
#include "core/program/ReportServices.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CException.h"
#include "platform/afx/CMemFile.h"
#include "platform/ole/COleStreamFile.h"
#include "platform/ole/Storage.h"

namespace {
constexpr DWORD kReadMode = STGM_READ | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kWriteMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

CString FileOf(CVTXpart_program* p) { return p->GetMainProgram()->GetProgramFileName(); }
}  // namespace

void OpenTemplateStorage(CVTXpart_program* p, const wchar_t* path, IStorage** storage, IStorage** templates,
                         int create) {
  *storage = *templates = nullptr;
  if (!p) return;
  IStorage* root = NamedStorage::OpenRoot(FileOf(p), create ? 0 : 1);
  if (!root) return;
  NamedStorage::Find(root, L"TEMPLATES", L"NAME", NamedStorage::Reduce(path), create ? 0 : 1, storage, templates);
  root->Release();
}

int HasTemplateData(CVTXpart_program* p, const wchar_t* path) {
  IStorage* root = p ? NamedStorage::OpenRoot(FileOf(p), 1) : nullptr;
  if (!root) return 0;
  IStorage *storage = nullptr, *templates = nullptr;
  NamedStorage::Find(root, L"TEMPLATES", L"NAME", NamedStorage::Reduce(path), 1, &storage, &templates);
  int has = 0;
  if (storage) {
    IStream* s = nullptr;
    has = SUCCEEDED(storage->OpenStream(L"DATA", nullptr, kReadMode, 0, &s)) && s ? 1 : 0;
    if (s) s->Release();
    storage->Release();
  }
  if (templates) templates->Release();
  root->Release();
  return has;
}

int RemoveTemplateData(CVTXpart_program* p, const wchar_t* path) {
  IStorage* root = p ? NamedStorage::OpenRoot(FileOf(p), 0) : nullptr;
  if (!root) return 0;
  IStorage *storage = nullptr, *templates = nullptr;
  NamedStorage::FindWritable(root, L"TEMPLATES", L"NAME", NamedStorage::Reduce(path), &storage, &templates);
  int removed = 0;
  if (storage) {
    STATSTG st{};
    storage->Stat(&st, STATFLAG_DEFAULT);
    storage->Release();
    removed = SUCCEEDED(templates->DestroyElement(st.pwcsName)) ? 1 : 0;
    NamedStorage::FreeName(st.pwcsName);
  }
  if (templates) templates->Release();
  if (removed) root->Commit(0);
  root->Release();
  return removed;
}

int SaveTemplateProperty(CVTXpart_program* p, const wchar_t* path, const CTemplateProperty& v) {
  IStorage* root = p ? NamedStorage::OpenRoot(FileOf(p), 0) : nullptr;
  if (!root) return 1;
  IStorage *storage = nullptr, *templates = nullptr;
  NamedStorage::Find(root, L"TEMPLATES", L"NAME", NamedStorage::Reduce(path), 0, &storage, &templates);
  int result = 1;
  IStream* s = nullptr;
  if (storage && (SUCCEEDED(storage->OpenStream(L"DATA", nullptr, kWriteMode, 0, &s)) ||
                  SUCCEEDED(storage->CreateStream(L"DATA", kWriteMode, 0, 0, &s))) &&
      s) {
    CMemFile mem;
    {
      CArchive ar(&mem, CArchive::store);
      ar << v.ObjectKey << v.Name << v.Type;
      if (v.Type == CTemplateProperty::INTEGER) ar << static_cast<DWORD>(v.Integer);
      else if (v.Type == CTemplateProperty::DOUBLE) ar << v.Double;
      else if (v.Type == CTemplateProperty::STRING) ar << v.Text;
      ar.Close();
    }
    const ULONG n = static_cast<ULONG>(mem.GetLength());
    BYTE* data = mem.Detach();
    LARGE_INTEGER zero{};
    ULONG written = 0;
    if (SUCCEEDED(s->Seek(zero, STREAM_SEEK_END, nullptr)) && SUCCEEDED(s->Write(data, n, &written)) && written == n)
      result = 0;
    free(data);
    s->Release();
  }
  if (storage) storage->Release();
  if (templates) templates->Release();
  if (result == 0) root->Commit(0);
  root->Release();
  return result;
}

std::vector<CTemplateProperty> LoadTemplateProperties(CVTXpart_program* p, const wchar_t* path) {
  std::vector<CTemplateProperty> records;
  IStorage* root = p ? NamedStorage::OpenRoot(FileOf(p), 1) : nullptr;
  if (!root) return records;
  IStorage *storage = nullptr, *templates = nullptr;
  NamedStorage::Find(root, L"TEMPLATES", L"NAME", NamedStorage::Reduce(path), 1, &storage, &templates);
  IStream* s = nullptr;
  if (storage && SUCCEEDED(storage->OpenStream(L"DATA", nullptr, kReadMode, 0, &s)) && s) {
    STATSTG st{};
    std::vector<BYTE> bytes;
    if (SUCCEEDED(s->Stat(&st, STATFLAG_NONAME))) {
      bytes.resize(static_cast<size_t>(st.cbSize.QuadPart));
      ULONG got = 0;
      if (!bytes.empty() && (FAILED(s->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &got)))) bytes.clear();
      bytes.resize(got);
    }
    s->Release();
    CMemFile mem(bytes.empty() ? nullptr : bytes.data(), static_cast<UINT>(bytes.size()), 0);
    CArchive ar(&mem, CArchive::load);
    try {
      while (mem.GetPosition() < bytes.size() || !ar.IsBufferEmpty()) {
        CTemplateProperty v;
        ar >> v.ObjectKey >> v.Name >> v.Type;
        if (v.Type == CTemplateProperty::INTEGER) {
          DWORD i = 0;
          ar >> i;
          v.Integer = static_cast<int>(i);
        } else if (v.Type == CTemplateProperty::DOUBLE) {
          ar >> v.Double;
        } else if (v.Type == CTemplateProperty::STRING) {
          ar >> v.Text;
        }
        records.push_back(v);
      }
    } catch (CException* e) {
      e->Delete();  // the end of the stream, or a damaged tail
    }
    ar.Abort();
  }
  if (storage) storage->Release();
  if (templates) templates->Release();
  root->Release();
  return records;
}

int SaveTemplateProperties(CVTXpart_program* p, const wchar_t* path, const std::vector<CTemplatePropertyItem>& items,
                           int reset) {
  if (reset) {
    IStorage *storage = nullptr, *templates = nullptr;
    OpenTemplateStorage(p, path, &storage, &templates, 0);
    const bool found = storage != nullptr;
    if (storage) storage->Release();
    if (templates) templates->Release();
    if (!found) return 0;
  }
  int written = 0;
  for (const CTemplatePropertyItem& item : items) {
    if (!item.NameStringId) continue;
    CTemplateProperty value = item.Value;
    if (!value.Name.LoadString(item.NameStringId)) continue;
    if (SaveTemplateProperty(p, path, value) == 0) ++written;
  }
  return written;
}

// ---------------------------------------------------------------- image cache

namespace {
constexpr DWORD kImageCacheVersion = 1000;
const wchar_t* const kImageCacheStream = L"CadImageCache";

int ImageCachingSetting() { return VTXGetProfileInt(L"Reporting", L"UseImageCachingScheme", 0); }
}  // namespace

int WriteImageCacheStream(CVTXpart_program* p, const wchar_t* path) {
  auto write = ReportServices().WriteImageCache;
  if (!p || !path || !*path || !write) return 0;
  std::shared_ptr<CadReportingImageCache> cache = p->GetCadReportImageCache();
  if (!cache) return 0;
  IStorage* root = NamedStorage::OpenRoot(FileOf(p), 0);
  if (!root) return 0;
  IStorage *storage = nullptr, *templates = nullptr;
  NamedStorage::Find(root, L"TEMPLATES", L"NAME", NamedStorage::Reduce(path), 0, &storage, &templates);
  int written = 0;
  IStream* s = nullptr;
  if (storage && SUCCEEDED(storage->CreateStream(kImageCacheStream, kWriteMode | STGM_CREATE, 0, 0, &s)) && s) {
    // The cache is written to memory first, so that a failure leaves no half stream.
    CMemFile mem;
    try {
      CArchive ar(&mem, CArchive::store);
      ar << kImageCacheVersion;
      write(ar, *cache);
      ar.Close();
      const ULONG n = static_cast<ULONG>(mem.GetLength());
      BYTE* data = mem.Detach();
      ULONG done = 0;
      written = SUCCEEDED(s->Write(data, n, &done)) && done == n ? 1 : 0;
      free(data);
    } catch (CException* e) {
      e->Delete();
    }
    s->Release();
    if (!written) storage->DestroyElement(kImageCacheStream);
  }
  if (storage) storage->Release();
  if (templates) templates->Release();
  root->Commit(0);
  root->Release();
  return written;
}

int ReadImageCacheStream(CVTXpart_program* p, const wchar_t* path) {
  auto read = ReportServices().ReadImageCache;
  if (!p || !path || !*path || !read) return 0;
  std::shared_ptr<CadReportingImageCache> cache = p->GetCadReportImageCache();
  if (!cache) return 0;
  IStorage* root = NamedStorage::OpenRoot(FileOf(p), 1);
  if (!root) return 0;
  IStorage *storage = nullptr, *templates = nullptr;
  NamedStorage::Find(root, L"TEMPLATES", L"NAME", NamedStorage::Reduce(path), 1, &storage, &templates);
  int done = 0;
  IStream* s = nullptr;
  if (storage && SUCCEEDED(storage->OpenStream(kImageCacheStream, nullptr, kReadMode, 0, &s)) && s) {
    COleStreamFile file(s);  // takes the reference
    try {
      CArchive ar(&file, CArchive::load);
      DWORD version = 0;
      ar >> version;
      if (version > 999) read(ar, *cache);
      done = 1;
    } catch (CException* e) {
      e->Delete();  // a damaged cache only costs the images it would have saved
    }
  }
  if (storage) storage->Release();
  if (templates) templates->Release();
  root->Release();
  return done;
}

void DestroyImageCacheStream(CVTXpart_program* p, const wchar_t* path) {
  IStorage* root = p && path ? NamedStorage::OpenRoot(FileOf(p), 0) : nullptr;
  if (!root) return;
  IStorage *storage = nullptr, *templates = nullptr;
  NamedStorage::FindWritable(root, L"TEMPLATES", L"NAME", NamedStorage::Reduce(path), &storage, &templates);
  if (storage) {
    storage->DestroyElement(kImageCacheStream);
    storage->Commit(0);
    storage->Release();
  }
  if (templates) templates->Release();
  root->Commit(0);
  root->Release();
}

void SaveImageCache(CVTXpart_program* p, const wchar_t* path) {
  static const int on = ImageCachingSetting();
  if (on && path) WriteImageCacheStream(p, path);
}

void LoadImageCache(CVTXpart_program* p, void* document) {
  static const int on = ImageCachingSetting();
  auto pathOf = ReportServices().TemplateDocumentPath;
  if (!on || !document || !pathOf) return;
  const CString path = pathOf(document);
  if (!path.IsEmpty()) ReadImageCacheStream(p, path.GetString());
}

int RemoveImageCache(CVTXpart_program* p, const wchar_t* path) {
  static const int on = ImageCachingSetting();
  if (on) DestroyImageCacheStream(p, path);
  return 1;
}

int OnTemplateWritten(CVTXpart_program* p, void* document, int options) {
  if (auto pathOf = ReportServices().TemplateDocumentPath; pathOf && document) {
    const CString path = pathOf(document);
    if (!path.IsEmpty()) SaveImageCache(p, path.GetString());
  }
  auto save = ReportServices().SaveTemplateDocument;
  return save ? save(document, options) : 0;
}

int OnTemplateLoaded(CVTXpart_program* p, void* document, int options) {
  LoadImageCache(p, document);
  auto load = ReportServices().LoadTemplateDocument;
  return load ? load(document, options) : 0;
}
