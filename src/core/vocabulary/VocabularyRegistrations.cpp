// The vocabulary gives the commands the display names of the feature kinds.
#include "core/command/CommandServices.h"
#include "core/vocabulary/VocabularyLoader.h"

namespace {

const bool kRegistered = [] {
  CommandServices().FeatureTypeName = [](CVTXpart_program*, int kind) {
    constexpr int kRows = static_cast<int>(sizeof global_feature_types / sizeof global_feature_types[0]);
    return kind >= 0 && kind < kRows ? CString(global_feature_types[kind]) : CString();
  };
  return true;
}();

}  // namespace
