#include "core/helpers/LegacyCommandTypes.h"

#include "core/vocabulary/Vocabulary.h"

namespace {

struct LegacyType {
  int legacy;
  int contact;
};

// Auto vector .. auto sphere; the legacy type 653 has no contact form.
constexpr LegacyType kLegacyAutoTypes[] = {
    {640, 602}, {641, 603}, {642, 604}, {643, 605}, {644, 606}, {645, 607},
    {646, 614}, {647, 617}, {648, 612}, {649, 621}, {650, 618}, {651, 619},
    {652, 622}, {654, 627}, {655, 615}, {656, 616}, {657, 613},
};

constexpr int kColumn132Type = 181;

}  // namespace

int MapLegacyAutoFeatureType(int type) {
  for (const LegacyType& t : kLegacyAutoTypes)
    if (t.legacy == type) return t.contact;
  return type;
}

bool IsLegacyAutoFeatureType(int type) { return MapLegacyAutoFeatureType(type) != type; }

bool IsObsoleteCommandType(int type, CString& name) {
  if (type != kColumn132Type) return false;
  name = S_TV_COL132;
  return true;
}
