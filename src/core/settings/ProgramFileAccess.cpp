#include "core/settings/ProgramFileAccess.h"

#include "core/program/ProgramFile.h"
#include "platform/afx/CArchiveException.h"
#include "suite/PLOTKIT/OpenGLStorage.h"
#include "core/callbacks/ProgramMessages.h"

#include "core/command/CommandServices.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/helpers/ProgramStorage.h"
#include "core/helpers/search_UID.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CFile.h"
#include "platform/afx/CFileException.h"
#include "platform/ole/Storage.h"

int global_header_access = 0;

namespace {

// A read-only file over a compound-file stream.
class CStreamReader : public CFile {
 public:
  explicit CStreamReader(IStream* stream) : m_stream(stream) {}
  ~CStreamReader() override { Close(); }
  UINT Read(void* buffer, UINT count) override {
    ULONG got = 0;
    if (!m_stream || m_stream->Read(buffer, count, &got) < 0) return 0;
    return got;
  }
  void Close() override {
    if (m_stream) m_stream->Release();
    m_stream = nullptr;
  }
  void Abort() override { Close(); }

 private:
  IStream* m_stream;
};

CString DisplayName(const CString& path) {
  int cut = path.ReverseFind(L'\\');
  if (path.ReverseFind(L'/') > cut) cut = path.ReverseFind(L'/');
  CString base = path.Mid(cut + 1);
  const int dot = base.Find(L'.');
  if (dot >= 0) base = base.Left(dot);
  return (cut >= 0 ? path.Left(cut) : CString()) + L" \\ " + base + L".PRG";
}

void Report(UINT id, const CString& path, const CString& reason) {
  CString text;
  text.Format(id, DisplayName(path).GetString(), reason.GetString());
  ShowProgramMessage(nullptr, id, text, 0);
}

}  // namespace

CVTXcommand* CProgramFileAccess::ReadHeaderCommand(const CString& path) {
  CVTXpart_program* p = m_program;
  if (!p) return nullptr;
  CFile* file = nullptr;
  CStreamReader* streamFile = nullptr;
  CFile plain;

  // The compound file first: the program's own name stands for the path meanwhile.
  const CString savedPath = p->Path, savedName = p->Name;
  CString name = path;
  if (name.Right(3).CompareNoCase(L"PRG") == 0) name = name.Left(name.GetLength() - 3);
  p->Path.Empty();
  p->Name = name;
  const bool compound = OpenIStorage(p, 0, 1) && p->Storage;
  p->Path = savedPath;
  p->Name = savedName;
  if (compound) {
    IStream* stream = nullptr;
    if (p->Storage->OpenStream(L"PARTPROG", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream) < 0 || !stream) {
      CloseIStorage(p);
      Report(3476, path, L"");
      return nullptr;
    }
    streamFile = new CStreamReader(stream);
    file = streamFile;
  } else {
    CFileException error;
    if (!plain.Open(path, CFile::modeRead | CFile::shareExclusive, &error)) {
      wchar_t reason[256] = {};
      error.GetErrorMessage(reason, 255);
      Report(3476, path, reason);
      return nullptr;
    }
    file = &plain;
  }

  CVTXcommand* header = nullptr;
  const int savedSchema = GetPRGSchema(p);
  auto finish = [&]() {
    if (streamFile) delete streamFile;
    else plain.Close();
    SetPRGSchema(p, savedSchema);
    if (compound) CloseIStorage(p);
  };
  CArchive ar(file, CArchive::load, 32000);
  int schema = 0;
  if (!ArchiveVersion(ar, schema)) {
    Report(3474, path, L"");
    ar.Abort();
    finish();
    return nullptr;
  }
  WORD type = 0;
  try {
    // The program's images come before its first record; they are stepped over.
    if (!OpenGLImagesArchive(schema, nullptr, ar, nullptr)) AfxThrowArchiveException(CArchiveException::genericException);
    ar >> type;
  } catch (CException* e) {
    e->Delete();
    Report(3474, path, L"");
    ar.Abort();
    finish();
    return nullptr;
  }
  if (type == 12345) {
    header = CreateCommandByType(p, 12345, nullptr);
    if (header) {
      SetPRGSchema(p, schema);
      const int savedAccess = global_header_access;
      global_header_access = 1;
      try {
        // A framed record (newer files) is read through its frame; a damaged one is refused.
        if (!ProgramFile::LoadRecord(ar, header, schema, p, path))
          AfxThrowArchiveException(CArchiveException::genericException);
      } catch (CArchiveException* e) {
        CString cause;
        cause.Format(L"%d", e->m_cause);
        e->Delete();
        global_header_access = savedAccess;
        delete header;
        Report(3474, path, cause);
        ar.Abort();
        finish();
        return nullptr;
      } catch (...) {
        global_header_access = savedAccess;
        delete header;
        ar.Abort();
        finish();
        throw;
      }
      global_header_access = savedAccess;
    }
  }
  ar.Abort();
  finish();
  return header;
}
