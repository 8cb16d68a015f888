#include "core/program/TemplateData.h"

#include "core/program/NamedStorage.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CException.h"
#include "platform/afx/CMemFile.h"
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
