#include "core/callbacks/AutoSaveRecovery.h"
#include "core/callbacks/ProgramMessages.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/Globals.h"
#include "core/program/part_program.h"
#include "core/callbacks/Localize.h"
#include "core/command/CommandServices.h"
#include "core/helpers/ProfileSettings.h"
#include "core/helpers/ProgramPaths.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/StringHelpers.h"

namespace fs = std::filesystem;

namespace {

fs::path Path(const CString& s) { return fs::path(AfxWideToUtf8(s.GetString())); }

int LastSeparator(const CString& path) {
  const int a = path.ReverseFind(L'\\'), b = path.ReverseFind(L'/');
  return a > b ? a : b;
}

CString FileNameOnly(const CString& path) { return path.Mid(LastSeparator(path) + 1); }

// Reports a failed rename or delete with message 3331 or 3332.
void ReportFileError(UINT id, const CString& file, const std::error_code& error) {
  CString text = AfxLoadString(id);
  text.Replace(L"%1", file);
  CString reason(error.message().substr(0, 255).c_str());
  text.Replace(L"%2", reason);
  ShowProgramMessage(nullptr, id, text, 0);
}

bool Rename(const CString& from, const CString& to) {
  std::error_code error;
  fs::rename(Path(from), Path(to), error);
  if (error) ReportFileError(3331, from, error);
  return !error;
}

bool Remove(const CString& file) {
  std::error_code error;
  fs::remove(Path(file), error);
  if (error) ReportFileError(3332, file, error);
  return !error;
}

// A copy is complete or reported failed; the source is deleted only after success.
bool Copy(const CString& from, const CString& to) {
  std::error_code error;
  fs::copy_file(Path(from), Path(to), fs::copy_options::overwrite_existing, error);
  return !error;
}

bool Exists(const CString& file) {
  std::error_code error;
  return fs::exists(Path(file), error);
}

CString ModificationText(const CString& file) {
  std::error_code error;
  const auto time = fs::last_write_time(Path(file), error);
  if (error) return CString();
  const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      time - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
  const std::time_t t = std::chrono::system_clock::to_time_t(system);
  std::tm local{};
  localtime_r(&t, &local);
  char buffer[128] = {};
  std::strftime(buffer, sizeof buffer, "%c", &local);
  return CString(buffer);
}

}  // namespace

int global_NoAutoSaveMode = 0;

int RecoverAutoSavedPrograms() {
  if (global_NoAutoSaveMode) return 0;
  for (CVTXpart_program* p = global_part_program_start ? global_part_program_start->NextProgram : nullptr; p;
       p = p->NextProgram) {
    CVTXpart_program* m = p->GetMainProgram();
    RecoverAutoSavedProgram(p, m->Path + m->Name + L"PRG");
  }
  return 1;
}

CAutoSaveServices& AutoSaveServices() {
  static CAutoSaveServices services;
  return services;
}

CString GetAutoSaveName(const CString& path) {
  CString name = FileNameOnly(path);
  name.Trim();
  const CString tail = name.Right(3);
  if (tail.CompareNoCase(L"PRG") == 0 || tail.CompareNoCase(L"ISP") == 0) name = name.Left(name.GetLength() - 3);
  CString result;
  result.Format(S_GLOB_AUTO_SAVE_FILE.IsEmpty() ? L"AUTOSAVE_%s" : S_GLOB_AUTO_SAVE_FILE.GetString(), name.GetString());
  return result;
}

void RecoverAutoSavedProgram(CVTXpart_program* owner, const CString& path) {
  const int cut = LastSeparator(path);
  CString folder = cut >= 0 ? path.Left(cut + 1) : CString();
  if (folder.IsEmpty()) {
    folder = global_user_set_default_part_program_directory;
    if (folder.IsEmpty()) folder = VTXGetProfileString(AfxLoadString(3020), L"DefaultPartProgram", global_inst_path);
  }
  const CString base = folder + GetAutoSaveName(path);
  const CString saved = base + L"PRG", cad = base + L"CAD", temporary = base + L"~";
  if (!Exists(saved)) return;

  CString header[4];
  if (AutoSaveServices().ReadProgramHeaderTexts) AutoSaveServices().ReadProgramHeaderTexts(owner, saved, header);
  CString n = FileNameOnly(header[3]);
  const int dot = n.ReverseFind(L'.');
  if (dot >= 0) n = n.Left(dot);
  const CString when = ModificationText(saved);
  const bool three = !n.IsEmpty();
  CString details = header[0] + L" " + header[2] + L" " + header[1] + L" ";
  if (three) details += n + L".PRG ";
  details += when;

  int answer = 0;
  {
    // The button texts of this one question; restored on every way out.
    localize<CString> yes(S_MBB_YES, three ? AfxLoadString(97) : AfxLoadString(99));
    localize<CString> no(S_MBB_NO, three ? AfxLoadString(99) : AfxLoadString(98));
    localize<CString> cancel(S_MBB_CANCEL, AfxLoadString(98));
    CString question;
    question.Format(3466, details.GetString());
    answer = ShowProgramMessage(owner, 3466, question, three ? 3 : 4);
  }
  const bool discard = three ? answer == 2 : answer == 7;
  const bool saveAs = three ? answer == 7 : answer == 6;
  if (discard) {
    Remove(saved);
    return;
  }
  if (saveAs) {
    if (!Rename(saved, temporary)) return;
    CString chosen;
    if (!AutoSaveServices().ChooseSaveFile || !AutoSaveServices().ChooseSaveFile(folder, three ? n + L".PRG" : CString(), &chosen)) {
      Rename(temporary, saved);
      return;
    }
    if (!Copy(temporary, chosen)) {
      // Nothing was saved: the copy keeps its name and is offered again.
      Rename(temporary, saved);
      return;
    }
    if (!Remove(temporary)) return;
    if (Exists(cad)) {
      const int ext = chosen.ReverseFind(L'.');
      if (ext > LastSeparator(chosen) && Copy(cad, chosen.Left(ext) + L".CAD")) Remove(cad);
    }
    return;
  }
  // Restore over the opened file.
  CString target = path;
  const CString tail = target.Right(3);
  if (tail.CompareNoCase(L"PRG") == 0 || tail.CompareNoCase(L"CAD") == 0 || tail.CompareNoCase(L"ISP") == 0)
    target = target.Left(target.GetLength() - 3);
  if (target.Right(1) == L".") target = target.Left(target.GetLength() - 1);
  if (!Copy(saved, target + L".PRG")) return;
  if (!Remove(saved)) return;
  if (Exists(cad) && Copy(cad, target + L".CAD")) Remove(cad);
}
