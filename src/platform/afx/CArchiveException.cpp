#include "platform/afx/CArchiveException.h"

IMPLEMENT_DYNAMIC(CArchiveException, CException)

CArchiveException::CArchiveException(int cause, LPCWSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName) {}

CString CArchiveException::MessageText() const {
  static const wchar_t* const kTexts[] = {
      L"No error occurred.",
      L"An unexpected error occurred while reading %1.",
      L"Tried to write to %1 while it was open for reading.",
      L"An unexpected end of %1 was found while reading.",
      L"Tried to read from %1 while it was open for writing.",
      L"%1 has an invalid format.",
      L"%1 contains an unexpected object.",
      L"%1 contains an incorrect schema.",
  };
  const int count = static_cast<int>(sizeof kTexts / sizeof kTexts[0]);
  CString text = kTexts[(m_cause >= 0 && m_cause < count) ? m_cause : genericException];
  text.Replace(L"%1", m_strFileName.IsEmpty() ? L"an unnamed file" : m_strFileName.GetString());
  if (!text.IsEmpty() && text[0] == L'a') text.SetAt(0, L'A');
  return text;
}

void AfxThrowArchiveException(int cause, LPCWSTR lpszArchiveName) {
  throw new CArchiveException(cause, lpszArchiveName);
}
