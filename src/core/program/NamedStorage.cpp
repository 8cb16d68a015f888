#include "core/program/NamedStorage.h"

#include <vector>

#include "core/program/ProgramServices.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CException.h"
#include "platform/afx/CMemFile.h"
#include "platform/ole/Storage.h"

namespace NamedStorage {

namespace {
constexpr DWORD kReadMode = STGM_READ | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kWriteMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
}  // namespace

CString Reduce(const wchar_t* path) {
  CString n(path ? path : L"");
  const int slash = n.ReverseFind(L'\\');
  if (slash >= 0) n = n.Mid(slash + 1);
  const int colon = n.ReverseFind(L':');
  if (colon >= 0) n = n.Mid(colon + 1);
  return n;
}

void FreeName(wchar_t* name) {
  if (auto release = ProgramServices().TaskMemFree) release(name);
}

bool ReadName(IStream* s, CString& out) {
  STATSTG st{};
  if (FAILED(s->Stat(&st, STATFLAG_NONAME))) return false;
  const ULONG size = static_cast<ULONG>(st.cbSize.QuadPart > 4096 ? 4096 : st.cbSize.QuadPart);
  std::vector<BYTE> bytes(size);
  ULONG got = 0;
  LARGE_INTEGER zero{};
  s->Seek(zero, STREAM_SEEK_SET, nullptr);
  if (size && (FAILED(s->Read(bytes.data(), size, &got)) || got == 0)) return false;
  CMemFile mem(bytes.empty() ? nullptr : bytes.data(), got, 0);
  CArchive ar(&mem, CArchive::load);
  try {
    ar >> out;
  } catch (CException* e) {
    e->Delete();
    ar.Abort();
    return false;
  }
  ar.Abort();
  return true;
}

bool WriteName(IStream* s, const CString& name) {
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    ar << name;
    ar.Close();
  }
  const ULONG n = static_cast<ULONG>(mem.GetLength());
  BYTE* data = mem.Detach();
  ULONG written = 0;
  const bool ok = SUCCEEDED(s->Write(data, n, &written)) && written == n;
  free(data);
  return ok;
}

IStorage* OpenRoot(const CString& file, int readOnly) {
  auto open = ProgramServices().StgOpenStorage;
  if (!open) return nullptr;
  IStorage* root = nullptr;
  if (FAILED(open(file.GetString(), nullptr, readOnly ? kReadMode : kWriteMode | STGM_TRANSACTED, nullptr, 0, &root)))
    return nullptr;
  return root;
}

namespace {
void Search(IStorage* root, const wchar_t* container, const wchar_t* nameStream, const CString& name, int readOnly,
            int create, IStorage** record, IStorage** containerOut) {
  *record = *containerOut = nullptr;
  if (!root) return;
  const DWORD mode = readOnly ? kReadMode : kWriteMode;
  if (FAILED(root->OpenStorage(container, nullptr, mode, nullptr, 0, containerOut)) || !*containerOut) {
    *containerOut = nullptr;
    if (!create || FAILED(root->CreateStorage(container, kWriteMode, 0, 0, containerOut)) || !*containerOut) return;
  }
  IEnumSTATSTG* elements = nullptr;
  if (SUCCEEDED((*containerOut)->EnumElements(0, nullptr, 0, &elements)) && elements) {
    STATSTG st{};
    ULONG got = 0;
    while (!*record && elements->Next(1, &st, &got) == S_OK && got == 1) {
      IStorage* sub = nullptr;
      IStream* stream = nullptr;
      CString text;
      if (st.type == STGTY_STORAGE &&
          SUCCEEDED((*containerOut)->OpenStorage(st.pwcsName, nullptr, mode, nullptr, 0, &sub)) && sub &&
          SUCCEEDED(sub->OpenStream(nameStream, nullptr, mode, 0, &stream)) && stream && ReadName(stream, text) &&
          text.CompareNoCase(name) == 0)
        *record = sub, sub = nullptr;
      if (stream) stream->Release();
      if (sub) sub->Release();
      FreeName(st.pwcsName);
    }
    elements->Release();
  }
  if (*record || !create) return;
  for (int n = 1; n < 100000; ++n) {
    CString number;
    number.Format(L"%d", n);
    IStorage* sub = nullptr;
    const HRESULT hr = (*containerOut)->CreateStorage(number.GetString(), kWriteMode, 0, 0, &sub);
    if (hr == STG_E_FILEALREADYEXISTS) continue;
    if (FAILED(hr) || !sub) return;
    IStream* stream = nullptr;
    if (SUCCEEDED(sub->CreateStream(nameStream, kWriteMode, 0, 0, &stream)) && stream) {
      WriteName(stream, name);
      stream->Release();
      *record = sub;
    } else {
      sub->Release();
    }
    return;
  }
}

}  // namespace

void Find(IStorage* root, const wchar_t* container, const wchar_t* nameStream, const CString& name, int readOnly,
          IStorage** record, IStorage** containerOut) {
  Search(root, container, nameStream, name, readOnly, !readOnly, record, containerOut);
}

void FindWritable(IStorage* root, const wchar_t* container, const wchar_t* nameStream, const CString& name,
                  IStorage** record, IStorage** containerOut) {
  Search(root, container, nameStream, name, 0, 0, record, containerOut);
}

}  // namespace NamedStorage
