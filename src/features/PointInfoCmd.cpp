#include "features/PointInfoCmd.h"

#include <memory>
#include <new>

#include "core/callbacks/ArchiveReferences.h"
#include "core/command/CommandServices.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/PointInfoConversion.h"
#include "core/helpers/PointInfoRecords.h"
#include "core/helpers/search_UID.h"
#include "core/helpers/search_id.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "features/PointInfo.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CList.h"

namespace {
const bool kRegistered = [] {
  RegisterCommandClass<CVTXPointInfoCmd>(CVTXPointInfoCmd::kType);
  auto& services = PointInfoCommandServices();
  services.Create = [](CVTXpart_program* p, const CPointInfoCommandValues& v) -> CVTXcommand* {
    return new (std::nothrow) CVTXPointInfoCmd(
        p, CBitVector(), v.source, v.applied, v.idFlag, v.typeFlag, v.shown[0], v.shown[1], v.shown[2], v.shown[3],
        v.positions[0], v.positions[1], v.positions[2], v.positions[3], v.filterBits, v.interval, v.worstCount,
        v.threshold, v.headings, v.graph, v.unused, v.icon, v.verticalLines, v.horizontalLines);
  };
  services.Records = [](CVTXcommand* c) -> CArray<CVTXPointInfo*, CVTXPointInfo*>* {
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
