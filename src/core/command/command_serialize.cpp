// The base record of every command in the part-program file, and the file and text
// forms of the flag set.
#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/helpers/search_UID.h"
#include "core/program/part_program.h"
#include "platform/afx/CString.h"

CString CBitVector::ToString() const {
  std::wstring text;
  text.reserve(128);
  for (int w = 3; w >= 0; --w)
    for (int b = 31; b >= 0; --b) text.push_back((m_words[w] >> b) & 1u ? L'1' : L'0');
  return CString(text);
}

#include "platform/afx/CArchive.h"
#include "core/command/CommandServices.h"

void CBitVector::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(4);
    for (std::uint32_t w : m_words) ar << static_cast<DWORD>(w);
    return;
  }
  const DWORD_PTR count = ar.ReadCount();
  for (DWORD_PTR i = 0; i < count; ++i) {
    DWORD w = 0;
    ar >> w;
    if (i < 4) m_words[i] = w;
  }
}

namespace {
bool OldArmForm(int s) { return s < 824 || (s >= 900 && s <= 907); }
bool InRange(int s, int lo1, int hi1, int lo2) { return (s >= lo1 && s <= hi1) || s >= lo2; }
void SerializeFieldExpressions(CVTXpart_program* owner, CArchive& ar, CVTXcommand* c) {
  if (auto fn = CommandServices().SerializeFieldExpressions) fn(owner, ar, c);
  else SerializeFieldExpressionsDefault(owner, ar, c);
}
}  // namespace

void CVTXcommand::Serialize(CArchive& ar) {
  const int s = GetPRGSchema(m_owner);
  if (ar.IsStoring()) {
    // Old files keep the arm state in six flag bits. They are written from a copy, so
    // that storing leaves the command's own flags as they were.
    CBitVector flags = m_flags;
    if (OldArmForm(s)) {
      const int a1 = ArmValue(0, 1), a2 = ArmValue(0, 2);
      flags.Set(CBitVector(6), !(a1 && a2) && a2);
      flags.Set(CBitVector(75), !(a1 && a2) && !a2);
      flags.Set(CBitVector(7), GetHasBeenExecuted(1));
      flags.Set(CBitVector(14), GetHasBeenExecutedOnce(1));
      flags.Set(CBitVector(62), GetHasBeenExecuted(2));
      flags.Set(CBitVector(77), GetHasBeenExecutedOnce(2));
    }
    flags.Serialize(ar);
    if (!OldArmForm(s)) {
      ar << static_cast<DWORD>(4);
      for (int a = 1; a <= 4; ++a) {
        const BYTE b = static_cast<BYTE>((ArmValue(0, a) ? 1 : 0) | (GetHasBeenExecuted(a) ? 2 : 0) |
                                         (GetHasBeenExecutedOnce(a) ? 4 : 0));
        ar << b;
      }
    }
    ar << static_cast<LONG>(m_sequence) << static_cast<DWORD>(m_markWord);
    SerializeFieldExpressions(m_owner, ar, this);
    const ULONGLONG uid = get_UID();
    ar << static_cast<DWORD>(uid >> 32) << static_cast<DWORD>(uid & 0xFFFFFFFFu);
    if (InRange(s, 866, 899, 965)) ar << static_cast<DWORD>(m_supportedProbeTypes);
    if (InRange(s, 875, 899, 972)) ar << static_cast<LONG>(m_riruNative);
    if (s >= 3042) ar << static_cast<LONG>(s < 3074 && GetUsedInBundle() ? -1 : GetStationIndex());
    if (s >= 3074) ar << static_cast<LONG>(GetUsedInBundle());
    if (s >= 3075) ar << static_cast<DWORD>(m_automationId);
    if (s >= 3076 && m_owner && m_owner->SavingProgram) ar << static_cast<LONG>(m_measureCount);
    if (s >= 2020) ar << static_cast<ULONGLONG>(m_cadSourceSeq);
    return;
  }

  if (s < 305) {
    DWORD old = 0;
    ar >> old;
    m_flags.SetFromOldFlagWord(old);
  } else {
    m_flags.Serialize(ar);
  }
  if (OldArmForm(s)) {
    if (m_flags.Intersects(CBitVector(6))) {
      SetArmValue(0, 1, 0), SetArmValue(0, 2, 1), SetArmValue(0, 3, 0), SetArmValue(0, 4, 0);
    } else if (m_flags.Intersects(CBitVector(75))) {
      SetArmValue(0, 1, 1), SetArmValue(0, 2, 0), SetArmValue(0, 3, 0), SetArmValue(0, 4, 0);
    }
    if (m_flags.Intersects(CBitVector(7))) SetHasBeenExecuted(1, 1);
    if (m_flags.Intersects(CBitVector(14))) SetHasBeenExecutedOnce(1, 1);
    if (m_flags.Intersects(CBitVector(62))) SetHasBeenExecuted(2, 1);
    if (m_flags.Intersects(CBitVector(77))) SetHasBeenExecutedOnce(2, 1);
  } else {
    // One byte per arm: to execute on it, executed, executed once.
    int* const onArm = m_arms.Array(0);
    int* const executed = m_arms.Array(1);
    int* const executedOnce = m_arms.Array(2);
    DWORD n = 0;
    ar >> n;
    for (DWORD i = 0; i < n; ++i) {
      BYTE b = 0;
      ar >> b;
      if (i >= 4) continue;
      onArm[i] = b & 1;
      executed[i] = (b >> 1) & 1;
      executedOnce[i] = (b >> 2) & 1;
    }
  }
  LONG seq = 0;
  ar >> seq;
  m_sequence = seq;
  if (s >= 54) {
    DWORD mark = 0;
    ar >> mark;
    m_markWord = mark;
  }
  if (s >= 104) SerializeFieldExpressions(m_owner, ar, this);
  if (s < 300) {
    if (m_owner) AssignUID(++m_owner->HighestUID);
  } else {
    DWORD hi = 0, lo = 0;
    ar >> hi >> lo;
    const ULONGLONG uid = (static_cast<ULONGLONG>(hi) << 32) | lo;
    if (uid != 0) {
      m_duplicateUID = uid;
      AssignUID(uid);
      if (m_uid != uid && m_owner)
        if (auto fn = CommandServices().ReplaceUID) fn(m_owner, uid, m_uid);
    }
  }
  DWORD probes = 0xFFFF;
  if (InRange(s, 866, 899, 965)) ar >> probes;
  m_supportedProbeTypes = InRange(s, 883, 899, 977) ? probes : 0xFFFF;
  if (InRange(s, 875, 899, 972)) {
    LONG v = 0;
    ar >> v;
    m_riruNative = v;
  }
  if (s >= 3042) {
    LONG station = 0;
    ar >> station;
    SetStationIndex(station);
    if (s >= 3074) {
      LONG used = 0;
      ar >> used;
      SetUsedInBundle(used);
    } else if (station == -1) {
      SetUsedInBundle(1);
      SetStationIndex(m_owner ? m_owner->LastBundleStationIndex : 0);
    }
  }
  if (s >= 3075) {
    DWORD id = 0;
    ar >> id;
    SetAutomationDefinedUniqueID(id);
  }
  if (s >= 3076 && m_owner && m_owner->LoadingProgram) {
    LONG n = 0;
    ar >> n;
    m_measureCount = n;
  }
  if (s >= 2020) {
    ULONGLONG seqNo = 0;
    ar >> seqNo;
    m_cadSourceSeq = seqNo;
  }
}
