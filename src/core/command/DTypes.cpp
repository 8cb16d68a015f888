#include "core/command/DTypes.h"

void D_TYPES::D_TYPEDouble::GetText(CString& out) const {
  const int decimals = m_decimals < 0 ? 0 : (m_decimals > 15 ? 15 : m_decimals);
  out.Format(L"%.*f", decimals, m_value);
}

void D_TYPES::D_TYPELong::GetText(CString& out) const {
  if (m_width) out.Format(L"%*i", m_width, m_value);
  else out.Format(L"%i", m_value);
}
