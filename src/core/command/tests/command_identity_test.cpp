#include <gtest/gtest.h>

#include "core/command/CommandIndex.h"
#include "core/command/command.h"
#include "core/helpers/search_UID.h"
#include "core/program/part_program.h"

TEST(CommandIdentity, UIDsAreDrawnAssignedAndKeptUnique) {
  CVTXpart_program p;
  CVTXcommand a(&p), b(&p);
  EXPECT_EQ(a.get_UID(), 1u);
  EXPECT_EQ(b.get_UID(), 2u);
  EXPECT_EQ(search_UID(&p, 2), &b);

  b.SetUID(a.get_UID());  // taken: the next free counter value instead
  EXPECT_EQ(b.get_UID(), 3u);
  EXPECT_EQ(search_UID(&p, 2), nullptr);
  b.SetUID(0);
  EXPECT_EQ(b.get_UID(), 3u);
  b.SetUID(100);
  EXPECT_EQ(p.HighestUID, 100u);
  a.SetUID(50);
  EXPECT_EQ(p.HighestUID, 100u);

  p.AutoUID = 0;
  {
    CVTXcommand lazy(&p);
    EXPECT_EQ(p.HighestUID, 100u);
    EXPECT_EQ(lazy.get_UID(), 101u);  // drawn on first use
  }
  EXPECT_EQ(search_UID(&p, 101), nullptr);  // withdrawn by the destructor
}

TEST(CommandIdentity, TemporaryUIDsAreNotRegistered) {
  CVTXpart_program p;
  auto* c = new CVTXcommand(&p);
  const ULONGLONG own = c->get_UID();
  EXPECT_EQ(c->SetTemporaryUID(77), 1);
  EXPECT_EQ(c->SetTemporaryUID(77), 0);
  EXPECT_EQ(c->get_UID(), 77u);
  EXPECT_EQ(search_UID(&p, 77), nullptr);
  delete c;
  EXPECT_EQ(search_UID(&p, own), c);  // nothing withdrawn for a temporary UID
  p.UIDIndex.Remove(own);
}

TEST(CommandIdentity, ReferencesResolveUntilTheFirstMissingOne) {
  CVTXpart_program p;
  CVTXcommand a(&p), b(&p), user(&p);
  EXPECT_EQ(user.LoadCmdPointers(), 999);
  user.SetReferencedCount(3);
  ASSERT_EQ(user.AllocUIDs(), 1);
  user.GetReferencedUIDs()[0] = a.get_UID();
  user.GetReferencedUIDs()[1] = 9999;
  user.GetReferencedUIDs()[2] = b.get_UID();
  EXPECT_EQ(user.LoadCmdPointers(), 1);
  EXPECT_EQ(user.GetReferencedCommands()[0], &a);
  EXPECT_EQ(user.GetReferencedCommands()[1], nullptr);
  user.GetReferencedUIDs()[1] = b.get_UID();
  EXPECT_EQ(user.LoadCmdPointers(), -1);
}

TEST(CommandIdentity, AutomationIdsAndRenumberingIntoAnotherProgram) {
  CVTXpart_program p, target;
  CVTXcommand a(&p), b(&p);
  a.SetAutomationDefinedUniqueID(7);
  b.SetAutomationDefinedUniqueID(7);
  EXPECT_EQ(p.AutomationIdIndex.FindById(7, b.get_UID()), &b);
  EXPECT_EQ(p.AutomationIdIndex.FindById(7, 0), &a);
  a.SetAutomationDefinedUniqueID(8);
  EXPECT_EQ(p.AutomationIdIndex.FindById(7, 0), &b);

  CVTXcommand clash(&target);  // UID 1 in the target, as a has in p
  ASSERT_EQ(a.get_UID(), clash.get_UID());
  a.MakeUIDUniqueToPartProgram(&target);
  const ULONGLONG carried = a.get_UID();
  EXPECT_NE(carried, clash.get_UID());
  EXPECT_EQ(search_UID(&target, carried), nullptr);
  a.MakeUIDUniqueToPartProgram(&target);
  EXPECT_EQ(a.get_UID(), 1u);  // back to its own UID, free again in its program
}

// A UID inserted more than once finds its newest element; removing gives back the
// older ones in order, and a removal by command takes only that command's entry.
TEST(CommandIdentity, UIDIndexKeepsRepeatedKeysNewestFirst) {
  CVTXpart_program p;
  CVTXcommand a(&p), b(&p), c(&p);
  CCommandIndex index;
  index.Insert(7, &a);
  index.Insert(7, &b);
  index.Insert(7, &c);
  index.Insert(8, &a);
  EXPECT_EQ(index.GetCount(), 4u);
  EXPECT_EQ(index.Find(7), &c);
  index.Remove(7, &b);  // an older entry: the newest stays in front
  EXPECT_EQ(index.Find(7), &c);
  index.Remove(7, &b);  // no longer there: nothing changes
  EXPECT_EQ(index.GetCount(), 3u);
  index.Remove(7);
  EXPECT_EQ(index.Find(7), &a);
  index.Remove(7, &c);  // gone already
  EXPECT_EQ(index.Find(7), &a);
  index.Remove(7, &a);
  EXPECT_EQ(index.Find(7), nullptr);
  EXPECT_EQ(index.Find(8), &a);
  EXPECT_EQ(index.GetCount(), 1u);
  index.Remove(9);
  index.Clear();
  EXPECT_EQ(index.GetCount(), 0u);
  EXPECT_EQ(index.Find(8), nullptr);
}
