#include "core/command/display_text_list.h"

#include "core/command/command.h"
#include "core/helpers/NumberFormat.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/part_program.h"

Cdisplay_text_list::Cdisplay_text_list(int fieldType, int count, CVTXcommand* const* items, const CString& label,
                                       int firstIndex)
    : m_numbers(false), m_label(label), m_fieldType(fieldType), m_firstIndex(firstIndex), m_count(0) {
  if (count > 0 && items) {
    m_items.assign(items, items + count);
    m_count = count;
  }
  Build();
}

Cdisplay_text_list::Cdisplay_text_list(int fieldType, int count, const double* values, const CString& label,
                                       int firstIndex)
    : m_numbers(true), m_label(label), m_fieldType(fieldType), m_firstIndex(firstIndex), m_count(0) {
  if (count > 0 && values) {
    m_values.assign(values, values + count);
    m_count = count;
  }
  Build();
}

void Cdisplay_text_list::Add(const CString& text, int fieldKind, int kind, int type, int index) {
  Cdisplay_text_list_element e;
  e.text = text;
  e.fieldKind = static_cast<BYTE>(fieldKind);
  e.kind = kind;
  e.fieldType = type;
  e.fieldIndex = index;
  m_elements.push_back(e);
}

void Cdisplay_text_list::Build() {
  m_elements.clear();
  m_positions.assign(1, {});
  const CString indent(L' ', m_label.GetLength() + 12);
  Add(CString(L' ', 12) + m_label, 0, Cdisplay_text_list_element::TEXT_FIELD, 0, 0);
  for (int i = 0; i < m_count; ++i) {
    CString text;
    int fieldKind = 1;
    if (m_numbers) {
      text = dblstr(global_part_program_active, m_values[i]);
      fieldKind = 2;
    } else if (m_items[i]) {
      text = m_items[i]->get_id(0, 0);
    }
    Add(text, fieldKind, Cdisplay_text_list_element::TEXT_FIELD, m_fieldType, m_firstIndex + i);
    Add(global_LocaleSeparator, 0, Cdisplay_text_list_element::TEXT_FIELD, 0, 0);
    m_positions.back().push_back(i);  // the value
    m_positions.back().push_back(i);  // its separator
    if ((i + 1) % 8 == 0 && i + 1 != m_count) {
      Add(CString(), 0, Cdisplay_text_list_element::LINE_BREAK, 0, 0);
      Add(indent, 0, Cdisplay_text_list_element::TEXT_FIELD, 0, 0);
      m_positions.emplace_back();
    }
  }
  Add(CString(), 1, Cdisplay_text_list_element::TEXT_FIELD, m_fieldType, m_firstIndex + m_count);
  Add(global_LocaleSeparator, 0, Cdisplay_text_list_element::TEXT_FIELD, 0, 0);
  m_positions.back().push_back(m_count);
  m_lastLine = static_cast<int>(m_positions.size()) - 1;
}

int Cdisplay_text_list::FindValueAt(int line, int field) const {
  if (line < 0 || line >= static_cast<int>(m_positions.size())) return -1;
  const auto& fields = m_positions[line];
  if (field == 0) {
    if (line == 0) return 0;
    return fields.empty() ? -1 : fields.front();
  }
  return field >= 1 && field <= static_cast<int>(fields.size()) ? fields[field - 1] : -1;
}

void Cdisplay_text_list::WriteText() const {
  CVTXpart_program* p = global_part_program_active;
  for (const auto& e : m_elements) {
    switch (e.kind) {
      case Cdisplay_text_list_element::TEXT_FIELD:
        add_field(p, e.text.GetString(), e.colour, e.fieldKind, nullptr, e.fieldType, e.fieldIndex);
        break;
      case Cdisplay_text_list_element::LINE_BREAK: new_line(p); break;
      case Cdisplay_text_list_element::END_COMMAND: end_command(p); break;
      default: return;
    }
  }
}

Cdisplay_text_list_element Cdisplay_text_list::GetFirstElement() {
  m_cursor = 0;
  return GetNextElement();
}

Cdisplay_text_list_element Cdisplay_text_list::GetNextElement() {
  if (m_cursor >= m_elements.size()) return Cdisplay_text_list_element();
  return m_elements[m_cursor++];
}
