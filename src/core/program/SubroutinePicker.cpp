#include "core/program/SubroutinePicker.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/callbacks/CommandCopies.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/files/File_Header.h"
#include "core/helpers/ProgramStorage.h"
#include "core/helpers/search_UID.h"
#include "core/program/ProgramFile.h"
#include "core/program/ProgramServices.h"
#include "core/program/VTXsearch_id.h"
#include "core/program/part_program.h"
#include "core/program/start_subroutine.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"

namespace {

constexpr WORD kHeaderType = 12345;
constexpr int kStartupViewSetType = 50;
constexpr int kSubroutineStartType = 75;
constexpr int kArchiveError = 6;
constexpr int kNewerFileError = 50;

bool EndsWithSeparator(const CString& s) {
  return !s.IsEmpty() && (s[s.GetLength() - 1] == L'\\' || s[s.GetLength() - 1] == L'/');
}

CString WithSeparator(const CString& folder) { return EndsWithSeparator(folder) ? folder : folder + L"/"; }

CString Upper(CString s) {
  s.MakeUpper();
  return s;
}

bool StartsWithNoCase(const CString& text, const CString& prefix) {
  return !prefix.IsEmpty() && text.GetLength() >= prefix.GetLength() &&
         Upper(text.Left(prefix.GetLength())) == Upper(prefix);
}

// The program files of one folder, sorted by name.
std::vector<CString> ProgramFilesIn(const CString& folder) {
  std::vector<CString> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(std::filesystem::path(folder.GetString()), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::wstring name = it->path().filename().wstring();
    if (name.size() > 4 && name.compare(name.size() - 4, 4, L".PRG") == 0) names.emplace_back(name.c_str());
  }
  std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
  return names;
}

CString OwnFileWithoutExtension(const CVTXpart_program* program) { return program->Path + program->Name; }

CString WithoutExtension(const CString& path) {
  const int dot = path.ReverseFind(L'.');
  const int slash = std::max(path.ReverseFind(L'/'), path.ReverseFind(L'\\'));
  return dot > slash ? path.Left(dot + 1) : path + L".";
}

// A hit of an older kind becomes its feature command under the same UID.
CVTXcommand* ConvertHitToFeature(CVTXcommand* c) {
  CVTXcommand* converted = c->ConvertToNewFeature();
  if (!converted || converted == c) return c;
  const ULONGLONG uid = c->get_UID();
  delete c;
  converted->SetUID(uid);
  return converted;
}

// Appends a read command after the chain's last one.
void Append(CVTXcommand*& first, CVTXcommand*& last, CVTXcommand* c) {
  c->SetPrevLink(last);
  if (last) last->SetNextLink(c);
  else first = c;
  while (c->GetNext()) c = c->GetNext();
  last = c;
}

// Reads the chain of the program stream; throws the archive's exceptions.
int ReadChain(CArchive& ar, CVTXpart_program* p, const CString& path, CVTXcommand*& first, CVTXcommand*& last) {
  int schema = 0;
  if (!ArchiveVersion(ar, schema)) AfxThrowArchiveException(CArchiveException::endOfFile);
  if (schema > GetVTXSchema()) {
    report_file_error(p, kNewerFileError);
    return 1;
  }
  SetPRGSchema(p, schema);
  WORD type = 0;
  ar >> type;
  if (type != kHeaderType) AfxThrowArchiveException(CArchiveException::badClass);
  CVTXcommand* header = CreateCommandByType(p, kHeaderType, nullptr);
  if (!header) AfxThrowArchiveException(CArchiveException::badClass);
  Append(first, last, header);
  ProgramFile::LoadRecord(ar, header, schema, p, path);
  auto* fileHeader = dynamic_cast<CVTXFile_Header*>(header);
  if (fileHeader && !QuerySameUnits(GetActivePRGUnits(p), fileHeader->GetUnits())) return 0;
  DWORD count = 0;
  ar >> count;
  {
    std::unique_ptr<CVTXcommand> viewSet(CreateCommandByType(p, kStartupViewSetType, nullptr));
    if (!viewSet) AfxThrowArchiveException(CArchiveException::badClass);
    ProgramFile::LoadRecord(ar, viewSet.get(), schema, p, path);
  }
  if (schema > 2119) {
    DWORD unused = 0;
    ar >> unused;
  }
  CVTXsearch_id::SerializeUsedPointers(p, ar);
  if (ProgramServices().SerializePointsFromHits) ProgramServices().SerializePointsFromHits(p, ar);
  for (DWORD i = 0; i < count; ++i) {
    ar >> type;
    CVTXcommand* c = CreateCommandByType(p, type, nullptr);
    if (!c) AfxThrowArchiveException(CArchiveException::badClass);
    std::unique_ptr<CVTXcommand> owned(c);
    ProgramFile::LoadRecord(ar, c, schema, p, path);
    c = ConvertHitToFeature(owned.release());
    Append(first, last, c);
    if (c->GetSequenceNumber() > static_cast<int>(p->HighestSequenceNumber))
      p->HighestSequenceNumber = static_cast<UINT>(c->GetSequenceNumber());
  }
  return 1;
}

}  // namespace

std::vector<CString> ListSubroutineFiles(const CVTXpart_program* program, const CSubroutineFolders& f) {
  std::vector<CString> entries;
  if (f.SearchUser)
    for (const CString& name : ProgramFilesIn(WithSeparator(f.UserFolder))) entries.push_back(f.UserLabel + L"\\" + name);
  if (f.SearchProgram && program) {
    const CString folder = WithSeparator(program->Path.IsEmpty() ? CString(L".") : program->Path);
    const bool same = f.SearchUser && Upper(WithSeparator(f.UserFolder)) == Upper(folder);
    if (!same)
      for (const CString& name : ProgramFilesIn(folder)) entries.push_back(f.ProgramLabel + L"\\" + name);
  }
  return entries;
}

CString SubroutineEntryPath(const CVTXpart_program* program, const CSubroutineFolders& f, const CString& entry) {
  if (program && StartsWithNoCase(entry, f.ProgramLabel))
    return program->Path + entry.Mid(f.ProgramLabel.GetLength() + 1);
  if (StartsWithNoCase(entry, f.UserLabel)) return WithSeparator(f.UserFolder) + entry.Mid(f.UserLabel.GetLength() + 1);
  return entry;
}

CString SubroutineFileEntry(const CVTXpart_program* program, const CSubroutineFolders& f, const CString& fileName) {
  CString entry;
  const CString user = WithSeparator(f.UserFolder);
  if (f.SearchUser && StartsWithNoCase(fileName, user)) entry = f.UserLabel + L"\\" + fileName.Mid(user.GetLength());
  if (f.SearchProgram && program && StartsWithNoCase(fileName, program->Path))
    entry = f.ProgramLabel + L"\\" + fileName.Mid(program->Path.GetLength());
  return entry;
}

int LoadSubroutineChain(CVTXpart_program* p, const CString& path, CVTXcommand** loaded, bool* own) {
  *loaded = nullptr;
  *own = false;
  if (!p) return 1;
  if (Upper(WithoutExtension(path)) == Upper(OwnFileWithoutExtension(p))) {
    *loaded = p->GetFirstCommand();
    *own = true;
    return 1;
  }
  CloseIStorage(p);
  std::vector<BYTE> bytes;
  bool compound = false, damaged = false;
  if (!ProgramFile::ReadContainer(path, L"PARTPROG", bytes, compound, damaged)) return -1;
  // Reading must not change the program's own schema.
  struct SchemaKeep {
    CVTXpart_program* p;
    int schema;
    ~SchemaKeep() { SetPRGSchema(p, schema); }
  } keepSchema{p, GetPRGSchema(p)};
  const int wasLoading = p->LoadingProgram;
  p->LoadingProgram = 1;
  CVTXcommand *first = nullptr, *last = nullptr;
  int result = 1;
  CMemFile mem(bytes.empty() ? nullptr : bytes.data(), static_cast<UINT>(bytes.size()), 0);
  CArchive ar(&mem, CArchive::load, 32000);
  try {
    result = ReadChain(ar, p, path, first, last);
    ar.Close();
  } catch (CException* e) {
    ar.Abort();
    report_archive_error(p, e, kArchiveError, CString());
    e->Delete();
  }
  p->LoadingProgram = wasLoading;
  *loaded = first;
  return result;
}

std::vector<CString> SubroutineNames(CVTXcommand* first) {
  std::vector<CString> names;
  for (CVTXcommand* c = first; c; c = c->GetNext())
    if (c->type() == kSubroutineStartType)
      if (auto* s = static_cast<CVTXstart_subroutine*>(c); !s->Name.IsEmpty()) names.push_back(s->Name);
  return names;
}

CVTXstart_subroutine* FindSubroutineStart(CVTXcommand* first, const CString& name) {
  for (CVTXcommand* c = first; c; c = c->GetNext())
    if (c->type() == kSubroutineStartType)
      if (auto* s = static_cast<CVTXstart_subroutine*>(c); s->Name.CompareNoCase(name) == 0) return s;
  return nullptr;
}
