// The probe file of a LOAD PROBE command: a framework archive holding the schema, the
// component tree, the tips and the qualification settings.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/Globals.h"
#include "core/files/ArchiveFileWrite.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/NumberFormat.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/vocabulary/AppGlobals.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CFile.h"
#include "platform/afx/CFileException.h"
#include "probes/ProbeComponent.h"
#include "probes/TipData.h"
#include "probes/ToolData.h"
#include "probes/ToolFile.h"
#include "probes/load_probes.h"

namespace {

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

CString FilePart(const CString& path) {
  for (int i = path.GetLength() - 1; i >= 0; --i)
    if (IsSeparator(path[i])) return path.Mid(i + 1);
  return path;
}

bool HasFolder(const CString& path) {
  for (int i = 0; i < path.GetLength(); ++i)
    if (IsSeparator(path[i])) return true;
  return false;
}

CString InFolder(const CString& folder, const CString& file) {
  if (folder.IsEmpty()) return file;
  return IsSeparator(folder[folder.GetLength() - 1]) ? folder + file : folder + L"/" + file;
}

bool FileExists(const CString& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path.ToUtf8(), ec);
}

// Probe names are upper-cased, while files on this system keep the letter case they
// were given: a file whose name differs only in case is the same probe file.
CString Resolve(const CString& path) {
  if (FileExists(path)) return path;
  const std::filesystem::path p(path.ToUtf8());
  const CString wanted = CString::FromUtf8(p.filename().string());
  std::error_code ec;
  const std::filesystem::path folder = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const CString name = CString::FromUtf8(it->path().filename().string());
    if (name.CompareNoCase(wanted) == 0 && it->is_regular_file(ec))
      return p.has_parent_path() ? CString::FromUtf8(it->path().string()) : name;
  }
  return path;
}

// The places the probe file is looked for, in the order of the search settings.
std::vector<CString> Candidates(const CVTXload_probes& probe) {
  CString path = probe.probeName;
  if (path.Right(4).CompareNoCase(L".PRB") != 0) path += L".PRB";
  if (!probe.fullPath.IsEmpty() && FilePart(probe.fullPath).CompareNoCase(FilePart(path)) == 0) path = probe.fullPath;
  std::vector<CString> out;
  if (HasFolder(path)) out.push_back(path);
  const CString file = FilePart(path);
  CVTXpart_program* program = probe.GetOwner();
  const CString programFolder = program ? program->Path : CString();
  if (global_search_order & 0x20) out.push_back(InFolder(programFolder, file));
  if (global_search_order & 0x10) out.push_back(InFolder(global_loadprobe_user_search_directory, file));
  if (global_search_order & 0x08) out.push_back(InFolder(programFolder, file));
  if (out.empty()) out.push_back(InFolder(global_loadprobe_user_search_directory, file));
  return out;
}

// Whether the path names a file directly inside one of the folders probe files are
// kept in: the program's folder or the user's probe folder.
bool InProbeFolder(const CVTXload_probes& probe, const CString& path) {
  for (int i = 0; i < path.GetLength(); ++i)
    if (path[i] == L'\0') return false;
  namespace fs = std::filesystem;
  const auto folderOf = [](const CString& file) { return fs::path(file.ToUtf8()).parent_path().lexically_normal(); };
  const fs::path folder = folderOf(path);
  CVTXpart_program* program = probe.GetOwner();
  const CString programFolder = program ? program->Path : CString();
  for (const CString& allowed : {programFolder, global_loadprobe_user_search_directory})
    if (folderOf(InFolder(allowed, L"x")) == folder) return true;
  return false;
}

double UnitsOf(CVTXpart_program* program) { return program ? ProgramUnitFactor(program) : 1.0; }

// A number text in program units from one in millimetres, and back.
CString FromMm(CVTXpart_program* program, const CString& mm) {
  return dblstr(program, wcstod(mm.GetString(), nullptr) * UnitsOf(program) / 25.4, nullptr, 1, 0);
}
CString ToMm(CVTXpart_program* program, const CString& units) {
  return dblstr(program, wcstod(units.GetString(), nullptr) / UnitsOf(program) * 25.4, nullptr, 1, 0);
}

CString Loaded(UINT id, LPCWSTR fallback) {
  CString s;
  if (!s.LoadString(id) || s.IsEmpty()) s = fallback;
  return s;
}

bool WristRange(int s) { return (s >= 629 && s < 700) || s >= 717; }

// The calibration tools' ids sorted, as older probe files count them.
std::vector<CString> SortedToolIds(CVTXpart_program* program) {
  if (!global_tool_start) load_tools(program);
  std::vector<CString> ids;
  for (CVTXtool_data* t = global_tool_start; t; t = t->next) ids.push_back(t->get_id());
  std::sort(ids.begin(), ids.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
  return ids;
}

int ToolIndex(CVTXpart_program* program, const CString& id) {
  if (id.IsEmpty()) return -1;
  const std::vector<CString> ids = SortedToolIds(program);
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[i].CompareNoCase(id) == 0) return static_cast<int>(i);
  return -1;
}

}  // namespace

bool IsProbeFileName(const CString& name) {
  for (int i = 0; i < name.GetLength(); ++i)
    if (IsSeparator(name[i]) || name[i] == L'\0') return false;
  return name.Find(L"..") < 0;
}

CString CVTXload_probes::ProbeFilePath() const {
  for (const CString& c : Candidates(*this)) {
    const CString found = Resolve(c);
    if (FileExists(found)) return found;
  }
  return Candidates(*this).front();
}

void CVTXload_probes::WriteFile(CArchive& ar) {
  CVTXpart_program* p = GetOwner();
  fileSchema = dataSchema;
  const int s = fileSchema;
  int count = 0;
  for (CVTXtip_data* t = firstTip; t; t = t->next)
    if (!t->omit_on_save) ++count;
  ar << s << count << static_cast<int>(rootComponent ? 1 : 0);
  if (rootComponent) rootComponent->Serialize(ar, s);
  for (CVTXtip_data* t = firstTip; t; t = t->next)
    if (!t->omit_on_save) t->Serialize(ar, s);
  if (s <= 518) return;
  ar << qualOption << qualMoveSpeed << qualHitCount << ToMm(p, qualPrehit) << qualTouchSpeed;
  if ((s >= 853 && s < 900) || s >= 944) ar << qualToolId;
  else ar << ToolIndex(p, qualToolId);
  ar << shankCheck << ToMm(p, shankOffset) << shankHitCount << qualMode << qualEndAngle << qualLevelCount
     << qualStartAngle << calOrder;
  if (s < 629 || (s >= 700 && s < 717)) ar << CString(L"0.000000") << CString(L"0.000000") << CString(L"0.000000") << 0
                                           << CString();
  ar << toolOnTable;
  if (WristRange(s)) {
    ar << wristAStart << wristAEnd << wristAIncrement << wristBStart << wristBEnd << wristBIncrement;
    ar << static_cast<int>(namedSets.size());
    for (auto& set : namedSets) {
      set->RemoveMissingTips(firstTip);
      set->SerializeSet(ar, s);
    }
  } else {
    namedSets.clear();  // this layout has no place for them
  }
  if ((s >= 817 && s < 900) || s >= 903) ar << useWristMap << createReplaceWristMap;
  if (s >= 2105) {
    ar << visionAngleStart << visionAngleEnd << visionZones << visionZonesCoveragePercent << visionZSamples;
    ar << visionXYIllum << visionZIllum << visionXYIllumPercent << visionZIllumPercent;
  }
}

// Each probe file is reported once per program, and never to an automation client.
bool CVTXload_probes::MayWarnAbout() const {
  CVTXpart_program* p = GetOwner();
  return p && !p->IsProbeFileWarned(probeName) && !global_automated && !suppressSchemaMessage;
}

void CVTXload_probes::save_tips() {
  if (!IsSchemaValid(1, 1)) {
    if (MayWarnAbout()) {
      GetOwner()->AddWarnedProbeFile(probeName);
      CString text;
      text.Format(Loaded(25459, L"The probe file %s has a format this program does not know.").GetString(),
                  probeName.GetString());
      VTXMessageBox(GetOwner(), text.GetString(), MB_OK | MB_ICONWARNING, nullptr, 25459);
    }
    return;
  }
  if (probeName.IsEmpty()) return;
  const CString finalPath = ProbeFilePath();
  // Probe files are written only into the probe folders, under their own name.
  if (!IsProbeFileName(probeName) || !InProbeFolder(*this, finalPath)) {
    CString text;
    text.Format(L"The probe file %s cannot be written: probe files are kept only in the probe folders.",
                finalPath.GetString());
    VTXMessageBox(GetOwner(), text.GetString(), MB_OK | MB_ICONWARNING);
    return;
  }
  lastTriedPath = finalPath;
  const ArchiveFileWrite result = WriteArchiveFile(finalPath, [this](CArchive& ar) { WriteFile(ar); });
  if (result == ArchiveFileWrite::OpenFailed) {
    CString text;
    text.Format(L"The probe file %s cannot be written.", finalPath.GetString());
    VTXMessageBox(GetOwner(), text.GetString(), MB_OK | MB_ICONWARNING);
    return;
  }
  if (result == ArchiveFileWrite::Written) {
    fullPath = finalPath;
    for (CVTXtip_data* t = firstTip; t; t = t->next) t->clear_modified();
  }
}

void CVTXload_probes::ReadFile(CArchive& ar, bool getTipType, bool regenProbe) {
  CVTXpart_program* p = GetOwner();
  ar >> fileSchema;
  dataSchema = fileSchema;
  rootComponent = new CProbeComponent(p);
  if (!IsSchemaValid(1, 0)) return;
  const int s = fileSchema;
  int count = 0, hasTree = 0;
  ar >> count >> hasTree;
  if (count < 0) AfxThrowArchiveException(CArchiveException::badIndex);
  if (hasTree) rootComponent->Serialize(ar, s);
  (void)regenProbe;
  if (getTipType && count > 1) count = 1;
  const int arm = GetExecutionArm(false);
  for (int i = 0; i < count; ++i) {
    auto* tip = new CVTXtip_data(p);  // joins this command's chain
    tip->Serialize(ar, s);
    tip->AssignArm(arm >= 1 && arm <= 4 ? arm : 1);
    tip->clear_modified();
  }
  if (getTipType || s <= 518) return;
  CString text;
  ar >> qualOption >> qualMoveSpeed >> qualHitCount >> text;
  qualPrehit = FromMm(p, text);
  ar >> qualTouchSpeed;
  if ((s >= 853 && s < 900) || s >= 944) {
    ar >> qualToolId;
  } else {
    int index = 0;
    ar >> index;
    const std::vector<CString> ids = SortedToolIds(p);
    qualToolId = index >= 0 && index < static_cast<int>(ids.size()) ? ids[index] : CString();
  }
  ar >> shankCheck >> text;
  shankOffset = FromMm(p, text);
  ar >> shankHitCount >> qualMode >> qualEndAngle >> qualLevelCount >> qualStartAngle >> calOrder;
  if (s < 629 || (s >= 700 && s < 717)) {
    CString x, y, z, empty;
    int zero = 0;
    ar >> x >> y >> z >> zero >> empty;
  }
  ar >> toolOnTable;
  if (WristRange(s)) {
    ar >> wristAStart >> wristAEnd >> wristAIncrement >> wristBStart >> wristBEnd >> wristBIncrement;
    int sets = 0;
    ar >> sets;
    if (sets < 0) AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < sets; ++i) {
      auto set = std::make_unique<CVTXNamedSetProbe>(p);
      set->SerializeSet(ar, s);
      namedSets.push_back(std::move(set));
    }
  }
  if ((s >= 817 && s < 900) || s >= 903) ar >> useWristMap >> createReplaceWristMap;
  if (s >= 2105) {
    ar >> visionAngleStart >> visionAngleEnd >> visionZones >> visionZonesCoveragePercent >> visionZSamples;
    ar >> visionXYIllum >> visionZIllum >> visionXYIllumPercent >> visionZIllumPercent;
  }
}

void CVTXload_probes::load_tips(bool updateBelow, bool regenProbe, bool getTipType, bool /*skipRedraw*/) {
  CVTXpart_program* p = GetOwner();
  if (getTipType) regenProbe = false;
  CVTXcommand* previous = (p && p->ActiveSettings) ? p->ActiveSettings->ActiveProbe : nullptr;
  SetActiveProbe(p, this);
  DeleteTips();
  delete rootComponent;
  rootComponent = nullptr;
  namedSets.clear();
  (void)updateBelow;  // the replaced chain is deleted: no later command keeps a pointer into it here

  CFile file;
  bool opened = false;
  if (!probeName.IsEmpty())
    for (const CString& candidate : Candidates(*this)) {
      const CString path = Resolve(candidate);
      lastTriedPath = path;
      if (file.Open(path, CFile::modeRead | CFile::shareExclusive)) {
        opened = true;
        fullPath = path;
        break;
      }
    }
  if (!opened) {
    rootComponent = new CProbeComponent(p);
  } else {
    try {
      CArchive ar(&file, CArchive::load);
      ReadFile(ar, getTipType, regenProbe);
      ar.Close();
    } catch (CArchiveException* e) {
      e->Delete();
      DeleteTips();
      namedSets.clear();
      delete rootComponent;
      rootComponent = new CProbeComponent(p);
    } catch (CFileException* e) {
      e->Delete();
      DeleteTips();
      namedSets.clear();
      delete rootComponent;
      rootComponent = new CProbeComponent(p);
    }
    try {
      file.Close();
    } catch (CFileException* e) {
      e->Delete();
    }
  }
  if (opened && !getTipType && MayWarnAbout() && (!IsSchemaValid(1, 0) || fileSchema != global_PROBEFILESCHEMA)) {
    GetOwner()->AddWarnedProbeFile(probeName);
    CString text;
    if (!IsSchemaValid(1, 0)) {
      text.Format(Loaded(25459, L"The probe file %s has a format this program does not know.").GetString(),
                  fullPath.GetString());
      VTXMessageBox(p, text.GetString(), MB_OK | MB_ICONWARNING, nullptr, 25459);
    } else {
      text.Format(Loaded(5145, L"The probe file %s was written by an older version. Update it to the present format?")
                      .GetString(),
                  fullPath.GetString());
      if (VTXMessageBox(p, text.GetString(), Loaded(531, L"Probe file").GetString(), MB_YESNO, nullptr, 5145, IDNO) ==
          IDYES) {
        dataSchema = global_PROBEFILESCHEMA;
        save_tips();
      }
    }
  }
  if (regenProbe && rootComponent) {
    ResetJoints();
    earliestCalibrationTime = latestCalibrationTime = 0;
  }
  SetActiveProbe(p, previous);
}
