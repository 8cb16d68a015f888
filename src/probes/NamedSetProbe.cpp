#include "probes/NamedSetProbe.h"

#include <cwchar>

#include "core/helpers/HelperServices.h"
#include "core/helpers/NumberFormat.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "probes/TipData.h"

CString AllTipsName() {
  CString s;
  if (!s.LoadString(57000) || s.IsEmpty()) s = L"ALL TIPS";
  return s;
}

bool CVTXNamedSetProbe::IsIntegerSlot(int slot) {
  for (int s : {2, 3, 8, 11, 15, 16, 24, 25, 31, 32})
    if (s == slot) return true;
  return false;
}

void CVTXNamedSetProbe::AddTip(const CString& id) {
  if (!id.IsEmpty() && !HasTip(id)) m_tips.push_back(id);
}

bool CVTXNamedSetProbe::HasTip(const CString& id) const {
  if (id.IsEmpty()) return false;
  for (const CString& t : m_tips)
    if (t == id) return true;
  return false;
}

CString CVTXNamedSetProbe::GetTipName(int index) const {
  return index >= 0 && index < GetTipCount() ? m_tips[index] : CString();
}

void CVTXNamedSetProbe::RemoveMissingTips(CVTXtip_data* first) {
  if (m_tips.empty() || !first) return;
  const CString all = AllTipsName();
  std::vector<CString> kept;
  for (const CString& id : m_tips) {
    bool found = id == all;
    for (CVTXtip_data* t = first; t && !found; t = t->next) found = t->id == id;
    if (found) kept.push_back(id);
  }
  m_tips = kept;
  if (m_tips.empty()) m_tips.push_back(all);
}

void CVTXNamedSetProbe::SerializeSet(CArchive& ar, int s) {
  const double u = m_program ? ProgramUnitFactor(m_program) : 1.0;
  const bool storing = ar.IsStoring();
  auto slot = [&](int n) {
    if (IsIntegerSlot(n)) {
      if (storing) ar << m_int[n];
      else ar >> m_int[n];
    } else if (storing) {
      ar << m_text[n];
    } else {
      ar >> m_text[n];
    }
  };
  auto length = [&](int n) {
    if (storing) {
      ar << CString(dblstr(m_program, wcstod(m_text[n].GetString(), nullptr) / u * 25.4, nullptr, 1, 0));
    } else {
      CString mm;
      ar >> mm;
      m_text[n] = dblstr(m_program, wcstod(mm.GetString(), nullptr) * u / 25.4, nullptr, 1, 0);
    }
  };
  for (int n = 1; n <= 5; ++n) slot(n);
  length(6);
  slot(7);
  slot(8);
  length(9);
  for (int n = 10; n <= 23; ++n) slot(n);
  int count = static_cast<int>(m_tips.size());
  if (storing) {
    ar << count;
    for (const CString& t : m_tips) ar << t;
  } else {
    ar >> count;
    if (count < 0) AfxThrowArchiveException(CArchiveException::badIndex);
    ar.EnsureAvailable(static_cast<ULONGLONG>(count), 3);
    for (int i = 0; i < count; ++i) {
      CString t;
      ar >> t;
      m_tips.push_back(t);
    }
  }
  if ((s >= 817 && s < 900) || s >= 903) {
    slot(24);
    slot(25);
  }
  if (s >= 2105)
    for (int n = 26; n <= 34; ++n) slot(n);
}
