#include "core/callbacks/CommandIds.h"

#include "core/callbacks/ArchiveReferences.h"
#include "core/helpers/search_UID.h"
#include "platform/afx/CArchive.h"

void SerializeIDTYPE(CVTXpart_program* program, CArchive& ar, CIdGroup* group) {
  if (!group) return;
  if (ar.IsStoring()) {
    ar << group->letters;
    ar << group->start;
    ar << group->length;
    return;
  }
  if (GetPRGSchema(program) < 50) {
    wchar_t letters[256] = {};
    SerializeString(program, ar, letters, 256, true);
    group->letters = letters;
    ar >> group->start;
    unsigned length = 0;
    ar >> length;
    group->length = length < 10 ? static_cast<int>(length) : 0;
    return;
  }
  ar >> group->letters;
  ar >> group->start;
  ar >> group->length;
}
