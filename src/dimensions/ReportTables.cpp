#include "dimensions/ReportTables.h"

#include <filesystem>

#include "core/files/ArchiveFileWrite.h"
#include "core/helpers/ProgramPaths.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CException.h"
#include "platform/afx/CFile.h"

namespace {

CString TablesFile() { return GetUserPath() + L"/CustomTables.dat"; }

// A table record holds at most this many items in a list.
constexpr int kMaxItems = 100000;

CString Upper(CString s) {
  s.MakeUpper();
  return s;
}

}  // namespace

CReportTableIndex& ReportTableIndex() {
  static CReportTableIndex index;
  return index;
}

void LoadCustomTables() {
  std::error_code ec;
  if (!std::filesystem::is_directory(GetUserPath().ToUtf8(), ec)) return;
  CFile file;
  if (!file.Open(TablesFile(), CFile::modeRead | CFile::shareDenyWrite)) return;
  try {
    CArchive ar(&file, CArchive::load);
    int version = 0, count = 0;
    ar >> version >> count;
    for (int t = 0; t < count; ++t) {
      CString key;
      ar >> key;
      key = Upper(key);
      auto def = std::make_unique<CReportTableDef>(key, key);
      for (std::vector<CString>* list : {&def->m_columns, &def->m_options}) {
        int items = 0;
        ar >> items;
        if (items < 0 || items > kMaxItems) AfxThrowArchiveException(CArchiveException::badIndex);
        for (int i = 0; i < items; ++i) {
          CString item;
          ar >> item;
          if (list == &def->m_columns) def->AddColumnItem(Upper(item));
          else def->AddOptionItem(Upper(item));
        }
      }
      if (!ReportTableIndex().find(key) && ReportTableIndex().insert(def.get())) def.release();
    }
  } catch (CException* e) {
    e->Delete();
  }
}

int BuildStandardTables() {
  CString option;
  option.LoadString(2853);
  const struct {
    const wchar_t* key;
    const CString& name;
    const CString& toggle;
  } kTables[] = {
      {L"SIZE TABLE", S_SIZE_TABLE, S_SIZE_TABLE_TOGGLE},
      {L"DIMENSION FORMAT", S_DIM_FORMAT_TABLE, S_DIMINFO_FORMAT_TOGGLE},
      {L"POSITION TABLE", S_POSITION_TABLE, S_POSITION_TABLE_TOGGLE},
      {L"DATUM SHIFT TABLE", S_DATUM_SHIFT_TABLE, S_DATUM_SHIFT_TABLE_TOGGLE},
      {L"SUMMARY TABLE", S_SUMMARY_TABLE, S_SUMMARY_TABLE_TOGGLE},
      {L"ORIENTATION TABLE", S_ORIENTATION_TABLE, S_ORIENTATION_TABLE_TOGGLE},
      {L"BASIC TABLE", S_BASIC_TABLE, S_BASIC_TABLE_TOGGLE},
  };
  auto add = [](CReportTableDef* def, const CString& optionWord) {
    def->m_nCustom = 0;
    def->AddOptionItem(optionWord);
    def->AddOptionItem(S_TV_GROUP_HEADINGS);
    // A custom definition of the same key read from the file keeps its place.
    if (!ReportTableIndex().insert(def)) delete def;
  };
  for (const auto& t : kTables) {
    auto* def = new CReportTableDef(t.name, t.key);
    def->SetColumnItems(t.toggle);
    add(def, option);
  }
  auto* analysis = new CReportTableDef(Upper(S_TV_DTYPE_TEXT_ANALYSIS), L"TEXTUAL ANALYSIS");
  for (const CString& item : {S_ES_FEATURE, S_ES_HITS, S_ES_MEAS + S_ES_X, S_ES_Y, S_ES_Z, ES_VECTOR + S_ES_I, S_ES_J,
                              S_ES_K, ES_DEV, S_ES_MAXMIN})
    analysis->AddColumnItem(item);
  add(analysis, option);
  return 1;
}

int SaveCustomTables(bool operatorMode) {
  if (operatorMode) return 0;
  std::error_code ec;
  std::filesystem::create_directories(GetUserPath().ToUtf8(), ec);
  CReportTableIndex& index = ReportTableIndex();
  int count = 0;
  for (CReportTableDef* d = index.first(); d; d = index.next(d)) count += d->m_nCustom ? 1 : 0;
  const auto r = WriteArchiveFile(TablesFile(), [&](CArchive& ar) {
    ar << 1 << count;
    for (CReportTableDef* d = index.first(); d; d = index.next(d)) {
      if (!d->m_nCustom) continue;
      ar << d->m_strKey << static_cast<int>(d->m_columns.size());
      for (const CString& c : d->m_columns) ar << c;
      ar << static_cast<int>(d->m_options.size());
      for (const CString& o : d->m_options) ar << o;
    }
  });
  return r == ArchiveFileWrite::Written ? 1 : 0;
}
