#include "features/PointInfoCmd.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <new>

#include "core/callbacks/ArchiveReferences.h"
#include "core/command/CommandServices.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/CommandText.h"
#include "core/helpers/DeviationArrows.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/NumberFormat.h"
#include "core/helpers/PointInfoConversion.h"
#include "core/helpers/ProgramStorage.h"
#include "core/helpers/TextTools.h"
#include "core/command/CommandFlags.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/ModalSettingsBase.h"
#include "core/helpers/PointInfoRecords.h"
#include "core/helpers/search_UID.h"
#include "core/helpers/search_id.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "features/PointInfo.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CList.h"
#include "platform/crt/WideCrt.h"

namespace {
const bool kRegistered = [] {
  RegisterCommandClass<CVTXPointInfoCmd>(CVTXPointInfoCmd::kType);
  PointInfoCommandServices().Create = [](CVTXpart_program* p, const CPointInfoCommandValues& v) -> CVTXcommand* {
    return new (std::nothrow) CVTXPointInfoCmd(
        p, CBitVector(), v.source, v.applied, v.idFlag, v.typeFlag, v.shown[0], v.shown[1], v.shown[2], v.shown[3],
        v.positions[0], v.positions[1], v.positions[2], v.positions[3], v.filterBits, v.interval, v.worstCount,
        v.threshold, v.headings, v.graph, v.unused, v.icon, v.verticalLines, v.horizontalLines);
  };
  PointInfoCommandServices().Records = [](CVTXcommand* c) -> CArray<CVTXPointInfo*, CVTXPointInfo*>* {
    auto* info = dynamic_cast<CVTXPointInfoCmd*>(c);
    return info ? info->Records() : nullptr;
  };
  return true;
}();

// Enumerated filters of schemas below 447 and of 501, 502: 1 to 4 name one filter.
int FilterBitsFromEnumeration(int value) {
  switch (value) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;
    case 4: return 8;
    default: return 0;
  }
}
}  // namespace

CVTXPointInfoCmd::CVTXPointInfoCmd(CVTXpart_program* program) : CVTXcommand(program) { TakeDefaultOrder(); }

CVTXPointInfoCmd::CVTXPointInfoCmd(CVTXpart_program* program, CBitVector flags, CVTXcommand* source, int applied,
                                   int idFlag, int typeFlag, int shown1, int shown2, int shown3, int shown4,
                                   int position1, int position2, int position3, int position4, int filterBits,
                                   int interval, int worstCount, double threshold, int headings, int graph, int,
                                   int icon, int verticalLines, int horizontalLines)
    : CVTXcommand(program, flags), m_source(source) {
  if (source) {
    CArray<CVTXPointInfo*, CVTXPointInfo*>* theirs = source->get_PointInfoArray();
    init_pointinfoarray(program, &m_records, theirs ? static_cast<int>(theirs->GetSize()) : 0);
  }
  if (shown1 || shown2 || shown3 || shown4) {
    const int shown[4] = {shown1, shown2, shown3, shown4};
    const int position[4] = {position1, position2, position3, position4};
    for (int k = 0; k < 4; ++k) m_shown[k] = shown[k], m_position[k] = position[k];
  } else {
    TakeDefaultOrder();
  }
  m_applied = applied, m_idFlag = idFlag, m_typeFlag = typeFlag;
  m_filterBits = filterBits, m_interval = interval, m_worstCount = worstCount, m_threshold = threshold;
  m_headings = headings, m_graph = graph;
  m_icon = icon, m_verticalLines = verticalLines, m_horizontalLines = horizontalLines;
}

CVTXPointInfoCmd::~CVTXPointInfoCmd() {
  if (m_idElement && GetOwner())
    if (auto del = CommandServices().DeleteGraphicsElement) del(GetOwner(), m_idElement);
  DeleteRecords();
}

void CVTXPointInfoCmd::DeleteRecords() { delete_pointinfoarray(&m_records); }

// The program's default order names the item on each line k; values outside 1 to 4
// leave the line empty.
void CVTXPointInfoCmd::TakeDefaultOrder() {
  for (int k = 0; k < 4; ++k) m_shown[k] = m_position[k] = 0;
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  for (int line = 1; line <= 4; ++line) {
    const int item = p->PointInfoDefaultOrder[line - 1];
    if (item < 1 || item > 4) continue;
    m_shown[item - 1] = 1;
    m_position[item - 1] = line;
  }
}

CString CVTXPointInfoCmd::TypeDescription() { return S_TV_POINT_INFO; }

int CVTXPointInfoCmd::executeprivate(int, int) {
  draw_element(1);
  return 0;
}

void CVTXPointInfoCmd::replace_ptr(CVTXcommand* oldPtr, CVTXcommand* newPtr, int all) {
  if (all == 1 || (oldPtr && oldPtr == m_source)) m_source = newPtr;
}

DWORD CVTXPointInfoCmd::get_id_element(int flag) {
  if (flag && m_source && m_selectedPoint >= 0 && m_selectedPoint < m_records.GetSize() &&
      m_records[m_selectedPoint])
    return m_records[m_selectedPoint]->GetLabelElement();
  return m_idElement;
}

int CVTXPointInfoCmd::predecessors(CList<CVTXcommand*, CVTXcommand*>& list) {
  addPredecessor(m_source, list);
  return 1;
}

void CVTXPointInfoCmd::GetDependentCommands(CArray<CVTXcommand*, CVTXcommand*>& list) {
  if (m_source) list.Add(m_source);
}

void CVTXPointInfoCmd::Serialize(CArchive& ar) {
  CVTXpart_program* p = GetOwner();
  const int schema = GetPRGSchema(p);
  if (ar.IsStoring()) {
    // A program saved for an older version gets the fields that version reads.
    CVTXcommand::Serialize(ar);
    SerializeCmdPtrAsUID(p, ar, m_source, this);
    ar << static_cast<int32_t>(m_applied) << static_cast<int32_t>(m_idFlag) << static_cast<int32_t>(m_typeFlag);
    if (schema >= 511) ar << static_cast<int32_t>(m_headings) << static_cast<int32_t>(m_graph);
    for (int v : m_shown) ar << static_cast<int32_t>(v);
    for (int v : m_position) ar << static_cast<int32_t>(v);
    ar << static_cast<int32_t>(m_records.GetSize());
    for (INT_PTR i = 0; i < m_records.GetSize(); ++i) {
      if (m_records[i]) {
        m_records[i]->Serialize(ar);
      } else {
        CVTXPointInfo empty(p);
        empty.Serialize(ar);
      }
    }
    if (schema > 439 && schema != 500) {
      int32_t filter = m_filterBits;
      if (schema < 447 || schema == 501 || schema == 502)
        filter = (m_filterBits & 1) ? 1 : (m_filterBits & 2) ? 2 : (m_filterBits & 4) ? 3 : (m_filterBits & 8) ? 4 : 0;
      ar << filter << static_cast<int32_t>(m_interval) << static_cast<int32_t>(m_worstCount) << m_threshold;
    }
    if (schema > 830)
      ar << static_cast<int32_t>(m_icon) << static_cast<int32_t>(m_verticalLines)
         << static_cast<int32_t>(m_horizontalLines);
    return;
  }
  if (schema < 331) return;
  CVTXcommand::Serialize(ar);
  if (schema < 413) {
    wchar_t buffer[256] = {};
    SerializeString(p, ar, buffer, 256, false);
    m_source = buffer[0] ? search_id(p, buffer, 0, 0, this) : nullptr;
  } else {
    SerializeCmdPtrAsUID(p, ar, m_source, this);
  }
  int32_t v = 0;
  ar >> v, m_applied = v;
  ar >> v, m_idFlag = v;
  ar >> v, m_typeFlag = v;
  if (schema >= 511) {
    ar >> v, m_headings = v;
    ar >> v, m_graph = v;
  }
  for (int& s : m_shown) ar >> v, s = v;
  for (int& s : m_position) ar >> v, s = v;
  int32_t count = 0;
  ar >> count;
  if (count < 0 || count > 1000000) AfxThrowArchiveException(CArchiveException::badIndex);
  // The records are read into a fresh array first, so that a record cut short leaves
  // the command's records as they were.
  CArray<CVTXPointInfo*, CVTXPointInfo*> fresh;
  try {
    for (int32_t i = 0; i < count; ++i) {
      auto record = std::make_unique<CVTXPointInfo>(p);
      record->Serialize(ar);
      fresh.Add(record.release());
    }
  } catch (...) {
    delete_pointinfoarray(&fresh);
    throw;
  }
  DeleteRecords();
  m_records.SetSize(fresh.GetSize());
  for (INT_PTR i = 0; i < fresh.GetSize(); ++i) m_records.SetAt(i, fresh[i]);
  fresh.RemoveAll();
  if (schema > 439 && schema != 500) {
    ar >> v;
    m_filterBits = (schema < 447 || schema == 501 || schema == 502) ? FilterBitsFromEnumeration(v) : v;
    ar >> v, m_interval = v;
    ar >> v, m_worstCount = v;
    ar >> m_threshold;
  }
  if (schema > 830) {
    ar >> v, m_icon = v;
    ar >> v, m_verticalLines = v;
    ar >> v, m_horizontalLines = v;
  }
}

// ---- the command text and its fields ----

namespace {
enum : int {
  REF_ID = 3, BOX_STYLE = 135, HEADINGS = 179, SHOW_ID = 184, SHOW_TYPE = 185, ORDER = 186, POINT_SHOWN = 187,
  INTERVAL = 301, INTERVAL_VALUE = 302, WORST = 378, WORST_VALUE = 379, DEVIATION = 380, DEVIATION_VALUE = 381,
  OUT_OF_TOL = 382, GRAPH = 458
};

// The toggle item of a point: its number, the code 1 and a blank.
CString PointItems(int n) {
  CString s;
  s.Format(L"%d", n);
  return s + CString(L"\001 ");
}

bool Silent() { return global_automated != 0; }

// The edit window's message of a string number (the caption string is the box's).
void EditMessage(CVTXpart_program* program, UINT text) {
  if (Silent()) return;
  if (auto box = CommandServices().MessageBox) box(program, text, L"", 0);
}

D_TYPES::D_TYPE2* LongValue(int v) {
  CString s;
  s.Format(L"%d", v);
  return new D_TYPES::D_TYPEText(s);
}
}  // namespace

int CVTXPointInfoCmd::ItemAtLine(int line, bool markShown) {
  for (int item = 1; item <= 4; ++item) {
    if (m_position[item - 1] != line) continue;
    if (markShown) m_shown[item - 1] = 1;
    return item;
  }
  return 0;
}

void CVTXPointInfoCmd::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  const DWORD state = p->CurrentDisplayState();
  if (!(state & 8192) || (state & 64)) return;
  const int mark = m_source ? 0 : 16;
  auto field = [&](const CString& text, int kind, int type, int index) {
    add_field(p, text.GetString(), mark, kind, nullptr, type, index);
  };
  auto plain = [&](const CString& text) { field(text, 0, 0, 0); };
  auto sep = [&]() { plain(global_LocaleSeparator); };
  new_command(this);
  plain(S_ES_POINTINFO_FS);
  field(m_source ? m_source->get_id(0, 0) : CString(), 1, REF_ID, 0);
  plain(L";");
  plain(S_ES_FILTER + L" ");
  const CString& filters = S_ES_POINTINFO_FILTER_TOGGLE;
  field(filters, m_filterBits == 0 ? 5 : (m_filterBits & 1) ? 6 : 10, INTERVAL, 0);
  if (m_filterBits & 1) {
    plain(L" ");
    field(intstr(m_interval), 2, INTERVAL_VALUE, 0);
  }
  sep();
  field(filters, (m_filterBits & 2) ? 7 : 10, WORST, 0);
  if (m_filterBits & 2) {
    plain(L" ");
    field(intstr(m_worstCount), 2, WORST_VALUE, 0);
  }
  sep();
  field(filters, (m_filterBits & 4) ? 8 : 10, DEVIATION, 0);
  if (m_filterBits & 4) {
    CString value;
    value.Format(L"%.*f", GetDecimals(p), m_threshold);
    plain(L" ");
    field(value, 2, DEVIATION_VALUE, 0);
  }
  sep();
  field(filters, (m_filterBits & 8) ? 9 : 10, OUT_OF_TOL, 0);
  sep();
  plain(L";");
  const CString& ids = S_ES_POINTINFO_ID_STRING_TOGGLE;
  field(ids, m_icon ? 5 : 10, BOX_STYLE, 0), sep();
  field(ids, m_idFlag ? 6 : 10, SHOW_ID, 0), sep();
  field(ids, m_typeFlag ? 7 : 10, SHOW_TYPE, 0), sep();
  field(ids, m_verticalLines ? 8 : 10, BOX_STYLE, 1), sep();
  field(ids, m_horizontalLines ? 9 : 10, BOX_STYLE, 2), sep();
  const CString indent(L' ', 22);
  if (mode == 4) {
    plain(L" " + global_LocaleSeparator + L"$");
    new_line(p);
  }
  plain(indent);
  field(S_ES_DIMINFO_HEADINGS_TOGGLE, m_headings ? 6 : 5, HEADINGS, 0);
  sep();
  field(S_ES_POINTINFO_GRAPH_TOGGLE, m_graph ? 6 : 5, GRAPH, 0);
  plain(L";");
  for (int line = 1; line <= 4; ++line) {
    if (line > 1) sep();
    const int item = ItemAtLine(line, true);
    field(S_ES_POINTINFO_ORDER_TOGGLE, item ? 5 + item : 10, ORDER, line);
  }
  CArray<CVTXPointInfo*, CVTXPointInfo*>* theirs = m_source ? m_source->get_PointInfoArray() : nullptr;
  if (theirs && m_records.GetSize() > 0) {
    const INT_PTR n = std::min(theirs->GetSize(), m_records.GetSize());
    for (INT_PTR i = 0; i < n; ++i) {
      if (i == 0) plain(L" " + global_LocaleSeparator);
      if (i % 20 == 0) {
        if (mode == 4) {
          plain(L"$");
          new_line(p);
        }
        plain(indent);
      }
      const bool shown = m_records[i] && m_records[i]->m_visible;
      field(PointItems(static_cast<int>(i) + 1), shown ? 5 : 6, POINT_SHOWN, static_cast<int>(i) + 1);
      if (i + 1 < m_records.GetSize()) sep();
    }
  }
  end_command(p);
}

D_TYPES::D_TYPE2* CVTXPointInfoCmd::get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) {
  auto toggle = [&](const CString& list, int item) -> D_TYPES::D_TYPE2* {
    text = list;
    number = item;
    if (list.IsEmpty()) return nullptr;
    return new D_TYPES::D_TYPEText(get_list_item(list.GetString(), item));
  };
  switch (static_cast<int>(type)) {
    case REF_ID: return m_source ? new D_TYPES::D_TYPEText(m_source->get_id(0, 0)) : nullptr;
    case BOX_STYLE: {
      const int on = index == 0 ? m_icon : index == 1 ? m_verticalLines : m_horizontalLines;
      const int item = index == 0 ? 0 : index == 1 ? 3 : 4;
      return toggle(S_ES_POINTINFO_ID_STRING_TOGGLE, on ? item : 5);
    }
    case HEADINGS: return toggle(S_ES_DIMINFO_HEADINGS_TOGGLE, m_headings ? 1 : 0);
    case GRAPH: return toggle(S_ES_POINTINFO_GRAPH_TOGGLE, m_graph ? 1 : 0);
    case SHOW_ID: return toggle(S_ES_POINTINFO_ID_STRING_TOGGLE, m_idFlag ? 1 : 5);
    case SHOW_TYPE: return toggle(S_ES_POINTINFO_ID_STRING_TOGGLE, m_typeFlag ? 2 : 5);
    case ORDER: {
      const int item = ItemAtLine(static_cast<int>(index), true);
      return toggle(S_ES_POINTINFO_ORDER_TOGGLE, item ? item : 5);
    }
    case POINT_SHOWN: {
      if (index < 1 || index > m_records.GetSize()) return nullptr;
      const bool shown = m_records[index - 1] && m_records[index - 1]->m_visible;
      return toggle(PointItems(static_cast<int>(index)), shown ? 0 : 1);
    }
    case INTERVAL: return toggle(S_ES_POINTINFO_FILTER_TOGGLE, (m_filterBits & 1) ? 1 : 0);
    case WORST: return toggle(S_ES_POINTINFO_FILTER_TOGGLE, (m_filterBits & 2) ? 2 : 0);
    case DEVIATION: return toggle(S_ES_POINTINFO_FILTER_TOGGLE, (m_filterBits & 4) ? 3 : 0);
    case OUT_OF_TOL: return toggle(S_ES_POINTINFO_FILTER_TOGGLE, (m_filterBits & 8) ? 4 : 0);
    case INTERVAL_VALUE: return (m_filterBits & 1) ? LongValue(m_interval) : nullptr;
    case WORST_VALUE: return (m_filterBits & 2) ? LongValue(m_worstCount) : nullptr;
    case DEVIATION_VALUE:
      return (m_filterBits & 4) ? new D_TYPES::D_TYPEDouble(m_threshold, 1) : nullptr;
    default: return CVTXcommand::get_data(type, index, text, number);
  }
}

// Takes the item off line `line`; the items below it move up one line.
void CVTXPointInfoCmd::RemoveItemAtLine(int line) {
  const int item = ItemAtLine(line, false);
  if (!item) return;
  m_position[item - 1] = 0;
  m_shown[item - 1] = 0;
  for (int k = 0; k < 4; ++k)
    if (m_position[k] > line) --m_position[k];
}

CVTXcommand* CVTXPointInfoCmd::read_text(CString text, D_TYPES::D_TYPE type, LONG index) {
  CVTXpart_program* p = GetOwner();
  const int n = _wtoi(text.GetString());
  const int low = n & 0xFF;
  bool redraw = true;
  switch (static_cast<int>(type)) {
    case REF_ID: {
      check_id(text, 1);
      CVTXcommand* found = search_id(p, text.GetString(), 0, 0, this);
      if (!found || found == this) {
        EditMessage(GetOwner(), 648);
        return nullptr;
      }
      m_source = found;
      if (found->is_dimension() || found->is_featCtrlFrm()) found->graphical_analysis(0, nullptr, 0);
      else draw_deviation_arrow(found, 0);
      DeleteRecords();
      if (CArray<CVTXPointInfo*, CVTXPointInfo*>* theirs = found->get_PointInfoArray()) {
        init_pointinfoarray(p, &m_records, static_cast<int>(theirs->GetSize()));
        for (INT_PTR i = 0; i < m_records.GetSize(); ++i) m_records[i]->m_visible = 1;
      }
      break;
    }
    case BOX_STYLE:
      if (index == 0) m_icon = low == 0;
      else if (index == 1) m_verticalLines = low == 3;
      else if (index == 2) m_horizontalLines = low == 4;
      break;
    case HEADINGS: m_headings = low == 1; break;
    case GRAPH: m_graph = low == 1; break;
    case SHOW_ID:
      if (low == 1) {
        m_idFlag = 1;
      } else {
        m_idFlag = 0;
        if (low == 2) m_typeFlag = 1;
      }
      break;
    case SHOW_TYPE:
      if (low == 1) m_idFlag = 1, m_typeFlag = 0;
      else m_typeFlag = low == 2;
      break;
    case ORDER: {
      const int line = static_cast<int>(index);
      if (line == 0) {
        redraw = false;
        break;
      }
      if (low >= 1 && low <= 4 && (m_shown[low - 1] || m_position[low - 1])) {
        EditMessage(GetOwner(), 700);
        return nullptr;
      }
      RemoveItemAtLine(line);
      if (low == 0) {
        m_orderFromSource = 1;
        for (int k = 0; k < 4; ++k) m_shown[k] = m_position[k] = 0;
        int order[4] = {0, 0, 0, 0};
        if (m_source) m_source->set_default_PointInfo_order(order);
        for (int k = 0; k < 4; ++k)
          if (order[k] >= 1 && order[k] <= 4) m_shown[order[k] - 1] = 1, m_position[order[k] - 1] = k + 1;
      } else if (low >= 1 && low <= 4) {
        for (int k = 0; k < 4; ++k)
          if (m_position[k] >= line) ++m_position[k];
        m_shown[low - 1] = 1;
        m_position[low - 1] = line;
      }
      break;
    }
    case POINT_SHOWN:
      if (index >= 1 && index <= m_records.GetSize() && m_records[index - 1]) m_records[index - 1]->m_visible = low == 0;
      break;
    case INTERVAL:
    case WORST:
    case DEVIATION:
    case OUT_OF_TOL: {
      static const int kBit[5] = {0, 1, 2, 4, 8};
      if (low == 0) m_filterBits = 0;
      else if (low >= 1 && low <= 4) m_filterBits |= kBit[low];
      else if (low == 5) {
        const int t = static_cast<int>(type);
        const int own = t == INTERVAL ? 1 : t == WORST ? 2 : t == DEVIATION ? 4 : 8;
        m_filterBits &= ~own;
      }
      for (INT_PTR i = 0; i < m_records.GetSize(); ++i)
        if (m_records[i]) m_records[i]->m_visible = 1;
      break;
    }
    case INTERVAL_VALUE: m_interval = std::max(1, n); break;
    case WORST_VALUE: m_worstCount = std::max(1, n); break;
    case DEVIATION_VALUE: m_threshold = wcstod(text.GetString(), nullptr); break;
    default: redraw = false; break;
  }
  if (redraw) draw_element(1);
  return nullptr;
}

// ---- the labels in the graphics ----

namespace {
constexpr int kLabelList = 3;
constexpr int kLabelElementKind = 24;

CVTXcommand* AlignmentInForce(CVTXpart_program* p) {
  if (auto fn = CommandServices().CurrentAlignment) return fn(p);
  CVTXpart_program* main = p->GetMainProgram() ? p->GetMainProgram() : p;
  CModalSettingsBase* s = main->ActiveSettings ? main->ActiveSettings : main->GetLearnSettings();
  return s ? s->CurrentAlignment : nullptr;
}
}  // namespace

// Dimensions and feature control frames analyse themselves; any other source draws
// its deviation arrows, which refills its point-information array.
void CVTXPointInfoCmd::RefreshSource(bool analyseLast) {
  if (!m_source) return;
  if (m_source->is_dimension() || m_source->is_featCtrlFrm()) {
    const int flag = m_source->bit(TEXTUAL_ANALYSIS);
    const int options = m_source->get_text_anal_options();
    m_source->sbit(TEXTUAL_ANALYSIS, 1);
    if (options == 0) m_source->set_text_anal_options(1);
    m_source->textual_analysis(0);
    m_source->sbit(TEXTUAL_ANALYSIS, flag);
    if (analyseLast) {
      m_source->graphical_analysis(0, nullptr, 0);
      m_source->set_text_anal_options(options);
    } else {
      m_source->set_text_anal_options(options);
      m_source->graphical_analysis(0, nullptr, 0);
    }
    return;
  }
  draw_deviation_arrow(m_source, 0);
}

void CVTXPointInfoCmd::LoadDisplaySettings(CVTXPointInfo* m) {
  for (int line = 1; line <= 4; ++line) {
    const int item = ItemAtLine(line, false);
    m->m_order[line - 1] = static_cast<short>(item && m_shown[item - 1] ? item : 0);
  }
  m->m_showId = m_idFlag;
  m->m_showType = m_typeFlag;
  m->m_showLabels = m_headings;
  m->m_showCode = m_graph;
  m->m_visible = 1;
}

void CVTXPointInfoCmd::draw_element(short mode) {
  CVTXpart_program* p = GetOwner();
  if (!p || !m_source || m_records.GetSize() == 0) return;
  const int step = (m_filterBits & 1) && m_interval > 0 ? m_interval : 1;
  // The layout on screen: which text boxes the operator hid.
  for (INT_PTR i = 0; i < m_records.GetSize(); ++i) {
    CVTXPointInfo* r = m_records[i];
    if (!r || !r->GetLabelElement() || !p->GetDisplayData()) continue;
    for (int box = 0; box < 4; ++box) r->SetTextHidden(box, p->IsElementTextHidden(r->GetLabelElement(), box));
  }
  for (INT_PTR i = 0; i < m_records.GetSize(); ++i) {
    CVTXPointInfo* r = m_records[i];
    if (!r || !r->GetLabelElement()) continue;
    p->DeleteGraphicsElement(r->GetLabelElement());
    r->SetLabelElement(0);
  }
  RefreshSource(true);
  if (m_filterBits)
    for (INT_PTR i = 0; i < m_records.GetSize(); ++i)
      if (m_records[i]) m_records[i]->m_visible = 1;
  CArray<CVTXPointInfo*, CVTXPointInfo*>* theirs = m_source->get_PointInfoArray();
  if (!theirs || theirs->GetSize() != m_records.GetSize()) return;
  CVTXcommand* alignment = AlignmentInForce(p);
  bool first = true;
  for (INT_PTR i = 0; i < m_records.GetSize(); ++i) {
    CVTXPointInfo* m = theirs->GetAt(i);
    CVTXPointInfo* r = m_records[i];
    if (!m || !r) continue;
    if (!r->m_visible) {
      m->m_visible = r->m_visible = 0;
      continue;
    }
    double nominal[3] = {m->m_nominalPosition.x, m->m_nominalPosition.y, m->m_nominalPosition.z};
    double leader[3] = {nominal[0], nominal[1], nominal[2]};
    if (alignment) alignment->aaback(0, 0, nominal, leader, 0, nullptr);
    const CPoint3 at(leader[0], leader[1], leader[2]);
    LoadDisplaySettings(m);
    CString text;
    m_source->get_PointInfo_string(m, static_cast<int>(i), &text, m_filterBits, m_worstCount, m_threshold,
                                   i % step == 0 ? 1 : 0, CString());
    r->m_visible = m->m_visible;
    if (text.IsEmpty()) {
      m->m_visible = r->m_visible = 0;
      continue;
    }
    CGraphicsDrawRequest request;
    request.Owner = this;
    request.Type = kLabelElementKind;
    request.List = kLabelList;
    request.Flags = first ? static_cast<DWORD>(static_cast<unsigned short>(mode)) : 0;
    const long element = p->AddGraphicsLabel(request, &at, text, &at, kLabelList);
    r->SetLabelElement(static_cast<DWORD>(element));
    if (first && element) set_id_element(static_cast<DWORD>(element));
    first = first && !element;
    for (int box = 0; box < 4; ++box)
      if (element && r->GetTextHidden(box)) p->HideElementText(element, box);
  }
}
