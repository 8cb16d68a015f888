#include <gtest/gtest.h>

#include <cstdlib>

#include "core/settings/ViewBarState.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"

TEST(ViewBarState, RoundTripAndOlderVersions) {
  CViewBarState state;
  state.hidden = 1;
  state.dockBarId = 59420;
  state.saved = RECT{10, 20, 300, 400};
  state.floating = SIZE{640, 480};
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    state.Serialize(ar);
    ar.Close();
  }
  EXPECT_EQ(file.GetLength(), 4u + 32 + 64);
  file.SeekToBegin();
  CViewBarState back;
  {
    CArchive ar(&file, CArchive::load);
    back.Serialize(ar);
  }
  EXPECT_EQ(back.hidden, 1);
  EXPECT_EQ(back.dockBarId, 59420);
  EXPECT_EQ(back.saved.right, 300);
  EXPECT_EQ(back.floating.cy, 480);

  // A record of version 0 holds the version alone.
  CMemFile old;
  {
    CArchive ar(&old, CArchive::store);
    ar << 0;
    ar.Close();
  }
  old.SeekToBegin();
  CViewBarState fresh;
  CArchive ar(&old, CArchive::load);
  fresh.Serialize(ar);
  EXPECT_EQ(fresh.hidden, 0);
}
