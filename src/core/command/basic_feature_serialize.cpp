// The feature part of the program-file record, the feature's memory image and its
// RIRU and post-file text.
#include <cstring>

#include "core/command/CommandServices.h"
#include "core/command/CommandFlags.h"
#include "core/command/basic_feature.h"
#include "core/helpers/search_UID.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"

namespace {
bool In(int s, int lo, int hi, int lo2) { return (s >= lo && s <= hi) || s >= lo2; }

// The fixed 256-character string form of files below schema 50: single bytes up to a
// terminator (characters above 255 stored as '?').
void SerializeOldString(CArchive& ar, CString& text) {
  if (ar.IsStoring()) {
    const int n = text.GetLength() < 255 ? text.GetLength() : 255;
    for (int i = 0; i < n; ++i) {
      const wchar_t ch = text.GetString()[i];
      ar << static_cast<BYTE>(ch > 255 ? '?' : ch);
    }
    ar << static_cast<BYTE>(0);
    return;
  }
  std::wstring s;
  for (int i = 0; i < 256; ++i) {
    BYTE b = 0;
    ar >> b;
    if (b == 0) break;
    s.push_back(static_cast<wchar_t>(b));
  }
  text = CString(s.c_str());
}

// One axis of row 1: measured centroid, measured vector, theoretical centroid and
// theoretical vector components, then the id label offset as the float's bits.
void SerializeAxis(CArchive& ar, int s, double* const (&comps)[4], float& offset) {
  for (double* c : comps) {
    if (s < 50) {
      float f = static_cast<float>(*c);
      if (ar.IsStoring()) ar << f;
      else ar >> f, *c = f;
    } else {
      if (ar.IsStoring()) ar << *c;
      else ar >> *c;
    }
  }
  if (ar.IsStoring()) ar << offset;
  else ar >> offset;
}
}  // namespace

void CVTXbasic_feature::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  const int s = GetPRGSchema(GetOwner());
  const bool store = ar.IsStoring();

  double* x[4] = {&m_measCentroid.x, &m_measVector.x, &m_theoCentroid.x, &m_theoVector.x};
  double* y[4] = {&m_measCentroid.y, &m_measVector.y, &m_theoCentroid.y, &m_theoVector.y};
  double* z[4] = {&m_measCentroid.z, &m_measVector.z, &m_theoCentroid.z, &m_theoVector.z};
  SerializeAxis(ar, s, x, m_idOffsets[0]);
  SerializeAxis(ar, s, y, m_idOffsets[1]);
  SerializeAxis(ar, s, z, m_idOffsets[2]);

  if (s < 50) SerializeOldString(ar, m_id);
  else if (store) ar << m_id;
  else ar >> m_id;

  if (store) {
    const int inputs = type() == 579 && s < 700 ? 1 : m_numInputs;
    if (s < 524) ar << static_cast<WORD>(inputs);
    else ar << inputs;
    ar << static_cast<LONG>(m_cadRecord) << static_cast<DWORD>(m_color);
    if (s == 5) ar << static_cast<DWORD>(0);
  } else {
    if (s < 524) {
      WORD low = 0;
      ar >> low;
      m_numInputs = static_cast<int>((static_cast<unsigned>(m_numInputs) & 0xFFFF0000u) | low);
    } else {
      ar >> m_numInputs;
    }
    LONG rec = 0;
    DWORD color = 0;
    ar >> rec >> color;
    m_cadRecord = rec, m_color = color;
    if (s == 5) {
      DWORD ignored = 0;
      ar >> ignored;
    }
  }

  if (s != 5 && In(s, 1018, 1999, 2018)) {
    if (store) {
      ar << static_cast<int>(m_cadObjects.size());
      for (DWORD id : m_cadObjects) ar << id;
    } else {
      int n = 0;
      ar >> n;
      m_cadObjects.clear();
      if (n > 0) ar.EnsureAvailable(static_cast<ULONGLONG>(n), 4);
      for (int i = 0; i < n; ++i) {
        DWORD id = 0;
        ar >> id;
        m_cadObjects.push_back(id);
      }
    }
  }

  if (auto clip = CommandServices().ClipboardActive; clip && GetOwner() && clip(GetOwner())) {
    if (store) ar << static_cast<DWORD>(m_idElement);
    else ar >> m_copyIdElement;
  }

  // Row 9 is written from 740 on; readers of 800..840 and 900..926 do not expect it.
  if (store ? s >= 740 : In(s, 740, 799, 841) && !(s >= 900 && s < 927)) {
    if (store) ar << m_riruOutput;
    else ar >> m_riruOutput;
  }
  if (In(s, 843, 899, 929)) {
    if (store) ar << m_captureMode;
    else ar >> m_captureMode;
  }
  if (In(s, 845, 899, 933)) {
    if (store) {
      ar << 1 << m_auxText1 << m_captureDisplayMode;
    } else {
      int one = 0;
      ar >> one >> m_auxText1 >> m_captureDisplayMode;
    }
  }
  if (In(s, 871, 899, 970)) {
    if (store) ar << m_auxText3;
    else ar >> m_auxText3;
  }
  if (In(s, 893, 899, 989)) SerializeScreenCaptures(ar);
  if (In(s, 1002, 1999, 2001)) {
    if (store) ar << m_auxSetting;
    else ar >> m_auxSetting;
  }
  if (In(s, 1014, 1999, 2016)) {
    if (store) ar << m_firstColorIndex;
    else ar >> m_firstColorIndex;
  }
  if (s >= 2094) {
    if (store) ar << m_secondColorIndex;
    else ar >> m_secondColorIndex;
  }
  if (In(s, 2127, 2999, 3013)) {
    if (store) ar << m_analysisOption;
    else ar >> m_analysisOption;
  }
  if (In(s, 2130, 2999, 3013)) {
    if (store) ar << m_cadPointAnalysisSize;
    else ar >> m_cadPointAnalysisSize;
  }
  if (In(s, 2505, 2999, 3019)) {
    if (In(s, 2507, 2999, 3019)) {
      if (store) ar << m_auxValueA << m_auxText2 << m_auxValueB;
      else ar >> m_auxValueA >> m_auxText2 >> m_auxValueB;
    }
    if (store) ar << m_captureKind;
    else ar >> m_captureKind;
  }
  if (In(s, 2505, 2999, 3027)) {
    if (store) ar << m_captureCountSetting;
    else ar >> m_captureCountSetting;
  }
  if (s >= 3043) {
    if (store) ar << m_extraSetting;
    else ar >> m_extraSetting;
  }
  if (s >= 3060) {
    m_measSecondVector.Serialize(ar);
    if (store) ar << m_bundleRms << m_bundleMaxAngle << m_bundlePointing;
    else ar >> m_bundleRms >> m_bundleMaxAngle >> m_bundlePointing;
  }
}

void CVTXbasic_feature::SerializeScreenCaptures(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_captureCount;
    for (int i = 0; i < m_captureCount && i < static_cast<int>(m_captures.size()); ++i) {
      ar << m_captures[i].shown;
      m_captures[i].command->Serialize(ar);
    }
    return;
  }
  ResetScreenCaptureCounters();
  int n = 0;
  ar >> n;
  for (int i = 0; i < n; ++i) {
    AddScreenCapture(1, 4, 1, CString());
    if (i >= static_cast<int>(m_captures.size()) || !m_captures[i].command) {
      // Without the picture command's class the rest of the record cannot be read.
      AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
    }
    int shown = 0;
    ar >> shown;
    m_captures[i].shown = shown != 0;
    m_captures[i].command->Serialize(ar);
  }
}

void CVTXbasic_feature::SaveToMemoryImage() {
  m_memoryImage.SeekToBegin();
  CArchive ar(&m_memoryImage, CArchive::store, 4096);
  Serialize(ar);
  ar.Close();
}

void CVTXbasic_feature::RestoreFromMemoryImage() {
  m_memoryImage.SeekToBegin();
  {
    CArchive ar(&m_memoryImage, CArchive::load, 4096);
    Serialize(ar);
    ar.Close();
  }
  m_datumPointFlag = 0;
  m_datumAxisFlag = 0;
}
