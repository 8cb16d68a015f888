#include "core/helpers/PointInfoConversion.h"

#include "core/command/command.h"
#include "features/PointInfo.h"
#include "platform/afx/CArray.h"

CPointInfoCommandServices& PointInfoCommandServices() {
  static CPointInfoCommandServices services;
  return services;
}

void serialize_help_for_pointinfoarray(CVTXpart_program* program, CVTXcommand* command) {
  if (!command) return;
  CArray<CVTXPointInfo*, CVTXPointInfo*>* records = command->get_PointInfoArray();
  if (!records || !PointInfoCommandServices().Create) return;
  CVTXcommand* after = command;
  for (INT_PTR i = 0; i < records->GetSize(); ++i) {
    CVTXPointInfo* record = records->GetAt(i);
    if (!record || !record->m_visible) continue;
    CPointInfoCommandValues v;
    v.source = command;
    v.applied = record->m_visible;
    v.idFlag = record->m_showId;
    v.typeFlag = record->m_showType;
    // Order slot j holding item c puts item c on line j + 1; other codes are ignored.
    for (int j = 0; j < 4; ++j) {
      const int c = record->m_order[j];
      if (c < 1 || c > 4) continue;
      v.shown[c - 1] = 1;
      v.positions[c - 1] = j + 1;
    }
    v.filterBits = 0, v.interval = 1, v.worstCount = 1, v.threshold = 0.001;
    v.headings = 1, v.graph = 0, v.unused = 0, v.icon = 1, v.verticalLines = 1, v.horizontalLines = 1;
    CVTXcommand* info = PointInfoCommandServices().Create(program, v);
    if (!info) continue;
    if (auto* own = PointInfoCommandServices().Records ? PointInfoCommandServices().Records(info) : nullptr) {
      for (INT_PTR k = 0; k < own->GetSize(); ++k)
        if (CVTXPointInfo* r = own->GetAt(k)) r->m_visible = k == i ? 1 : 0;
    }
    info->InsertAfter(after, 0, 1);
    after = info;
  }
}
