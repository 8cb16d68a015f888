#include "core/files/File_Header.h"

#include <cwchar>
#include <memory>
#include <new>
#include <vector>

#include "core/command/CommandTypeRegistry.h"
#include "core/command/DTypeInfo.h"
#include "core/helpers/CommandText.h"
#include "core/helpers/search_UID.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CStringList.h"

int global_HeaderOnly = 0;

namespace {
const bool registered = RegisterCommandClass<CVTXFile_Header>(12345);

constexpr int PART_NAME = 191;
constexpr int REVISION_NUMBER = 192;
constexpr int SERIAL_NUMBER = 193;
constexpr int STAT_COUNT = 194;

bool InRange(int s, int lo, int hi) { return s >= lo && s <= hi; }

// The character size and width of the three texts in a record of schema s.
bool WideTexts(int s) { return InRange(s, 746, 799) || InRange(s, 863, 899) || s >= 962; }
int TextWidth(int s, bool revision) { return s < 520 ? (revision ? 20 : 30) : CVTXFile_Header::MAX_TEXT; }

CString CutToWidth(const CString& text) {
  return text.GetLength() > CVTXFile_Header::MAX_TEXT ? text.Left(CVTXFile_Header::MAX_TEXT) : text;
}
}  // namespace

void SerializeFixedText(CArchive& ar, CString& text, int width, bool wide) {
  const int size = wide ? 2 : 1;
  if (ar.IsStoring()) {
    const CString kept = text.GetLength() > width ? text.Left(width) : text;
    const int length = kept.GetLength();
    std::vector<BYTE> bytes;
    bytes.reserve(2 + static_cast<size_t>(width + 1) * size);
    bytes.push_back(static_cast<BYTE>(length & 0xFF));
    bytes.push_back(static_cast<BYTE>(length >> 8));
    auto put = [&](unsigned ch) {
      bytes.push_back(static_cast<BYTE>(ch & 0xFF));
      if (wide) bytes.push_back(static_cast<BYTE>((ch >> 8) & 0xFF));
    };
    for (int i = 0; i < length; ++i) put(static_cast<unsigned>(kept[i]));
    put(0);
    for (int i = length; i < width; ++i) put(L'0');
    ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    return;
  }
  WORD length = 0;
  ar >> length;
  if (length > width) AfxThrowArchiveException(CArchiveException::genericException);
  std::vector<BYTE> bytes(static_cast<size_t>(width + 1) * size);
  if (ar.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size())
    AfxThrowArchiveException(CArchiveException::endOfFile);
  CString read;
  for (int i = 0; i < length; ++i) {
    unsigned ch = bytes[static_cast<size_t>(i) * size];
    if (wide) ch |= static_cast<unsigned>(bytes[static_cast<size_t>(i) * 2 + 1]) << 8;
    read += static_cast<wchar_t>(ch);
  }
  text = read;
}

CVTXFile_Header::CVTXFile_Header(CVTXpart_program* program) : CVTXcommand(program) {
  if (program) m_programFileName = program->GetMainProgram()->Name + L"PRG";
}

CVTXFile_Header::CVTXFile_Header(CVTXpart_program* program, const CString& partName, const CString& revision,
                                 const CString& serial)
    : CVTXFile_Header(program) {
  SetDescription(partName, revision, serial);
}

CVTXFile_Header::CVTXFile_Header(CVTXpart_program* program, const CString texts[3])
    : CVTXFile_Header(program, texts[0], texts[1], texts[2]) {}

int CVTXFile_Header::SetPartName(const CString& text) {
  m_partName = CutToWidth(text);
  return 1;
}
int CVTXFile_Header::SetRevisionNumber(const CString& text) {
  m_revision = CutToWidth(text);
  return 1;
}
int CVTXFile_Header::SetSerialNumber(const CString& text) {
  m_serial = CutToWidth(text);
  return 1;
}

void CVTXFile_Header::SetDescription(const CString& partName, const CString& revision, const CString& serial) {
  SetPartName(partName);
  SetRevisionNumber(revision);
  SetSerialNumber(serial);
}

void CVTXFile_Header::GetDescription(CHeaderTexts& texts) const {
  texts.PartName = m_partName;
  texts.RevisionNumber = m_revision;
  texts.SerialNumber = m_serial;
  texts.ProgramFileName = m_programFileName;
}

int CVTXFile_Header::SetProgramFileName(const CString& name) {
  m_programFileName = name;
  return 1;
}

void CVTXFile_Header::SetUnits(int units) {
  if (m_units == 0 || m_units == 1) m_units = units;
}

void CVTXFile_Header::SetHeaderFlags(DWORD mask, int on) {
  if (on) m_headerFlags |= mask;
  else m_headerFlags &= ~mask;
}

CString CVTXFile_Header::GetCarriageDefinition(int arm) const {
  return arm >= 1 && arm <= 4 ? m_carriage[arm - 1] : CString();
}

void CVTXFile_Header::SetCarriageDefinition(int arm, const CString& text) {
  if (arm >= 1 && arm <= 4) m_carriage[arm - 1] = text;
}

int CVTXFile_Header::CountActiveArms(CVTXpart_program* program) {
  if (!program) return 0;
  int arms = 0;
  while (arms < 4 && program->GetArmFlag(arms + 1)) ++arms;
  return arms;
}

CString CVTXFile_Header::TypeDescription() { return S_TV_FILE_HEADER; }

int CVTXFile_Header::executeprivate(int, int) {
  ResetRun();
  CVTXpart_program* p = GetOwner();
  if (p && p->GetMainProgram()->RiruOutputFile) riru_out(0);
  return 0;
}

void CVTXFile_Header::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  if (mode == RIRU_OUTPUT_MODE) {
    WriteRiruText();
    return;
  }
  p->SetStatsCount(m_statsCount);
  new_command(this);
  const struct {
    const CString& label;
    CString value;
    int kind, field;
  } lines[] = {
      {S_ES_PART_NAME_COL, m_partName, 1, PART_NAME},
      {S_ES_REV_NUMBER_COL, m_revision, 1, REVISION_NUMBER},
      {S_ES_SER_NUMBER_COL, m_serial, 1, SERIAL_NUMBER},
      {S_ES_STATS_COUNT_COL, CString(), 2, STAT_COUNT},
  };
  for (const auto& line : lines) {
    CString value = line.value;
    if (line.field == STAT_COUNT) value.Format(L"%d", static_cast<int>(m_statsCount));
    add_field(p, line.label.GetString(), 0, 0, nullptr, 0, 0);
    add_field(p, value.GetString(), 0, line.kind, nullptr, line.field, 0);
    new_line(p);
  }
  add_field(p, L" ", 0, 0, nullptr, 0, 0);
  end_command(p);
}

int CVTXFile_Header::postin(int kind, CStringList* tokens, CStringList*) {
  if (kind != 4 || !tokens) return 0;
  int i = 0;
  for (POSITION pos = tokens->GetHeadPosition(); pos; ++i) {
    const CString token = tokens->GetNext(pos);
    if (i == 1) m_partName = CutToWidth(token);
    else if (i == 3) m_revision = CutToWidth(token);
    else if (i == 5) m_serial = CutToWidth(token);
  }
  return 0;
}

D_TYPES::D_TYPE2* CVTXFile_Header::get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& value) {
  switch (static_cast<int>(type)) {
    case PART_NAME: return new D_TYPES::D_TYPEText(m_partName);
    case REVISION_NUMBER: return new D_TYPES::D_TYPEText(m_revision);
    case SERIAL_NUMBER: return new D_TYPES::D_TYPEText(m_serial);
    case STAT_COUNT: return new D_TYPES::D_TYPELong(m_statsCount, 0);
    default: return CVTXcommand::get_data(type, index, text, value);
  }
}

CVTXcommand* CVTXFile_Header::read_text(CString text, D_TYPES::D_TYPE type, LONG) {
  CVTXpart_program* p = GetOwner();
  const int t = static_cast<int>(type);
  if (t == PART_NAME || t == REVISION_NUMBER || t == SERIAL_NUMBER) {
    const int done = t == PART_NAME ? SetPartName(text) : t == REVISION_NUMBER ? SetRevisionNumber(text)
                                                                                : SetSerialNumber(text);
    if (!done || !p) return nullptr;
    // The program's own texts follow the edit, and the program's first header takes
    // all three from the program.
    if (t == PART_NAME) p->SetPartName(m_partName);
    else if (t == REVISION_NUMBER) p->SetRevisionNumber(m_revision);
    else p->SetSerialNumber(m_serial);
    for (CVTXcommand* c = p->GetMainProgram()->FirstCommand; c; c = c->GetNext()) {
      if (c->type() != 12345) continue;
      auto* first = static_cast<CVTXFile_Header*>(c);
      first->SetDescription(p->GetPartName(), p->GetRevisionNumber(), p->GetSerialNumber());
      break;
    }
  } else if (t == STAT_COUNT) {
    m_statsCount = std::wcstol(text.GetString(), nullptr, 10);
    if (p) p->SetStatsCount(m_statsCount);
  }
  return nullptr;
}

DTypeInfoObjectList* CVTXFile_Header::InitializeDTypeInformation() {
  auto* list = new (std::nothrow) DTypeInfoObjectList(12345);
  if (!list) return nullptr;
  auto add = [list](int type, const CString& name, unsigned flags) {
    list->AddDType(static_cast<D_TYPES::D_TYPE>(type), name, 1, flags, 0);
  };
  add(PART_NAME, S_TV_DTYPE_PART_NAME, 1);
  add(REVISION_NUMBER, S_TV_DTYPE_REVISION_NUMBER, 1);
  add(SERIAL_NUMBER, S_TV_DTYPE_SERIAL_NUMBER, 1);
  add(STAT_COUNT, S_TV_DTYPE_STAT_COUNT, 0);
  return RegisterDTypeInfoList(list);
}

int CVTXFile_Header::GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG) {
  // The format record keeps the field kind (1 editable text, 2 editable number) and
  // the further format word of the texts.
  switch (static_cast<int>(type)) {
    case PART_NAME:
    case REVISION_NUMBER:
    case SERIAL_NUMBER: format.decimals = 1, format.width = 2; return 1;
    case STAT_COUNT: format.decimals = 2, format.width = 0; return 1;
    default: return 0;
  }
}

int CVTXFile_Header::convert_field_line(LONG, LONG& position, LONG&, D_TYPES::D_TYPE& type, LONG&) {
  static const int kFields[] = {PART_NAME, REVISION_NUMBER, SERIAL_NUMBER, STAT_COUNT};
  if (position >= 0 && position < 4) type = static_cast<D_TYPES::D_TYPE>(kFields[position]);
  return 1;
}

void CVTXFile_Header::SerializeTexts(CArchive& ar, int schema) {
  const bool wide = schema >= 520 && WideTexts(schema);
  SerializeFixedText(ar, m_partName, TextWidth(schema, false), wide);
  SerializeFixedText(ar, m_revision, TextWidth(schema, true), wide);
  SerializeFixedText(ar, m_serial, TextWidth(schema, false), wide);
}

// The name written into the record: the program's name followed by "PRG", except that
// an auto-save keeps the name the header already holds.
CString CVTXFile_Header::StoredProgramFileName() {
  CVTXpart_program* p = GetOwner();
  if (!p) return m_programFileName;
  CVTXpart_program* m = p->GetMainProgram();
  const CString own = m->Name + L"PRG";
  if (m_programFileName == own) return m_programFileName;
  const CString autoSave = m->Path + CVTXpart_program::GetAutoSaveFileName(m->Name);
  if (m->Path + m->Name == autoSave || m->Name == autoSave || m->AutoSaveInProgress) return m_programFileName;
  m_programFileName = own;
  return own;
}

void CVTXFile_Header::Serialize(CArchive& ar) {
  const int s = GetPRGSchema(GetOwner());
  if (ar.IsStoring()) {
    if (s < 55) ar << m_legacyWord << static_cast<LONG>(GetSequenceNumber());
    else if (s < 100) ar << m_legacyWord << static_cast<LONG>(GetSequenceNumber()) << m_legacyMarkWord;
    SerializeTexts(ar, s);
    if (global_HeaderOnly) return;
    ar << static_cast<LONG>(m_units) << m_statsCount << StoredProgramFileName() << m_headerFlags;
    if (InRange(s, 1036, 1999) || s >= 2039) {
      const int n = CountActiveArms(GetOwner());
      ar << static_cast<DWORD>(n);
      for (int i = 0; i < n; ++i) ar << m_carriage[i];
    }
    return;
  }

  SetHeaderUID(1);
  if (s < 100) {
    LONG sequence = 0;
    ar >> m_legacyWord >> sequence;
    if (s >= 55) ar >> m_legacyMarkWord;
    SetSequenceNumber(sequence);
  }
  SerializeTexts(ar, s);
  LONG units = 0;
  ar >> units;
  m_units = units;
  if (s > 2) {
    ar >> m_statsCount;
    if (InRange(s, 3, 347) || InRange(s, 401, 432)) ++m_statsCount;
  }
  if (s >= 110) {
    CString name;
    ar >> name;
    CVTXpart_program* p = GetOwner();
    if (global_HeaderOnly || !p || p->GetMainProgram()->Name == L".") m_programFileName = name;
  }
  if (s >= 119) {
    ar >> m_headerFlags;
    if (!global_HeaderOnly) m_headerFlags &= ~static_cast<DWORD>(LOADED_NORMALLY);
  }
  if (InRange(s, 1036, 1999) || s >= 2039) {
    DWORD n = 0;
    ar >> n;
    // Only four arms exist; a record claiming more is damaged.
    if (n > 4) AfxThrowArchiveException(CArchiveException::badIndex);
    for (DWORD i = 0; i < n; ++i) ar >> m_carriage[i];
  }
}
