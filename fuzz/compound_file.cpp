// Compound files: the header, the allocation tables and the directory, walked through
// every storage and stream as the program's readers open them, then written back
// through a transacted open, as a program save does.
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/ole/Storage.h"

namespace {

void Walk(IStorage* stg, int depth) {
  IEnumSTATSTG* e = nullptr;
  if (FAILED(stg->EnumElements(0, nullptr, 0, &e)) || !e) return;
  STATSTG st{};
  ULONG got = 0;
  int elements = 0;
  while (e->Next(1, &st, &got) == S_OK && got == 1 && ++elements < 1000) {
    if (st.type == STGTY_STREAM) {
      IStream* s = nullptr;
      if (SUCCEEDED(stg->OpenStream(st.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s)) && s) {
        std::vector<BYTE> buffer(4096);
        ULONG n = 0;
        while (SUCCEEDED(s->Read(buffer.data(), static_cast<ULONG>(buffer.size()), &n)) && n > 0) {
        }
        s->Release();
      }
    } else if (st.type == STGTY_STORAGE && depth < 32) {
      IStorage* sub = nullptr;
      if (SUCCEEDED(stg->OpenStorage(st.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &sub)) &&
          sub) {
        Walk(sub, depth + 1);
        sub->Release();
      }
    }
    CoTaskMemFree(st.pwcsName);
    st.pwcsName = nullptr;
  }
  e->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString path = CString::FromUtf8(fuzz::WriteFile("FUZZ.CFB", data, size));
  IStorage* stg = nullptr;
  if (SUCCEEDED(StgOpenStorage(path.GetString(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &stg)) &&
      stg) {
    Walk(stg, 0);
    stg->Release();
  }
  stg = nullptr;
  const DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED;
  if (SUCCEEDED(StgOpenStorage(path.GetString(), nullptr, mode, nullptr, 0, &stg)) && stg) {
    IStream* s = nullptr;
    if (SUCCEEDED(stg->CreateStream(L"FUZZ", STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s)) && s) {
      ULONG n = 0;
      s->Write("fuzz", 4, &n);
      s->Release();
      stg->Commit(0);
    }
    stg->Release();
  }
  fuzz::ClearFolder();
  return 0;
}
