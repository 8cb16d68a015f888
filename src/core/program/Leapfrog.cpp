#include "core/program/Leapfrog.h"

#include <cstring>

#include "core/program/MachineInterfaceBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"
#include "platform/ole/Storage.h"

namespace {
constexpr DWORD kReadMode = STGM_READ | STGM_SHARE_EXCLUSIVE;       // 16
constexpr DWORD kWriteMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE; // 18
constexpr ULONG kEntry = 12 * sizeof(double);

const wchar_t* RecordName(int arm) { return arm == 1 ? L"leapfrog.dat" : L"leapfrogslave.dat"; }

CString Reduce(const wchar_t* name) {
  CString n(name ? name : L"");
  const int slash = n.ReverseFind(L'\\');
  if (slash >= 0) n = n.Mid(slash + 1);
  const int colon = n.ReverseFind(L':');
  if (colon >= 0) n = n.Mid(colon + 1);
  return n;
}

// The wide string at the start of a stream (the framework's string form).
bool ReadName(IStream* s, CString& out) {
  STATSTG st{};
  if (FAILED(s->Stat(&st, STATFLAG_NONAME))) return false;
  const ULONG size = static_cast<ULONG>(st.cbSize.QuadPart > 4096 ? 4096 : st.cbSize.QuadPart);
  std::vector<BYTE> bytes(size);
  ULONG got = 0;
  if (size && (FAILED(s->Read(bytes.data(), size, &got)) || got == 0)) return false;
  CMemFile mem(bytes.data(), got, 0);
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

IStorage* OpenProgramStorage(CVTXpart_program* p, int readOnly) {
  auto open = ProgramServices().StgOpenStorage;
  if (!open || !p) return nullptr;
  IStorage* root = nullptr;
  const CString file = p->GetMainProgram()->GetProgramFileName();
  if (FAILED(open(file.GetString(), nullptr, readOnly ? kReadMode : kWriteMode | STGM_TRANSACTED, nullptr, 0, &root)))
    return nullptr;
  return root;
}

CMachineInterfaceBase* MachineOf(CVTXpart_program* p, int arm) {
  return p ? p->GetMainProgram()->GetMachineInterfaceForArm(arm) : nullptr;
}
}  // namespace

namespace {
// Finds or creates the record in an open root; the root stays the caller's.
void FindRecord(IStorage* root, const CString& name, IStorage** record, IStorage** leapfrog, int readOnly) {
  *record = *leapfrog = nullptr;
  const DWORD mode = readOnly ? kReadMode : kWriteMode;
  if (FAILED(root->OpenStorage(L"LEAPFROG", nullptr, mode, nullptr, 0, leapfrog)) || !*leapfrog) {
    *leapfrog = nullptr;
    if (readOnly || FAILED(root->CreateStorage(L"LEAPFROG", kWriteMode, 0, 0, leapfrog)) || !*leapfrog) return;
  }
  IEnumSTATSTG* elements = nullptr;
  if (SUCCEEDED((*leapfrog)->EnumElements(0, nullptr, 0, &elements)) && elements) {
    STATSTG st{};
    ULONG got = 0;
    while (!*record && elements->Next(1, &st, &got) == S_OK && got == 1) {
      IStorage* sub = nullptr;
      IStream* stream = nullptr;
      CString text;
      if (SUCCEEDED((*leapfrog)->OpenStorage(st.pwcsName, nullptr, mode, nullptr, 0, &sub)) && sub &&
          SUCCEEDED(sub->OpenStream(L"TRANSFORM", nullptr, mode, 0, &stream)) && stream && ReadName(stream, text) &&
          text.CompareNoCase(name) == 0)
        *record = sub, sub = nullptr;
      if (stream) stream->Release();
      if (sub) sub->Release();
      if (auto release = ProgramServices().TaskMemFree) release(st.pwcsName);
    }
    elements->Release();
  }
  if (*record || readOnly) return;
  for (int n = 1; n < 100000; ++n) {
    CString number;
    number.Format(L"%d", n);
    IStorage* sub = nullptr;
    const HRESULT hr = (*leapfrog)->CreateStorage(number.GetString(), kWriteMode, 0, 0, &sub);
    if (hr == STG_E_FILEALREADYEXISTS) continue;
    if (FAILED(hr) || !sub) return;
    IStream* stream = nullptr;
    if (SUCCEEDED(sub->CreateStream(L"TRANSFORM", kWriteMode, 0, 0, &stream)) && stream) {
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

int OpenLeapfrogStorage(CVTXpart_program* p, const wchar_t* name, IStorage** record, IStorage** leapfrog,
                        int readOnly) {
  *record = *leapfrog = nullptr;
  IStorage* root = OpenProgramStorage(p, readOnly);
  if (!root) return 1;
  FindRecord(root, Reduce(name), record, leapfrog, readOnly);
  root->Release();
  return 1;
}

int HasLeapfrogTransform(CVTXpart_program* p, int arm) {
  IStorage* root = OpenProgramStorage(p, 1);
  if (!root) return 0;
  IStorage *record = nullptr, *leapfrog = nullptr;
  FindRecord(root, RecordName(arm), &record, &leapfrog, 1);
  int has = 0;
  if (record) {
    IStream* s = nullptr;
    has = SUCCEEDED(record->OpenStream(L"TRANSFORM", nullptr, kReadMode, 0, &s)) && s ? 1 : 0;
    if (s) s->Release();
    record->Release();
  }
  if (leapfrog) leapfrog->Release();
  root->Release();
  return has;
}

int ReadLeapfrogTransform(CVTXpart_program* p, int arm) {
  IStorage* root = OpenProgramStorage(p, 1);
  if (!root) return 1;
  IStorage *record = nullptr, *leapfrog = nullptr;
  FindRecord(root, RecordName(arm), &record, &leapfrog, 1);
  int result = 1;
  IStream* s = nullptr;
  if (record && SUCCEEDED(record->OpenStream(L"TRANSFORM", nullptr, kReadMode, 0, &s)) && s) {
    result = 0;
    STATSTG st{};
    double twelve[12];
    ULONG got = 0;
    if (SUCCEEDED(s->Stat(&st, STATFLAG_NONAME)) && st.cbSize.QuadPart >= kEntry) {
      LARGE_INTEGER at{};
      at.QuadPart = static_cast<LONGLONG>(st.cbSize.QuadPart - kEntry);
      if (SUCCEEDED(s->Seek(at, STREAM_SEEK_SET, nullptr)) && SUCCEEDED(s->Read(twelve, kEntry, &got)) &&
          got == kEntry)
        if (CMachineInterfaceBase* m = MachineOf(p, arm)) m->LeapfrogTransform.SetRecord(twelve);
    }
    s->Release();
  }
  if (record) record->Release();
  if (leapfrog) leapfrog->Release();
  root->Release();
  return result;
}

int WriteLeapfrogTransform(CVTXpart_program* p, int arm) {
  IStorage* root = OpenProgramStorage(p, 0);
  if (!root) return 1;
  CMachineInterfaceBase* m = MachineOf(p, arm);
  const CTransform copy = m ? m->LeapfrogTransform : CTransform();
  IStorage *record = nullptr, *leapfrog = nullptr;
  int result = 1;
  if (copy.IsIdentity()) {
    FindRecord(root, RecordName(arm), &record, &leapfrog, 0);
    if (record) {
      STATSTG st{};
      record->Stat(&st, STATFLAG_DEFAULT);
      record->Release();
      record = nullptr;
      leapfrog->DestroyElement(st.pwcsName);
      if (auto release = ProgramServices().TaskMemFree) release(st.pwcsName);
      result = 0;
    }
  } else {
    FindRecord(root, RecordName(arm), &record, &leapfrog, 0);
    IStream* s = nullptr;
    if (record && (SUCCEEDED(record->OpenStream(L"TRANSFORM", nullptr, kWriteMode, 0, &s)) ||
                   SUCCEEDED(record->CreateStream(L"TRANSFORM", kWriteMode, 0, 0, &s))) &&
        s) {
      double twelve[12];
      copy.GetRecord(twelve);
      LARGE_INTEGER zero{};
      ULONG written = 0;
      if (SUCCEEDED(s->Seek(zero, STREAM_SEEK_END, nullptr)) && SUCCEEDED(s->Write(twelve, kEntry, &written)) &&
          written == kEntry)
        result = 0;
      s->Release();
    }
  }
  if (record) record->Release();
  if (leapfrog) {
    leapfrog->Commit(0);
    leapfrog->Release();
  }
  if (result == 0) root->Commit(0);
  root->Release();
  return result;
}
