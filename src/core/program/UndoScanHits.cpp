#include "core/program/UndoScanHits.h"

#include "core/command/command.h"
#include "core/helpers/search_UID.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"

namespace {
constexpr int kHitCountField = 70;
constexpr int kHitTypeField = 359;

CString FieldText(CVTXcommand* c, int dtype, LONG index) {
  CString text;
  int number = 0;
  bool found = false;
  return c->get_text(static_cast<D_TYPES::D_TYPE>(dtype), index, text, number, &found);
}

// The hit type words of the summary tree stand for the codes read_text takes.
CString HitTypeCode(const CString& text) {
  struct Word { const CString* word; const wchar_t* code; };
  const Word words[] = {{&S_TV_ANGLE_HIT, L"3"}, {&S_TV_BASIC_HIT, L"0"}, {&S_TV_EDGE_HIT, L"5"},
                        {&S_TV_SURFACE_HIT, L"4"}, {&S_TV_VECTOR_HIT, L"1"}};
  for (const Word& w : words)
    if (!w.word->IsEmpty() && text == *w.word) return CString(w.code);
  return text;
}
}  // namespace

CUndoScanHits::CUndoScanHits(CVTXpart_program* program, CVTXcommand* scan, int oldHitCount, int newHitCount)
    : CUndoBaseClass(program), CommandUID(scan ? scan->get_UID() : 0), OldHitCount(oldHitCount),
      NewHitCount(newHitCount) {}

int CUndoScanHits::AddHitField(int hit, int dtype, const CString& undoText, const CString& redoText) {
  return HitFields[hit].emplace(dtype, std::make_pair(undoText, redoText)).second ? 1 : 0;
}

int CUndoScanHits::ReplaceUID(ULONGLONG oldUID, ULONGLONG newUID) {
  if (CommandUID != oldUID) return 0;
  CommandUID = newUID;
  return 1;
}

int CUndoScanHits::ApplyField(CVTXcommand** hit, int dtype, const CString& text, int* replaced) {
  CVTXcommand* old = *hit;
  if (dtype == kHitTypeField) {
    CVTXcommand* fresh = old->read_text(HitTypeCode(text), static_cast<D_TYPES::D_TYPE>(dtype), 1);
    if (fresh && fresh != old) {
      CVTXcommand* prev = old->GetPrev();
      CVTXcommand* next = old->GetNext();
      fresh->SetPrevLink(prev);
      fresh->SetNextLink(next);
      if (prev) prev->SetNextLink(fresh);
      if (next) next->SetPrevLink(fresh);
      *hit = fresh;
      *replaced = 1;
    }
    return 1;
  }
  old->read_text(text, static_cast<D_TYPES::D_TYPE>(dtype), 0);
  return FieldText(old, dtype, 0) == text ? 1 : 0;
}

// A scan deleted meanwhile counts as done: nothing of it is left to restore.
int CUndoScanHits::Apply(int count, int redo) {
  CVTXcommand* scan = search_UID(m_program, CommandUID);
  if (!scan) return 1;
  m_program->NoteChangedCommand(scan);
  CString countText;
  countText.Format(L"%d", count);
  scan->read_text(countText, static_cast<D_TYPES::D_TYPE>(kHitCountField), 0);
  if (FieldText(scan, kHitCountField, 0) != countText) return 0;

  int result = 1;
  for (const auto& [number, fields] : HitFields) {
    if (number > count) break;
    // Both halves are needed: a replaced first hit must become the list's new head.
    CVTXcommand* first = ProgramServices().ScanMeasuredHits && ProgramServices().SetScanMeasuredHits
                             ? ProgramServices().ScanMeasuredHits(scan)
                             : nullptr;
    CVTXcommand* hit = first;
    for (int i = 1; hit && i < number; ++i) hit = hit->GetNext();
    if (!hit) {
      result = 0;
      continue;
    }
    CVTXcommand* old = hit;
    int replaced = 0;
    for (const auto& [dtype, texts] : fields)
      if (!ApplyField(&hit, dtype, redo ? texts.second : texts.first, &replaced)) result = 0;
    if (!replaced) continue;
    if (old == first) ProgramServices().SetScanMeasuredHits(scan, hit);
    // The new hit holds the old one's place; the old one leaves unlinked.
    old->SetPrevLink(nullptr);
    old->SetNextLink(nullptr);
    delete old;
  }
  return result;
}
