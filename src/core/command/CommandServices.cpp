#include "core/command/CommandServices.h"

#include "core/helpers/search_UID.h"
#include "platform/afx/CArchive.h"

CCommandServices& CommandServices() {
  static CCommandServices services;
  return services;
}

void SerializeFieldExpressionsDefault(CVTXpart_program* program, CArchive& ar, CVTXcommand*) {
  if (ar.IsStoring()) {
    ar << static_cast<int>(0);
    return;
  }
  const int s = GetPRGSchema(program);
  int count = 0;
  ar >> count;
  for (int i = 0; i < count; ++i) {
    int fieldType = 0, index = 0, kind = 0, valid = 0;
    CString text;
    ar >> fieldType >> index >> text;
    if (s >= 114) ar >> kind;
    if (s >= 802) ar >> valid;
  }
}
