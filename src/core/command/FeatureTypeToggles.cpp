#include "core/command/FeatureTypeToggles.h"

#include "core/command/DTypes.h"
#include "core/command/command.h"
#include "core/helpers/CommandText.h"
#include "core/helpers/NumberFormat.h"
#include "core/vocabulary/Vocabulary.h"
#include "core/vocabulary/VocabularyLoader.h"

namespace {
constexpr int kCommandMode = 4;
constexpr int kRiruMode = 1;
constexpr UINT kEntryLabel = 25297;
constexpr UINT kRiruWord = 12010;
constexpr UINT kRiruKinds = 12210;

// A kind's list of construction types: a resource string, or a vocabulary text.
struct Kind {
  int kindIndex;     // feature() - 1
  int firstType;     // the type at index 0 of the list
  UINT listId;       // 0: use `list`
  const CString* list;
  int riruException;  // type written in command form also in RIRU mode, or 0
};

void Write(CVTXcommand* c, int mode, const Kind& k) {
  if (!c || !c->GetOwner()) return;
  CVTXpart_program* p = c->GetOwner();
  const bool commandForm = mode == kCommandMode || (mode == kRiruMode && k.riruException && c->type() == k.riruException);
  if (commandForm) {
    put_text_res(p, kCommandMode, kEntryLabel, 0);
    put_toggle_field(p, kCommandMode, global_feature_toggle, k.kindIndex, D_TYPES::STATIC_TOGGLE, FEATURE_KIND_TOGGLE, 0);
    put_text(p, kCommandMode, global_LocaleSeparator.GetString(), 0);
    // The index is taken in 8 bits, as the field code is a byte.
    const int n = static_cast<unsigned char>(c->type() - k.firstType);
    if (k.listId)
      put_toggle_field_res(p, kCommandMode, k.listId, n, D_TYPES::STATIC_TOGGLE, CONSTRUCTION_TYPE_TOGGLE, 0);
    else
      put_toggle_field(p, kCommandMode, k.list->GetString(), n, D_TYPES::STATIC_TOGGLE, CONSTRUCTION_TYPE_TOGGLE, 0);
    return;
  }
  if (mode != kRiruMode) return;
  put_text_res(p, kRiruMode, kRiruWord, 0);
  put_toggle_field_res(p, kRiruMode, kRiruKinds, k.kindIndex, D_TYPES::STATIC_TOGGLE, FEATURE_KIND_TOGGLE, 0);
  put_text(p, kRiruMode, global_LocaleSeparator.GetString(), 0);
}
}  // namespace

void WritePointTypeToggle(CVTXcommand* c, int mode) { Write(c, mode, {0, 510, 25347, nullptr, 0}); }
void WriteCircleTypeToggle(CVTXcommand* c, int mode) { Write(c, mode, {1, 520, 25295, nullptr, 527}); }
void WriteSphereTypeToggle(CVTXcommand* c, int mode) { Write(c, mode, {2, 530, 25353, nullptr, 0}); }
void WriteLineTypeToggle(CVTXcommand* c, int mode) { Write(c, mode, {3, 539, 25329, nullptr, 539}); }
void WriteConeTypeToggle(CVTXcommand* c, int mode) { Write(c, mode, {4, 551, 25296, nullptr, 0}); }
void WriteCylinderTypeToggle(CVTXcommand* c, int mode) {
  Write(c, mode, {5, 560, 0, &S_ES_CYLINDER_TYPES_TOGGLE, 0});
}
void WritePlaneTypeToggle(CVTXcommand* c, int mode) { Write(c, mode, {6, 570, 25342, nullptr, 0}); }
void WriteEllipseTypeToggle(CVTXcommand* c, int mode) {
  Write(c, mode, {10, 580, 0, &S_ES_ELLIPSE_TYPES_TOGGLE, 0});
}
