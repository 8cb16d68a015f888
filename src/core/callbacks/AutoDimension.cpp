#include "core/helpers/HelperServices.h"
#include "core/callbacks/AutoDimension.h"

#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/vocabulary/AppGlobals.h"

namespace {

bool IsScan(int kind, int type) { return kind == 10 && (type == 211 || type == 212); }

bool RoundKind(int kind) { return kind == 2 || kind == 3 || kind == 5 || kind == 6 || kind == 9 || kind == 11; }

// Inserts `c` behind `after` (insert-after mode) or at the insertion point.
void Place(CVTXcommand* c, CVTXcommand* after, bool insertAfter, int text) {
  if (insertAfter && after) c->InsertAfter(after, text, 1);
  else c->InsertAtEnd(1, 1, 1);
}

CVTXcommand* AddDimensionInfo(CVTXpart_program* program, CVTXcommand* dimension, CVTXcommand* cursor, bool insertAfter) {
  if (!AutoDimensionServices().CreateDimensionInfo) return cursor;
  CVTXcommand* info = AutoDimensionServices().CreateDimensionInfo(program, dimension);
  if (!info) return cursor;
  Place(info, cursor, insertAfter, 0);
  return info;
}

}  // namespace

CAutoDimensionServices& AutoDimensionServices() {
  static CAutoDimensionServices services;
  return services;
}

AutoLocationKind AutoLocationRule(int kind, int type, bool legacy, bool position, bool previewed) {
  if (!legacy && IsScan(kind, type)) return AUTO_PROFILE_FRAME;
  if (!legacy && position) return AUTO_POSITION_FRAME;
  if (position && RoundKind(kind)) return AUTO_TRUE_POSITION;
  if (IsScan(kind, type)) return AUTO_LEGACY_PROFILE;
  if (previewed) return AUTO_PREVIEWED;
  return AUTO_LOCATION;
}

int AutoFormCharacteristic(int kind) {
  switch (kind) {
    case 6: return FCF_CYLINDRICITY;
    case 2: case 3: case 5: return FCF_CIRCULARITY;
    case 4: return FCF_STRAIGHTNESS;
    case 7: return FCF_FLATNESS;
    case 10: case 8: case 12: return FCF_SURFACE_PROFILE;
  }
  return 0;
}

int auto_dimension_feature(CVTXpart_program* program, CVTXcommand** cursor, int create, int insertAfter) {
  if (!program || !cursor || !create) return 0;
  if (HelperServices().ExecuteMode && HelperServices().ExecuteMode(program) != 0) return 0;
  const unsigned flags = AutoDimensionServices().OptionFlags3 ? AutoDimensionServices().OptionFlags3(program) : 0;
  const bool legacy = global_UseLegacyDimensions != 0;
  CVTXcommand* feature = *cursor;

  if ((flags & AUTODIM_LOCATION) && feature) {
    const int kind = feature->feature();
    const int type = feature->type();
    CVTXcommand* target = feature;
    if (feature->is_start_block()) {
      target = nullptr;
      for (CVTXcommand* c = feature->GetNext(); c; c = c->GetNext())
        if (c->is_end_block()) {
          target = c;
          break;
        }
      if (!target) target = *cursor;
    }
    const bool previewed = AutoDimensionServices().HasPreviewedDimension &&
                           AutoDimensionServices().HasPreviewedDimension(program, feature);
    CVTXcommand* dim = nullptr;
    switch (AutoLocationRule(kind, type, legacy, (flags & AUTODIM_POSITION) != 0, previewed)) {
      case AUTO_PROFILE_FRAME:
        if (AutoDimensionServices().CreateFrame)
          dim = AutoDimensionServices().CreateFrame(program, feature, FCF_SURFACE_PROFILE, flags);
        break;
      case AUTO_POSITION_FRAME:
        if (AutoDimensionServices().CreateFrame)
          dim = AutoDimensionServices().CreateFrame(program, feature, FCF_POSITION, flags);
        break;
      case AUTO_TRUE_POSITION:
        if (AutoDimensionServices().CreateTruePosition)
          dim = AutoDimensionServices().CreateTruePosition(program, feature);
        break;
      case AUTO_LEGACY_PROFILE:
        if (AutoDimensionServices().CreateLegacyForm)
          dim = AutoDimensionServices().CreateLegacyForm(program, feature, FCF_SURFACE_PROFILE);
        break;
      case AUTO_PREVIEWED:
        if (AutoDimensionServices().CopyPreviewedDimension)
          dim = AutoDimensionServices().CopyPreviewedDimension(program, feature);
        break;
      case AUTO_LOCATION:
        if (AutoDimensionServices().CreateLocation) dim = AutoDimensionServices().CreateLocation(program, feature);
        break;
    }
    if (dim) {
      dim->set_text_anal_options((flags & AUTODIM_TEXTUAL_ANALYSIS) ? 1 : 0);
      dim->set_graph_anal_options((flags & AUTODIM_GRAPHICAL_ANALYSIS) ? 1 : 0);
      // The block's last command: over the axes behind a header.
      CVTXcommand* last = dim;
      for (CVTXcommand* c = dim->GetNext(); c && (c->is_dim_location_axis() || c->is_dim_tp_location_axis());
           c = c->GetNext())
        last = c;
      if (last != dim && last->GetNext()) last = last->GetNext();
      CVTXcommand* format =
          AutoDimensionServices().TakePendingFormat ? AutoDimensionServices().TakePendingFormat(program) : nullptr;
      if (format) {
        Place(format, target, insertAfter != 0, 1);
        Place(dim, format, insertAfter != 0, 1);
      } else {
        Place(dim, target, insertAfter != 0, 1);
      }
      *cursor = last;
      if (flags & AUTODIM_DIMENSION_INFO) *cursor = AddDimensionInfo(program, dim, *cursor, insertAfter != 0);
    }
  }

  if ((flags & AUTODIM_FORM) && feature) {
    const int kind = feature->feature();
    const int type = feature->type();
    if (IsScan(kind, type) && (flags & AUTODIM_LOCATION)) return 0;
    const int characteristic = AutoFormCharacteristic(kind);
    if (!characteristic) return 0;
    CVTXcommand* form = nullptr;
    if (legacy) {
      if (AutoDimensionServices().CreateLegacyForm)
        form = AutoDimensionServices().CreateLegacyForm(program, feature, characteristic);
    } else if (AutoDimensionServices().CreateFrame) {
      form = AutoDimensionServices().CreateFrame(program, feature, characteristic, flags & ~AUTODIM_POSITION);
    }
    if (!form) return 0;
    form->sbit(TEXTUAL_ANALYSIS, (flags & AUTODIM_TEXTUAL_ANALYSIS) ? 1 : 0);
    form->sbit(GRAPHICAL_ANALYSIS, (flags & AUTODIM_GRAPHICAL_ANALYSIS) ? 1 : 0);
    Place(form, *cursor, insertAfter != 0, 0);
    *cursor = form;
    if (flags & AUTODIM_DIMENSION_INFO) *cursor = AddDimensionInfo(program, form, *cursor, insertAfter != 0);
  }
  return 0;
}
