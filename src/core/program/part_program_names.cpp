// Names, header texts, file names derived from them, compound-file copies, custom
// report storage and the warned probe files of a program.
#include "core/command/command.h"
#include "core/files/File_Header.h"
#include "core/program/ProgramFile.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "core/helpers/ProgramStorage.h"
#include "core/program/NamedStorage.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CException.h"
#include "platform/afx/CTime.h"
#include "platform/ole/COleStreamFile.h"
#include "platform/ole/Storage.h"

namespace {
CVTXFile_Header* Header(const CVTXpart_program* p) {
  return dynamic_cast<CVTXFile_Header*>(p->GetMainProgram()->FirstCommand);
}
}  // namespace

CString CVTXpart_program::GetPartName() const { return Header(this) ? Header(this)->GetPartName() : CString(); }
CString CVTXpart_program::GetRevisionNumber() const { return Header(this) ? Header(this)->GetRevisionNumber() : CString(); }
CString CVTXpart_program::GetSerialNumber() const { return Header(this) ? Header(this)->GetSerialNumber() : CString(); }
LONG CVTXpart_program::GetStatsCount() const { return Header(this) ? Header(this)->GetStatsCount() : 0; }

int CVTXpart_program::SetPartName(const CString& text) {
  ProgramTrace(L"AUTOMATION: CVTXpart_program::SetPartName - %s\n", text.GetString());
  if (!Header(this)) return 0;
  Header(this)->SetPartName(text);
  return 1;
}
int CVTXpart_program::SetRevisionNumber(const CString& text) {
  if (!Header(this)) return 0;
  Header(this)->SetRevisionNumber(text);
  return 1;
}
int CVTXpart_program::SetSerialNumber(const CString& text) {
  if (!Header(this)) return 0;
  Header(this)->SetSerialNumber(text);
  return 1;
}
int CVTXpart_program::SetStatsCount(LONG count) {
  if (!Header(this)) return 0;
  Header(this)->SetStatsCount(count);
  return 1;
}

CString CVTXpart_program::BuildNameFromTexts(const CString& a, const CString& b, const CString& c) {
  CString name;
  for (const CString* t : {&a, &b, &c}) {
    if (t->IsEmpty()) continue;
    if (!name.IsEmpty()) name += L" - ";
    name += *t;
  }
  name += L".";
  for (wchar_t bad : {L'\\', L'<', L':', L'>', L'|', L'/', L'"'}) name.Replace(bad, L'_');
  return name;
}

CString CVTXpart_program::GetAutoSaveFileName(const CString& path) {
  CString file = path;
  const int slash = std::max(file.ReverseFind(L'\\'), file.ReverseFind(L'/'));
  if (slash >= 0) file = file.Mid(slash + 1);
  file.Trim();
  CString tail = file.Right(3);
  tail.MakeUpper();
  if (tail == L"PRG" || tail == L"ISP") file = file.Left(file.GetLength() - 3);
  CString pattern = S_GLOB_AUTO_SAVE_FILE.IsEmpty() ? CString(L"AUTOSAVE_%s") : S_GLOB_AUTO_SAVE_FILE;
  CString name;
  name.Format(pattern.GetString(), file.GetString());
  return name;
}

int CVTXpart_program::GetProgramFileSchema(const wchar_t* path) {
  for (CVTXpart_program* p = global_part_program_start; p; p = p->NextProgram) p->CloseStorage();
  std::vector<BYTE> bytes;
  bool compound = false, damaged = false;
  if (!path || !ProgramFile::ReadContainer(path, L"PARTPROG", bytes, compound, damaged) || !compound ||
      bytes.size() < 4)
    return -1;
  return static_cast<int>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<unsigned>(bytes[3]) << 24);
}

bool CVTXpart_program::IsProbeFileWarned(const CString& name) const {
  if (name.IsEmpty()) return false;
  for (const CString& n : WarnedProbeFiles)
    if (n.CompareNoCase(name) == 0) return true;
  return false;
}

void CVTXpart_program::AddWarnedProbeFile(const CString& name) {
  if (!name.IsEmpty() && !IsProbeFileWarned(name)) WarnedProbeFiles.push_back(name);
}

// ---------------------------------------------------------------- storages

int CVTXpart_program::CopyStorage(IStorage* source, IStorage* destination) {
  if (!source || !destination) return 1;
  IEnumSTATSTG* elements = nullptr;
  if (FAILED(source->EnumElements(0, nullptr, 0, &elements)) || !elements) return 1;
  int result = 0;
  STATSTG st{};
  ULONG got = 0;
  while (result == 0 && elements->Next(1, &st, &got) == S_OK && got == 1) {
    const DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    if (st.type == STGTY_STORAGE) {
      IStorage *from = nullptr, *to = nullptr;
      if (FAILED(source->OpenStorage(st.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &from)) ||
          (FAILED(destination->CreateStorage(st.pwcsName, mode | STGM_FAILIFTHERE, 0, 0, &to)) &&
           FAILED(destination->OpenStorage(st.pwcsName, nullptr, mode, nullptr, 0, &to))))
        result = 1;
      else
        result = CopyStorage(from, to);
      if (from) from->Release();
      if (to) to->Release();
    } else if (st.type == STGTY_STREAM) {
      IStream *from = nullptr, *to = nullptr;
      if (FAILED(source->OpenStream(st.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &from)) ||
          FAILED(destination->CreateStream(st.pwcsName, STGM_CREATE | mode, 0, 0, &to))) {
        result = 1;
      } else {
        BYTE block[8192];
        ULONG n = 0;
        while (result == 0 && SUCCEEDED(from->Read(block, sizeof block, &n)) && n > 0) {
          ULONG written = 0;
          if (FAILED(to->Write(block, n, &written)) || written != n) result = 1;
        }
      }
      if (from) from->Release();
      if (to) to->Release();
    }
    if (auto release = ProgramServices().TaskMemFree) release(st.pwcsName);
    st.pwcsName = nullptr;
  }
  elements->Release();
  return result;
}

int CVTXpart_program::CopyProgramStorageTo(const wchar_t* path) {
  auto open = ProgramServices().StgOpenStorage;
  auto create = ProgramServices().StgCreateDocfile;
  if (!open || !create || !path) return 1;
  IStorage* source = nullptr;
  const CString own = MainProgram->GetProgramFileName();
  if (FAILED(open(own.GetString(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &source)) || !source)
    return 1;
  IStorage* target = nullptr;
  const DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED;
  if ((FAILED(open(path, nullptr, mode, nullptr, 0, &target)) || !target) &&
      (FAILED(create(path, mode | STGM_CREATE, 0, &target)) || !target)) {
    source->Release();
    return 1;
  }
  int result = CopyStorage(source, target);
  if (result == 0 && FAILED(target->Commit(0))) result = 1;
  target->Release();
  source->Release();
  return result;
}

CString CVTXpart_program::GetCustomReportName(const CString& reportPath) {
  CString name = reportPath;
  const int slash = std::max(name.ReverseFind(L'\\'), name.ReverseFind(L'/'));
  if (slash >= 0) name = name.Mid(slash + 1);
  const int colon = name.ReverseFind(L':');
  if (colon >= 0) name = name.Mid(colon + 1);
  return name;
}

bool CVTXpart_program::HasCustomReport(const CString& reportPath) const {
  auto open = ProgramServices().StgOpenStorage;
  if (!open) return false;
  IStorage* root = nullptr;
  const CString file = MainProgram->GetProgramFileName();
  if (FAILED(open(file.GetString(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root)) || !root)
    return false;
  bool found = false;
  IStorage *reports = nullptr, *report = nullptr;
  IStream* contents = nullptr;
  const DWORD mode = STGM_READ | STGM_SHARE_EXCLUSIVE;
  if (SUCCEEDED(root->OpenStorage(L"CUSTOMREPORTS", nullptr, mode, nullptr, 0, &reports)) && reports &&
      SUCCEEDED(reports->OpenStorage(GetCustomReportName(reportPath).GetString(), nullptr, mode, nullptr, 0,
                                     &report)) &&
      report && SUCCEEDED(report->OpenStream(L"Contents", nullptr, mode, 0, &contents)) && contents)
    found = true;
  if (contents) contents->Release();
  if (report) report->Release();
  if (reports) reports->Release();
  root->Release();
  return found;
}

void CVTXpart_program::ClearStorage(IStorage* storage) {
  if (!storage) return;
  IEnumSTATSTG* elements = nullptr;
  if (FAILED(storage->EnumElements(0, nullptr, 0, &elements)) || !elements) return;
  // Names are collected first: destroying elements while enumerating them is not safe.
  std::vector<std::pair<CString, DWORD>> found;
  STATSTG st{};
  ULONG got = 0;
  while (elements->Next(1, &st, &got) == S_OK && got == 1) {
    found.emplace_back(CString(st.pwcsName ? st.pwcsName : L""), st.type);
    NamedStorage::FreeName(st.pwcsName);
    st.pwcsName = nullptr;
  }
  elements->Release();
  for (const auto& [name, type] : found) {
    if (type == STGTY_STORAGE) {
      IStorage* sub = nullptr;
      if (SUCCEEDED(storage->OpenStorage(name.GetString(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr,
                                         0, &sub)) &&
          sub) {
        ClearStorage(sub);
        sub->Release();
      }
    }
    storage->Commit(0);
    storage->DestroyElement(name.GetString());
  }
}

int CVTXpart_program::OpenCustomReport(const CString& reportPath, int create, const wchar_t* otherFile,
                                       IStorage** reports, IStorage** report, IStream** rawBytes, IStream** date) {
  IStorage* none = nullptr;
  IStream* noStream = nullptr;
  if (!reports) reports = &none;
  if (!report) report = &none;
  if (!rawBytes) rawBytes = &noStream;
  if (!date) date = &noStream;
  *reports = *report = nullptr;
  *rawBytes = *date = nullptr;
  const CString name = GetCustomReportName(reportPath);
  if (name.IsEmpty()) return 0;

  IStorage* root = nullptr;
  const bool other = otherFile && *otherFile;
  const DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
  if (other) {
    for (CVTXpart_program* p = global_part_program_start; p; p = p->NextProgram) p->CloseStorage();
    auto open = ProgramServices().StgOpenStorage;
    if (!open || FAILED(open(otherFile, nullptr, mode, nullptr, 0, &root))) root = nullptr;
  } else if (OpenIStorage(MainProgram, 0, 0)) {
    root = MainProgram->Storage;
    root->AddRef();
  }
  if (!root) return 0;

  auto openOrCreate = [&](IStorage* in, const wchar_t* element, IStorage** out) {
    if (SUCCEEDED(in->OpenStorage(element, nullptr, mode, nullptr, 0, out)) && *out) return true;
    *out = nullptr;
    return create && SUCCEEDED(in->CreateStorage(element, mode | STGM_CREATE, 0, 0, out)) && *out;
  };
  auto openOrCreateStream = [&](IStorage* in, const wchar_t* element, IStream** out) {
    if (SUCCEEDED(in->OpenStream(element, nullptr, mode, 0, out)) && *out) return true;
    *out = nullptr;
    return create && SUCCEEDED(in->CreateStream(element, mode | STGM_CREATE, 0, 0, out)) && *out;
  };
  bool ok = openOrCreate(root, L"CUSTOMREPORTS", reports) && openOrCreate(*reports, name.GetString(), report) &&
            openOrCreateStream(*report, L"RawBytes", rawBytes);
  if (ok) {
    if (!openOrCreateStream(*report, L"Date", date)) *date = nullptr;  // a report without a date is still whole
  } else {
    if (*report) (*report)->Release();
    if (*reports) (*reports)->Release();
    *reports = *report = nullptr;
  }
  root->Release();
  if (none) none->Release();
  if (noStream) noStream->Release();
  return ok ? 1 : 0;
}

int CVTXpart_program::GetCustomReportDate(const CString& reportPath, CTime& date) {
  IStorage *reports = nullptr, *report = nullptr;
  IStream *raw = nullptr, *dateStream = nullptr;
  int read = 0;
  if (OpenCustomReport(reportPath, 0, nullptr, &reports, &report, &raw, &dateStream) && dateStream) {
    COleStreamFile file(dateStream);  // takes the stream's reference
    dateStream = nullptr;
    try {
      CArchive ar(&file, CArchive::load, 4096);
      CTime stored;
      ar >> stored;
      date = stored;
      read = 1;
    } catch (CException* e) {
      e->ReportError();
      e->Delete();
    }
  }
  if (dateStream) dateStream->Release();
  if (raw) raw->Release();
  if (report) report->Release();
  if (reports) reports->Release();
  MainProgram->CloseStorage();
  return read;
}
