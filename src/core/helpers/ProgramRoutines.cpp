#include "core/helpers/ProgramRoutines.h"

#include "core/Globals.h"
#include "core/command/command.h"
#include "core/program/part_program.h"

namespace {

constexpr UINT kProgramFolderPlaceholder = 5899;
constexpr UINT kUserAlignmentFolderPlaceholder = 5247;

// The rest of `name` after the resource's placeholder and one separator, when the name
// starts with the placeholder (case aside). An empty placeholder matches nothing.
bool AfterPlaceholder(const CString& name, UINT resource, CString& rest) {
  CString placeholder;
  if (!placeholder.LoadString(resource) || placeholder.IsEmpty()) return false;
  if (name.GetLength() < placeholder.GetLength()) return false;
  if (name.Left(placeholder.GetLength()).CompareNoCase(placeholder) != 0) return false;
  const int skip = placeholder.GetLength() + 1;
  rest = skip < name.GetLength() ? name.Mid(skip) : CString();
  return true;
}

}  // namespace

CVTXcommand* ConvertHitToFeature(CVTXcommand* hit) {
  if (!hit) return nullptr;
  CVTXcommand* feature = hit->ConvertToNewFeature();
  if (!feature || feature == hit) return hit;
  const ULONGLONG uid = hit->get_UID();
  delete hit;
  feature->SetUID(uid);
  return feature;
}

CString& ExpandAlignmentPath(CString& path, CVTXpart_program* program, LPCWSTR storedName) {
  const CString name(storedName ? storedName : L"");
  CString rest;
  if (program && AfterPlaceholder(name, kProgramFolderPlaceholder, rest))
    path = program->Path + rest;
  else if (AfterPlaceholder(name, kUserAlignmentFolderPlaceholder, rest))
    path = global_recall_alignment_user_search_directory + rest;
  else
    path = name;
  return path;
}
