#include "core/command/DTypes.h"

#include "core/program/part_program.h"
#include "core/helpers/NumberFormat.h"

void D_TYPES::D_TYPEDouble::GetText(CString& out) const {
  if (m_width) out.Format(L"%*f", m_width, m_value);
  else if (m_programDecimals) out = dblstr(global_part_program_active, m_value);
  else out = dblvstr(m_value);
}

void D_TYPES::D_TYPELong::GetText(CString& out) const {
  if (m_width) out.Format(L"%*i", m_width, m_value);
  else out.Format(L"%i", m_value);
}
