#include "core/settings/WarningChoices.h"

#include "core/vocabulary/Vocabulary.h"

CWarningChoices::CWarningChoices(CMessageChoiceMap& map, bool editable) : m_map(map), m_editable(editable) {
  for (const CString* t : {&S_MBB_ABORT, &S_MBB_CANCEL, &S_MBB_IGNORE, &S_MBB_NO, &S_MBB_OK, &S_MBB_RETRY, &S_MBB_YES,
                           &S_MBB_CONTINUE})
    if (t->GetLength() > m_answerWidth) m_answerWidth = t->GetLength();
  for (const auto& [message, choice] : m_map) m_items.push_back(Item{ItemText(message, choice.answer), message, true});
}

CString CWarningChoices::AnswerText(DWORD answer) {
  switch (answer & 15) {
    case 1: return S_MBB_OK;
    case 2: return S_MBB_CANCEL;
    case 3: return S_MBB_ABORT;
    case 4: return S_MBB_RETRY;
    case 5: return S_MBB_IGNORE;
    case 6: return S_MBB_YES;
    case 7: return S_MBB_NO;
    case 11: return S_MBB_CONTINUE;
  }
  return CString();
}

CString CWarningChoices::ItemText(UINT message, DWORD answer) const {
  CString text;
  text.LoadString(message);
  text.Replace(L'\t', L' ');
  text.Replace(L'\r', L' ');
  text.Replace(L'\n', L' ');
  CString shown = AnswerText(answer);
  shown.Replace(L"&", L"");
  while (shown.GetLength() < m_answerWidth) shown += L' ';
  return CString(L" ") + shown + text;
}

void CWarningChoices::CheckAll(bool checked) {
  if (!m_editable) return;
  for (Item& item : m_items) item.checked = checked;
}

void CWarningChoices::ChangeAnswer(size_t index, int (*ask)(UINT message, const CString& text, DWORD type)) {
  if (index >= m_items.size() || !ask) return;
  auto it = m_map.find(m_items[index].message);
  if (it == m_map.end()) return;
  CString text;
  text.LoadString(it->first);
  it->second.answer = static_cast<DWORD>(ask(it->first, text, it->second.type));
  m_items[index] = Item{ItemText(it->first, it->second.answer), it->first, true};
}

void CWarningChoices::Apply() {
  if (!m_editable) return;
  for (const Item& item : m_items)
    if (!item.checked) m_map.erase(item.message);
}
