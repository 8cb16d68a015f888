// New command ids in the started program come from the program's own id scheme, the
// one its file keeps and the operator's letters fill.
#include "SOURCE/testing/HeadlessApp.h"
#include "core/callbacks/CommandIds.h"
#include "core/callbacks/ProfileWrites.h"
#include "core/helpers/FeatureIds.h"
#include "core/program/part_program.h"
#include "core/settings/IdLetterSettings.h"
#include "core/settings/ProgramSettings.h"

#include <gtest/gtest.h>

namespace {

class WiredIds : public HeadlessAppTest {};

TEST_F(WiredIds, NewIdsComeFromTheProgramsSavedScheme) {
  CVTXpart_program p;
  // The operator's alignment letters in the settings store reach the program's scheme.
  ASSERT_TRUE(VTXWriteProfileString(L"Option", L"ALtrs0", L"ALN"));
  ASSERT_TRUE(VTXWriteProfileInt(L"Option", L"AStart0", 7));
  LoadIDLetterSettings(&p);
  CProgramIdScheme& ids = ProgramSettings(&p).ids;
  EXPECT_EQ(ids.alignment.letters, CString(L"ALN"));
  CString id;
  create_id(&p, 1, id, 0);
  EXPECT_EQ(id, CString(L"ALN7"));
  // A typed id lowers the same record's counter that create_id steps on.
  create_id(&p, 1, id, 0);
  EXPECT_EQ(id, CString(L"ALN8"));
  EXPECT_EQ(decrement_id_count(&p, 1), 8);
  create_id(&p, 1, id, 0);
  EXPECT_EQ(id, CString(L"ALN8"));
  // With automatic ids off nothing is made.
  ids.autoIds = 0;
  create_id(&p, 1, id, 0);
  EXPECT_TRUE(id.IsEmpty());
}

}  // namespace
