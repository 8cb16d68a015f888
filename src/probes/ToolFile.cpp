#include "probes/ToolFile.h"
#include "core/registration/RegistrationIndex.h"

#include <spawn.h>
#include <sys/wait.h>

#include <climits>
#include <cstdio>
#include <string>

#include "core/files/ArchiveFileWrite.h"
#include "core/helpers/ProfileSettings.h"
#include "core/helpers/ProgramPaths.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CFile.h"
#include "platform/afx/CFileException.h"
#include "probes/ToolData.h"

extern char** environ;

namespace {

CString ToolFilePath() { return global_inst_path + L"tool.dat"; }

bool LinkUsable(CVTXpart_program* program) {
  auto fn = ToolRelay().Usable;
  return fn && fn(program);
}

void Relay(CVTXpart_program* program, LPCWSTR line) {
  if (auto fn = ToolRelay().Send) fn(program, line);
}

// Starts a program by its path alone: no shell, no arguments, not waited for.
void StartDetached(LPCWSTR path) {
  std::string p = CString(path).ToUtf8();
  char* argv[] = {p.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, p.c_str(), nullptr, nullptr, argv, environ) == 0) {
    // Reaped without blocking the caller: the child runs on its own.
    waitpid(pid, nullptr, WNOHANG);
  }
}

}  // namespace

CToolRelay& ToolRelay() {
  static CToolRelay relay;
  return relay;
}

void load_tools(CVTXpart_program* program) {
  if (global_tool_start) return;
  const int savedSchema = global_TOOLSCHEMA;
  CFile file;
  if (!file.Open(ToolFilePath(), CFile::modeRead | CFile::shareExclusive)) return;
  try {
    CArchive ar(&file, CArchive::load);
    int count = 0;
    ar >> count;
    if (count < 0) {
      if (count == INT_MIN) AfxThrowArchiveException(CArchiveException::badIndex);
      count = -count;
      ar >> global_TOOLSCHEMA;
    } else {
      global_TOOLSCHEMA = 0;
    }
    for (int i = 0; i < count; ++i) {
      auto* tool = new CVTXtool_data(program);  // links itself into the list
      tool->Serialize(ar);
    }
  } catch (CArchiveException* e) {
    // A damaged file keeps the tools read before the damage.
    e->Delete();
  } catch (CFileException* e) {
    e->Delete();
  }
  file.Close();
  global_TOOLSCHEMA = savedSchema;
}

void save_tools(CVTXpart_program* program) {
  if (!global_tool_start) load_tools(program);
  if (!global_tool_start) return;
  const CString finalPath = ToolFilePath();
  bool anyChanged = false;
  for (CVTXtool_data* t = global_tool_start; t; t = t->next) anyChanged = anyChanged || t->IsChanged();
  const bool link = anyChanged && LinkUsable(program);
  const ArchiveFileWrite result = WriteArchiveFile(finalPath, [&](CArchive& ar) {
    int count = 0;
    for (CVTXtool_data* t = global_tool_start; t; t = t->next) ++count;
    ar << -count << global_TOOLSCHEMA;
    if (link) Relay(program, L"BEGINTOOL\n");
    for (CVTXtool_data* t = global_tool_start; t; t = t->next) {
      if (t->IsChanged() && link) Relay(program, t->GetRelayLine() + L"\n");
      t->Serialize(ar);
    }
    if (link) Relay(program, L"ENDTOOL\n");
  });
  if (result == ArchiveFileWrite::OpenFailed) return;
  if (anyChanged) {
    CString copier = VTXGetProfileString(L"Option", L"CopyToolDatToThirdArm", L"");
    if (!copier.IsEmpty()) {
      if (auto fn = ToolRelay().StartCopyProgram) fn(copier);
      else StartDetached(copier);
    }
  }
}

int AddOrUpdate_tool(CVTXpart_program* program, LPCWSTR id, int type, const double* position, const double* shank,
                     const double* searchOverride, double diameter, double width) {
  if (!program) return -1;
  if (!id || !*id) return -2;
  int result = 0;
  if (!global_tool_start) load_tools(program);
  if (!global_tool_start) result = -3;
  CVTXtool_data* tool = nullptr;
  for (CVTXtool_data* t = global_tool_start; t; t = t->next)
    if (t->get_id().CompareNoCase(id) == 0) {
      tool = t;
      break;
    }
  const CPoint3 p = position ? CPoint3(position) : CPoint3();
  const CPoint3 s = shank ? CPoint3(shank) : CPoint3();
  const CPoint3 o = searchOverride ? CPoint3(searchOverride) : CPoint3();
  if (!tool) {
    tool = new CVTXtool_data(program);
    tool->set_id(id);
  }
  tool->set_type(type);
  tool->set_position(p);
  tool->set_shank(s);
  tool->set_search_override(o);
  tool->set_diameter(diameter);
  tool->set_width(width);
  save_tools(program);
  return result;
}

VTX_INDEX_REGISTRATION_TABLE(ToolRelay, CToolRelay, "probes/ToolFile.h")
