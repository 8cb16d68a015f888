#include "core/files/ProgramOpenChoice.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/StringHelpers.h"

namespace {

bool Exists(const CString& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(AfxWideToUtf8(path.GetString()), error);
}

bool EndsWithNoCase(const CString& text, const wchar_t* end) {
  const CString e(end);
  return text.GetLength() >= e.GetLength() && text.Right(e.GetLength()).CompareNoCase(e) == 0;
}

}  // namespace

std::vector<CString> AcceptedProgramFiles(const std::vector<CString>& names) {
  std::vector<CString> accepted;
  for (CString name : names) {
    if (EndsWithNoCase(name, L".CAD")) name = name.Left(name.GetLength() - 3);
    if (Exists(name) && EndsWithNoCase(name, L".PRG")) accepted.push_back(name);
    else if (Exists(name + L".PRG")) accepted.push_back(name + L".PRG");
    else if (Exists(name + L"PRG")) accepted.push_back(name + L"PRG");
  }
  return accepted;
}

std::vector<CString> PreviewFilesOfSelection(const CString& selection) {
  CString folder;
  std::vector<CString> names;
  const int quote = selection.Find(L'"');
  if (quote >= 0) {
    folder = selection.Left(quote);
    folder.TrimRight();
    if (!folder.IsEmpty() && folder.Right(1) != L"/" && folder.Right(1) != L"\\") folder += L"/";
    for (int at = quote; at >= 0 && at < selection.GetLength();) {
      const int end = selection.Find(L'"', at + 1);
      if (end < 0) break;
      names.push_back(selection.Mid(at + 1, end - at - 1));
      at = selection.Find(L'"', end + 1);
    }
  } else {
    const int cut = std::max(selection.ReverseFind(L'\\'), selection.ReverseFind(L'/'));
    folder = selection.Left(cut + 1);
    names.push_back(selection.Mid(cut + 1));
  }
  std::vector<CString> files;
  for (CString name : names) {
    if (EndsWithNoCase(name, L".CAD")) name = name.Left(name.GetLength() - 4) + L".PRG";
    else if (!EndsWithNoCase(name, L".PRG")) continue;
    files.push_back(folder + name);
  }
  return files;
}

CString MachineNameOfListEntry(const CString& entry) {
  CString name = entry;
  if (!S_CFET_MACHINE.IsEmpty()) name.Replace(S_CFET_MACHINE, L"CMM");
  const CString offline = S_OFFLINE.IsEmpty() ? CString(L"OFFLINE") : S_OFFLINE;
  CString rest = offline.Mid(1);
  rest.MakeLower();
  if (name == offline.Left(1) + rest) return offline;
  return name;
}
