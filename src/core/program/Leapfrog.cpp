#include "core/program/Leapfrog.h"

#include <cstring>

#include "core/program/MachineInterfaceBase.h"
#include "core/program/NamedStorage.h"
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

IStorage* OpenProgramStorage(CVTXpart_program* p, int readOnly) {
  return p ? NamedStorage::OpenRoot(p->GetMainProgram()->GetProgramFileName(), readOnly) : nullptr;
}

CMachineInterfaceBase* MachineOf(CVTXpart_program* p, int arm) {
  return p ? p->GetMainProgram()->GetMachineInterfaceForArm(arm) : nullptr;
}
}  // namespace

namespace {
void FindRecord(IStorage* root, const CString& name, IStorage** record, IStorage** leapfrog, int readOnly) {
  NamedStorage::Find(root, L"LEAPFROG", L"TRANSFORM", name, readOnly, record, leapfrog);
}
}  // namespace

int OpenLeapfrogStorage(CVTXpart_program* p, const wchar_t* name, IStorage** record, IStorage** leapfrog,
                        int readOnly) {
  *record = *leapfrog = nullptr;
  IStorage* root = OpenProgramStorage(p, readOnly);
  if (!root) return 1;
  FindRecord(root, NamedStorage::Reduce(name), record, leapfrog, readOnly);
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
      NamedStorage::FreeName(st.pwcsName);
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
